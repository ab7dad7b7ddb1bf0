// Camera projections (world -> viewport -> screen and back, screen point -> ray)
// and the main-camera lookup.
#include "platform/render/Camera.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Absolute tolerance for each component; checks on pixel values pass a wider one and checks on
// directions a tighter one.
constexpr float kEps = 1e-3f;

// Compares axis by axis, so a failure shows which component is off. The failure is reported at a
// line in this helper, not at the caller, which is why the table tests name their row with
// SCOPED_TRACE.
void expectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty world. The
// square 1000 by 1000 screen makes the aspect 1 and a screen coordinate 1000 times the viewport
// one; a test that needs another shape sets it before projecting.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        world.screen().width = 1000;
        world.screen().height = 1000;
    }
    // Adds a camera on an object of its own. The world owns the object, so the returned reference
    // holds only until that object is destroyed. The default tag makes the camera a candidate for
    // Camera::main(); pass another tag to keep it out of that lookup.
    Camera& makeCamera(Vec3 position, Quat rotation, float fov = 90.0f,
                       std::string tag = "MainCamera") {
        auto& o = world.create("camera");
        o.setTag(std::move(tag));
        o.transform().setPositionAndRotation(position, rotation);
        auto& cam = o.addComponent<Camera>();
        cam.fieldOfView = fov;
        return cam;
    }
    World world;
};

// Forward is down and world +z is the top of the view, which leaves world +x on the right.
const Quat kLookDown = math::lookRotation({0, -1, 0}, {0, 0, 1});

// The z of the expected viewport point is the depth along the camera's forward axis in world
// units, not a 0..1 value.
struct ViewportCase {
    const char* what;
    Vec3 cameraPosition;
    Quat cameraRotation;
    Vec3 world;
    Vec3 viewport;
};

