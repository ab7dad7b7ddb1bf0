// Take-and-leave inputs on real colliders: take under the pointer, carry,
// leave or collect at a target; events seeing the state before the change;
// the switch and the game events.
#include "input/ControllerInputs3D.h"
#include "InputFixture.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

#include <string>

using input::ControllerInputs;
using input::ControllerInputs3D;
using platform::Vec2;
using platform::Vec3;

namespace {

// Two separate layers let the take mask match only crates and the collect mask only docks, so
// neither box can stand in for the other.
constexpr int kCrates = 8;
constexpr int kDocks = 9;

class ControllerInputs3DTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        build(1);
        addInputs();
        auto& cam = world.create("Main Camera");
        cam.setTag(platform::Camera::kMainCameraTag);
        // The camera hangs 30 units up and looks straight down with the z axis as its up
        // direction, so a move on the screen is a move in x and z.
        cam.transform().setPositionAndRotation(
            Vec3(0, 30, 0), platform::math::lookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
        camera = &cam.addComponent<platform::Camera>();
        crate = &box("Crate", Vec3(-4, 0.5f, 0), kCrates);
        // The dock reaches from 3.5 to 6.5 in x and from -1.5 to 1.5 in z. Tests drop the crate
        // well inside or well outside that area.
        dock = &box("Dock", Vec3(5, 0, 0), kDocks, Vec3(3, 0.2f, 3));
        hands = &world.create("Hands").addComponent<ControllerInputs3D>();
        hands->_takeLayers = platform::LayerMask::of({kCrates});
        hands->_collectLayers = platform::LayerMask::of({kDocks});
        hands->onTake.add([this] { journal("take"); });
        hands->onLeave.add([this] { journal("leave"); });
        // The target is copied while the event runs, so a test can compare it after the drag has
        // ended.
        hands->onCollect.add([this] {
            journal("collect");
            collectedAt = hands->collectTarget();
        });
        frame();
    }

