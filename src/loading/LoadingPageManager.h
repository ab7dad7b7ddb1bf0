// The loading page: animates "LOADING ." with one to three dots every 0.8 s of
// game time and, at the first tick, loads the configured scene asynchronously
// while the slider shows the load's progress.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>

namespace loading {

class LoadingPageManager : public platform::Behaviour {
    PLATFORM_COMPONENT(LoadingPageManager)
public:
    // How the scene to load is named.
    enum class Type : std::int32_t { byName = 0, byIndex = 1 };

    static constexpr double kTickSeconds = 0.8;

    // --- authored ---
    Type _type = Type::byName;
    // Loaded when _type is anything but byIndex.
    std::string _sceneName;
    std::int32_t _sceneIndex = 0;

    // Dots added since the caption was last reset.
    std::int32_t pointNumber() const { return _pointNumber; }
    const std::string& caption() const { return _caption; }
    float progress() const { return _progress; }

    // The page's scene exists: the caption is set and the dots start.
    void onBegin() override;

private:
    platform::Routine WaitAndChangeText();
    platform::Routine LoadAsynchronously(std::int32_t scenceIndex);
    platform::Routine LoadAsynchronously(std::string sceneName);
    void setCaption(std::string text);
    void setProgress(float value);

    std::int32_t _pointNumber = 0;
    bool _loadStarted = false;
    std::string _caption;
    float _progress = 0.0f;
};

} // namespace loading
