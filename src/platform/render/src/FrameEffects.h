// The moving parts of a frame worked out from their components' parameters,
// with no GL: the flash and shake of a model whose animator was triggered, a
// particle effect's points, a trail's ribbon. The frame builder calls them;
// headless runs and tests read their results in the frame packet.
#pragma once

#include "platform/core/Types.h"
#include "platform/render/FramePacket.h"

#include <vector>

namespace platform {

class ParticleEffect;
class TrailRenderer;

class FrameEffects {
public:
    // How long a trigger flashes and shakes its model, in seconds of game time.
    static constexpr float kFlashTime = 0.3f;

    struct Flash {
        // Towards white, 0..1.
        float amount = 0.0f;
        // Sideways (world x) offset, in world units.
        float shake = 0.0f;
    };
    // The flash and shake `since` seconds after a trigger (none outside 0..kFlashTime).
    static Flash flash(float since);

    // The effect's points now (nothing when it is not playing).
    static void particles(const ParticleEffect& effect, std::vector<FramePacket::Point>& out);

    // The trail's ribbon as triangles lying flat, across its direction, at game time now.
    static void trail(const TrailRenderer& trail, double now,
                      std::vector<FramePacket::FlatVertex>& out);
};

} // namespace platform
