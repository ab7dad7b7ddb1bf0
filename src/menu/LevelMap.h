// The level map ("Levels"): every level as a cell of a grid that scrolls by
// dragging when the screen is short. Levels up to the saved progress are open,
// the rest locked; each cell shows its number, name, best time and stars. An
// open cell starts a practice run of its level (PracticeRun), which keeps the
// campaign's progress as it is. The cells are laid out again whenever the
// screen changes, as many columns as the width holds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/ui/DragHandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameData;
class GameSettings;
namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace platform

namespace menu {

class LevelMap : public platform::Behaviour, public platform::DragHandler {
    PLATFORM_COMPONENT(LevelMap)
public:
    static constexpr platform::Vec2 kCellSize{300.0f, 190.0f};
    static constexpr float kGap = 24.0f;
    // Canvas units at the top taken by the header (title and BACK).
    static constexpr float kHeader = 230.0f;

    // --- authored ---
    // The level names, in play order.
    std::vector<std::string> _levelNames;
    std::vector<float> _parTimes;
    // The campaign's progress: which levels are open.
    std::shared_ptr<GameData> _progress;
    std::shared_ptr<GameSettings> _gameSettings;

    // How many levels are open: up to the saved level, or all once the
    // campaign has gone past the last one.
    std::int32_t openCount() const;
    // The cell's button of a level, or none.
    platform::Button* cellButton(std::int32_t levelIndex) const;
    float scroll() const { return _scroll; }
    float maxScroll() const { return _maxScroll; }
    std::int32_t columns() const { return _columns; }

    // Starts a practice run of an open level (the game scene replaces this one).
    void Choose(std::int32_t levelIndex);

    // The cells are made under this object (stretched over the canvas).
    void onCreate() override;
    // Lays the grid out again when the canvas's size changed.
    void onLateFrame() override;
    // A drag scrolls the grid.
    void onDrag(const platform::PointerEventData& data) override;

private:
    struct Cell {
        platform::Ref<platform::RectTransform> rect;
        platform::Ref<platform::Button> button;
    };
    void build();
    void layout();

    std::vector<Cell> _cells;
    platform::Vec2 _laidOut{-1.0f};
    float _scroll = 0.0f;
    float _maxScroll = 0.0f;
    std::int32_t _columns = 0;
    bool _scrolledToCurrent = false;
};

} // namespace menu
