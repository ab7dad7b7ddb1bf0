// The playground scene, headless, through the real pointer path: scripted drags
// on the pad, on the water and from a crate to the dock, and what each of its
// behaviours did after a few hundred frames, with nothing logged at error level.
#include "content/MainScene.h"
#include "content/MenuScene.h"
#include "content/PlaygroundHarbour.h"
#include "content/PlaygroundPilot.h"
#include "content/PlaygroundScene.h"
#include "content/PlaygroundSpawner.h"
#include "content/Scenes.h"
#include "engine/FPSDisplay.h"
#include "engine/Movement.h"
#include "engine/RotateObject.h"
#include "game/FlowFixture.h"
#include "input/ControllerInputs.h"
#include "input/ControllerInputs3D.h"
#include "lib/DetectCollider.h"
#include "main/DrawingTexture.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

using platform::Vec2;
using platform::Vec3;

namespace {

// The fixture runs a whole world headless: tests load a scene, script gestures on the pointer,
// then call frames() to let them happen. A gesture is only scheduled when it is scripted, so
// nothing in the scene reacts until frames run. Results are read back from the scene by object
// name or component type, and errors() closes a test by checking what was logged on the way.
class PlaygroundTest : public ::testing::Test {
protected:
    // The pointer member is declared last, so the world already exists when this initializer asks
    // it for its Pointer system and swaps in the scripted source.
    PlaygroundTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        content::registerScenes(world);
    }
    // A destructor body runs before the members are destroyed, so the world is still there while
    // the main assets are reset.
    ~PlaygroundTest() override { content::resetMainAssets(); }

