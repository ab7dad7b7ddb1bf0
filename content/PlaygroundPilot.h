// Steers a boat of the playground over the water from one of the two
// joysticks: the canvas pad's drag (read from the canvas drag state, scaled by
// the canvas joystick's length) or the screen joystick's published vector.
// The boat is a kinematic body; it turns to face where it goes and stays
// inside the playground's water.
#pragma once

#include <vector>

#include "input/ControllerInputs3D.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace content {

class PlaygroundPilot : public platform::Behaviour {
    PLATFORM_COMPONENT(PlaygroundPilot)
public:
    enum class Stick { Canvas, Screen };

    Stick stick = Stick::Canvas;
    // Full deflection of the stick, in screen pixels (its maximum handle distance).
    float stickLength = 100.0f;
    // World units per second at full deflection.
    float speed = 6.0f;
    // Half extents of the water the boat stays on (x, z).
    platform::Vec2 bounds{7.0f, 10.0f};
    // Footprints on the water the boat does not sail into (the dock): their
    // centre and half sizes in x and z, the boat's own half width included.
    struct Block {
        platform::Vec2 centre{0.0f};
        platform::Vec2 half{0.0f};
        bool contains(platform::Vec3 p) const {
            return p.x > centre.x - half.x && p.x < centre.x + half.x && p.z > centre.y - half.y &&
                   p.z < centre.y + half.y;
        }
    };
    std::vector<Block> blocks;
    // While these hands hold something, a screen drag carries it and does not steer.
    platform::Ref<input::ControllerInputs3D> hands;

    // The stick's deflection on the water plane, 0 to 1 long.
    platform::Vec3 deflection() const;

    // Every fixed step: moves the body.
    void onPhysicsStep() override;
};

} // namespace content
