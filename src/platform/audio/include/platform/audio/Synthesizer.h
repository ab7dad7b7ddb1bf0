// Turns a recipe into samples. Pure and repeatable: no device, no state.
#pragma once

#include "platform/audio/Sound.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

class Synthesizer {
public:
    static Sound render(const SoundRecipe& recipe);
};

} // namespace platform
