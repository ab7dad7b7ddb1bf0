// Shared fixture of the battle tests: the flow's playing scene with one level
// built in the test (two or three ships), the battle's templates from the
// game's kit that content/Templates.cpp dresses (ship with nine models and
// effects, one boat and one line per side), preview line, cut marker, a
// camera looking straight down on the water, a scripted pointer and a seeded
// random source.
#pragma once

#include "game/BattleKit.h"
#include "game/BoatID.h"
#include "game/FlowFixture.h"
#include "game/GameCore.h"
#include "game/LineID.h"
#include "game/PoolManager.h"
#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "input/ControllerInputs.h"
#include "input/ScreenInputs.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/UiBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battletest {

using platform::Vec2;
using platform::Vec3;

using battlekit::kBoatLayer;
using battlekit::kLineCutLayer;
using battlekit::kLineProbeLayer;
using battlekit::kShipLayer;
// Passed to battlekit::buildShip for the one ship template, so all ships of a battle test share
// this size.
inline constexpr float kShipRadius = 1.5f;
// Height above the water plane y = 0. The camera looks along -y from here, so water points across
// the board have the same depth.
inline constexpr float kCameraHeight = 40.0f;

// An aggregate, so tests write ships as {{-8, 0, 0}, ShipType::Player, 5}. The field order is part
// of that notation: inserting or moving a field changes what existing lists mean, and trailing
// fields left out keep their defaults.
struct ShipSetup {
    // Local to the level template, not a world position.
    Vec3 position{0.0f};
    ShipType side = ShipType::Player;
    int startCount = 1;
    int maxCount = 65;
    float income = 1.0f;
};

