// Building the playground the way an editor would place it. Every object is
// created inside the scene load's hook batch, so references are wired before
// any onCreate runs.
#include "content/PlaygroundScene.h"

#include "content/MainScene.h"
#include "content/PlaygroundCursor.h"
#include "content/PlaygroundHarbour.h"
#include "content/PlaygroundPilot.h"
#include "content/PlaygroundSpawner.h"
#include "engine/AddForce.h"
#include "engine/ControllerJoystick.h"
#include "engine/FPSDisplay.h"
#include "engine/FixMobileDepth.h"
#include "engine/GizmasBetweenPoints.h"
#include "engine/MoveToInit.h"
#include "engine/Movement.h"
#include "engine/RotateObject.h"
#include "engine/TraceTarget.h"
#include "engine/WaitAndDestory.h"
#include "engine/WaitAndExecute.h"
#include "engine/execution/ExecuteEvent.h"
#include "engine/execution/MakeDestroy.h"
#include "game/GameCore.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "input/ControllerInputs.h"
#include "input/ControllerInputs3D.h"
#include "input/ControllerInputsCanvas.h"
#include "input/CrossInputs.h"
#include "input/ScreenInputs.h"
#include "lib/DetectCollider.h"
#include "main/DrawingTexture.h"
#include "main/GameLevel.h"
#include "management/LevelsManager.h"
#include "menu/BackKey.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"
#include "ui/ControllerJoystick.h"

#include <memory>
#include <string>
#include <utility>

