// The overlay's figures and its toggle.
#include "management/FrameTimeOverlay.h"

#include "game/PoolManager.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace management {

bool FrameTimeOverlay::shown() const {
    const platform::SceneObject* panel = _panel.get();
    return panel != nullptr && panel->activeSelf();
}

void FrameTimeOverlay::setShown(bool shown) {
    if (platform::SceneObject* panel = _panel.get()) {
        panel->setActive(shown);
        if (shown) {
            refresh();
        }
    }
}

int FrameTimeOverlay::boatsInFlight() {
    const PoolManager* pool = PoolManager::SI->get();
    if (pool == nullptr) {
        return 0;
    }
    int n = 0;
    for (const auto& side : pool->pool) {
        for (const auto& boat : side) {
            if (boat && boat->activeInHierarchy()) {
                ++n;
            }
        }
    }
    return n;
}

std::string FrameTimeOverlay::format(double fps, double frameMs, int drawCalls, int boats) {
    return fmt::format("{:.0f} fps  {:.1f} ms\n{} draw calls  {} boats", fps, frameMs, drawCalls,
                       boats);
}

void FrameTimeOverlay::onCreate() {
    setShown(false);
}

void FrameTimeOverlay::onFrame() {
    if (world().system<platform::Keyboard>().pressed(platform::Key::F3)) {
        setShown(!shown());
    }
    _elapsed += static_cast<double>(world().time().unscaledDelta());
    ++_frames;
    if (_elapsed >= kAveragePeriod) {
        refresh();
    }
}

void FrameTimeOverlay::refresh() {
    platform::Text* label = _label.get();
    if (label == nullptr || _frames == 0) {
        return;
    }
    const double fps = _elapsed > 0.0 ? _frames / _elapsed : 0.0;
    const double ms = 1000.0 * _elapsed / _frames;
    if (shown()) {
        const int draws = world().system<platform::Renderer>().stats().drawCalls;
        label->setText(format(fps, ms, draws, boatsInFlight()));
    }
    _elapsed = 0.0;
    _frames = 0;
}

} // namespace management
