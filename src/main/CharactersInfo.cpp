// The two registries and the draws from them.
#include "main/CharactersInfo.h"

#include "main/Defender.h"
#include "main/Enemy.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace main {

// Keeps one static list of references per side and answers counts, lookups and random draws from
// them. The templates below hold the logic once, and the public methods only pick the list. A list
// comes into being with its first added character; until then it counts as empty. Characters add
// and remove themselves, so the lists follow who is in play.
std::optional<std::vector<platform::Ref<Defender>>> CharactersInfo::_allDefenders;
std::optional<std::vector<platform::Ref<Enemy>>> CharactersInfo::_allEnemies;

namespace {

template <class T> int total(const std::optional<std::vector<platform::Ref<T>>>& list) {
    return list ? static_cast<int>(list->size()) : 0;
}

// Duplicates are not filtered: a character added twice takes two entries, is twice as likely to be
// drawn and needs two removals.
template <class T> void add(std::optional<std::vector<platform::Ref<T>>>& list, T* c) {
    if (!list) {
        list.emplace();
    }
    list->emplace_back(c);
}

template <class T>
void remove(std::optional<std::vector<platform::Ref<T>>>& list, const Character* c) {
    if (!list) {
        return;
    }
    auto it = std::find_if(list->begin(), list->end(),
                           [c](const platform::Ref<T>& r) { return r.get() == c; });
    if (it != list->end()) {
        // Later entries move down one place: after index 0 of three is erased, the old index 1 is
        // found at 0. An index is therefore no lasting handle.
        list->erase(it);
    }
}

template <class T> T* at(const std::optional<std::vector<platform::Ref<T>>>& list, int index) {
    // The sign is tested before the cast below, where -1 would turn into a huge unsigned index.
    if (index < 0 || !list || index >= static_cast<int>(list->size())) {
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)].get();
}

template <class T> T* random(const std::optional<std::vector<platform::Ref<T>>>& list) {
    if (!list || list->empty()) {
        return nullptr;
    }
    return at(list, platform::Random::shared().range(0, static_cast<int>(list->size())));
}

} // namespace

int CharactersInfo::totalDefenders() {
    return total(_allDefenders);
}
int CharactersInfo::totalEnemy() {
    return total(_allEnemies);
}
void CharactersInfo::AddDefender(Defender* defender) {
    add(_allDefenders, defender);
}
void CharactersInfo::AddEnemy(Enemy* enemy) {
    add(_allEnemies, enemy);
}
void CharactersInfo::RemoveDefender(const Character* defender) {
    remove(_allDefenders, defender);
}
void CharactersInfo::RemoveEnemy(const Character* enemy) {
    remove(_allEnemies, enemy);
}
Defender* CharactersInfo::GetDefenderAt(int index) {
    return at(_allDefenders, index);
}
Enemy* CharactersInfo::GetEnemyAt(int index) {
    return at(_allEnemies, index);
}
Defender* CharactersInfo::GetRandomDefender() {
    return random(_allDefenders);
}
Enemy* CharactersInfo::GetRandomEnemy() {
    return random(_allEnemies);
}

// Clears the lists without discarding them, so hasDefenderList and hasEnemyList keep their answers
// while the totals become 0.
void CharactersInfo::ResetGame() {
    if (_allDefenders) {
        _allDefenders->clear();
    }
    if (_allEnemies) {
        _allEnemies->clear();
    }
}

// The lists are static and outlive this component, so they are emptied here. A character that
// leaves afterwards is not found, and its removal does nothing.
void CharactersInfo::onTeardown() {
    ResetGame();
}

} // namespace main
