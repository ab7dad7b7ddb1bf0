// The GL back end on small fixed scenes: meshes of one model draw in one
// instanced call whatever their number, drawing components register with the
// renderer only while enabled on a live object, a model nobody registered is
// logged and skipped, rounded images are cut by their corner radius, and a
// button holding the press is drawn darker.
#include "BrowserSkip.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Pixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Runs small scenes through the whole frame loop on a real GL context and judges them by the
// renderer's counters or by pixels read back. SetUp sizes the screen and the context alike and
// starts the renderer; a test then builds its scene, runs frames and looks at the result. Counters
// and pixels belong to the last frame run, so a change to the scene shows only after another
// runFrame. EffectsDraw adds a measure of how much of the frame has a given colour, for effects
// whose exact pixels are not fixed.
class RendererDraw : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen().width = 200;
        world.screen().height = 200;
        SKIP_IN_BROWSER(kNoGlInBrowser);
        ASSERT_TRUE(gl.create(200, 200)) << gl.error();
        ASSERT_TRUE(world.system<Renderer>().start(gl.backend()));
    }
    // GoogleTest calls this even when SetUp skipped or failed, so stop() also has to cope with a
    // renderer that never started. It runs before the members are destroyed, while the context
    // still exists.
    void TearDown() override { world.system<Renderer>().stop(); }

    // The camera hangs 20 units above the origin and looks straight down, with +z up the screen,
    // so whatever stands at the origin is drawn at the middle pixel (100, 100).
    void addCamera() {
        auto& o = world.create("Camera");
        o.setTag(Camera::kMainCameraTag);
        o.transform().setPositionAndRotation(Vec3(0, 20, 0),
                                             math::lookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
        o.addComponent<Camera>();
    }
    // The material may be null, for tests that care only about registration or the model's name.
    // The reference stays good until the object is destroyed.
    MeshRenderer& addCube(Vec3 at, const std::shared_ptr<Material>& material) {
        auto& o = world.create("Cube");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.kind = MeshKind::Cube;
        r.setSharedMaterial(material);
        return r;
    }
    // Reads the whole frame back on each call. A point past the right or top bound gives four
    // zeros instead of a read outside the picture; x and y must not be negative.
    std::array<unsigned char, 4> pixel(int x, int y) {
        Pixels read;
        EXPECT_TRUE(world.system<Renderer>().readPixels(read));
        std::array<unsigned char, 4> p{};
        if (x < read.width && y < read.height) {
            const auto q = read.at(x, y);
            p = {static_cast<unsigned char>(q[0]), static_cast<unsigned char>(q[1]),
                 static_cast<unsigned char>(q[2]), static_cast<unsigned char>(q[3])};
        }
        return p;
    }

    World world;
    // The loop is built from the world, so the world has to be declared before it.
    FrameLoop loop{world};
    OffscreenContext gl;
};

TEST_F(RendererDraw, OneInstancedCallPerModelWhateverTheCount) {
    addCamera();
    auto material = std::make_shared<Material>("Red", Color(1, 0, 0, 1));
    addCube(Vec3(0), material);
    loop.runFrame(1.0 / 60.0);
    const auto one = world.system<Renderer>().stats();
    // Lays the cubes out in rows of 20: x runs from -10 to 9 and z from -12 to 12. The last, i =
    // 498, stands at x = 8, z = 12. With the first cube that makes 500.
    for (int i = 0; i < 499; ++i) {
        addCube(Vec3(static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20) - 12.0f),
                material);
    }
    loop.runFrame(1.0 / 60.0);
    const auto many = world.system<Renderer>().stats();
    // Compared with the one-cube frame and not with a fixed number, so calls the frame makes for
    // other things do not matter.
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    EXPECT_EQ(many.instances, one.instances + 499);
    // Another colour on the same model and shading still shares the call.
    addCube(Vec3(3, 0, 3), std::make_shared<Material>("Blue", Color(0, 0, 1, 1)));
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(world.system<Renderer>().stats().drawCalls, one.drawCalls);
}

