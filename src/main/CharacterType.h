// The two sides of the character framework.
#pragma once

#include <cstdint>

enum class CharacterType : std::int32_t { Defender = 0, Enemy = 1 };