    // A fixed step makes frame counts readable as time: 60 frames are one second of play, however
    // fast the machine is.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.runFrame(1.0 / 60.0);
        }
    }
    // Searches the active group depth first and returns the first match in root order, or null.
    // Activity is not looked at, so hidden objects such as an idle joystick base are found too.
    platform::SceneObject* find(const std::string& name) {
        for (auto* root : world.roots(world.activeGroup())) {
            if (auto* o = find(*root, name)) {
                return o;
            }
        }
        return nullptr;
    }
    // Tests the object itself before its children, so a parent wins over a descendant of the same
    // name.
    static platform::SceneObject* find(platform::SceneObject& o, const std::string& name) {
        if (o.name() == name) {
            return &o;
        }
        for (auto* child : o.transform().children()) {
            if (auto* found = find(child->object(), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The two boats carry the same component and differ in the stick that steers them; null when
    // no pilot uses that stick.
    content::PlaygroundPilot* pilot(content::PlaygroundPilot::Stick stick) {
        for (auto* p : world.findAll<content::PlaygroundPilot>()) {
            if (p->stick == stick) {
                return p;
            }
        }
        return nullptr;
    }
    // Projects through the main camera as it stands at the call and drops the depth. A scene with
    // a camera must be loaded first, and the result is only good while that camera stays put.
    Vec2 screenOf(Vec3 p) {
        const Vec3 s = platform::Camera::main()->worldToScreenPoint(p);
        return Vec2(s.x, s.y);
    }
    // Joins the error lines into one string, so that a failed comparison with "" prints the
    // messages themselves.
    std::string errors() const {
        std::string out;
        for (const auto& line : log.lines()) {
            if (line.level == platform::LogLevel::Error) {
                out += line.text + "\n";
            }
        }
        return out;
    }

    // Declared before the world, so it is built earlier and destroyed later and covers the world's
    // whole life.
    platform::LogCapture log;
    flowtest::TempDataDir dir;
    platform::World world;
    platform::FrameLoop loop{world};
    platform::ScriptedPointer& pointer;
};

TEST_F(PlaygroundTest, EveryBehaviourActsUnderScriptedDragsWithoutAnError) {
    auto& scenes = world.system<platform::SceneManager>();
    ASSERT_TRUE(scenes.load("Playground"));
    frames(10);
    ASSERT_TRUE(input::ControllerInputs::enableInputs()) << "the game start opens the gate";

    auto* padBoat = pilot(content::PlaygroundPilot::Stick::Canvas);
    auto* screenBoat = pilot(content::PlaygroundPilot::Stick::Screen);
    ASSERT_NE(padBoat, nullptr);
    ASSERT_NE(screenBoat, nullptr);
    const Vec3 padStart = padBoat->transform().position();
    const Vec3 screenStart = screenBoat->transform().position();
    auto* barrel = find("Barrel");
    ASSERT_NE(barrel, nullptr);
    // Held as Ref rather than a plain pointer because the test later asks whether the objects are
    // gone; a plain pointer could not tell.
    platform::Ref<platform::SceneObject> mine(find("Mine"));
    platform::Ref<platform::SceneObject> wreck(find("Wreck"));
    ASSERT_TRUE(mine && wreck);

    // The pad: towards the mine (up and to the right of the blue boat), held a second.
    const Vec2 pad = find("Pad")->getComponent<platform::RectTransform>()->screenPosition();
    // A finger moves a little at a time: the drag begins a few pixels out.
    pointer.press(pad);
    // Step i lies 10.5 * i pixels right and 12.5 * i up, so the finger ends 105 right and 125 up
    // at step 10 and rests there until the release at 60.
    for (int i = 1; i <= 10; ++i) {
        pointer.moveTo(pad + Vec2(10.5f, 12.5f) * static_cast<float>(i), i);
    }
    pointer.release(60);
    // Only three frames in, the scripted release is still ahead, so the joystick must be showing;
    // 60 frames later the release has passed and it must be hidden.
    frames(3);
    EXPECT_TRUE(find("Pad Joystick Base")->activeSelf()) << "the canvas joystick shows";
    frames(60);
    EXPECT_FALSE(find("Pad Joystick Base")->activeSelf());
    const Vec3 padMoved = padBoat->transform().position() - padStart;
    EXPECT_GT(padMoved.x, 1.0f);
    EXPECT_GT(padMoved.z, 1.0f);
    EXPECT_FALSE(mine) << "the boat ran over the mine";
    EXPECT_GT(glm::length(barrel->getComponent<platform::Rigidbody>()->velocity()), 0.5f)
        << "the mine's event list pushed the barrel";

    // The water: a screen drag upwards steers the orange boat forwards.
    pointer.press({760, 700});
    // Straight up by 150 pixels with x unchanged, which is why the boat must gain z while its x
    // stays within 0.05.
    pointer.moveTo({760, 850}, 2);
    pointer.release(50);
    frames(3);
    EXPECT_TRUE(find("Screen Joystick Base")->activeSelf()) << "the screen joystick shows";
    frames(50);
    EXPECT_FALSE(find("Screen Joystick Base")->activeSelf());
    const Vec3 screenMoved = screenBoat->transform().position() - screenStart;
    EXPECT_GT(screenMoved.z, 2.0f);
    EXPECT_NEAR(screenMoved.x, 0.0f, 0.05f);

    // A crate carried to the dock is collected.
    platform::Ref<platform::SceneObject> crate(find("Crate 1"));
    ASSERT_TRUE(crate);
    // Compared for exact equality after the crate drag, so the boat has to be at rest by now.
    const Vec3 screenBefore = screenBoat->transform().position();
    pointer.press(screenOf(content::kPlaygroundCrates[0]));
    // The path is divided in the world and then projected, so the finger follows the straight line
    // from crate to dock: i = 5 is halfway, i = 10 is half a unit above the dock. The last move
    // falls at 20 and the release at 22, inside the 25 frames run below.
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        const Vec3 at =
            content::kPlaygroundCrates[0] +
            (content::kPlaygroundDock + Vec3(0, 0.5f, 0) - content::kPlaygroundCrates[0]) * t;
        pointer.moveTo(screenOf(at), i * 2);
    }
    pointer.release(22);
    frames(25);
    EXPECT_FALSE(crate) << "collected and removed";
    auto* harbour = world.findFirst<content::PlaygroundHarbour>();
    ASSERT_NE(harbour, nullptr);
    EXPECT_EQ(harbour->collected(), 1);
    EXPECT_EQ(find("Crates")->getComponent<platform::Text>()->text(), "CRATES IN 1");
    EXPECT_EQ(screenBoat->transform().position(), screenBefore)
        << "carrying a crate does not steer the orange boat";

    // The cursor follows the pointer on the water plane.
    pointer.moveTo(screenOf(Vec3(2, 0, 3)));
    frames(1);
    const Vec3 cursor = find("Cursor")->transform().position();
    EXPECT_NEAR(cursor.x, 2.0f, 0.05f);
    EXPECT_NEAR(cursor.z, 3.0f, 0.05f);

    frames(260); // past seven seconds of play
    auto* spawner = world.findFirst<content::PlaygroundSpawner>();
    ASSERT_NE(spawner, nullptr);
    // 412 frames have run by here, about 6.9 seconds, which at one buoy every 1.5 seconds leaves
    // room for four.
    EXPECT_GE(spawner->spawned(), 4) << "buoys keep coming";
    int buoys = 0;
    for (auto* root : world.roots(world.activeGroup())) {
        // rfind with position 0 can only match at the start, so this counts root objects whose
        // name begins with "Buoy ".
        buoys += root->name().rfind("Buoy ", 0) == 0 ? 1 : 0;
    }
    EXPECT_LE(buoys, 3) << "and leave again (three seconds each, one every one and a half)";
    EXPECT_FALSE(wreck) << "the wreck's delayed destruction ran";
    EXPECT_EQ(find("Tug")->transform().position(), find("Mooring")->transform().position())
        << "the pier arrived and sent the tug to its mooring";
    EXPECT_NE(find("Lamp")->transform().rotation(), platform::kIdentity);
    auto* flag = world.findFirst<main::DrawingTexture>();
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->texture(), nullptr);
    EXPECT_EQ(flag->texture()->getPixel32(200, 200),
              platform::WritableTexture::toRgba8(platform::Color(1.0f)));

    const auto& draw = world.system<platform::DebugDraw>();
    // Four marks give four lines only if the route closes; an open one would give three.
    EXPECT_EQ(draw.lines().size(), 4u) << "the looping route of four marks";
    ASSERT_EQ(draw.labels().size(), 1u);
    EXPECT_NE(draw.labels()[0].text.find(" fps)"), std::string::npos);
    EXPECT_EQ(platform::Camera::main()->depthTextureMode & platform::Camera::kDepth,
              platform::Camera::kDepth);

    EXPECT_EQ(errors(), "");
}

TEST_F(PlaygroundTest, TheMenuLeadsThereAndItsButtonLeadsBack) {
    auto& scenes = world.system<platform::SceneManager>();
    ASSERT_TRUE(scenes.load("Menu"));
    // The scene needs frames to start before its button is looked up, and a tap likewise needs
    // frames before its effect can be seen.
    frames(2);
    auto* open = content::findPlaygroundButton(world);
    ASSERT_NE(open, nullptr);
    pointer.tap(open->object().getComponent<platform::RectTransform>()->screenPosition());
    frames(2);
    ASSERT_EQ(scenes.activeSceneName(), "Playground");
    frames(30);
    auto* back = content::findPlaygroundBackButton(world);
    ASSERT_NE(back, nullptr);
    pointer.tap(back->object().getComponent<platform::RectTransform>()->screenPosition());
    frames(2);
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    EXPECT_EQ(errors(), "");
}

TEST_F(PlaygroundTest, AllCratesInRestartTheLevelWithFreshCrates) {
    auto& scenes = world.system<platform::SceneManager>();
    ASSERT_TRUE(scenes.load("Playground"));
    frames(60); // the crates have dropped into place
    for (Vec3 at : content::kPlaygroundCrates) {
        pointer.drag(screenOf(at), screenOf(content::kPlaygroundDock + Vec3(0, 0.5f, 0)), 6);
        // Lets one drag play out before the next is scripted, so the crates are delivered one by
        // one.
        frames(10);
    }
    auto* harbour = world.findFirst<content::PlaygroundHarbour>();
    EXPECT_EQ(harbour->collected(), 3);
    // Gives the restart time to happen. The harbour pointer belongs to the old level copy and is
    // not used after this.
    frames(60);
    EXPECT_NE(find("Crate 1"), nullptr) << "a new level copy brought the crates back";
    EXPECT_TRUE(input::ControllerInputs::enableInputs());
    EXPECT_EQ(errors(), "");
}

} // namespace