TEST_F(RendererDraw, ComponentsRegisterOnlyWhileEnabledOnALiveObject) {
    auto& renderer = world.system<Renderer>();
    auto& a = addCube(Vec3(0), nullptr);
    auto& b = addCube(Vec3(1), nullptr);
    EXPECT_EQ(renderer.meshRenderers().size(), 2u);
    a.setEnabled(false);
    EXPECT_EQ(renderer.meshRenderers().size(), 1u);
    // Compares addresses: the one left must be b itself, not just any renderer.
    EXPECT_EQ(renderer.meshRenderers()[0], &b);
    b.object().setActive(false);
    EXPECT_TRUE(renderer.meshRenderers().empty());
    a.setEnabled(true);
    b.object().setActive(true);
    EXPECT_EQ(renderer.meshRenderers().size(), 2u);
    world.destroy(&a.object());
    // The count is read after a frame, so the test does not rely on destroy() taking effect at
    // once. From here on the reference a must not be used.
    loop.runFrame(1.0 / 60.0);
    ASSERT_EQ(renderer.meshRenderers().size(), 1u);
    EXPECT_EQ(renderer.meshRenderers()[0], &b);

    // A template's components are never live: they do not register.
    auto& t = world.createTemplate("Template");
    t.addComponent<MeshRenderer>();
    t.addComponent<ParticleEffect>();
    t.addComponent<TrailRenderer>();
    EXPECT_EQ(renderer.meshRenderers().size(), 1u);
    EXPECT_TRUE(renderer.effects().empty());
    EXPECT_TRUE(renderer.trails().empty());
    // Its copies do.
    world.instantiate(t);
    // Two: b and the copy, since a is gone and the template itself does not count.
    EXPECT_EQ(renderer.meshRenderers().size(), 2u);
    EXPECT_EQ(renderer.effects().size(), 1u);
    EXPECT_EQ(renderer.trails().size(), 1u);
}

TEST_F(RendererDraw, UnknownModelIsLoggedAndSkipped) {
    addCamera();
    LogCapture log;
    auto& r = addCube(Vec3(0), nullptr);
    r.kind = MeshKind::Custom;
    r.mesh = "No Such Model";
    loop.runFrame(1.0 / 60.0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "No Such Model"));
    // This is the scene's only mesh, so zero instances means it was left out and no other model
    // was drawn in its place.
    EXPECT_EQ(world.system<Renderer>().stats().instances, 0);
}

TEST_F(RendererDraw, RoundedCornersAreCutAndPressedButtonsDarker) {
    auto& canvas = UiBuilder::canvas(world, "Canvas");
    // The reference resolution equals the screen size, so one canvas unit is one pixel and the
    // checks below can use canvas numbers directly.
    canvas.setReferenceResolution(Vec2(200, 200));
    auto& rect = UiBuilder::placed(canvas.transform(), "Badge", Vec2(0.5f), Vec2(0.0f),
                                   Vec2(100.0f, 100.0f));
    rect.object().addComponent<RoundedImage>(Color(1, 1, 1, 1), 40.0f);
    rect.object().addComponent<Button>();
    auto& pointer = world.system<Pointer>().useSource<ScriptedPointer>();
    UiBuilder::eventSystem(world);
    loop.runFrame(1.0 / 60.0);
    // The badge spans 50..150: its centre is white, the corner pixel is cut away.
    EXPECT_GT(pixel(100, 100)[0], 250);
    // The corner's arc has its centre at (90, 90) and a radius of 40. Pixel (52, 52) is about 53
    // away from that centre, so it is outside the shape though inside the square.
    EXPECT_LT(pixel(52, 52)[0], 80);
    EXPECT_GT(pixel(100, 52)[0], 250) << "the middle of an edge is inside";
    // Pressed and held on it: darker until released.
    pointer.press(Vec2(100, 100));
    loop.runFrame(1.0 / 60.0);
    const int pressed = pixel(100, 100)[0];
    EXPECT_LT(pressed, 220);
    // The lower bound tells a darkened badge from one that vanished or turned black.
    EXPECT_GT(pressed, 100);
    pointer.release(Vec2(100, 100));
    loop.runFrame(1.0 / 60.0);
    EXPECT_GT(pixel(100, 100)[0], 250);
}

} // namespace

