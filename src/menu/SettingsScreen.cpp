// The rows' operations and texts.
#include "menu/SettingsScreen.h"

#include "data/PlayerSettings.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace menu {

// Links the setting rows to a shared PlayerSettings object. The button handlers only write a new
// value there; its change event calls Show, which rewrites the texts, so no handler updates a text
// itself.
std::string SettingsScreen::volumeText(float volume) {
    // Rounds instead of cutting off, so 0.696 reads 70%.
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

void SettingsScreen::onCreate() {
    if (_settings) {
        _settings->onChanged.add(platform::Callback<>::bind(this, &SettingsScreen::Show));
        _subscribed = true;
    }
    // The event reports later changes only, so the first values are shown by hand.
    Show();
}

void SettingsScreen::onTeardown() {
    if (_subscribed && _settings) {
        // The settings are shared and may outlive this screen, so the same object and method pair
        // is removed; left in place, a later change would call into a destroyed screen.
        _settings->onChanged.remove(platform::Callback<>::bind(this, &SettingsScreen::Show));
        _subscribed = false;
    }
}

void SettingsScreen::ToggleSound() {
    if (_settings) {
        _settings->setSoundOn(!_settings->soundOn());
    }
}

void SettingsScreen::VolumeDown() {
    if (_settings) {
        // Whole steps, so ten presses from full reach silence exactly.
        _settings->setVolume(std::round(_settings->volume() * 10.0f - 1.0f) / 10.0f);
    }
}

void SettingsScreen::VolumeUp() {
    if (_settings) {
        // Rounding also brings a value between steps back onto one: 0.73 becomes 8.3, then 0.8.
        _settings->setVolume(std::round(_settings->volume() * 10.0f + 1.0f) / 10.0f);
    }
}

void SettingsScreen::CycleSpeed() {
    if (_settings) {
        const float now = _settings->startSpeed();
        // Doubles up to 4 and then wraps: 1, 2, 4, 1.
        _settings->setStartSpeed(now >= 4.0f ? 1.0f : now * 2.0f);
    }
}

void SettingsScreen::TogglePatterns() {
    if (_settings) {
        _settings->setPatterns(_settings->patterns() == data::PatternMode::Always
                                   ? data::PatternMode::OnShips
                                   : data::PatternMode::Always);
    }
}

void SettingsScreen::ToggleFrameRate() {
    if (_settings) {
        _settings->setShowFrameRate(!_settings->showFrameRate());
    }
}

void SettingsScreen::Show() {
    if (!_settings) {
        return;
    }
    if (auto* t = _sound.get()) {
        t->setText(_settings->soundOn() ? "ON" : "OFF");
    }
    if (auto* t = _volume.get()) {
        t->setText(volumeText(_settings->volume()));
    }
    if (auto* t = _speed.get()) {
        const float s = _settings->startSpeed();
        // Compares by threshold, not equality, so a value between the steps shows the lower one: 3
        // reads as 2×.
        t->setText(s >= 4.0f ? "4\u00d7" : (s >= 2.0f ? "2\u00d7" : "1\u00d7"));
    }
    if (auto* t = _patterns.get()) {
        t->setText(_settings->patterns() == data::PatternMode::Always ? "ALWAYS" : "ON SHIPS");
    }
    if (auto* t = _frameRate.get()) {
        t->setText(_settings->showFrameRate() ? "ON" : "OFF");
    }
}

} // namespace menu
