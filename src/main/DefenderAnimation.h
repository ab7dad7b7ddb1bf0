// The defenders' animator behaviour; it adds nothing to CharacterAnimator.
#pragma once

#include "main/CharacterAnimator.h"

namespace main {

class DefenderAnimation : public CharacterAnimator {
    PLATFORM_COMPONENT(DefenderAnimation)
};

} // namespace main