namespace content {

namespace {

using platform::Color;
using platform::MeshKind;
using platform::SceneObject;
using platform::Transform;
using platform::UiBuilder;
using platform::Vec2;
using platform::Vec3;
using platform::World;

// Fills a world with a small playable scene of boats, crates, triggers and timed events.
// buildPlaygroundScene() makes the camera and the event system, gets the canvas from buildHud(),
// then adds the water, the game flow, the inputs, the boats and the scenery, joined by references
// and event lists. The Hud it gets back carries the parts that later steps still have to connect:
// the canvas for the raycaster, the crate label for the harbour and the screen stick for the
// hands. The settings and data are one pair for the whole process, while the objects are created
// anew in the world of each build.
constexpr const char* kBackButtonName = "Menu Button";
// Each length goes to its joystick and also to the pilot that reads it. The two must agree, or a
// fully pushed handle would not mean full speed: 55 of 110 on the pad is a deflection of 0.5.
constexpr float kPadJoystickLength = 110.0f;
constexpr float kScreenJoystickLength = 140.0f;

const Color kWater{0.07f, 0.27f, 0.45f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Each of these two colours paints both a boat and the handle that steers it, which is how the
// player tells which stick belongs to which boat.
const Color kPadBoat{0.16f, 0.55f, 0.95f, 1.0f};
const Color kScreenBoat{0.98f, 0.62f, 0.15f, 1.0f};
const Color kCrate{0.62f, 0.42f, 0.22f, 1.0f};
const Color kDock{0.45f, 0.36f, 0.28f, 1.0f};
const Color kStone{0.75f, 0.75f, 0.72f, 1.0f};
const Color kLamp{1.0f, 0.92f, 0.45f, 1.0f};
const Color kMine{0.85f, 0.2f, 0.2f, 1.0f};

// The playground's data assets: a testing-mode game that always plays its one
// level and saves nothing (no win ever happens here).
struct PlaygroundAssets {
    // The data is built from these settings, so the two are kept and handed out as a pair.
    std::shared_ptr<GameSettings> settings;
    std::shared_ptr<GameData> data;
};

// The pair is built on the first call and lives until the process ends. Later builds of the scene
// get the same objects, with whatever state they hold by then.
PlaygroundAssets& assets() {
    static PlaygroundAssets a = [] {
        PlaygroundAssets made;
        made.settings = std::make_shared<GameSettings>("Playground");
        made.settings->isTestingMode = true;
        // The test index and the level total go with the levels list that buildPlaygroundScene()
        // fills, which has one entry. A second level there needs a change here too.
        made.settings->indexTestLevel = 0;
        made.settings->totalLevels = 1;
        made.data = std::make_shared<GameData>(made.settings);
        return made;
    }();
    return a;
}

// Each call makes a new material, so two meshes of the same colour do not share one, and tinting
// one leaves the other as it was.
std::shared_ptr<platform::Material> material(const char* name, Color colour) {
    return std::make_shared<platform::Material>(name, colour);
}

// Puts the shape on a child object and scales only that child. The parent keeps its own scale, so
// colliders and other children on it are not stretched. The renderer is returned so that the
// caller can go on to move the child or add components to it.
platform::MeshRenderer& mesh(World& world, Transform& parent, std::string name, MeshKind kind,
                             Vec3 scale, Color colour) {
    auto& o = world.create(std::move(name), parent);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.kind = kind;
    // The name parameter was moved into create() above and can no longer be relied on, so the
    // material takes its name from the object.
    r.setSharedMaterial(material(o.name().c_str(), colour));
    return r;
}

// Makes an object with no parent, so the position given is its place in the world.
SceneObject& placed(World& world, std::string name, Vec3 at) {
    auto& o = world.create(std::move(name));
    o.transform().setPosition(at);
    return o;
}

// A round UI marker that takes no presses (joystick bases and handles).
SceneObject& disc(Transform& parent, std::string name, float size, Color colour) {
    auto& rect =
        UiBuilder::placed(parent, std::move(name), {0.0f, 0.0f}, {0.0f, 0.0f}, {size, size});
    // A corner radius of half the side turns the square into a circle: a size of 200 gets a radius
    // of 100.
    auto& image = rect.object().addComponent<platform::RoundedImage>(colour, size * 0.5f);
    // The joystick discs are created after the pad on the same canvas and can lie over it. As
    // raycast targets they could take the press that the pad beneath has to receive.
    image.setRaycastTarget(false);
    return rect.object();
}

// A boat: a kinematic body with a solid sphere, tagged "Player" for the mine.
SceneObject& boat(World& world, std::string name, Vec3 at, Color colour) {
    auto& o = placed(world, std::move(name), at);
    o.setTag("Player");
    auto& body = o.addComponent<platform::Rigidbody>();
    // The pilot places the boat with movePosition and moveRotation. A kinematic body follows those
    // calls without being pulled by gravity or pushed off course by the barrel.
    body.setKinematic(true);
    // The sphere reaches from 0.2 below the boat's origin to 1.0 above it, so it crosses the water
    // line, where the mine lies.
    o.addComponent<platform::SphereCollider>(0.6f).setCenter(Vec3(0.0f, 0.4f, 0.0f));
    mesh(world, o.transform(), "Hull", MeshKind::Capsule, Vec3(0.8f, 0.4f, 1.8f), colour);
    mesh(world, o.transform(), "Cabin", MeshKind::Cube, Vec3(0.5f, 0.4f, 0.6f), kWhite)
        .transform()
        .setLocalPosition(Vec3(0.0f, 0.4f, -0.2f));
    return o;
}

// Plain pointers to parts that the world owns. buildHud() sets all three before it returns, so its
// caller uses them without a null test.
struct Hud {
    platform::Canvas* canvas = nullptr;
    platform::Text* crates = nullptr;
    ui::ControllerJoystick* screenStick = nullptr;
};

Hud buildHud(World& world) {
    Hud hud;
    auto& canvas = UiBuilder::canvas(world, "Playground Canvas");
    hud.canvas = &canvas;
    Transform& root = canvas.transform();
    UiBuilder::label(root, "Title", "PLAYGROUND", {0.5f, 1.0f}, {40.0f, -110.0f}, {540.0f, 110.0f},
                     72.0f);
    hud.crates = &UiBuilder::label(root, "Crates", "", {1.0f, 1.0f}, {-190.0f, -230.0f},
                                   {360.0f, 70.0f}, 40.0f);
    UiBuilder::label(root, "Hint", "DRAG THE PAD OR THE WATER; CARRY CRATES TO THE DOCK",
                     {0.5f, 0.0f}, {0.0f, 40.0f}, {1040.0f, 60.0f}, 30.0f);

    auto& back =
        UiBuilder::placed(root, kBackButtonName, {0.0f, 1.0f}, {150.0f, -110.0f}, {240.0f, 110.0f});
    back.object().addComponent<platform::Image>(Color(0.16f, 0.55f, 0.95f, 1.0f));
    auto& button = back.object().addComponent<platform::Button>();
    // The handler keeps a reference to the world and not a copy; the button belongs to that same
    // world. The back key below loads the same scene, so both ways out must be changed together.
    button.onClick.add([&world] { world.system<platform::SceneManager>().load("Menu"); });
    UiBuilder::label(back.transform(), "Menu Label", "BACK", {0.5f, 0.5f}, {0.0f, 0.0f},
                     {240.0f, 110.0f}, 48.0f);
    world.create("Back Key").addComponent<menu::BackKey>()._onBack.add([&world] {
        world.system<platform::SceneManager>().load("Menu");
    });

    // The pad: canvas drags on it steer the blue boat.
    auto& pad = UiBuilder::placed(root, "Pad", {0.0f, 0.0f}, {260.0f, 330.0f}, {440.0f, 440.0f});
    pad.object().addComponent<platform::RoundedImage>(Color(1.0f, 1.0f, 1.0f, 0.18f), 60.0f);
    // The blue boat's pilot reads the drag through static calls on this class, so nothing here
    // links the pad to that boat.
    pad.object().addComponent<input::ControllerInputsCanvas>();
    UiBuilder::label(pad.transform(), "Pad Label", "PAD", {0.5f, 1.0f}, {0.0f, -40.0f},
                     {200.0f, 60.0f}, 36.0f);

    auto& padBase = disc(root, "Pad Joystick Base", 200.0f, Color(0.16f, 0.55f, 0.95f, 0.45f));
    auto& padHand = disc(padBase.transform(), "Pad Joystick Handle", 110.0f, kPadBoat);
    // disc() anchors everything at {0, 0} of its parent. Anchors at the centre make the handle's
    // offset count from the middle of its base, so that offset zero is the rest position.
    padHand.getComponent<platform::RectTransform>()->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& padStick = canvas.object().addComponent<engine::ControllerJoystick>();
    padStick._backJoystick = &padBase;
    padStick._handJoystick = &padHand;
    padStick._joystickLenght = kPadJoystickLength;

    // The screen joystick: shown where a drag on the water begins.
    auto& screenBase = disc(root, "Screen Joystick Base", 240.0f, Color(0.98f, 0.62f, 0.15f, 0.4f));
    // The handle hangs under the base, so that it shows and hides with it.
    auto& screenHand = disc(screenBase.transform(), "Screen Joystick Handle", 120.0f, kScreenBoat);
    // Hidden until a drag needs it. The handle is a child and goes with it.
    screenBase.setActive(false);
    // The component sits on an object of its own and not on the base. The base starts inactive,
    // and a component on it would be inactive too and could not bring it back.
    auto& screenStick =
        world.create("Screen Joystick", root).addComponent<ui::ControllerJoystick>();
    screenStick._back = &screenBase;
    screenStick._front = &screenHand;
    screenStick._maxLenght = kScreenJoystickLength;
    hud.screenStick = &screenStick;

    // White on the water, under BACK, clear of every button.
    auto& fps = world.create("FPS").addComponent<FPSDisplay>();
    fps.color = platform::Color(1.0f, 1.0f, 1.0f, 0.9f);
    fps.offset = platform::Vec2(0.03f, 0.165f);
    fps.fontScale = 0.8f;
    return hud;
}

// The level copy GameManager places: the crates, re-placed at every start.
SceneObject& buildLevelTemplate(World& world) {
    // A template is only the pattern for copies. What is set here is what a restart begins with,
    // so crates that were carried off are back in their places.
    auto& level = world.createTemplate("Playground Level");
    level.addComponent<main::GameLevel>();
    int i = 0;
    for (Vec3 at : kPlaygroundCrates) {
        // The counter goes up before it is used, so the names run from "Crate 1".
        auto& crate = world.create("Crate " + std::to_string(++i), level.transform());
        // This layer is the one the hands are told to take from. A crate on another layer could
        // not be picked up.
        crate.setLayer(kCrateLayer);
        crate.transform().setPosition(at);
        crate.addComponent<platform::BoxCollider>(Vec3(1.0f));
        mesh(world, crate.transform(), "Box", MeshKind::Cube, Vec3(1.0f), kCrate);
        // Each crate drops in from above when the level is placed.
        auto& drop = crate.addComponent<engine::MoveToInit>();
        drop._fromPosition = Vec3(0.0f, 4.0f, 0.0f);
        drop.movingSpeed = 6.0f;
    }
    return level;
}

// The buoy the spawner copies: it calls for the next buoy, then leaves.
SceneObject& buildBuoyTemplate(World& world, PlaygroundSpawner& spawner) {
    auto& buoy = world.createTemplate("Buoy");
    mesh(world, buoy.transform(), "Float", MeshKind::Sphere, Vec3(0.6f), kWhite);
    // The lifetime must stay longer than the wait before the next call, or a buoy would be gone
    // before it called and the chain would end. With 3.0 and 1.5 the second buoy comes when the
    // first is halfway through, so about two are out at a time.
    buoy.addComponent<engine::WaitAndDestory>()._timeWaiting = 3.0f;
    auto& next = buoy.addComponent<engine::execution::ExecuteEvent>();
    next._excuteOn = engine::execution::Execution::ExcuteOn::WaitAndExcute;
    next._timeWaiting = 1.5f;
    // The copies call a spawner that stands in the scene, not one of their own, which is why it is
    // passed in and has to exist before the template.
    next._onExecute.add(&spawner, &PlaygroundSpawner::Spawn);
    return buoy;
}

} // namespace

// Objects are mostly created before the ones that point to them. Where two point at each other, or
// one has to come early, the link is set once both exist, as with the screen stick and the hands.
void buildPlaygroundScene(World& world) {
    PlaygroundAssets& a = assets();

    auto& camera = world.create("Main Camera");
    camera.setTag(platform::Camera::kMainCameraTag);
    const Vec3 eye{0.0f, 30.0f, -18.0f};
    // The direction from the eye to the world's origin is the negated eye position, so the camera
    // looks at (0, 0, 0). With 30 up and 18 back that is about 59 degrees down. Moving the eye
    // keeps the origin in the centre of the view.
    camera.transform().setPositionAndRotation(eye, platform::math::lookRotation(-eye));
    camera.addComponent<platform::Camera>().backgroundColor = Color(0.04f, 0.1f, 0.18f, 1.0f);
    camera.addComponent<FixMobileDepth>();

    // The same threshold goes to ScreenInputs below. Change the constant and not one of the uses,
    // so that the canvas and the water go on sharing one value.
    UiBuilder::eventSystem(world).setDragThreshold(kDragThreshold);
    Hud hud = buildHud(world);

    // The water: a solid slab the barrel floats on, reaching the camera's horizon.
    auto& water = placed(world, "Water", Vec3(0.0f, -0.5f, 10.0f));
    // The slab is 1 high with its centre at -0.5, so its top is at 0, the height at which the
    // boats are placed. The drawn surface is raised by 0.5 to lie on that top. In z the box runs
    // from -20 to 40.
    water.addComponent<platform::BoxCollider>(Vec3(50.0f, 1.0f, 60.0f));
    mesh(world, water.transform(), "Surface", MeshKind::Plane, Vec3(5.0f, 1.0f, 6.0f), kWater)
        .transform()
        .setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));

