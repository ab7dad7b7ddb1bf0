// The attacking side's registration, touch rules and death effect.
#include "main/Enemy.h"

#include "main/CharactersInfo.h"
#include "main/Defender.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace main {

// Registers an enemy once its base has woken, lets it hit while it touches a defender, and spawns
// an effect at its death. Contact sets the contender at once, and each late frame offers a random
// defender as well.
void Enemy::WakeUp() {
    Character::WakeUp();
    CharactersInfo::AddEnemy(this);
}

void Enemy::OnBeginTouch(Character& character) {
    if (character.characterType() != CharacterType::Defender || character.isDead()) {
        return;
    }
    setAllowHit(true);
    // Replaces any present contender, where a Defender would keep its first: touching one defender
    // and then another leaves the second.
    setContender(&character);
}

void Enemy::OnEndTouch(Character& character) {
    // Dead defenders are let through, so parting from one still ends the hitting.
    if (character.characterType() != CharacterType::Defender) {
        return;
    }
    setAllowHit(false);
    setContender(nullptr);
}

void Enemy::OnDead() {
    if (auto* effect = _effectOnDead.get()) {
        world().instantiate(*effect, transform().position(), platform::kIdentity);
    }
}

void Enemy::onLateFrame() {
    UpdateContender(CharactersInfo::GetRandomDefender());
}

void Enemy::onTeardown() {
    CharactersInfo::RemoveEnemy(this);
}

} // namespace main
