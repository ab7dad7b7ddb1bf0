// Slides its object into its place from a displaced start: at the first frame
// the object's place is remembered and the object moved to the start (another
// object's position, or its place plus an offset); every frame it then moves
// towards its place at a set speed and, on arrival, invokes an event list once.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

#include <cstdint>

namespace engine {

class MoveToInit : public platform::Behaviour {
    PLATFORM_COMPONENT(MoveToInit)
public:
    enum class MovingType : std::int32_t { ByTransform = 0, ByPosition = 1 };

    // --- authored ---
    // Still travelling to the place.
    bool _allowMove = true;
    MovingType _movingType = MovingType::ByPosition;
    // World units per second of game time.
    float movingSpeed = 0.0f;
    // The start's offset from the place (ByPosition).
    platform::Vec3 _fromPosition{0.0f};
    // The start is this object's position (ByTransform).
    platform::Ref<platform::SceneObject> _fromTransform;
    // Invoked once, on arrival.
    platform::EventList _onCame;

    platform::Vec3 initPosition() const { return _initPosition; }

    // Before the first frame: remembers the place and moves to the start.
    void onBegin() override;
    // Every frame while travelling.
    void onFrame() override;

private:
    platform::Vec3 _initPosition{0.0f};
};

} // namespace engine