    // The flow: a testing-mode game of one level, so that the screen inputs run.
    // There is no battle here: the GameCore stays switched off and only places the level.
    auto& managers = world.create("Managers");
    auto& levels = world.create("LevelsManager", managers.transform())
                       .addComponent<management::LevelsManager>();
    auto& game = world.create("GameManager", managers.transform()).addComponent<GameManager>();
    auto& core = world.create("GameCore", managers.transform()).addComponent<GameCore>();
    core.setEnabled(false);
    core.gameManager = &game;
    SceneObject& levelTemplate = buildLevelTemplate(world);
    // buildLevelTemplate() puts a GameLevel on the object it returns, so the pointer is used
    // without a test.
    auto* level = levelTemplate.getComponent<main::GameLevel>();
    // Set on the template, because the copies are made later, when this function has returned.
    level->_gameCore = &core;
    game._levelsManager = &levels;
    game._gameData = a.data;
    game._settings = a.settings;
    // The manager and the levels refer to each other, so this second link has to wait until both
    // components exist.
    levels._gameManager = &game;
    levels._levels = {platform::Ref<main::GameLevel>(level)};

    auto& inputs = world.create("Inputs");
    auto& gate = inputs.addComponent<input::ControllerInputs>();
    gate._graphicRaycaster = hud.canvas->object().getComponent<platform::GraphicRaycaster>();
    inputs.addComponent<input::ScreenInputs>()._smooth = kDragThreshold;
    auto& hands = inputs.addComponent<input::ControllerInputs3D>();
    hands._gameManager = &game;
    // The two masks must match the setLayer calls: the crates' in buildLevelTemplate() and the
    // dock's further down. If one differs, crates can no longer be picked up or no longer be
    // handed in.
    hands._takeLayers = platform::LayerMask::of({kCrateLayer});
    hands._collectLayers = platform::LayerMask::of({kDockLayer});
    // A drag that takes a crate is the hands', not the screen joystick's.
    hud.screenStick->_hands = &hands;
    auto& cross = inputs.addComponent<input::CrossInputs>();
    cross._normalAxis = input::CrossInputs::NormalAxis::Horizontal;
    cross._offset = 0.02f;

