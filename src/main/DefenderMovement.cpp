// The defenders' movement.
#include "main/DefenderMovement.h"

#include "main/Defender.h"

namespace main {

// Gives defenders their own facing and a typed link to their character; the walking itself comes
// from the base class.
Defender* DefenderMovement::defender() const {
    return defender_.get();
}

void DefenderMovement::WakeUp(Character& character) {
    CharacterMovement::WakeUp(character);
    // Null if the character is not a Defender; the base steps use character() and still work.
    defender_ = dynamic_cast<Defender*>(&character);
}

platform::Vec3 DefenderMovement::GetDefaultDirection() {
    return platform::Vec3(0.0f, 0.0f, 1.0f);
}

} // namespace main
