// The level map's scene: the levels of the played folder, their par times and
// the campaign's progress.
#include "content/LevelsScene.h"

#include "content/DataAssets.h"
#include "content/Levels.h"
#include "content/ScreenKit.h"
#include "menu/LevelMap.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

void buildLevelsScene(platform::World& world) {
    using platform::UiBuilder;
    addSeaView(world);
    UiBuilder::eventSystem(world);
    auto& canvas = UiBuilder::canvas(world, "Levels Canvas");
    auto& root = canvas.transform();

    // The grid: a stretched, see-through area that takes the scrolling drags.
    auto& area = UiBuilder::stretched(root, "Level Grid");
    area.object().addComponent<platform::Image>(platform::Color(0.02f, 0.08f, 0.16f, 0.30f));
    auto& map = area.object().addComponent<menu::LevelMap>();
    const std::string folder = Levels::folder();
    const std::vector<LevelFile> files = Levels::loadFolder(folder);
    map._levelNames = Levels::names(files);
    map._parTimes = Levels::parTimes(folder, files);
    map._progress = gameData();
    map._gameSettings = gameSettings();

    // The header, drawn over the grid and taking the presses there.
    auto& header = UiBuilder::element(root, "Header", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                      {0.0f, menu::LevelMap::kHeader}, {0.5f, 1.0f});
    header.object().addComponent<platform::Image>(platform::Color(0.02f, 0.08f, 0.16f, 0.92f));
    UiBuilder::label(header.transform(), "Title", "LEVELS", {0.5f, 0.5f}, {0.0f, 0.0f},
                     {460.0f, 140.0f}, 88.0f);
    addBackButton(world, header.transform(), openScene(world, "Menu"));
}

menu::LevelMap* findLevelMap(platform::World& world) {
    return world.findFirst<menu::LevelMap>();
}

} // namespace content
