// The settings' rules; the stored record is the preference entry
// "data.PlayerSettings" (the empty identifier).
#include "data/PlayerSettings.h"

#include "data/ObjectSaver.h"

#include <algorithm>
#include <cmath>

namespace data {

namespace {
// Awake, apply and ResetData must all use this same kind and identifier. Changing either makes
// Awake miss the existing record and store the defaults as on a first run.
constexpr auto kKind = ObjectSaver::SaveType::Preferences;
constexpr const char* kId = "";

// Runs on loaded records and on every setter's value. A volume of 1.7 becomes 1, while NaN or
// infinity becomes 0.8; a NaN let through would never compare equal in apply.
PlayerSettingsData sanitized(PlayerSettingsData d) {
    d.volume = std::isfinite(d.volume) ? std::clamp(d.volume, 0.0f, 1.0f) : 0.8f;
    d.startSpeed = PlayerSettings::validSpeed(d.startSpeed);
    // The load casts whatever number is stored to the enumeration, so a 7 can arrive here and
    // becomes OnShips.
    if (d.patterns != PatternMode::OnShips && d.patterns != PatternMode::Always) {
        d.patterns = PatternMode::OnShips;
    }
    return d;
}
} // namespace

float PlayerSettings::validSpeed(float speed) {
    return speed == 2.0f || speed == 4.0f ? speed : 1.0f;
}

void PlayerSettings::Awake() {
    if (!ObjectSaver::ObjectExist<PlayerSettingsData>(kKind, kId)) {
        ObjectSaver::SaveObject(_data, kKind, kId);
        return;
    }
    // Loading into a copy matters because an overwrite can stop halfway; _data then keeps none of
    // it.
    PlayerSettingsData loaded = _data;
    // A record that cannot be read keeps every default (the saver warned).
    if (ObjectSaver::LoadObject(loaded, kKind, kId)) {
        _data = sanitized(loaded);
    }
}

void PlayerSettings::apply(const PlayerSettingsData& next) {
    PlayerSettingsData clean = sanitized(next);
    // Compared after sanitizing, so asking for volume 1.5 when it is already 1 neither saves nor
    // raises the event.
    if (clean == _data) {
        return;
    }
    _data = clean;
    ObjectSaver::SaveObject(_data, kKind, kId);
    _onChanged.raise();
}

void PlayerSettings::setSoundOn(bool on) {
    PlayerSettingsData next = _data;
    next.soundOn = on;
    apply(next);
}

void PlayerSettings::setVolume(float volume) {
    PlayerSettingsData next = _data;
    next.volume = volume;
    apply(next);
}

void PlayerSettings::setStartSpeed(float speed) {
    PlayerSettingsData next = _data;
    next.startSpeed = speed;
    apply(next);
}

void PlayerSettings::setPatterns(PatternMode mode) {
    PlayerSettingsData next = _data;
    next.patterns = mode;
    apply(next);
}

void PlayerSettings::setShowFrameRate(bool show) {
    PlayerSettingsData next = _data;
    next.showFrameRate = show;
    apply(next);
}

void PlayerSettings::ResetData() {
    apply(PlayerSettingsData{});
    // apply skips the save when the values already equal the defaults; this one writes the record
    // regardless.
    ObjectSaver::SaveObject(_data, kKind, kId);
}

} // namespace data
