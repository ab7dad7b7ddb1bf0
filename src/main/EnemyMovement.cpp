// The enemys' movement.
#include "main/EnemyMovement.h"

#include "main/Enemy.h"

namespace main {

// Gives enemies a facing opposite to the defenders' and a typed link to their character; the base
// class does the walking.
Enemy* EnemyMovement::enemy() const {
    return enemy_.get();
}

void EnemyMovement::WakeUp(Character& character) {
    CharacterMovement::WakeUp(character);
    // Null if the character is not an Enemy; the base steps do not depend on it.
    enemy_ = dynamic_cast<Enemy*>(&character);
}

platform::Vec3 EnemyMovement::GetDefaultDirection() {
    return platform::Vec3(0.0f, 0.0f, -1.0f);
}

} // namespace main
