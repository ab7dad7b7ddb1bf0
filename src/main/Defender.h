// A character of the defending side. It keeps the first enemy it touches as
// its contender; every late frame it draws a random enemy.
#pragma once

#include "main/Character.h"

namespace main {

class Defender : public Character {
    PLATFORM_COMPONENT(Defender)
public:
    Defender() { _characterType = CharacterType::Defender; }

    // Character.WakeUp, then registers as a defender.
    void WakeUp() override;
    // An enemy: hits allowed; it becomes the contender only when there is none.
    void OnBeginTouch(Character& character) override;
    // An enemy: hits stop and the contender is cleared.
    void OnEndTouch(Character& character) override;

protected:
    void onLateFrame() override;
    // Leaves the registry.
    void onTeardown() override;
};

} // namespace main
