// Debug markers on a chain of sibling points: a sphere at this point and a
// line to the next sibling (the last one links back to the first when looping).
// Put one on each child of a route object to see the route while tuning a scene.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

namespace engine {

class GizmasBetweenPoints : public platform::Behaviour {
    PLATFORM_COMPONENT(GizmasBetweenPoints)
public:
    // --- authored ---
    bool _isGizmosBetweenPoints = true;
    platform::Color _gizmosColorBetweenPoints{1.0f, 0.0f, 0.0f, 1.0f};
    bool isLooping = false;
    bool _isGizmosPoint = true;
    platform::Color _gizmosColorPoint{0.0f, 1.0f, 0.0f, 1.0f};
    // World units.
    float _radius = 0.1f;

    // The point last linked to (runtime).
    platform::Ref<platform::SceneObject> nextPoint;

    // Each drawing pass: the sphere, then the line to the next point.
    void onDrawDebug() override;

private:
    // The parent's child after this one, or its first child past the end.
    platform::Transform* NextChild() const;
};

} // namespace engine
