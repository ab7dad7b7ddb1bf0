// The defenders' movement: runs the movement steps every frame and faces
// (0, 0, 1) by default.
#pragma once

#include "main/CharacterMovement.h"

namespace main {

class Defender;

class DefenderMovement : public CharacterMovement {
    PLATFORM_COMPONENT(DefenderMovement)
public:
    DefenderMovement() = default;
    DefenderMovement(const DefenderMovement& other) : CharacterMovement(other) {}

    Defender* defender() const;

    // CharacterMovement.WakeUp, then keeps the character as the defender.
    void WakeUp(Character& character) override;
    platform::Vec3 GetDefaultDirection() override;

protected:
    // UpdatePosition, UpdateDiraction, LookTowards, CheckMovementState.
    void onFrame() override { RunFrameSteps(); }

private:
    platform::Ref<Defender> defender_;
};

} // namespace main
