// The frame-time overlay, toggled with F3 or the settings' frame rate (F3
// changes that setting, so it is kept): frames per second, frame time, draw
// calls of the last frame and boats in flight, in a UI text label over
// everything else, in the first screen corner where it covers no button. The figures are averaged
// over half a second of real time, so they stay readable and the label is rewritten twice a second.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>

namespace platform {
class Text;
}

namespace data {
class PlayerSettings;
}

namespace management {

class FrameTimeOverlay : public platform::Behaviour {
    PLATFORM_COMPONENT(FrameTimeOverlay)
public:
    static constexpr double kAveragePeriod = 0.5;

    // --- authored ---
    // Shown and hidden by F3 (keep this behaviour outside it).
    platform::Ref<platform::SceneObject> _panel;
    // The figures, below the panel.
    platform::Ref<platform::Text> _label;
    // Whether it shows, kept across runs; none: F3 alone.
    std::shared_ptr<data::PlayerSettings> _settings;

    bool shown() const;
    void setShown(bool shown);

    // The boats of every side active in the pool now.
    static int boatsInFlight();
    // The label's text for these figures.
    static std::string format(double fps, double frameMs, int drawCalls, int boats);

    // The panel starts hidden.
    void onCreate() override;
    // F3 toggles; real time is averaged and the label rewritten while shown.
    void onFrame() override;

private:
    void refresh();
    // The panel to the first corner clear of every shown button.
    void place();

    double _elapsed = 0.0;
    int _frames = 0;
};

} // namespace management
