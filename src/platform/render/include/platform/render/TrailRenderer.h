// Draws the recent path of its object as a fading ribbon. While emitting it
// samples its world position after every frame's movement (late frame); points
// older than `time` seconds of game time drop off whether emitting or not.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SlotList.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace platform {

class TrailRenderer : public Behaviour, public Slotted {
    PLATFORM_COMPONENT(TrailRenderer)
public:
    struct Point {
        Vec3 position{0.0f};
        // Game time at which it was sampled.
        double time = 0.0;
    };

    // The most points a trail keeps; the oldest go first beyond it.
    static constexpr std::size_t kMaxPoints = 1024;

    // New points are added only while this is on.
    bool emitting = true;
    // Seconds of game time a point lives.
    float time = 5.0f;
    // A new point is added once the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    std::shared_ptr<Material> material;

    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    // After every onFrame and routine: the object has moved for this frame.
    void onLateFrame() override;
    // Registered with the renderer while enabled on a live object.
    void onEnable() override;
    void onDisable() override;

private:
    void dropExpired(double now);

    std::vector<Point> points_;
};

} // namespace platform
