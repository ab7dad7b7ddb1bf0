// The overlay's figures and its toggle.
#include "management/FrameTimeOverlay.h"

#include "data/PlayerSettings.h"
#include "game/PoolManager.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <vector>

namespace management {

namespace {
// Averages real frame time into a label and keeps the label's panel off the buttons. Each frame
// onFrame handles F3, matches the panel to the setting, places it if shown and adds to the elapsed
// time and frame count. Once the period is full, refresh turns the two totals into text and starts
// them again from zero.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one from x 0 to 10
    // is clear of one starting at 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
} // namespace

bool FrameTimeOverlay::shown() const {
    const platform::SceneObject* panel = _panel.get();
    return panel != nullptr && panel->activeSelf();
}

void FrameTimeOverlay::setShown(bool shown) {
    if (platform::SceneObject* panel = _panel.get()) {
        panel->setActive(shown);
        if (shown) {
            // Writes figures at once from the frames gathered so far, rather than showing old text
            // until the period ends.
            refresh();
        }
    }
}

int FrameTimeOverlay::boatsInFlight() {
    const PoolManager* pool = PoolManager::SI.get();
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
    setShown(_settings && _settings->showFrameRate());
}

void FrameTimeOverlay::onFrame() {
    if (world().system<platform::Keyboard>().pressed(platform::Key::F3)) {
        if (_settings) {
            // Only the setting is changed here; the comparison below moves the panel to match it,
            // as it does for a change made elsewhere.
            _settings->setShowFrameRate(!shown());
        } else {
            setShown(!shown());
        }
    }
    if (_settings && _settings->showFrameRate() != shown()) {
        setShown(_settings->showFrameRate());
    }
    if (shown()) {
        place();
    }
    // Unscaled time keeps pauses and the play speed out of the figures.
    _elapsed += static_cast<double>(world().time().unscaledDelta());
    ++_frames;
    if (_elapsed >= kAveragePeriod) {
        refresh();
    }
}

void FrameTimeOverlay::place() {
    platform::SceneObject* panel = _panel.get();
    auto* rect = panel != nullptr ? panel->getComponent<platform::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    const std::vector<platform::Button*> buttons = world().findAll<platform::Button>();
    // Reads the panel's rectangle anew at each call, so it judges the corner that has just been
    // set.
    auto clear = [&] {
        const platform::Rect box = rect->screenRect();
        for (const platform::Button* b : buttons) {
            const auto* r = b->object().getComponent<platform::RectTransform>();
            if (r != nullptr && overlap(r->screenRect(), box)) {
                return false;
            }
        }
        return true;
    };
    // Bottom-left first, then the other corners, then the middle of the sides.
    const platform::Vec2 corners[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f},
                                      {0.5f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
    const platform::Vec2 keep = rect->anchorMin();
    for (platform::Vec2 corner : corners) {
        rect->setAnchors(corner, corner);
        rect->setPivot(corner);
        // The 16 unit margin points inwards from either edge: a corner value of 0 gives 16, 1
        // gives -16, and 0.5 gives 0, which is centred.
        rect->setAnchoredPosition(
            platform::Vec2(16.0f - 32.0f * corner.x, 16.0f - 32.0f * corner.y));
        if (clear()) {
            return;
        }
    }
    // Nowhere is clear: where it was.
    rect->setAnchors(keep, keep);
    rect->setPivot(keep);
    rect->setAnchoredPosition(platform::Vec2(16.0f - 32.0f * keep.x, 16.0f - 32.0f * keep.y));
}

void FrameTimeOverlay::refresh() {
    platform::Text* label = _label.get();
    // The frame count divides below, so it must not be zero.
    if (label == nullptr || _frames == 0) {
        return;
    }
    // 30 frames in 0.5 seconds give 60 fps and 16.7 ms.
    const double fps = _elapsed > 0.0 ? _frames / _elapsed : 0.0;
    const double ms = 1000.0 * _elapsed / _frames;
    if (shown()) {
        const int draws = world().system<platform::Renderer>().stats().drawCalls;
        label->setText(format(fps, ms, draws, boatsInFlight()));
    }
    // Cleared while hidden too, so the first figures after showing cover recent frames only.
    _elapsed = 0.0;
    _frames = 0;
}

} // namespace management
