// Scene tools: debug markers on a chain of points, the frame-rate overlay and
// the camera's depth flag.
#include "ToolkitFixture.h"
#include "engine/FPSDisplay.h"
#include "engine/FixMobileDepth.h"
#include "engine/GizmasBetweenPoints.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"

using engine::GizmasBetweenPoints;
using platform::DebugDraw;
using platform::Vec3;

namespace {

// Runs frames on a bare world and reads back what the scene tools left in the world's DebugDraw,
// or in the camera's flags. The route helper builds the chain for the marker tests, and the
// overlay test feeds frames of known length so that the smoothing can be worked out by hand. What
// DebugDraw holds belongs to the latest frame, so the tests read it after a frame and before the
// next one.
class SceneToolsTest : public toolkittest::ToolkitTest {
protected:
    // A route of points at x = 0, 1, 2, ... under one parent.
    std::vector<GizmasBetweenPoints*> route(int count, bool looping) {
        // The points share a parent and are created in chain order, so the i-th point stands at x
        // = i and a line's ends can be told from x alone.
        auto& parent = world.create("Route");
        std::vector<GizmasBetweenPoints*> points;
        for (int i = 0; i < count; ++i) {
            auto& p = world.create("Point " + std::to_string(i), parent.transform());
            p.transform().setPosition(Vec3(static_cast<float>(i), 0, 0));
            auto& g = p.addComponent<GizmasBetweenPoints>();
            g.isLooping = looping;
            points.push_back(&g);
        }
        return points;
    }
    const DebugDraw& draw() { return world.system<DebugDraw>(); }
};

TEST_F(SceneToolsTest, AChainLinksEachPointToTheNextAndLoopsWhenAsked) {
    const struct {
        int points;
        bool looping;
        std::vector<std::pair<float, float>> lines; // from x, to x
    } rows[] = {
        {3, false, {{0, 1}, {1, 2}}},
        {3, true, {{0, 1}, {1, 2}, {2, 0}}},
        {1, true, {{0, 0}}},
        {1, false, {}},
    };
    // The single-point rows are the edge cases: a looping point is its own successor and draws a
    // line from 0 to 0, while one that does not loop has no successor and draws none.
    for (const auto& row : rows) {
        auto points = route(row.points, row.looping);
        frame();
        // A fatal check, because the loop below indexes the drawn lines by the expected count.
        ASSERT_EQ(draw().lines().size(), row.lines.size()) << row.points << " " << row.looping;
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_EQ(draw().lines()[i].from.x, row.lines[i].first);
            EXPECT_EQ(draw().lines()[i].to.x, row.lines[i].second);
            EXPECT_EQ(draw().lines()[i].color, platform::Color(1, 0, 0, 1));
        }
        ASSERT_EQ(draw().spheres().size(), static_cast<std::size_t>(row.points));
        EXPECT_EQ(draw().spheres()[0].radius, 0.1f);
        EXPECT_EQ(draw().spheres()[0].color, platform::Color(0, 1, 0, 1));
        if (row.looping) {
            EXPECT_EQ(points.back()->nextPoint.get(), &points.front()->object());
        }
        // Destroying the parent takes the whole route with it, and the frame that follows
        // completes the removal. Without this the next row would also count the old lines and
        // spheres.
        world.destroy(&points[0]->transform().parent()->object());
        frame();
    }
    EXPECT_FALSE(errorLogged());
}

TEST_F(SceneToolsTest, APointWithoutAParentLogsOnEveryPassButStillDrawsItsSphere) {
    auto& g = world.create("Lonely").addComponent<GizmasBetweenPoints>();
    g._radius = 0.4f;
    frames(2);
    int errors = 0;
    for (const auto& line : log.lines()) {
        errors += line.text == "There is no parent for this point" ? 1 : 0;
    }
    EXPECT_EQ(errors, 2);
    // One sphere after two frames: the drawing is replaced each frame and does not pile up, unlike
    // the log.
    ASSERT_EQ(draw().spheres().size(), 1u);
    EXPECT_EQ(draw().spheres()[0].radius, 0.4f);
    EXPECT_TRUE(draw().lines().empty());

    log.clear();
    // With both drawings switched off the missing parent is no longer reported either.
    g._isGizmosBetweenPoints = false;
    g._isGizmosPoint = false;
    frame();
    EXPECT_FALSE(errorLogged());
    EXPECT_TRUE(draw().empty());
}

TEST_F(SceneToolsTest, TheFrameRateLabelIsSmoothedAndSizedFromTheScreen) {
    auto& fps = world.create("FPS").addComponent<FPSDisplay>();
    frame(0.02);
    EXPECT_NEAR(fps.deltaTime, 0.002f, 1e-6f) << "a tenth of the way from 0";
    // Each frame leaves nine tenths of the remaining difference, so after 200 frames the start
    // value has practically vanished.
    for (int i = 0; i < 200; ++i) {
        frame(0.02);
    }
    EXPECT_NEAR(fps.deltaTime, 0.02f, 1e-5f);
    // From 0.02 the step is (0.22 - 0.02) / 10 = 0.02, which gives 0.04.
    frame(0.22); // one long frame moves it by a tenth of the difference
    EXPECT_NEAR(fps.deltaTime, 0.04f, 1e-4f);

    ASSERT_EQ(draw().labels().size(), 1u);
    const DebugDraw::Label& label = draw().labels()[0];
    // Compared before deltaTime is set by hand below, while text() still describes the frame that
    // drew the label.
    EXPECT_EQ(label.text, fps.text());
    EXPECT_EQ(label.height, 38.0f) << "2% of 1920, in whole pixels";
    EXPECT_EQ(label.fontSize, 38);
    EXPECT_EQ(label.width, 1080.0f);
    EXPECT_EQ(label.x, 0.0f);
    EXPECT_EQ(label.y, 0.0f);
    EXPECT_EQ(label.anchor, DebugDraw::Anchor::UpperLeft);
    EXPECT_EQ(label.color, platform::Color(0, 0, 0.5f, 1));

    // The text can be checked without a frame: 0.0166667 s is 16.7 ms, and its inverse rounds to
    // 60.
    fps.deltaTime = 0.0166667f;
    EXPECT_EQ(fps.text(), "16.7 ms (60 fps)");
    fps.deltaTime = 0.25f;
    EXPECT_EQ(fps.text(), "250.0 ms (4 fps)");
}

TEST_F(SceneToolsTest, TheDepthFlagIsAddedToTheCamerasOtherFlags) {
    platform::Camera* cam = nullptr;
    {
        // The batch holds back the creation hooks until this block closes, so the camera's flags
        // can be set before FixMobileDepth acts on them.
        platform::World::HookBatch batch(world);
        auto& o = world.create("Camera");
        cam = &o.addComponent<platform::Camera>();
        cam->depthTextureMode = platform::Camera::kMotionVectors;
        o.addComponent<FixMobileDepth>();
        EXPECT_EQ(cam->depthTextureMode, platform::Camera::kMotionVectors) << "not before onCreate";
    }
    // The depth bit is joined to the motion vector bit already there; a plain assignment would
    // lose it.
    EXPECT_EQ(cam->depthTextureMode, platform::Camera::kMotionVectors | platform::Camera::kDepth);
    world.create("No camera").addComponent<FixMobileDepth>();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "has no Camera"));
}

} // namespace
