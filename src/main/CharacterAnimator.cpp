// Waking the animator with its character.
#include "main/CharacterAnimator.h"

#include "main/Character.h"

namespace main {

Character* CharacterAnimator::character() const {
    return character_.get();
}

void CharacterAnimator::WakeUp(Character& character) {
    character_ = &character;
}

} // namespace main
