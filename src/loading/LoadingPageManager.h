// The loading page: animates "LOADING ." with one to three dots every 0.8 s of
// game time and, at the first tick, loads the configured scene asynchronously
// while the slider shows the load's progress.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>

namespace platform {
class Slider;
class Text;
} // namespace platform

namespace loading {

class LoadingPageManager : public platform::Behaviour {
    PLATFORM_COMPONENT(LoadingPageManager)
public:
    // How the scene to load is named.
    enum class Type : std::int32_t { byName = 0, byIndex = 1 };

    static constexpr double kTickSeconds = 0.8;

    // --- authored ---
    platform::Ref<platform::Text> _textLoading;
    // Shows the load's progress, 0 to 1.
    platform::Ref<platform::Slider> _loadingSlider;
    Type _type = Type::byName;
    // Loaded when _type is anything but byIndex.
    std::string _sceneName;
    std::int32_t _sceneIndex = 0;
    // Authored: the part of the bar that fills while the page waits for its
    // first tick, so that the bar moves from the start; the load fills the
    // rest with its progress. 0: the bar shows the load's progress alone.
    float _leadIn = 0.0f;

    // Dots added since the caption was last reset.
    std::int32_t pointNumber() const { return _pointNumber; }

    // The page's scene exists: the caption is set and the dots start.
    void onBegin() override;
    // The lead-in fills while the load has not started.
    void onFrame() override;

private:
    platform::Routine WaitAndChangeText();
    platform::Routine LoadAsynchronously(std::int32_t scenceIndex);
    platform::Routine LoadAsynchronously(std::string sceneName);
    std::string caption() const;
    void setCaption(std::string text);

    std::int32_t _pointNumber = 0;
    bool _loadStarted = false;
    double _waited = 0.0;
    void showProgress(float progress);
};

} // namespace loading
