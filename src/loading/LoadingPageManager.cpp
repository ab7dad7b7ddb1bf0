// The dots animation and the tracked asynchronous load. Each tick starts the next
// one; the page's teardown (when the loaded scene takes over) ends both routines.
#include "loading/LoadingPageManager.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <memory>

namespace loading {

void LoadingPageManager::onBegin() {
    setCaption("LOADING .");
    startRoutine(WaitAndChangeText());
}

void LoadingPageManager::onFrame() {
    if (_loadStarted || _leadIn <= 0.0f) {
        return;
    }
    _waited += world().time().delta();
    if (auto* slider = _loadingSlider.get()) {
        slider->setValue(_leadIn * static_cast<float>(std::min(1.0, _waited / kTickSeconds)));
    }
}

void LoadingPageManager::showProgress(float progress) {
    if (auto* slider = _loadingSlider.get()) {
        // Maps 0 to 1 onto the part above the lead-in, so the bar goes on from where onFrame left
        // it: with a lead-in of 0.2, progress 0 shows 0.2 and progress 0.5 shows 0.6.
        slider->setValue(_leadIn + (1.0f - _leadIn) * progress);
    }
}

platform::Routine LoadingPageManager::WaitAndChangeText() {
    co_await platform::WaitSeconds{kTickSeconds};
    _pointNumber += 1;
    std::string caption = this->caption();
    // The ticks after "LOADING ." give two dots, then three; the third tick resets the text and
    // the dot added below makes it one again.
    if (_pointNumber == 3) {
        caption = "LOADING ";
        _pointNumber = 0;
    }
    setCaption(caption + ".");
    startRoutine(WaitAndChangeText());
    // The flag is set before the routine starts, so later ticks only animate and the scene is
    // requested once.
    if (!_loadStarted) {
        _loadStarted = true;
        if (_type == Type::byIndex) {
            startRoutine(LoadAsynchronously(_sceneIndex));
        } else {
            startRoutine(LoadAsynchronously(_sceneName));
        }
    }
}

platform::Routine LoadingPageManager::LoadAsynchronously(std::int32_t scenceIndex) {
    auto op = world().system<platform::SceneManager>().loadAsync(scenceIndex);
    // An unknown index is logged by the scene manager; the page keeps animating.
    while (op && !op->isDone()) {
        showProgress(op->progress());
        co_await platform::NextFrame{};
    }
}

// The name is taken by value so that the routine owns its copy for as long as it runs.
platform::Routine LoadingPageManager::LoadAsynchronously(std::string sceneName) {
    auto op = world().system<platform::SceneManager>().loadAsync(sceneName);
    while (op && !op->isDone()) {
        showProgress(op->progress());
        co_await platform::NextFrame{};
    }
}

std::string LoadingPageManager::caption() const {
    const auto* label = _textLoading.get();
    return label != nullptr ? label->text() : std::string();
}

void LoadingPageManager::setCaption(std::string text) {
    if (auto* label = _textLoading.get()) {
        label->setText(std::move(text));
    }
}

} // namespace loading
