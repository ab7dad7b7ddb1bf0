// The "Settings" screen: one row per setting with its value on a button;
// pressing changes the setting at once (stored and announced by
// PlayerSettings), and the values shown follow every change.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace data {
class PlayerSettings;
}
namespace platform {
class Text;
}

namespace menu {

class SettingsScreen : public platform::Behaviour {
    PLATFORM_COMPONENT(SettingsScreen)
public:
    static constexpr float kVolumeStep = 0.1f;

    // --- authored ---
    std::shared_ptr<data::PlayerSettings> _settings;
    platform::Ref<platform::Text> _sound;
    platform::Ref<platform::Text> _volume;
    platform::Ref<platform::Text> _speed;
    platform::Ref<platform::Text> _patterns;
    platform::Ref<platform::Text> _frameRate;

    // Bound to the rows' buttons.
    void ToggleSound();
    void VolumeDown();
    void VolumeUp();
    void CycleSpeed();
    void TogglePatterns();
    void ToggleFrameRate();

    // The values as the rows show them.
    static std::string volumeText(float volume);

    // Shows the values and follows their changes.
    void onCreate() override;
    void onTeardown() override;

private:
    void Show();
    bool _subscribed = false;
};

} // namespace menu