    // The two boats and their pilots.
    auto& padBoat = boat(world, "Pad Boat", Vec3(-3.0f, 0.0f, -5.0f), kPadBoat);
    // Speed and bounds stay at the pilot's defaults, 6 units per second and 7 by 10. Both boats
    // start inside those bounds, at x -3 and 3 and z -5.
    auto& padPilot = padBoat.addComponent<PlaygroundPilot>();
    padPilot.stick = PlaygroundPilot::Stick::Canvas;
    padPilot.stickLength = kPadJoystickLength;
    auto& screenBoat = boat(world, "Screen Boat", Vec3(3.0f, 0.0f, -5.0f), kScreenBoat);
    auto& screenPilot = screenBoat.addComponent<PlaygroundPilot>();
    screenPilot.stick = PlaygroundPilot::Stick::Screen;
    screenPilot.stickLength = kScreenJoystickLength;
    // The blue boat's pilot gets no hands, as deflection() asks for them only when it reads the
    // screen stick.
    screenPilot.hands = &hands;
    // Neither boat sails into the dock (3 x 3 planks, a boat about 1 wide).
    const PlaygroundPilot::Block dockBlock{{kPlaygroundDock.x, kPlaygroundDock.z}, {2.0f, 2.0f}};
    padPilot.blocks.push_back(dockBlock);
    screenPilot.blocks.push_back(dockBlock);

