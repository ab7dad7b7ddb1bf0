// A character's fighting values: the harm it does per second of contact and
// its remaining strength, which falls under attack (it dies at 0).
#pragma once

namespace main {

struct CharacterSettings {
    float damage = 1.0f;
    float defense = 10.0f;
};

} // namespace main
