// The enemys' movement: runs the movement steps every frame and faces
// (0, 0, -1) by default.
#pragma once

#include "main/CharacterMovement.h"

namespace main {

class Enemy;

class EnemyMovement : public CharacterMovement {
    PLATFORM_COMPONENT(EnemyMovement)
public:
    EnemyMovement() = default;
    EnemyMovement(const EnemyMovement& other) : CharacterMovement(other) {}

    Enemy* enemy() const;

    // CharacterMovement.WakeUp, then keeps the character as the enemy.
    void WakeUp(Character& character) override;
    platform::Vec3 GetDefaultDirection() override;

protected:
    // UpdatePosition, UpdateDiraction, LookTowards, CheckMovementState.
    void onFrame() override { RunFrameSteps(); }

private:
    platform::Ref<Enemy> enemy_;
};

} // namespace main
