// The grid's cells, their layout and the practice choice.
#include "menu/LevelMap.h"

#include "game/GameData.h"
#include "game/GameSceneManager.h"
#include "game/GameSettings.h"
#include "management/BestTimes.h"
#include "management/EndPanels.h"
#include "management/PracticeRun.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>

namespace menu {

namespace {
// Builds one cell per level name when the map is created, then keeps the grid placed by one scroll
// offset. Openness comes from the campaign record: an open cell's click goes to Choose, which
// starts a practice run and leaves this scene. Creation only fills the cells; the first late frame
// places them, since the remembered size starts at -1 and so differs from the real one. Later size
// changes and drags run the same layout, which alone sets positions and decides which cells are
// shown.
const platform::Color kOpen{0.10f, 0.36f, 0.62f, 0.92f};
const platform::Color kWon{0.12f, 0.45f, 0.40f, 0.92f};
const platform::Color kLocked{0.10f, 0.14f, 0.20f, 0.85f};
const platform::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const platform::Color kDim{0.62f, 0.68f, 0.76f, 1.0f};
} // namespace

// With 12 levels, a saved idLevel of 4 opens 5, and an idLevel of 20 is held to 12. The lower
// bound is itself held to the total, so an empty list gives 0 and the clamp's bounds never cross.
std::int32_t LevelMap::openCount() const {
    const auto total = static_cast<std::int32_t>(_levelNames.size());
    if (!_progress) {
        return std::min<std::int32_t>(1, total);
    }
    if (_progress->data().randomLevels) {
        return total;
    }
    return std::clamp(_progress->data().idLevel + 1, std::min<std::int32_t>(1, total), total);
}

// Before the cells are built every index gives null.
platform::Button* LevelMap::cellButton(std::int32_t levelIndex) const {
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= _cells.size()) {
        return nullptr;
    }
    return _cells[static_cast<std::size_t>(levelIndex)].button.get();
}

void LevelMap::Choose(std::int32_t levelIndex) {
    // Checked again here because the method is public and can be called without going through a
    // cell's button.
    if (levelIndex < 0 || levelIndex >= openCount() || !_gameSettings) {
        return;
    }
    // The practice record has to exist before the scene changes. The settings pointer is passed by
    // value, so the member is still set for the call below.
    management::PracticeRun::begin(levelIndex, _gameSettings);
    // This object is torn down inside the call.
    GameSceneManager::Play(*_gameSettings, false);
}

void LevelMap::onCreate() {
    build();
}

void LevelMap::build() {
    using platform::UiBuilder;
    // Read once for the whole grid: a cell's lock, colour and texts are fixed here and don't
    // follow later progress.
    const std::int32_t open = openCount();
    for (std::size_t i = 0; i < _levelNames.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const bool locked = index >= open;
        const management::LevelBest best = management::BestTimes::read(index);
        auto& rect = UiBuilder::placed(transform(), "Level " + std::to_string(i + 1),
                                       platform::Vec2(0.0f), platform::Vec2(0.0f), kCellSize);
        rect.object().addComponent<platform::RoundedImage>(
            locked ? kLocked : (best.won() ? kWon : kOpen), 26.0f);
        auto& button = rect.object().addComponent<platform::Button>();
        button.setInteractable(!locked);
        // The index is captured by copy, as the loop's variable is gone by the time of a click.
        button.onClick.add([this, index] { Choose(index); });
        auto& t = rect.transform();
        UiBuilder::label(t, "Number", std::to_string(i + 1), {0.0f, 1.0f}, {60.0f, -44.0f},
                         {100.0f, 70.0f}, 56.0f);
        auto& name = UiBuilder::label(t, "Name", _levelNames[i], {0.5f, 0.5f}, {0.0f, -8.0f},
                                      {280.0f, 50.0f}, 30.0f);
        if (locked) {
            name.setColor(kDim);
            UiBuilder::label(t, "Lock", "LOCKED", {0.5f, 0.0f}, {0.0f, 38.0f}, {280.0f, 44.0f},
                             30.0f)
                .setColor(kDim);
        } else {
            auto& stars = UiBuilder::label(t, "Stars", management::EndPanels::starText(best.stars),
                                           {1.0f, 1.0f}, {-80.0f, -44.0f}, {150.0f, 60.0f}, 40.0f);
            stars.setColor(kGold);
            UiBuilder::label(t, "Best",
                             best.won() ? "BEST " + management::BestTimes::format(best.bestTime)
                                        : std::string("NOT WON YET"),
                             {0.5f, 0.0f}, {0.0f, 38.0f}, {280.0f, 44.0f}, 28.0f);
        }
        // Cells are added in level order, so a cell's place in the list is its level index;
        // cellButton and layout rely on that.
        _cells.push_back(Cell{&rect, &button});
    }
}

