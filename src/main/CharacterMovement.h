// Walks a character towards its contender with the navigation agent on its
// object and turns it gradually towards a facing direction. DefenderMovement
// and EnemyMovement run the steps every frame and give each side its facing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace platform {
class NavAgent;
class Rigidbody;
} // namespace platform

namespace main {

class Character;

class CharacterMovement : public platform::Behaviour {
    PLATFORM_COMPONENT(CharacterMovement)
public:
    CharacterMovement() = default;
    // A copy has the authored values; the rest is found again at its WakeUp.
    CharacterMovement(const CharacterMovement& other);

    Character* character() const;
    bool allowMoving() const { return allowMoving_; }
    platform::Vec3 direction() const { return _direction; }

    // Stores the character, allows moving and turning, takes the present
    // position as `position`, finds the body and the agent on this object.
    virtual void WakeUp(Character& character);
    // Faces the default direction; the agent takes movingSpeed.
    virtual void OnStart();
    // Turns the forward axis towards `direction` by at most lookSpeed x frame time.
    virtual void LookTowards();
    // `direction` becomes the unit vector from the object to `position`.
    virtual void UpdateDiraction();
    virtual bool IsAllowLooking();
    // Allowed to look, within 5 degrees of `direction`, and with a contender.
    virtual bool IsLooking();
    // Calls OnReachedPosition once the agent has arrived on a complete path.
    virtual void CheckMovementState();
    // Sends the agent to the contender, stopping one agent radius short;
    // without a contender the character may not hit.
    virtual void UpdatePosition();
    virtual void OnNonContender() {}
    virtual void OnReachedPosition() {}
    // Allowed to move and not hitting.
    virtual bool IsAllowMoving();
    virtual void Stop();
    virtual void Continue();
    virtual platform::Vec3 GetDefaultDirection();

    // --- authored ---
    float movingSpeed = 20.0f;
    float lookSpeed = 20.0f;

    // Public read and write.
    bool allowLooking = false;
    // The point the facing direction is computed towards (public write).
    platform::Vec3 position{0.0f};

protected:
    platform::NavAgent* agent() const;
    platform::Rigidbody* rigid() const;
    void setAllowMoving(bool allow) { allowMoving_ = allow; }
    // While the present direction is zero the default direction is taken;
    // otherwise v flattened onto the ground (not rescaled).
    void setDirection(platform::Vec3 v);
    // The four steps of a frame, in order (the side classes' onFrame).
    void RunFrameSteps();

private:
    platform::Ref<Character> character_;
    platform::Ref<platform::NavAgent> agent_;
    platform::Ref<platform::Rigidbody> rigid_;
    bool allowMoving_ = false;
    platform::Vec3 _direction{0.0f};
};

} // namespace main
