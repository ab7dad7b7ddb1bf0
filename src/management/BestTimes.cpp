// Best results through the object saver's preference records.
#include "management/BestTimes.h"

#include "data/ObjectSaver.h"
#include "game/SaveSystem.h"
#include "platform/storage/PreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace management {

namespace {
constexpr auto kKind = data::ObjectSaver::SaveType::Preferences;
} // namespace

std::string BestTimes::keyFor(std::int32_t levelIndex) {
    return fmt::format("{}#{}", SaveSystem::fileName(), levelIndex);
}

LevelBest BestTimes::read(std::int32_t levelIndex) {
    const std::string id = keyFor(levelIndex);
    LevelBest best;
    if (!data::ObjectSaver::ObjectExist<LevelBest>(kKind, id)) {
        return best;
    }
    // A record that loads must also make sense: a finite time that is not negative, and 0 to 3
    // stars.
    if (data::ObjectSaver::LoadObject(best, kKind, id) && std::isfinite(best.bestTime) &&
        best.bestTime >= 0.0f && best.stars >= 0 && best.stars <= 3) {
        return best;
    }
    // Kept for whoever wants to look at it, out of the way of the next win.
    auto& store = platform::PreferenceStore::shared();
    const std::string key = data::ObjectSaver::RecordKey(LevelBest::kRecordTypeName, id);
    // The text is copied before the key is removed, since the removal would lose it.
    if (auto text = store.get(key)) {
        (void)store.set(key + ".damaged", *text);
    }
    (void)store.remove(key);
    // A fresh value, because best may already hold the rejected numbers.
    return LevelBest{};
}

bool BestTimes::record(std::int32_t levelIndex, float time, std::int32_t stars) {
    if (!std::isfinite(time) || time <= 0.0f) {
        return false;
    }
    LevelBest best = read(levelIndex);
    // A level not yet won takes any valid time; an equal time is not a new best.
    const bool faster = !best.won() || time < best.bestTime;
    LevelBest next = best;
    if (faster) {
        next.bestTime = time;
    }
    // Stars and time improve separately: after 40 s with 2 stars, a win in 50 s with 3 stars
    // stores 40 s and 3 stars, yet answers false.
    next.stars = std::max(best.stars, std::clamp(stars, 1, 3));
    if (next != best) {
        data::ObjectSaver::SaveObject(next, kKind, keyFor(levelIndex));
    }
    return faster;
}

std::int32_t BestTimes::starsFor(float time, float par) {
    if (par <= 0.0f || time <= par) {
        return 3;
    }
    // With a par of 60, a time of 60 gives 3 stars, 90 gives 2 and 91 gives 1.
    return time <= par * 1.5f ? 2 : 1;
}

std::string BestTimes::format(float seconds) {
    if (seconds < 10.0f) {
        return fmt::format("{:.1f} s", seconds);
    }
    // Rounded before the split, so the seconds part never shows 60: 119.7 becomes 120 and reads
    // "2:00".
    const int whole = static_cast<int>(std::lround(seconds));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

} // namespace management