    // A gull keeps above and behind the blue boat, easing after it.
    auto& gull = placed(world, "Gull", Vec3(-3.0f, 2.5f, -6.5f));
    mesh(world, gull.transform(), "Body", MeshKind::Sphere, Vec3(0.45f, 0.3f, 0.6f), kWhite);
    auto& follow = gull.addComponent<engine::TraceTarget>();
    follow._target = &padBoat;
    follow._isTrace = true;
    follow._isSlerp = true;
    follow._movingSpeed = 3.0f;
    // Only x and z are followed, so the gull keeps its height of 2.5. It starts 1.5 behind the
    // boat in z.
    follow._traceOn = engine::TraceAxis{true, false, true};

    // The dock and its harbour master.
    auto& dock = placed(world, "Dock", kPlaygroundDock);
    // The hands' collect mask names this layer, which makes the dock the place where crates count.
    dock.setLayer(kDockLayer);
    // The box is 0.4 high and raised by 0.2, so it stands on the dock's origin instead of being
    // sunk halfway. The planks use the same numbers and have to stay in step.
    dock.addComponent<platform::BoxCollider>(Vec3(3.0f, 0.4f, 3.0f))
        .setCenter(Vec3(0.0f, 0.2f, 0.0f));
    mesh(world, dock.transform(), "Planks", MeshKind::Cube, Vec3(3.0f, 0.4f, 3.0f), kDock)
        .transform()
        .setLocalPosition(Vec3(0.0f, 0.2f, 0.0f));
    auto& harbour = dock.addComponent<PlaygroundHarbour>();
    harbour.hands = &hands;
    harbour.label = hud.crates;
    harbour.gameManager = &game;
    // Counted from the array that buildLevelTemplate() loops over, so the harbour waits for
    // exactly as many crates as a level copy holds. Adding a crate to the array is enough.
    harbour.crates = static_cast<int>(std::size(kPlaygroundCrates));

    // The cross-input marker.
    auto& cursor = placed(world, "Cursor", Vec3(0.0f));
    mesh(world, cursor.transform(), "Ring", MeshKind::Cylinder, Vec3(0.7f, 0.02f, 0.7f), kWhite);
    cursor.addComponent<PlaygroundCursor>();

