// The end panels' lines, written when the level ends.
#include "management/EndPanels.h"

#include "game/GameData.h"
#include "game/GameDelegate.h"
#include "game/GameManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "management/BestTimes.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace management {

// Follows the level's start, win and lose events and turns its outcome into panel text. OnStart
// zeroes the clock and notes the level index, and onFrame adds to the clock only while the game is
// playing. OnWin rates and records that time and fills the win labels; OnLose counts what is left
// in StreamData. A label whose reference is unset is skipped.
std::string EndPanels::starText(std::int32_t stars) {
    std::string out;
    for (std::int32_t k = 0; k < 3; ++k) {
        out += k < stars ? "\u2605" : "\u2606";
    }
    return out;
}

// Builds up to two lines, each left out when its ship count is zero; boats are mentioned only
// beside a red ship. For 1, 2 and 3 it gives "RED STILL HELD 1 SHIP AND 2 BOATS", then "3 NEUTRAL
// SHIPS UNTAKEN".
std::string EndPanels::leftText(std::int32_t redShips, std::int32_t redBoats,
                                std::int32_t grayShips) {
    std::string out;
    if (redShips > 0) {
        out = fmt::format("RED STILL HELD {} SHIP{} AND {} BOAT{}", redShips,
                          redShips == 1 ? "" : "S", redBoats, redBoats == 1 ? "" : "S");
    }
    if (grayShips > 0) {
        out += fmt::format("{}{} NEUTRAL SHIP{} UNTAKEN", out.empty() ? "" : "\n", grayShips,
                           grayShips == 1 ? "" : "S");
    }
    return out.empty() ? std::string("YOUR FLEET WAS LOST") : out;
}

void EndPanels::onCreate() {
    GameDelegate::onStart.add(platform::Callback<>::bind(this, &EndPanels::OnStart));
    GameDelegate::onWin.add(platform::Callback<>::bind(this, &EndPanels::OnWin));
    GameDelegate::onLose.add(platform::Callback<>::bind(this, &EndPanels::OnLose));
    _subscribed = true;
}

void EndPanels::onTeardown() {
    if (!_subscribed) {
        return;
    }
    GameDelegate::onStart.remove(platform::Callback<>::bind(this, &EndPanels::OnStart));
    GameDelegate::onWin.remove(platform::Callback<>::bind(this, &EndPanels::OnWin));
    GameDelegate::onLose.remove(platform::Callback<>::bind(this, &EndPanels::OnLose));
    _subscribed = false;
}

void EndPanels::onFrame() {
    if (GameManager::isPlaying()) {
        _clock += world().time().delta();
    }
}

void EndPanels::OnStart() {
    _clock = 0.0;
    const GameManager* game = _gameManager.get();
    _levelIndex = game != nullptr && game->gameData() ? game->gameData()->idLevel() : 0;
}

void EndPanels::OnWin() {
    const auto time = static_cast<float>(_clock);
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // number. A level outside the list gets 0, which stands for no par time.
    const float par = _levelIndex >= 0 && static_cast<std::size_t>(_levelIndex) < _parTimes.size()
                          ? _parTimes[static_cast<std::size_t>(_levelIndex)]
                          : 0.0f;
    const std::int32_t stars = BestTimes::starsFor(time, par);
    // Read before record, which may replace the stored best; the label below still needs the
    // earlier one.
    const LevelBest before = BestTimes::read(_levelIndex);
    const bool newBest = BestTimes::record(_levelIndex, time, stars);
    if (auto* t = _stars.get()) {
        t->setText(starText(stars));
    }
    if (auto* t = _time.get()) {
        t->setText("TIME " + BestTimes::format(time));
    }
    if (auto* t = _best.get()) {
        const float best = newBest ? time : before.bestTime;
        // With no earlier win and no new best the text is emptied, so a line from a previous level
        // does not stay.
        t->setText(before.won() || newBest ? "BEST " + BestTimes::format(best) : std::string());
    }
    if (auto* o = _newBest.get()) {
        o->setActive(newBest);
    }
}

void EndPanels::OnLose() {
    std::int32_t redShips = 0;
    std::int32_t redBoats = 0;
    std::int32_t grayShips = 0;
    for (const auto& ref : *StreamData::shipIDs) {
        const ShipID* ship = ref.get();
        if (ship == nullptr) {
            // A reference that no longer leads to a ship counts for no side.
            continue;
        }
        if (ship->currType == ShipType::Red) {
            ++redShips;
            redBoats += ship->count;
        } else if (ship->currType == ShipType::Gray) {
            ++grayShips;
        }
    }
    if (auto* t = _left.get()) {
        t->setText(leftText(redShips, redBoats, grayShips));
    }
}

} // namespace management
