// The per-side registries of living characters: every defender and enemy adds
// itself when it wakes and leaves when it dies or goes. Static, so any
// character can draw a random opponent; the registries hold references only.
// The scene's CharactersInfo empties them when it goes.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <optional>
#include <vector>

namespace main {

class Character;
class Defender;
class Enemy;

class CharactersInfo : public platform::Behaviour {
    PLATFORM_COMPONENT(CharactersInfo)
public:
    // 0 while a side's list is absent.
    static int totalDefenders();
    static int totalEnemy();

    // Creates the side's list if absent, then appends.
    static void AddDefender(Defender* defender);
    static void AddEnemy(Enemy* enemy);
    // Removes the first occurrence; nothing when absent.
    static void RemoveDefender(const Character* defender);
    static void RemoveEnemy(const Character* enemy);
    // None for a negative index, an absent list or an index not below the count.
    static Defender* GetDefenderAt(int index);
    static Enemy* GetEnemyAt(int index);
    // A uniform draw from the shared random source; none when the list is absent or empty.
    static Defender* GetRandomDefender();
    static Enemy* GetRandomEnemy();
    // Empties both lists that exist.
    static void ResetGame();

    // Whether a side's list exists (tests and the scene's label).
    static bool hasDefenderList() { return _allDefenders.has_value(); }
    static bool hasEnemyList() { return _allEnemies.has_value(); }

protected:
    void onTeardown() override;

private:
    static std::optional<std::vector<platform::Ref<Defender>>> _allDefenders;
    static std::optional<std::vector<platform::Ref<Enemy>>> _allEnemies;
};

} // namespace main
