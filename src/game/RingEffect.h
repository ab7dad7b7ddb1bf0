// A ring of glowing dots that spreads over the water and fades, with a disc
// that rises through the hull: the mark of a capture (in the new side's
// colour) or of a level rise. The dots share one material, so a ring draws
// as one batch; an idle ring is inactive and costs nothing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace platform {
class Material;
class SceneObject;
} // namespace platform

class RingEffect : public platform::Behaviour {
    PLATFORM_COMPONENT(RingEffect)
public:
    // --- authored ---
    std::vector<platform::Ref<platform::SceneObject>> dots;
    platform::Ref<platform::SceneObject> sweep;
    std::shared_ptr<platform::Material> material;
    float duration = 0.8f;

    // Starts at a position; the ring spreads from radius `from` to `to`.
    void play(platform::Vec3 position, platform::Color color, float from, float to);
    bool playing() const { return playing_; }
    float radius() const { return radius_; }

    // Seconds of game time: a paused battle holds its ring.
    void onFrame() override;

private:
    void place(float k);

    platform::Color color_{1.0f};
    float from_ = 1.0f;
    float to_ = 3.0f;
    float elapsed_ = 0.0f;
    float radius_ = 0.0f;
    bool playing_ = false;
};