namespace {

// Looks down at the origin from 20 units up: world x to the screen's x.
class EffectsDraw : public RendererDraw {
protected:
    // The share of the frame's pixels near a colour.
    double shareNear(float r, float g, float b) {
        Pixels read;
        EXPECT_TRUE(world.system<Renderer>().readPixels(read));
        const std::vector<unsigned char>& pixels = read.rgba;
        long hits = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Each comparison adds 0 or 1. The tolerance of 0.15 is about 38 steps of 255: for
            // pure green, red and blue may be up to 38 and green must be at least 217. Alpha is
            // not looked at.
            hits += std::abs(pixels[i] / 255.0f - r) < 0.15f &&
                    std::abs(pixels[i + 1] / 255.0f - g) < 0.15f &&
                    std::abs(pixels[i + 2] / 255.0f - b) < 0.15f;
        }
        // The divisor is the fixture's 200 x 200 frame, 40000 pixels, so a share of 0.002 stands
        // for 80 pixels.
        return static_cast<double>(hits) / (200.0 * 200.0);
    }
};

TEST_F(EffectsDraw, ParticlesShowWhilePlayingOnly) {
    addCamera();
    auto& o = world.create("Burst");
    auto& effect = o.addComponent<ParticleEffect>();
    effect.duration = 1.0f;
    effect.color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    // Same as the start colour, so particles match shareNear whatever their age.
    effect.endColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    effect.size = 1.5f;
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(shareNear(0, 1, 0), 0.0) << "not played yet";
    effect.play();
    // 12 frames are 0.2 s, well inside the duration of 1 s. The 60 frames further down bring the
    // total to 1.2 s, past its end.
    for (int i = 0; i < 12; ++i) {
        loop.runFrame(1.0 / 60.0);
    }
    EXPECT_GT(shareNear(0, 1, 0), 0.002) << "a burst of green particles";
    for (int i = 0; i < 60; ++i) {
        loop.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(shareNear(0, 1, 0), 0.0) << "over after its duration";
}

TEST_F(EffectsDraw, DamageTriggerFlashesTheModelBesideItsController) {
    addCamera();
    auto& model = world.create("Model");
    auto& hull = world.create("Hull", model.transform());
    hull.transform().setLocalScale(Vec3(4.0f));
    auto& mesh = hull.addComponent<MeshRenderer>();
    mesh.kind = MeshKind::Cube;
    // Red starts low, at 0.1, which leaves it plenty of room to rise when the model flashes
    // towards white.
    mesh.setSharedMaterial(std::make_shared<Material>("Dark", Color(0.1f, 0.1f, 0.5f, 1.0f)));
    auto& rig = world.create("Rig", model.transform());
    auto& animator = rig.addComponent<Animator>();
    animator.transitions = {{"Damage", "", "Damage"}};
    // The rig was made after the mesh was first enabled, so the mesh has to be enabled anew to
    // look for it.
    mesh.setEnabled(false);
    mesh.setEnabled(true); // finds the controller beside it
    loop.runFrame(1.0 / 60.0);
    const auto calm = pixel(100, 100);
    animator.setTrigger("Damage");
    loop.runFrame(1.0 / 60.0);
    const auto hit = pixel(100, 100);
    EXPECT_GT(hit[0], calm[0] + 60) << "flashes towards white";
    // Half a second for the flash to fade; the pixel must then be within 3 steps of its calm
    // value.
    for (int i = 0; i < 30; ++i) {
        loop.runFrame(1.0 / 60.0);
    }
    EXPECT_NEAR(pixel(100, 100)[0], calm[0], 3) << "and settles back";
}

TEST_F(EffectsDraw, TrailDrawsItsRecentPath) {
    addCamera();
    auto& o = world.create("Marker");
    auto& trail = o.addComponent<TrailRenderer>();
    // Far longer than the 21 frames (0.35 s) of the walk, so no part of the path grows too old to
    // be drawn.
    trail.time = 10.0f;
    trail.startWidth = 1.0f;
    trail.endWidth = 1.0f;
    trail.startColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
    trail.endColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
    // Moves from x = -5 to 5 in steps of 0.5, with a frame after each step so that the trail can
    // follow the path.
    for (int i = 0; i <= 20; ++i) {
        o.transform().setPosition(Vec3(-5.0f + 0.5f * static_cast<float>(i), 0.0f, 0.0f));
        loop.runFrame(1.0 / 60.0);
    }
    EXPECT_GT(shareNear(1, 0, 1), 0.005) << "a magenta ribbon";
    // The marker stands still afterwards, so the next frame has no new path to draw.
    trail.clear();
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(shareNear(1, 0, 1), 0.0);
}

} // namespace
