// The animator behaviour of a character: knows the character it serves and
// holds the object's animation controller for the content to drive.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"

namespace main {

class Character;

class CharacterAnimator : public platform::Behaviour {
    PLATFORM_COMPONENT(CharacterAnimator)
public:
    Character* character() const;

    // Stores the character (called from the character's WakeUp).
    virtual void WakeUp(Character& character);

    // --- authored ---
    platform::Ref<platform::Animator> _animator;

private:
    platform::Ref<Character> character_;
};

} // namespace main