    platform::SceneObject& box(const char* name, Vec3 at, int layer, Vec3 size = Vec3(1)) {
        auto& o = world.create(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<platform::BoxCollider>(size);
        return o;
    }
    Vec2 screenOf(Vec3 p) const {
        const Vec3 s = camera->worldToScreenPoint(p);
        return Vec2(s.x, s.y);
    }
    // Appends the event with the drag state seen inside it, D for dragging and a dash for not. The
    // name is stored only while something is held, so it can still be read after the object has
    // been let go.
    void journal(const char* what) {
        events += what;
        events += hands->isDraging() ? "(D)," : "(-),";
        if (hands->takenObject() != nullptr) {
            lastTaken = hands->takenObject()->name();
        }
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    platform::Camera* camera = nullptr;
    platform::SceneObject* crate = nullptr;
    platform::SceneObject* dock = nullptr;
    ControllerInputs3D* hands = nullptr;
    platform::SceneObject* collectedAt = nullptr;
    std::string events;
    std::string lastTaken;
};

TEST_F(ControllerInputs3DTest, TakeCarryAndCollectAtTheDock) {
    // The numbers spread the script over the coming frames: press in the first, moves in the
    // second and third, release in the fourth. The frames run below match these steps one by one.
    // The points are given at height 0.5, the crate's own, so the x and z values come back
    // unchanged.
    pointer.press(screenOf(Vec3(-4, 0.5f, 0)));
    pointer.moveTo(screenOf(Vec3(0, 0.5f, 1)), 1);
    pointer.moveTo(screenOf(Vec3(5, 0.5f, 0)), 2);
    pointer.release(3);
    frame();
    EXPECT_EQ(events, "take(-),") << "subscribers see the state before the change";
    EXPECT_TRUE(hands->isDraging());
    EXPECT_EQ(hands->takenObject(), crate);
    frame();
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f) << "carried under the pointer";
    EXPECT_NEAR(crate->transform().position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 1e-4f) << "at its own height";
    frames(2);
    // The collect event is raised while the crate is still held, which the D shows. Only after it
    // are the drag and the taken object cleared.
    EXPECT_EQ(events, "take(-),collect(D),");
    EXPECT_EQ(lastTaken, "Crate") << "the held object is readable in onCollect";
    EXPECT_EQ(collectedAt, dock);
    EXPECT_FALSE(hands->isDraging());
    EXPECT_EQ(hands->takenObject(), nullptr);
}

TEST_F(ControllerInputs3DTest, ReleasedAwayFromADockItIsLeftWhereItIs) {
    // The drag ends at x -2 and z -3, far from the dock, so the release raises leave and the crate
    // stays at the last carried position.
    pointer.drag(screenOf(Vec3(-4, 0.5f, 0)), screenOf(Vec3(-2, 0.5f, -3)), 2);
    frames(4);
    EXPECT_EQ(events, "take(-),leave(D),");
    EXPECT_NEAR(crate->transform().position().x, -2.0f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().z, -3.0f, 1e-3f);
    EXPECT_FALSE(hands->isDraging());
}

TEST_F(ControllerInputs3DTest, OnlyCollidersOfTheTakeLayersAreTakenAtAnyDistance) {
    pointer.tap(screenOf(Vec3(5, 0, 0))); // the dock is not on the take layers
    frame();
    pointer.tap(screenOf(Vec3(0, 0, -8))); // nothing there
    frame();
    EXPECT_EQ(events, "");

    // This box lies about 5000 units below the camera, so a short ray would miss it. The ray falls
    // almost straight down and passes the first crate's height near x 0, well clear of that crate
    // at x -4, so only the deep one can be taken.
    auto& deep = box("Deep crate", Vec3(-8, -5000, 4), kCrates, Vec3(40));
    frame();
    pointer.press(screenOf(Vec3(-8, -5000, 4)));
    frame();
    EXPECT_EQ(events, "take(-),");
    EXPECT_EQ(hands->takenObject(), &deep);
    pointer.release();
    frame();
}

TEST_F(ControllerInputs3DTest, AfterAWinOrLossNothingIsTakenUntilInputsAreOnAgain) {
    for (bool win : {true, false}) {
        // The second round needs a new start, because a loss after the win would be ignored. The
        // inputs are switched on again for the same reason: the result of the round before has
        // turned them off.
        scene.manager->StartGame();
        ControllerInputs::setEnableInputs(true);
        frame();
        if (win) {
            scene.manager->MakeWin();
        } else {
            scene.manager->MakeLost();
        }
        EXPECT_FALSE(ControllerInputs::enableInputs());
        pointer.tap(screenOf(Vec3(-4, 0.5f, 0)));
        frame();
        EXPECT_EQ(events, "") << (win ? "won" : "lost");
    }
    // The finished level does not block this tap, since only the switch had kept the crate from
    // being taken.
    ControllerInputs::setEnableInputs(true);
    pointer.tap(screenOf(Vec3(-4, 0.5f, 0)));
    frame();
    EXPECT_EQ(events, "take(-),leave(D),") << "a tap takes and leaves in one frame";

    // The events are raised directly once the component is gone. A subscription it left behind
    // would switch the inputs off here, so the switch staying on shows that it was removed.
    world.destroy(hands);
    frame();
    GameDelegate::InvokeOnWin();
    GameDelegate::InvokeOnLose();
    EXPECT_TRUE(ControllerInputs::enableInputs());
}

TEST_F(ControllerInputs3DTest, ATemplateCopyHasItsOwnEvents) {
    auto& tmpl = world.createTemplate("Hands template");
    auto& original = tmpl.addComponent<ControllerInputs3D>();
    int originalTakes = 0;
    original.onTake.add([&] { ++originalTakes; });
    // Instantiating copies the component together with the subscribers it already has, so the copy
    // starts with one.
    auto& copy = *world.instantiate(tmpl).getComponent<ControllerInputs3D>();
    int copyTakes = 0;
    copy.onTake.add([&] { ++copyTakes; });
    // The lists are separate after the copy: the subscriber added to the copy does not show up in
    // the original, which still has one.
    EXPECT_EQ(original.onTake.size(), 1u);
    EXPECT_EQ(copy.onTake.size(), 2u) << "the copied subscriber and its own";
    (void)originalTakes;
    (void)copyTakes;
}

} // namespace
