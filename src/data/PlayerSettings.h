// The player's settings (a data asset): sound on or off, volume, the speed a
// level starts at, where colour-blind patterns show, the frame-rate readout.
// Loaded from the preference store when first used; every change is stored
// at once and announced through onChanged, so screens and the sound apply it
// without polling.
#pragma once

#include "data/IAwaka.h"
#include "data/IResetData.h"
#include "data/PlayerSettingsData.h"
#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"

namespace data {

class PlayerSettings : public IResetData, public IAwaka {
public:
    PlayerSettings() = default;
    PlayerSettings(const PlayerSettings&) = delete;
    PlayerSettings& operator=(const PlayerSettings&) = delete;

    // Load hook: the stored record replaces the defaults (a first run stores
    // them); a damaged record is warned about once and the defaults stay.
    void Awake() override;

    const PlayerSettingsData& values() const { return _data; }
    bool soundOn() const { return _data.soundOn; }
    float volume() const { return _data.volume; }
    // What the mixer should play at: 0 when the sound is off.
    float effectiveVolume() const { return _data.soundOn ? _data.volume : 0.0f; }
    float startSpeed() const { return _data.startSpeed; }
    PatternMode patterns() const { return _data.patterns; }
    bool showFrameRate() const { return _data.showFrameRate; }

    // Each setter stores the record and raises onChanged when the value
    // differs; volumes are clamped to 0..1, a speed other than 1, 2 or 4 is 1.
    void setSoundOn(bool on);
    void setVolume(float volume);
    void setStartSpeed(float speed);
    void setPatterns(PatternMode mode);
    void setShowFrameRate(bool show);

    // Defaults back, stored, announced.
    void ResetData() override;

    // Raised after every change, with the settings already updated.
    platform::Event<> _onChanged;
    platform::EventSubscription<> onChanged{&_onChanged};

    // The speeds a level may start at.
    static float validSpeed(float speed);

private:
    void apply(const PlayerSettingsData& next);

    PlayerSettingsData _data;
};

} // namespace data
