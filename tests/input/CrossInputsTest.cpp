// Cross inputs: the pointer's ray on a horizontal and a vertical plane, a
// missing ray, and the pressed flag through the pointer gate.
#include "input/CrossInputs.h"
#include "InputFixture.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

using input::ControllerInputs;
using input::CrossInputs;
using platform::Vec2;
using platform::Vec3;

namespace {

// Checks where the pointer's ray meets a plane and whether the button counts as pressed. A test
// places a tagged main camera and a CrossInputs, lets frame() advance the scripted pointer, and
// then calls the static Refresh, which recomputes the static point and flag that the test reads.
// Refresh has to follow frame(), since the values stay as they were until it runs. The results
// follow the CrossInputs created last, which is how a test switches planes midway.
class CrossInputsTest : public inputtest::InputTest {
protected:
    // A camera at `at` looking at `target`.
    platform::Camera& camera(Vec3 at, Vec3 target) {
        auto& o = world.create("Main Camera");
        // The test never hands the camera to CrossInputs, so the tag is what marks it as the main
        // one.
        o.setTag(platform::Camera::kMainCameraTag);
        o.transform().setPositionAndRotation(at, platform::math::lookRotation(target - at));
        return o.addComponent<platform::Camera>();
    }
    CrossInputs& cross(CrossInputs::NormalAxis axis, float offset) {
        // The batch lives until the function returns, so the axis and offset are set before it
        // closes.
        platform::World::HookBatch batch(world);
        auto& c = world.create("Cross").addComponent<CrossInputs>();
        c._normalAxis = axis;
        c._offset = offset;
        return c;
    }
    // The pointer over the screen's centre, then a Refresh.
    Vec3 pointAtCentre() {
        // The ray through the screen's centre is the camera's forward direction, so the expected
        // points follow from the camera's position and target alone.
        pointer.moveTo({540, 960});
        frame();
        CrossInputs::Refresh();
        return CrossInputs::crossPoint();
    }
};

TEST_F(CrossInputsTest, TheRayMeetsTheChosenPlane) {
    build(1);
    addInputs();
    camera(Vec3(0, 20, -20), Vec3(0, 0, 0));
    cross(CrossInputs::NormalAxis::Horizontal, 2.0f);
    Vec3 p = pointAtCentre();
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    // From (0, 20, -20) the ray drops one unit for each unit forward. Reaching height 2 takes 18
    // units, so z = -20 + 18 = -2.
    EXPECT_NEAR(p.z, -2.0f, 1e-3f) << "the centre ray, 45 degrees down, at height 2";

    cross(CrossInputs::NormalAxis::Vertical, 2.0f);
    p = pointAtCentre();
    EXPECT_NEAR(p.z, -2.0f, 1e-4f) << "a positive offset moves the vertical plane to -z";
    // The plane z = -2 is met after the same 18 units forward, so y = 20 - 18 = 2.
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
}

TEST_F(CrossInputsTest, ARayThatMissesKeepsTheLastPoint) {
    build(1);
    addInputs();
    auto& cam = camera(Vec3(0, 5, 0), Vec3(0, 5, 10));
    cross(CrossInputs::NormalAxis::Vertical, -10.0f); // z = 10, in front
    Vec3 hit = pointAtCentre();
    EXPECT_NEAR(hit.z, 10.0f, 1e-4f);
    cross(CrossInputs::NormalAxis::Vertical, 10.0f); // z = -10, behind the camera
    // Creating a new CrossInputs does not reset the point: a miss leaves the hit found through the
    // previous one.
    EXPECT_EQ(pointAtCentre(), hit);
    // The camera looks level from height 5, so its centre ray never comes down to the plane at
    // height 0.
    cross(CrossInputs::NormalAxis::Horizontal, 0.0f); // parallel to the centre ray
    EXPECT_EQ(pointAtCentre(), hit);
    (void)cam;
}

TEST_F(CrossInputsTest, TheButtonFollowsPressesOutsideTheUiAndReleases) {
    build(1);
    auto& canvas = addCanvas("Blocking");
    addImage(canvas, {0, 0}, {200, 200});
    addInputs(10.0f, &canvas);
    camera(Vec3(0, 20, -20), Vec3(0, 0, 0));
    cross(CrossInputs::NormalAxis::Horizontal, 0.0f);
    EXPECT_FALSE(CrossInputs::onButton());

    pointer.press({500, 500});
    pointer.release(2);
    // Press, hold, release: the flag stays set through the middle frame, which has no new press.
    const bool expected[] = {true, true, false};
    for (bool e : expected) {
        frame();
        CrossInputs::Refresh();
        EXPECT_EQ(CrossInputs::onButton(), e);
    }
    // With both in one frame the flag ends up false, so Refresh has to let the release override
    // the press.
    pointer.tap({500, 500});
    frame();
    CrossInputs::Refresh();
    EXPECT_FALSE(CrossInputs::onButton()) << "press and release in one frame";

    // (100, 100) is on the blocking image, so the gate refuses the press and the flag stays down.
    pointer.press({100, 100}); // on the UI
    frame();
    CrossInputs::Refresh();
    EXPECT_FALSE(CrossInputs::onButton());
    pointer.release();
    frame();
    CrossInputs::Refresh();
    EXPECT_FALSE(CrossInputs::onButton());
}

TEST_F(CrossInputsTest, WithInputsOffTheFlagHoldsUntilAReleaseIsSeen) {
    build(1);
    addInputs();
    camera(Vec3(0, 20, -20), Vec3(0, 0, 0));
    cross(CrossInputs::NormalAxis::Horizontal, 0.0f);
    pointer.press({500, 500});
    frame();
    CrossInputs::Refresh();
    ASSERT_TRUE(CrossInputs::onButton());
    // The switch goes off before the release, so the gate hides it and Refresh has nothing to
    // clear the flag with.
    ControllerInputs::setEnableInputs(false);
    pointer.release();
    frame();
    CrossInputs::Refresh();
    EXPECT_TRUE(CrossInputs::onButton());
    // Turning inputs back on does not help by itself: the release was visible for one frame, and
    // that frame has passed.
    ControllerInputs::setEnableInputs(true);
    frame();
    CrossInputs::Refresh();
    EXPECT_TRUE(CrossInputs::onButton());
    pointer.press({500, 500});
    pointer.release(1);
    // Refresh is skipped in the press frame, so it is the release seen in the second frame that
    // clears the flag.
    frame();
    frame();
    CrossInputs::Refresh();
    EXPECT_FALSE(CrossInputs::onButton());
    // A new CrossInputs starts with the button up.
    pointer.press({500, 500});
    frame();
    CrossInputs::Refresh();
    ASSERT_TRUE(CrossInputs::onButton());
    cross(CrossInputs::NormalAxis::Horizontal, 0.0f);
    // Read without a Refresh, so the reset comes from creating the component.
    EXPECT_FALSE(CrossInputs::onButton());
}

} // namespace
