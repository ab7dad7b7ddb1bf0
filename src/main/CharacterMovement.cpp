// The movement steps of a character.
#include "main/CharacterMovement.h"

#include "main/Character.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavPathStatus.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace main {

using platform::Vec3;

// Steers a character each frame: it sends the navigation agent to a spot beside the contender,
// recomputes the facing direction, turns the object towards it and checks for arrival. WakeUp must
// run before OnStart and the frame steps, because it stores the character and finds the agent that
// they read. The contender and the permission to hit live on the character, so fighting and
// walking share them there.
CharacterMovement::CharacterMovement(const CharacterMovement& other)
    : Behaviour(other), movingSpeed(other.movingSpeed), lookSpeed(other.lookSpeed) {}

Character* CharacterMovement::character() const {
    return character_.get();
}

platform::NavAgent* CharacterMovement::agent() const {
    return agent_.get();
}

platform::Rigidbody* CharacterMovement::rigid() const {
    return rigid_.get();
}

void CharacterMovement::WakeUp(Character& character) {
    character_ = &character;
    allowMoving_ = true;
    allowLooking = true;
    position = transform().position();
    rigid_ = object().getComponent<platform::Rigidbody>();
    agent_ = object().getComponent<platform::NavAgent>();
}

// The agent must already have been found by WakeUp, or movingSpeed is not handed over. The facing
// comes from a virtual call, so a derived class chooses it.
void CharacterMovement::OnStart() {
    transform().setRotation(platform::math::lookRotation(GetDefaultDirection()));
    if (auto* a = agent()) {
        a->setSpeed(movingSpeed);
    }
}

Vec3 CharacterMovement::GetDefaultDirection() {
    return Vec3(0.0f, 0.0f, 1.0f);
}

// The order matters: UpdateDiraction sets the direction that LookTowards turns to in the same
// frame, and arrival is checked after the destination has been renewed.
void CharacterMovement::RunFrameSteps() {
    UpdatePosition();
    UpdateDiraction();
    LookTowards();
    CheckMovementState();
}

void CharacterMovement::UpdatePosition() {
    Character* self = character();
    if (self == nullptr) {
        return;
    }
    Character* contender = self->contender();
    if (contender == nullptr) {
        // Cleared on each frame without a contender, so a permission left from an earlier fight
        // does not keep IsAllowMoving false.
        self->setAllowHit(false);
        OnNonContender();
        return;
    }
    auto* a = agent();
    if (a == nullptr) {
        return;
    }
    // With the contender at x = 10, this object at x = 0 and a radius of 0.5, d / len is (1, 0, 0)
    // and the destination is x = 9.5.
    Vec3 c = contender->transform().position();
    Vec3 d = c - transform().position();
    float len = glm::length(d);
    // Standing on the contender there is no direction to back off along: go to it.
    Vec3 destination = len <= 1e-5f ? c : c - d / len * a->radius();
    a->setDestination(destination);
}

void CharacterMovement::UpdateDiraction() {
    Vec3 v = position - transform().position();
    float len = glm::length(v);
    setDirection(len <= 1e-5f ? Vec3(0.0f) : v / len);
}

void CharacterMovement::setDirection(Vec3 v) {
    Vec3 diff = _direction - Vec3(0.0f);
    // This compares a squared length, so 1e-10 stands for a length of 1e-5.
    if (glm::dot(diff, diff) < 1e-10f) {
        _direction = GetDefaultDirection();
    } else {
        _direction = Vec3(v.x, 0.0f, v.z);
    }
}

bool CharacterMovement::IsAllowLooking() {
    return allowLooking;
}

void CharacterMovement::LookTowards() {
    if (!IsAllowLooking()) {
        return;
    }
    // With lookSpeed 20 and a frame of 0.01 s, the forward vector may move by at most 0.2.
    Vec3 f = platform::math::moveTowards(transform().forward(), _direction,
                                         lookSpeed * world().time().delta());
    // A zero vector gives no heading to build a rotation from, so the present rotation stays.
    if (glm::dot(f, f) == 0.0f) {
        return;
    }
    transform().setRotation(platform::math::lookRotation(f, Vec3(0.0f, 1.0f, 0.0f)));
}

bool CharacterMovement::IsLooking() {
    Character* self = character();
    return allowLooking &&
           platform::math::angleBetween(transform().forward(), _direction) <= 5.0f &&
           self != nullptr && self->contender() != nullptr;
}

void CharacterMovement::CheckMovementState() {
    auto* a = agent();
    if (a == nullptr) {
        return;
    }
    float remaining = a->remainingDistance();
    if (std::isinf(remaining) && remaining > 0.0f) {
        return;
    }
    // This can hold on many frames in a row while the agent rests at its goal, so
    // OnReachedPosition must tolerate repeated calls.
    if (remaining == 0.0f && a->pathStatus() == platform::NavPathStatus::Complete) {
        OnReachedPosition();
    }
}

bool CharacterMovement::IsAllowMoving() {
    Character* self = character();
    // Without a character there is no hitting to wait for, and allowMoving_ alone decides.
    return allowMoving_ && !(self != nullptr && self->allowHit());
}

void CharacterMovement::Stop() {
    allowMoving_ = false;
    if (auto* a = agent()) {
        a->setStopped(true);
    }
}

// Undoes Stop only; IsAllowMoving still answers false while the character is allowed to hit.
void CharacterMovement::Continue() {
    allowMoving_ = true;
    if (auto* a = agent()) {
        a->setStopped(false);
    }
}

} // namespace main