    // The lighthouse: its lamp turns steadily; a flag with a drawn texture.
    auto& lighthouse = placed(world, "Lighthouse", Vec3(6.0f, 0.0f, -1.0f));
    mesh(world, lighthouse.transform(), "Tower", MeshKind::Cylinder, Vec3(0.9f, 2.5f, 0.9f), kStone)
        .transform()
        .setLocalPosition(Vec3(0.0f, 2.5f, 0.0f));
    // The lamp is an object of its own beside the tower and the flag, so the rotation turns the
    // beam and leaves those two still.
    auto& lamp = world.create("Lamp", lighthouse.transform());
    lamp.transform().setLocalPosition(Vec3(0.0f, 5.3f, 0.0f));
    mesh(world, lamp.transform(), "Beam", MeshKind::Cube, Vec3(2.4f, 0.3f, 0.3f), kLamp);
    auto& turn = lamp.addComponent<engine::RotateObject>();
    turn._allowRotate = true;
    turn._speed = 90.0f;
    auto& flag =
        mesh(world, lighthouse.transform(), "Flag", MeshKind::Quad, Vec3(1.6f, 1.6f, 1.0f), kWhite);
    flag.transform().setLocalPosition(Vec3(-1.6f, 4.0f, 0.0f));
    // This has to follow the line above, as it reads the flag's world position, (4.4, 4, -1). Less
    // the eye, that is (4.4, -26, 17), the camera's line of sight to the flag, so the quad is seen
    // square on.
    flag.transform().setRotation(platform::math::lookRotation(flag.transform().position() - eye));
    flag.object().addComponent<main::DrawingTexture>()._defaultColor =
        Color(0.1f, 0.2f, 0.5f, 1.0f);

    // A tug waits at the pier; the pier slides up from the depths, then sends it out.
    auto& mooring = placed(world, "Mooring", Vec3(-6.0f, 0.0f, 1.0f));
    mesh(world, mooring.transform(), "Post", MeshKind::Cylinder, Vec3(0.3f, 0.6f, 0.3f), kStone);
    auto& tug = placed(world, "Tug", Vec3(-1.0f, 0.0f, 1.0f));
    mesh(world, tug.transform(), "Hull", MeshKind::Capsule, Vec3(0.7f, 0.4f, 1.3f),
         Color(0.3f, 0.7f, 0.4f, 1.0f));
    auto& tow = tug.addComponent<engine::Movement>();
    tow._movingSpeed = 1.5f;
    tow._movingType = engine::Movement::MovingType::Transform;
    // The tug's goal is the mooring, 5 units away along x at the same z, so its way is a straight
    // line.
    tow._transform = &mooring;
    auto& pier = placed(world, "Pier", Vec3(-1.0f, 0.0f, 2.2f));
    mesh(world, pier.transform(), "Deck", MeshKind::Cube, Vec3(2.5f, 0.3f, 1.0f), kDock);
    auto& rise = pier.addComponent<engine::MoveToInit>();
    rise._fromPosition = Vec3(0.0f, -3.0f, 0.0f);
    rise.movingSpeed = 1.5f;
    // This event is what sends the tug out. The tug is built before the pier so that its movement
    // is there to be bound.
    rise._onCame.add(&tow, &engine::Movement::StartMove);

    // The mine: a boat running over it pushes and spins the barrel, and it is gone.
    auto& barrel = placed(world, "Barrel", Vec3(0.0f, 0.5f, 1.5f));
    // A radius of 0.5 around a centre at height 0.5 makes the barrel just touch the water slab's
    // top, so it neither drops nor gets pushed out at the start.
    barrel.addComponent<platform::SphereCollider>(0.5f);
    barrel.addComponent<platform::Rigidbody>().setMass(1.0f);
    mesh(world, barrel.transform(), "Drum", MeshKind::Sphere, Vec3(1.0f),
         Color(0.5f, 0.5f, 0.55f, 1.0f));
    auto& push = barrel.addComponent<engine::AddForce>();
    push._forceAmount = 250.0f;
    // The push points along z, away from the mine at z -1.5, with a little lift.
    push._hitVelocity = Vec3(0.0f, 0.2f, 1.0f);
    push._byRandomTorque = true;
    push._torqueValue = 40.0f;
    auto& mine = placed(world, "Mine", Vec3(0.0f, 0.0f, -1.5f));
    // As a trigger the mine does not stop the boat. The radii add up to 0.8 + 0.6 = 1.4 and the
    // centres differ by 0.4 in height, so the two touch when they are about 1.34 apart on the
    // water.
    mine.addComponent<platform::SphereCollider>(0.8f).setTrigger(true);
    mesh(world, mine.transform(), "Shell", MeshKind::Sphere, Vec3(0.8f), kMine);
    auto& detect = mine.addComponent<lib::DetectCollider>();
    detect._detectType = lib::DetectCollider::DetectType::Trigger;
    // This must be the tag that boat() sets. The barrel has no such tag, so it does not set off
    // the mine by rolling over it.
    detect._tag = "Player";
    detect._onDetect.add(&push, &engine::AddForce::OnAddForce);
    // Push and spin are separate calls on the barrel; without this second one it would get no
    // torque from the mine.
    detect._onDetect.add(&push, &engine::AddForce::OnAddTorque);