TEST_F(CameraTest, WorldToViewportPointTable) {
    // With a 90 degree view and aspect 1, the half extent of the view equals the depth, so a
    // coordinate is 0.5 + 0.5 * offset / depth. The point (-5, 5, 10) gives 0.5 - 0.25 = 0.25 and
    // 0.5 + 0.25 = 0.75; 10 units aside at depth 30 adds 0.5 / 3.
    const std::vector<ViewportCase> cases = {
        {"straight ahead is the centre", {0, 0, 0}, kIdentity, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"+x is on the right", {0, 0, 0}, kIdentity, {10, 0, 10}, {1.0f, 0.5f, 10}},
        {"up and left", {0, 0, 0}, kIdentity, {-5, 5, 10}, {0.25f, 0.75f, 10}},
        {"camera position is subtracted", {3, 4, 5}, kIdentity, {3, 4, 15}, {0.5f, 0.5f, 10}},
        {"behind the camera has negative z", {0, 0, 0}, kIdentity, {0, 0, -4}, {0.5f, 0.5f, -4}},
        {"looking down: below is the centre", {0, 30, 0}, kLookDown, {0, 0, 0}, {0.5f, 0.5f, 30}},
        {"looking down: +x stays right",
         {0, 30, 0},
         kLookDown,
         {10, 0, 0},
         {0.5f + 0.5f / 3.0f, 0.5f, 30}},
        {"looking down: +z is up the screen", {0, 30, 0}, kLookDown, {0, 0, 15}, {0.5f, 0.75f, 30}},
        {"turned right: +x ahead",
         {0, 0, 0},
         math::angleAxis(90, {0, 1, 0}),
         {8, 0, 0},
         {0.5f, 0.5f, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& cam = makeCamera(c.cameraPosition, c.cameraRotation);
        expectNear(cam.worldToViewportPoint(c.world), c.viewport);
        world.destroy(&cam.object());
        FrameLoop(world).runFrame(0.0); // the destruction at its end
    }
}

TEST_F(CameraTest, AspectComesFromTheScreenAndWidensTheView) {
    world.screen().width = 1080;
    world.screen().height = 1920;
    auto& cam = makeCamera({0, 0, 0}, kIdentity, 90.0f);
    EXPECT_NEAR(cam.aspect(), 1080.0f / 1920.0f, 1e-6f);
    // At distance 10 the view is 10 units high each way and 10 * aspect wide.
    expectNear(cam.worldToViewportPoint({10.0f * 1080.0f / 1920.0f, 10, 10}), {1, 1, 10});
    // The centre is half of 1080 by 1920. The next point, on the lower edge of the view, has y 0:
    // screen y counts upwards from the bottom.
    expectNear(cam.worldToScreenPoint({0, 0, 10}), {540, 960, 10});
    expectNear(cam.worldToScreenPoint({0, -10, 10}), {540, 0, 10});
}

TEST_F(CameraTest, LiftAlongTheViewAxisKeepsTheCentreButNotWhenTilted) {
    auto& down = makeCamera({0, 30, 0}, kLookDown, 60.0f);
    // The point stays on the view axis, so only its depth changes, from 30 to 30 - 5 = 25.
    expectNear(down.worldToViewportPoint({0, 5, 0}), {0.5f, 0.5f, 25});
    auto& tilted =
        makeCamera({0, 30, -18}, math::lookRotation(Vec3(0, -30, 18)), 60.0f, "Untagged");
    // The camera looks from (0, 30, -18) along (0, -30, 18), straight at the origin, so the ship
    // is at the centre. Lifting the point by 5 takes it off that axis.
    Vec3 ship = tilted.worldToViewportPoint({0, 0, 0});
    Vec3 lifted = tilted.worldToViewportPoint({0, 5, 0});
    EXPECT_NEAR(ship.x, 0.5f, kEps);
    EXPECT_NEAR(ship.y, 0.5f, kEps);
    EXPECT_GT(lifted.y, ship.y) << "a point above the ship shows above it on screen";
}

// The screen point is in pixels; its z is 0 in each row and is not compared after the round trip.
struct RoundTripCase {
    const char* what;
    Vec3 cameraPosition;
    Quat cameraRotation;
    Vec3 screen;
};

TEST_F(CameraTest, ScreenPointToRayAndBackLandsOnTheSamePixel) {
    const std::vector<RoundTripCase> cases = {
        {"centre, identity", {0, 0, 0}, kIdentity, {500, 500, 0}},
        {"corner, identity", {0, 0, 0}, kIdentity, {0, 0, 0}},
        {"top right, identity", {0, 0, 0}, kIdentity, {1000, 1000, 0}},
        {"off-centre, looking down", {2, 30, -1}, kLookDown, {137, 861, 0}},
        {"tilted game camera", {0, 30, -18}, math::lookRotation(Vec3(0, -30, 18)), {820, 90, 0}},
        {"rolled camera", {1, 2, 3}, math::euler({20, 35, 40}), {333, 666, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& cam = makeCamera(c.cameraPosition, c.cameraRotation, 60.0f);
        Ray ray = cam.screenPointToRay(c.screen);
        // A unit direction makes the distances passed to pointAt below world units.
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane, in front of the camera.
        Vec3 fromCamera = ray.origin - cam.transform().position();
        // The dot product measures depth along forward. The plain length of the offset would
        // exceed nearClip for any pixel away from the centre.
        EXPECT_NEAR(glm::dot(fromCamera, cam.transform().forward()), cam.nearClip, 1e-4f);
        // Every point of the ray must project to the same pixel, whatever its distance; only the
        // depth differs, so z is merely checked to be in front.
        for (float distance : {1.0f, 25.0f, 400.0f}) {
            Vec3 back = cam.worldToScreenPoint(ray.pointAt(distance));
            EXPECT_NEAR(back.x, c.screen.x, 0.05f) << distance;
            EXPECT_NEAR(back.y, c.screen.y, 0.05f) << distance;
            EXPECT_GT(back.z, 0.0f);
        }
        // The inverse mapping at a chosen depth lands on the same pixel too.
        Vec3 atDepth = cam.screenToWorldPoint({c.screen.x, c.screen.y, 12.0f});
        expectNear(cam.worldToScreenPoint(atDepth), {c.screen.x, c.screen.y, 12.0f}, 0.05f);
        world.destroy(&cam.object());
        FrameLoop(world).runFrame(0.0); // the destruction at its end
    }
}

TEST_F(CameraTest, CentreRayLooksAlongTheCameraForward) {
    auto& cam = makeCamera({0, 30, -18}, math::lookRotation(Vec3(0, -30, 18)), 60.0f);
    Ray ray = cam.screenPointToRay({500, 500, 0});
    expectNear(ray.direction, cam.transform().forward(), 1e-5f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportPoint) {
    auto& cam = makeCamera({1, 5, -3}, math::euler({30, 10, 0}), 70.0f);
    Vec3 p{2, 1, 6};
    // The matrices apply from right to left: world to camera space, then to clip space. Dividing
    // by w gives normalized coordinates, where -1..1 spans the view, and * 0.5 + 0.5 maps them to
    // the viewport's 0..1.
    Vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vec4(p, 1.0f);
    Vec3 ndc = Vec3(clip) / clip.w;
    Vec3 viewport = cam.worldToViewportPoint(p);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    // Strictly inside -1..1 means that the point lies between the near and far planes.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, PointOnTheCameraPlaneGivesFiniteValues) {
    auto& cam = makeCamera({0, 0, 0}, kIdentity);
    // The depth is 0 here, so a bare perspective divide would give infinity. Only finiteness is
    // required of x and y, while z must be exactly 0.
    Vec3 v = cam.worldToViewportPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_EQ(v.z, 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = makeCamera({0, 0, 0}, kIdentity, 60.0f, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    auto& first = makeCamera({0, 0, 0}, kIdentity);
    auto& second = makeCamera({0, 0, 0}, kIdentity);
    EXPECT_EQ(Camera::main(), &first);
    // A disabled camera is passed over but keeps its place: once enabled again, and its object
    // active, it comes before the second one.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.setEnabled(true);
    first.object().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    first.object().setActive(true);
    EXPECT_EQ(Camera::main(), &first);
    world.destroy(&first.object());
    // The frame has to run before the lookup, because destroy() takes effect only at the end of a
    // frame.
    FrameLoop(world).runFrame(0.0); // the destruction at its end
    EXPECT_EQ(Camera::main(), &second);
    (void)untagged;
}

TEST_F(CameraTest, TemplateCameraIsNotMainButItsCopyIs) {
    auto& tpl = world.createTemplate("rig");
    tpl.setTag("MainCamera");
    auto& cam = tpl.addComponent<Camera>();
    // Values set on the template, so that the checks below show the copy carries them over.
    cam.fieldOfView = 42.0f;
    cam.depthTextureMode = Camera::kDepth | Camera::kDepthNormals;
    EXPECT_EQ(Camera::main(), nullptr);
    // The copy is found at once, with no frame run in between.
    auto& copy = world.instantiate(tpl, {0, 1, 0}, kIdentity);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->object(), &copy);
    EXPECT_EQ(main->fieldOfView, 42.0f);
    EXPECT_EQ(main->depthTextureMode, Camera::kDepth | Camera::kDepthNormals);
}

TEST(CameraWorldTest, MainBelongsToTheCurrentWorldOnly) {
    World outer;
    auto& o = outer.create("camera");
    o.setTag("MainCamera");
    auto& cam = o.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    {
        // Constructing a world makes it the current one, and its destruction at the closing brace
        // makes the outer world current again; the last check depends on that scope.
        World inner;
        EXPECT_EQ(Camera::main(), nullptr) << "a camera of another world is not the main one";
    }
    EXPECT_EQ(Camera::main(), &cam);
}

} // namespace