// A test calls start() once before using core, pool, screen or camera, because these stay null
// until the battle scene is built. The constructor only sets up what must be in place before any
// scene exists: pointer source, seed, input flag, layers and materials.
class BattleTest : public flowtest::FlowTest {
protected:
    // The base fixture owns world and is constructed first, so the initializer may already ask it
    // for the Pointer system.
    BattleTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        // The random source is shared by the whole process. A fixed seed makes each test draw the
        // same sequence whatever ran before it, and the destructor lifts the seed again.
        platform::Random::shared().setSeed(20261223);
        // The flag is static and outlives a single test, so it is reset here rather than inherited
        // from the previous one.
        input::ControllerInputs::setEnableInputs(false);
        battlekit::setBattleLayers(world);
        blue = std::make_shared<platform::Material>("Blue Line", platform::Color(0, 0, 1, 1));
        red = std::make_shared<platform::Material>("Red Line", platform::Color(1, 0, 0, 1));
    }
    ~BattleTest() override { platform::Random::shared().unseed(); }

    // Builds the scene and the level, then runs the first frame (the level starts).
    void start(const std::vector<ShipSetup>& setups, int poolCount = 4) {
        // The order matters: build(1) makes level template 0, the ships are copied into it, the
        // battle scene follows, and only then does a frame run and start the level. A ship added
        // to the template after that frame would not be in the running level.
        build(1);
        buildTemplates();
        platform::SceneObject& level = *scene.levelTemplates[0];
        for (const ShipSetup& setup : setups) {
            platform::SceneObject& ship = world.instantiate(*shipTemplate, level.transform());
            ship.transform().setLocalPosition(setup.position);
            // The ids set here belong to the template's ships. Tests reach the ships in play by
            // index through ship(i).
            auto* id = ship.getComponent<ShipID>();
            id->startType = setup.side;
            id->startCount = setup.startCount;
            id->maxCount = setup.maxCount;
            id->incomePerLevel = setup.income;
        }
        if (authorLevel) {
            authorLevel(level);
        }
        buildBattleScene(poolCount);
        frame();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    // Runs frames until the game time has advanced by at least seconds.
    void runFor(double seconds) {
        // The end is measured in game time, not in a frame count, so the loop ends only if game
        // time advances.
        const double until = world.time().time() + seconds;
        // The small tolerance absorbs rounding in the summed frame times. At 1/60 s a frame,
        // runFor(0.5) takes 30 frames; without it, a sum a hair below the target would cost a
        // 31st.
        while (world.time().time() + 1e-9 < until) {
            frame();
        }
    }

    // The result is dereferenced unchecked, so i must be the index of a ship in the started level.
    ShipID& ship(int i) { return *StreamData::ship(i); }
    Vec3 shipPos(int i) { return core->ships[static_cast<std::size_t>(i)]->transform().position(); }
    // The screen pixel above a water point (the camera looks straight down).
    Vec2 screenOf(Vec3 worldPoint) {
        // Only the depth in z is dropped. Pixel y grows upwards, which is why the SDL pointer test
        // subtracts it from the window height.
        Vec3 s = camera->worldToScreenPoint(worldPoint);
        return Vec2(s.x, s.y);
    }
    // Lays a line directly, as the commander does.
    LineID& lay(int from, int to) {
        // The new line is read back as the last entry of the from ship's list, so this relies on
        // AddLine appending there.
        core->AddLine(from, to);
        return *ship(from).lines.back();
    }
    std::vector<platform::SceneObject*> activeBoats(ShipType side) {
        std::vector<platform::SceneObject*> out;
        // The pool has one row per side. Parked boats stay in their row inactive, so the active
        // ones are filtered out of it; the returned pointers are borrowed from the pool.
        for (auto& b : pool->pool[static_cast<std::size_t>(sideIndex(side))]) {
            if (b && b->activeInHierarchy()) {
                out.push_back(b.get());
            }
        }
        return out;
    }
    // The Animator of the model shown for the ship's side and level.
    platform::Animator* activeAnimator(ShipID& s) {
        // Models are indexed by side first, then by level, so the result is outdated once the ship
        // changes either.
        auto& model = s.shipsGO[static_cast<std::size_t>(sideIndex(s.currType))]
                               [static_cast<std::size_t>(s.currLevel)];
        return model->getComponentInChildren<platform::Animator>();
    }
    platform::ParticleEffect& effect(ShipID& s, bool sideChange, ShipType side) {
        // A change of side plays from poofGO, anything else from explosionGO; both lists are
        // indexed by side.
        auto& list = sideChange ? s.poofGO : s.explosionGO;
        return *list[static_cast<std::size_t>(sideIndex(side))]
                    ->getComponent<platform::ParticleEffect>();
    }

    // Extra authoring of the level template, run by start() after the ships.
    std::function<void(platform::SceneObject&)> authorLevel;
    // Drives the battle only while it is the installed source; a test that calls useSource again
    // takes the input away from it.
    platform::ScriptedPointer& pointer;
    GameCore* core = nullptr;
    PoolManager* pool = nullptr;
    input::ScreenInputs* screen = nullptr;
    platform::Camera* camera = nullptr;
    platform::SceneObject* preview = nullptr;
    platform::SceneObject* cutMarker = nullptr;
    platform::SceneObject* shipTemplate = nullptr;
    platform::SceneObject* counterTemplate = nullptr;
    platform::RectTransform* gamePanel = nullptr;
    // Indexed by side, like the template lists below.
    const std::vector<platform::Color> sideColors{
        {0.2f, 0.5f, 1.0f, 1.0f}, {0.9f, 0.2f, 0.2f, 1.0f}, {0.6f, 0.6f, 0.6f, 1.0f}};
    std::vector<platform::SceneObject*> boatTemplates;
    std::vector<platform::SceneObject*> lineTemplates;
    // The same objects are handed to GameCore, so a test can compare a line's material by pointer.
    std::shared_ptr<platform::Material> blue;
    std::shared_ptr<platform::Material> red;

private:
    void buildTemplates() {
        shipTemplate = battlekit::buildShip(world, kShipRadius).ship;
        // Templates are appended in side order, so the position in each vector is the side index
        // that buildBattleScene looks up.
        for (int s = 0; s < kShipTypeCount; ++s) {
            boatTemplates.push_back(battlekit::buildBoat(world, s).boat);
            const battlekit::LineParts line = battlekit::buildLine(world, s);
            auto& mesh = world.create("Mesh", line.body->transform());
            // The long side lies along local x, while the preview's mesh has it along z. Scaling
            // the child leaves the line body's own scale alone.
            mesh.transform().setLocalScale(Vec3(10.0f, 0.1f, 0.5f));
            mesh.addComponent<platform::MeshRenderer>();
            lineTemplates.push_back(line.line);
        }

        // The counter badge, anchored at the bottom-left of the panel, three dots above.
        auto& badge = world.createTemplate("Counter");
        auto& badgeRect = platform::RectTransform::ensure(badge);
        badgeRect.setAnchors(Vec2(0.0f), Vec2(0.0f));
        badgeRect.setSize(Vec2(90.0f, 50.0f));
        auto& counter = badge.addComponent<ShipCounter>();
        counter.counterColors = sideColors;
        counter.counterImage =
            &badge.addComponent<platform::RoundedImage>(platform::Color(1.0f), 20.0f);
        auto& label = platform::UiBuilder::stretched(badge.transform(), "Count");
        counter.counterText = &label.object().addComponent<platform::RichText>("0");
        for (int k = 0; k < 3; ++k) {
            auto& dot = platform::UiBuilder::placed(badge.transform(), "Dot " + std::to_string(k),
                                                    Vec2(0.5f), Vec2(0.0f), Vec2(12.0f));
            counter.levelDots.emplace_back(&dot.object().addComponent<platform::Image>());
        }
        counterTemplate = &badge;
    }

    void buildBattleScene(int poolCount) {
        // Holds the components' hooks back until this function returns. Fields are assigned after
        // addComponent, so without the batch PoolManager and GameCore could run their hooks before
        // their items and references are set.
        platform::World::HookBatch batch(world);
        auto& camObject = world.create("Main Camera");
        camObject.setTag(platform::Camera::kMainCameraTag);
        camObject.transform().setPosition(Vec3(0.0f, kCameraHeight, 0.0f));
        // The view direction is parallel to y, so y cannot serve as the up vector; with z instead,
        // world +z points up on the screen.
        camObject.transform().setRotation(
            platform::math::lookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
        camera = &camObject.addComponent<platform::Camera>();

        auto& canvas = platform::UiBuilder::canvas(world, "Game Canvas");
        gamePanel = &platform::UiBuilder::stretched(canvas.transform(), "Game Panel");

        auto& inputs = world.create("Inputs");
        inputs.addComponent<input::ControllerInputs>();
        screen = &inputs.addComponent<input::ScreenInputs>();
        screen->_smooth = 10.0f;

        preview = &world.create("Preview Line");
        auto& previewMesh = world.create("Mesh", preview->transform());
        previewMesh.transform().setLocalScale(Vec3(0.4f, 0.1f, 10.0f));
        previewMesh.addComponent<platform::MeshRenderer>();
        // Preview and cut marker start hidden, so nothing is shown before a gesture begins.
        preview->setActive(false);
        cutMarker = &world.create("Cut Point");
        auto& trail = world.create("Trail", cutMarker->transform());
        trail.addComponent<platform::TrailRenderer>().emitting = false;
        cutMarker->setActive(false);

        auto& poolObject = world.create("Pool");
        pool = &poolObject.addComponent<PoolManager>();
        for (int s = 0; s < kShipTypeCount; ++s) {
            PoolItem item;
            item.poolTemplate = boatTemplates[static_cast<std::size_t>(s)];
            item.poolParent = &world.create(std::string("Boats ") + std::to_string(s));
            item.poolCount = poolCount;
            // The cast needs the ShipType values to run from 0 without gaps, in the order used for
            // the templates.
            item.type = static_cast<ShipType>(s);
            pool->poolItems.push_back(item);
        }

        auto& coreObject = world.create("Game Core");
        core = &coreObject.addComponent<GameCore>();
        core->screenInputs = screen;
        core->line = preview;
        core->cutPoint = cutMarker;
        for (auto* t : lineTemplates) {
            core->lineTemplates.emplace_back(t);
        }
        // Each mask holds a single layer, so a query for lines does not pick up ships, nor the
        // reverse.
        core->lineMask = platform::LayerMask::of({kLineCutLayer});
        core->shipMask = platform::LayerMask::of({kShipLayer});
        core->blueLineMat = blue;
        core->redLineMat = red;
        // Set by build(), which therefore has to run before this function.
        core->gameManager = scene.manager;
        core->gamePanel = gamePanel;
        core->counter = counterTemplate;
    }
};

} // namespace battletest