    // Buoys come and go: the first at once, then each calls for the next.
    auto& spawnerObject = world.create("Buoy Spawner");
    auto& spawner = spawnerObject.addComponent<PlaygroundSpawner>();
    // The spawner and the buoy template need each other. The component is made first so that the
    // template's event can call it, and then it gets the template.
    spawner.buoy = &buildBuoyTemplate(world, spawner);
    spawner.spots = {Vec3(-6, 0, -9), Vec3(0, 0, -9), Vec3(6, 0, -9),
                     Vec3(-6, 0, 11), Vec3(0, 0, 11), Vec3(6, 0, 11)};
    spawner.colours = {kWhite, kLamp, Color(0.6f, 0.9f, 0.6f, 1.0f)};
    auto& first = spawnerObject.addComponent<engine::execution::ExecuteEvent>();
    // The first call comes with the creation hooks, after this function has filled in the buoy,
    // the spots and the colours.
    first._excuteOn = engine::execution::Execution::ExcuteOn::AtCreation;
    first._onExecute.add(&spawner, &PlaygroundSpawner::Spawn);

    // A wreck sinks out of sight a while after the start: a delayed call of an
    // on-call destruction.
    auto& wreck = placed(world, "Wreck", Vec3(3.0f, 0.0f, 4.0f));
    mesh(world, wreck.transform(), "Hulk", MeshKind::Cube, Vec3(1.6f, 0.5f, 0.8f),
         Color(0.3f, 0.25f, 0.2f, 1.0f));
    // The destroyer sits on the spawner's object and only points at the wreck, so it does not
    // vanish with what it destroys.
    auto& sink = spawnerObject.addComponent<engine::execution::MakeDestroy>();
    sink._excuteOn = engine::execution::Execution::ExcuteOn::OnCall;
    sink._gameObject = &wreck;
    platform::EventList later;
    later.add(&sink, &engine::execution::MakeDestroy::OnExecuting);
    // When the wait of 6.0 is over, the list's one entry calls OnExecuting on the destroyer above,
    // which removes the wreck. OnCall keeps the destroyer idle until then.
    spawnerObject.addComponent<engine::WaitAndExecute>(true, 6.0f, later);

    // A route of marks around the lighthouse, drawn as debug markers.
    auto& route = placed(world, "Route", Vec3(0.0f));
    // The corners of a rectangle, listed in order around it so that the route does not cross
    // itself. Its middle is x 6, z -1, where the lighthouse stands; if that moves, these must move
    // too.
    const Vec3 marks[] = {Vec3(4, 0.1f, -4), Vec3(8, 0.1f, -4), Vec3(8, 0.1f, 2), Vec3(4, 0.1f, 2)};
    int n = 0;
    for (Vec3 at : marks) {
        auto& mark = world.create("Mark " + std::to_string(++n), route.transform());
        mark.transform().setPosition(at);
        auto& g = mark.addComponent<engine::GizmasBetweenPoints>();
        g.isLooping = true;
        g._radius = 0.25f;
    }
}

// Finds the button by the name constant that buildHud() gives it, so a rename needs one change.
// Labels and other buttons with other names are passed over, and the first match is returned.
platform::Button* findPlaygroundBackButton(World& world) {
    for (auto* b : world.findAll<platform::Button>()) {
        if (b->object().name() == kBackButtonName) {
            return b;
        }
    }
    // Reached when the world has no button of that name, for instance before the playground is
    // built, so callers must test for null.
    return nullptr;
}

} // namespace content
