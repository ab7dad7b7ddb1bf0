// The fast-forward button of the game panel: each press moves the game to the
// next speed of 1x, 2x and 4x and back to 1x, on top of the game's own time
// scale (pauses still stop it) and of the run's speed (--time-scale). The
// label shows the speed a press has set. Every level starts at the speed the
// player's settings name (1x by default), and when that is not 1x a notice
// beside the button says so for a moment. Leaving the scene restores the
// run's speed.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <array>
#include <memory>

namespace platform {
class Text;
}

namespace data {
class PlayerSettings;
}

namespace management {

class PlaySpeed : public platform::Behaviour {
    PLATFORM_COMPONENT(PlaySpeed)
public:
    static constexpr std::array<float, 3> kFactors{1.0f, 2.0f, 4.0f};

    // Bound to the button: the next speed.
    void Cycle();
    // The speed chosen now (1, 2 or 4).
    float factor() const { return kFactors[_index]; }
    // "1×", "2×", "4×" as the label shows it.
    static const char* labelFor(float factor);

    // --- authored ---
    platform::Ref<platform::Text> _label;
    // Shown for kNoticeSeconds (real time) when a level starts above 1x.
    platform::Ref<platform::SceneObject> _notice;
    platform::Ref<platform::Text> _noticeText;
    // The speed a level starts at; none: 1x.
    std::shared_ptr<data::PlayerSettings> _settings;

    static constexpr double kNoticeSeconds = 2.5;

    // Bound to the level start: back to the settings' start speed.
    void OnStart();
    bool noticeShown() const;

    // The run's speed is taken as it stands when the scene is made; the
    // level start is subscribed to.
    void onCreate() override;
    // The notice's moment ends in real time (pauses do not hold it).
    void onFrame() override;
    // The run's speed is given back.
    void onTeardown() override;

private:
    void apply();

    float _baseSpeed = 1.0f;
    std::size_t _index = 0;
    double _noticeUntil = -1.0;
    bool _subscribed = false;
};

} // namespace management