TEST_F(PlaygroundTest, ADragThatTakesACrateNeverShowsTheScreenJoystick) {
    world.system<platform::SceneManager>().load("Playground");
    frames(120); // the crates have dropped in
    platform::SceneObject* base = find("Screen Joystick Base");
    ASSERT_NE(base, nullptr);
    platform::SceneObject* crate = find("Crate 1");
    ASSERT_NE(crate, nullptr);
    // Read from the crate itself, since it has dropped and may have settled away from its starting
    // point.
    const Vec3 at = crate->transform().position();
    pointer.press(screenOf(at));
    bool shown = false;
    for (int i = 1; i <= 10; ++i) {
        pointer.moveTo(screenOf(at + Vec3(0.3f * static_cast<float>(i), 0, 0)), i * 2);
    }
    pointer.release(22);
    auto* hands = world.findFirst<input::ControllerInputs3D>();
    ASSERT_NE(hands, nullptr);
    bool held = false;
    // Runs one frame at a time and latches both flags, so a joystick that flashed up for a single
    // frame would still be caught.
    for (int i = 0; i < 25; ++i) {
        frames(1);
        shown = shown || base->activeSelf();
        held = held || hands->isDraging();
    }
    // Without this the test could pass on a drag that did nothing at all.
    EXPECT_TRUE(held) << "the crate was taken";
    EXPECT_FALSE(shown);
    // A drag on open water still does.
    pointer.press({760, 700});
    pointer.moveTo({760, 850}, 4);
    // No release is scripted yet, so the finger is still down when the joystick is checked.
    frames(6);
    EXPECT_TRUE(base->activeSelf());
    pointer.release();
    frames(2);
}

TEST_F(PlaygroundTest, TheBoatsDoNotSailIntoTheDock) {
    world.system<platform::SceneManager>().load("Playground");
    frames(10);
    auto* p = pilot(content::PlaygroundPilot::Stick::Screen);
    ASSERT_NE(p, nullptr);
    // The last check reads blocks.front(), which needs at least one element.
    ASSERT_FALSE(p->blocks.empty());
    auto* body = p->object().getComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Put beside the dock and steered straight at it for two seconds.
    body->movePosition(content::kPlaygroundDock + Vec3(0.0f, 0.0f, -3.0f));
    frames(2);
    pointer.press({540, 500});
    pointer.moveTo({540, 800}, 4);
    // The first test expects more than 2 units from this boat in under a second of dragging, so
    // two seconds are enough to cover the 3 units to the dock if nothing stops it.
    frames(120);
    pointer.release();
    frames(2);
    const Vec3 at = p->transform().position();
    EXPECT_FALSE(p->blocks.front().contains(at)) << at.x << "," << at.z;
}
