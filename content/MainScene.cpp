// Building the game scene the way an editor would place it. Every object is
// created inside the scene load's hook batch, so references are wired before
// any onCreate runs (GameManager's asks LevelsManager for the current level).
#include "content/MainScene.h"

#include "app/AppsManager.h"
#include "app/AppsSettings.h"
#include "app/EventsManager.h"
#include "content/DataAssets.h"
#include "content/Feedback.h"
#include "content/Levels.h"
#include "content/Looks.h"
#include "content/MainCanvas.h"
#include "content/SeaGrid.h"
#include "content/Templates.h"
#include "data/AssetLoader.h"
#include "data/PlayerSettings.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/ShipCounter.h"
#include "input/ControllerInputs.h"
#include "input/ScreenInputs.h"
#include "main/GameLevel.h"
#include "management/CameraFraming.h"
#include "management/EndPanels.h"
#include "management/LevelsManager.h"
#include "management/PracticeRun.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <vector>

namespace content {

namespace {

// One level template per level, built from the ship template.
std::vector<platform::Ref<main::GameLevel>> buildLevels(platform::World& world,
                                                        const std::vector<LevelFile>& levels,
                                                        const platform::SceneObject& ship) {
    std::vector<platform::Ref<main::GameLevel>> out;
    for (const LevelFile& level : levels) {
        auto& root = Levels::buildTemplate(world, level, ship);
        out.emplace_back(root.getComponent<main::GameLevel>());
    }
    return out;
}

// The authored levels' templates live outside every scene and outlast scene
// loads; they are built once per world (references to them read as none once
// it is gone).
std::vector<platform::Ref<main::GameLevel>>& authoredLevels(platform::World& world,
                                                            const platform::SceneObject& ship) {
    static std::vector<platform::Ref<main::GameLevel>> cache;
    static std::string cachedFolder;
    const std::string folder = Levels::folder();
    bool stale = cache.empty() || cachedFolder != folder;
    for (const auto& ref : cache) {
        stale = stale || ref.get() == nullptr || &ref->world() != &world;
    }
    if (!stale) {
        return cache;
    }
    std::vector<LevelFile> files = Levels::loadFolder(folder);
    if (files.empty()) {
        platform::Log::error("levels: no level could be read from {}; playing a built-in one",
                             folder);
        LevelFile fallback;
        fallback.name = "Fallback";
        fallback.ships = {LevelShip{{0.0f, 0.0f, -8.0f}, 0, 20, 65, 1.0f},
                          LevelShip{{0.0f, 0.0f, 6.0f}, 2, 5, 65, 1.0f}};
        files.push_back(fallback);
    }
    cache = buildLevels(world, files, ship);
    cachedFolder = folder;
    return cache;
}

// The par times of the played folder's levels, read once per folder.
const std::vector<float>& authoredParTimes() {
    static std::vector<float> cache;
    static std::string cachedFolder;
    static bool read = false;
    const std::string folder = Levels::folder();
    if (!read || cachedFolder != folder) {
        cache = Levels::parTimes(folder, Levels::loadFolder(folder));
        cachedFolder = folder;
        read = true;
    }
    return cache;
}

// The object the analytics SDK wants in the scene; one template per world.
platform::SceneObject& analyticsTemplate(platform::World& world) {
    static platform::Ref<platform::SceneObject> cache;
    if (cache.get() == nullptr || &cache->world() != &world) {
        cache = &world.createTemplate("Analytics SDK");
    }
    return *cache;
}

} // namespace

void resetMainAssets() {
    data::AssetLoader::unloadAll();
}

void addGameCamera(platform::World& world) {
    auto& camera = world.create("Main Camera");
    camera.setTag(platform::Camera::kMainCameraTag);
    platform::Vec3 position = kGameCameraPosition;
    camera.transform().setPositionAndRotation(
        position, platform::math::lookRotation(-position, {0.0f, 1.0f, 0.0f}));
    auto& cam = camera.addComponent<platform::Camera>();
    cam.fieldOfView = kGameCameraFieldOfView;
    // Created before any counter, so its late frame moves the camera before
    // the counters follow their ships.
    auto& framing = camera.addComponent<management::CameraFraming>();
    framing.viewDirection = -position;
    framing.shipRadius = Levels::kShipTriggerRadius;
    framing.counterHeight = ShipCounter::kHeightAboveShip;
    framing.counterLift = ShipCounter::kMinLift;
}

void addWater(platform::World& world) {
    static std::shared_ptr<platform::Material> sea;
    if (!sea) {
        sea = std::make_shared<platform::Material>("Sea", platform::Color(1.0f));
        sea->look = seaLook();
    }
    auto& water = world.create("Water");
    // A 10 x 10 plane scaled well past the camera's view.
    water.transform().setLocalScale(platform::Vec3(14.0f, 1.0f, 14.0f));
    auto& mesh = water.addComponent<platform::MeshRenderer>();
    mesh.kind = platform::MeshKind::Plane;
    mesh.setSharedMaterial(sea);
    water.addComponent<SeaGrid>();
}

void addAppsManager(platform::World& world) {
    auto& apps = world.create("AppsManager").addComponent<app::AppsManager>();
    apps._appSettings = appsSettings();
    apps._analyticsTemplate = &analyticsTemplate(world);
}

void buildMainScene(platform::World& world) {
    buildMainScene(world, {});
}

void buildMainScene(platform::World& world, const std::vector<LevelFile>& levelFiles) {
    std::shared_ptr<GameSettings> settings = gameSettings();
    addAppsManager(world);
    addGameCamera(world);
    addWater(world);

    // The levels are copies of the ship template.
    const platform::SceneObject* shipTemplate = battleTemplates(world).ship;
    // Patterns everywhere: the badges take a shape per side too (round for
    // the player, square for red, a pill for the neutrals).
    if (auto* counter = battleTemplates(world).counter->getComponent<ShipCounter>()) {
        counter->sideCornerRadii.clear();
        if (playerSettings()->patterns() == data::PatternMode::Always) {
            counter->sideCornerRadii = {39.0f, 4.0f, 16.0f};
        }
    }
    platform::UiBuilder::eventSystem(world).setDragThreshold(kDragThreshold);

    auto& managers = world.create("Managers");
    auto& levels = world.create("LevelsManager", managers.transform())
                       .addComponent<management::LevelsManager>();
    auto& events =
        world.create("EventsManager", managers.transform()).addComponent<app::EventsManager>();
    auto& game = world.create("GameManager", managers.transform()).addComponent<GameManager>();
    game._levelsManager = &levels;
    game._eventsManager = &events;
    // A level chosen on the level map plays from its own practice record.
    game._gameData =
        management::PracticeRun::active() ? management::PracticeRun::data() : gameData();
    game._settings = settings;
    levels._gameManager = &game;
    levels._levels = levelFiles.empty() ? authoredLevels(world, *shipTemplate)
                                        : buildLevels(world, levelFiles, *shipTemplate);
    // What LevelsManager.Validate does at authoring time: the random draw's
    // bounds follow the list, and the first levels stay out of it.
    settings->totalLevels = levels.totalLevels();
    settings->startRandomLevel = std::min(kStartRandomLevel, levels.totalLevels() - 1);

    MainCanvas canvas = buildMainCanvas(world, game, settings);
    auto& panels = canvas.canvas->object().addComponent<management::EndPanels>();
    panels._gameManager = &game;
    panels._parTimes =
        levelFiles.empty() ? authoredParTimes() : Levels::parTimes(Levels::folder(), levelFiles);
    panels._stars = canvas.winStars;
    panels._time = canvas.winTime;
    panels._best = canvas.winBest;
    panels._newBest = &canvas.winNewBest->object();
    panels._left = canvas.loseLeft;

    auto& inputs = world.create("Inputs");
    auto& gate = inputs.addComponent<input::ControllerInputs>();
    // Presses on the end panels' buttons are the canvas's, not the battle's.
    gate._graphicRaycaster = canvas.canvas->object().getComponent<platform::GraphicRaycaster>();
    auto& screen = inputs.addComponent<input::ScreenInputs>();
    screen._smooth = kDragThreshold;

    SoundBoard& board = addSoundBoard(world);
    const Battle battle = buildBattle(world, game, screen, *canvas.gamePanel);
    buildFeedback(world, battle, *canvas.gamePanel, board);
}

} // namespace content
