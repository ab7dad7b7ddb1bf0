// Reading a joystick and moving the boat.
#include "content/PlaygroundPilot.h"

#include "engine/Maths.h"
#include "input/ControllerInputsCanvas.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "ui/ControllerJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace content {

// Turns the chosen stick into a vector on the water plane, at most 1 long, and moves the boat by
// it on each physics step. deflection() scales the raw drag by the stick's full length.
// onPhysicsStep() applies speed and step time, clamps to the water and then tests the blocks, so
// the body gets one final position.
platform::Vec3 PlaygroundPilot::deflection() const {
    platform::Vec3 d(0.0f);
    if (stick == Stick::Canvas) {
        if (!input::ControllerInputsCanvas::isDraging() || stickLength <= 0.0f) {
            return d;
        }
        const platform::Vec2 v = input::ControllerInputsCanvas::vectorDraging() / stickLength;
        d = platform::Vec3(v.x, 0.0f, v.y);
    } else {
        if (const input::ControllerInputs3D* h = hands.get(); h != nullptr && h->isDraging()) {
            return d;
        }
        // The published vector at full deflection is stickLength / H x 10 long.
        const float full = stickLength / static_cast<float>(world().screen().height) * 10.0f;
        // With a stickLength of 140 on a screen 1400 pixels high, full is 1.0, so a published
        // vector 0.5 long gives half speed.
        if (full <= 0.0f) {
            return d;
        }
        d = ui::ControllerJoystick::vector() / full;
    }
    const float len = glm::length(d);
    return len > 1.0f ? d / len : d;
}

void PlaygroundPilot::onPhysicsStep() {
    auto* body = object().getComponent<platform::Rigidbody>();
    const platform::Vec3 d = deflection();
    // A stick at rest ends the step here: the boat keeps its heading, as a zero vector gives
    // lookRotation no direction.
    if (body == nullptr || engine::Maths::EqualVectors(d, platform::Vec3(0.0f))) {
        return;
    }
    const platform::Vec3 from = body->position();
    platform::Vec3 p = from + d * (speed * world().time().fixedStep());
    p.x = std::clamp(p.x, -bounds.x, bounds.x);
    p.z = std::clamp(p.z, -bounds.y, bounds.y);
    // Against a block the boat slides along its side, or stops.
    auto blocked = [this](platform::Vec3 at) {
        return std::any_of(blocks.begin(), blocks.end(),
                           [at](const Block& b) { return b.contains(at); });
    };
    // The x part is tried first, then the z part; if both are blocked the boat stays at from.
    if (blocked(p)) {
        const platform::Vec3 alongX(p.x, p.y, from.z);
        const platform::Vec3 alongZ(from.x, p.y, p.z);
        p = !blocked(alongX) ? alongX : (!blocked(alongZ) ? alongZ : from);
    }
    body->movePosition(p);
    body->moveRotation(platform::math::lookRotation(d));
}

} // namespace content
