// The defending side's registration and touch rules.
#include "main/Defender.h"

#include "main/CharactersInfo.h"
#include "main/Enemy.h"

namespace main {

// Registers a defender once its base has woken, and turns contact with living enemies into
// permission to hit. A contender comes from touch or from the random draw of each late frame;
// teardown takes the defender off the list.
void Defender::WakeUp() {
    Character::WakeUp();
    CharactersInfo::AddDefender(this);
}

void Defender::OnBeginTouch(Character& character) {
    if (character.characterType() != CharacterType::Enemy || character.isDead()) {
        return;
    }
    setAllowHit(true);
    if (contender() == nullptr) {
        setContender(&character);
    }
}

void Defender::OnEndTouch(Character& character) {
    // Unlike OnBeginTouch, this does not test isDead: parting from a dead enemy must still end the
    // hitting.
    if (character.characterType() != CharacterType::Enemy) {
        return;
    }
    setAllowHit(false);
    setContender(nullptr);
}

void Defender::onLateFrame() {
    UpdateContender(CharactersInfo::GetRandomEnemy());
}

void Defender::onTeardown() {
    CharactersInfo::RemoveDefender(this);
}

} // namespace main
