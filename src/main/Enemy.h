// A character of the attacking side. It turns on whichever defender it touched
// last; every late frame it draws a random defender. Where it dies it leaves a
// copy of its death effect.
#pragma once

#include "main/Character.h"
#include "platform/core/SceneObject.h"

namespace main {

class Enemy : public Character {
    PLATFORM_COMPONENT(Enemy)
public:
    Enemy() { _characterType = CharacterType::Enemy; }

    // Character.WakeUp, then registers as an enemy.
    void WakeUp() override;
    // A defender: hits allowed and it becomes the contender.
    void OnBeginTouch(Character& character) override;
    // A defender: hits stop and the contender is cleared.
    void OnEndTouch(Character& character) override;
    // A copy of the death effect at this position, unrotated.
    void OnDead() override;

    // --- authored ---
    // An object template; none shows nothing.
    platform::Ref<platform::SceneObject> _effectOnDead;

protected:
    void onLateFrame() override;
    // Leaves the registry.
    void onTeardown() override;
};

} // namespace main