void LevelMap::layout() {
    const auto* rect = object().getComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const platform::Vec2 size = rect->size();
    // Remembered so that onLateFrame lays out again only after another change of size.
    _laidOut = size;
    const float pitchX = kCellSize.x + kGap;
    const float pitchY = kCellSize.y + kGap;
    // The last column needs no gap after it, so one gap is added back before dividing: a width of
    // 1080 gives 1044 / 324, cut to 3 columns. The lower limit of 2 also keeps the divisions below
    // away from zero.
    _columns = std::clamp(static_cast<std::int32_t>((size.x - 60.0f + kGap) / pitchX), 2, 6);
    // Rounds up, so a partly filled last row counts: 10 cells in 3 columns take 4 rows.
    const auto rows =
        static_cast<std::int32_t>((_cells.size() + static_cast<std::size_t>(_columns) - 1) /
                                  static_cast<std::size_t>(_columns));
    const float visible = size.y - kHeader - 30.0f;
    const float height = static_cast<float>(rows) * pitchY - kGap + 40.0f;
    _maxScroll = std::max(0.0f, height - visible);
    // Done on the first layout only; later ones keep the player's own scroll position.
    if (!_scrolledToCurrent) {
        // The saved level's row in view.
        const std::int32_t row = (openCount() - 1) / _columns;
        _scroll = static_cast<float>(row) * pitchY - visible * 0.5f + pitchY * 0.5f;
        _scrolledToCurrent = true;
    }
    // Needed on every layout, as a new size can shrink the scroll range below the current offset.
    _scroll = std::clamp(_scroll, 0.0f, _maxScroll);
    const float gridWidth = static_cast<float>(_columns) * pitchX - kGap;
    // Positions are cell centres, hence the half cell: at width 1080 three columns span 948, so
    // the first centre is at 66 + 150 = 216.
    const float left = 0.5f * (size.x - gridWidth) + 0.5f * kCellSize.x;
    const float top = size.y - kHeader - 30.0f - 0.5f * kCellSize.y;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        platform::RectTransform* cell = _cells[i].rect.get();
        if (cell == nullptr) {
            continue;
        }
        const auto column = static_cast<float>(static_cast<std::int32_t>(i) % _columns);
        const auto row = static_cast<float>(static_cast<std::int32_t>(i) / _columns);
        // y grows upward, so later rows are subtracted and a larger scroll lifts the whole grid.
        const platform::Vec2 at(left + column * pitchX, top - row * pitchY + _scroll);
        cell->setAnchoredPosition(at);
        // A cell that reaches under the header or past the bottom is put away,
        // so nothing pressable lies under the header's BACK or off the screen.
        const bool shown = at.y + 0.5f * kCellSize.y <= size.y - kHeader + 0.5f &&
                           at.y - 0.5f * kCellSize.y >= -0.5f;
        if (cell->object().activeSelf() != shown) {
            cell->object().setActive(shown);
        }
    }
}

void LevelMap::onLateFrame() {
    const auto* rect = object().getComponent<platform::RectTransform>();
    if (rect != nullptr && rect->size() != _laidOut) {
        layout();
    }
}

void LevelMap::onDrag(const platform::PointerEventData& data) {
    const auto* rect = object().getComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // The drag is divided by the canvas scale to get canvas units: 30 at a scale of 1.5 scrolls by
    // 20. Until a layout has set the range, the maximum is 0 and a drag does nothing.
    const float next = std::clamp(_scroll + data.delta.y / scale, 0.0f, _maxScroll);
    if (next != _scroll) {
        _scroll = next;
        layout();
    }
}

} // namespace menu
