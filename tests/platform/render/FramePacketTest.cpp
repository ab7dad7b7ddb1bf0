// The frame packet as the recording back end keeps it: batches by model and
// look, a textured mesh in its own batch, particle points where their formula
// puts them, and the flash and shake of a triggered model at their times.
#include "platform/app/FrameLoop.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/WritableTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace platform;

namespace {

class FramePacketTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen().width = 320;
        world.screen().height = 480;
        auto backend = std::make_unique<RecordingBackend>();
        recording = backend.get();
        ASSERT_TRUE(world.system<Renderer>().start(std::move(backend)));
        auto& eye = world.create("Camera");
        eye.setTag(Camera::kMainCameraTag);
        eye.transform().setPositionAndRotation(Vec3(0, 30, 0),
                                               math::lookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
        eye.addComponent<Camera>();
    }
    void TearDown() override { world.system<Renderer>().stop(); }

    MeshRenderer& add(const char* name, Vec3 at, const std::shared_ptr<Material>& material,
                      Transform* parent = nullptr) {
        auto& o = parent != nullptr ? world.create(name, *parent) : world.create(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.kind = MeshKind::Cube;
        r.setSharedMaterial(material);
        return r;
    }
    void frame() { loop.runFrame(1.0 / 60.0); }
    const FramePacket& packet() const { return recording->last(); }
    int batchesOf(int model) const {
        int n = 0;
        for (const FramePacket::Batch& b : packet().batches) {
            n += b.model == model ? 1 : 0;
        }
        return n;
    }

    World world;
    FrameLoop loop{world};
    RecordingBackend* recording = nullptr;
};

TEST_F(FramePacketTest, AThousandRenderersOfOneModelAndLookAreOneBatch) {
    auto grey = std::make_shared<Material>("Grey", Color(0.5f, 0.5f, 0.5f, 1));
    for (int i = 0; i < 1000; ++i) {
        add("Copy", Vec3(static_cast<float>(i % 40) - 20.0f, 0, static_cast<float>(i / 40)), grey);
    }
    frame();
    const int cube = ModelLibrary::builtIn(MeshKind::Cube);
    ASSERT_EQ(batchesOf(cube), 1);
    const FramePacket::Batch& b = packet().batches.front();
    EXPECT_EQ(b.count, 1000u);
    EXPECT_EQ(b.look, LookLibrary::kLit);
    EXPECT_EQ(b.texture, -1);
    EXPECT_EQ(packet().instances.size(), 1000u);
    EXPECT_EQ(world.system<Renderer>().stats().drawCalls, 1);
    // The model's vertices go with the first packet only.
    ASSERT_EQ(packet().meshes.size(), 1u);
    EXPECT_EQ(packet().meshes.front().model, cube);
    frame();
    EXPECT_TRUE(packet().meshes.empty());

    // Another look is another batch, drawn in the looks' order (Unlit after Lit).
    auto glass = std::make_shared<Material>("Glass", Color(1, 1, 1, 0.5f));
    glass->look = LookLibrary::kUnlit;
    add("Glass", Vec3(0, 2, 0), glass);
    frame();
    ASSERT_EQ(packet().batches.size(), 2u);
    EXPECT_EQ(packet().batches[0].look, LookLibrary::kLit);
    EXPECT_EQ(packet().batches[1].look, LookLibrary::kUnlit);
    EXPECT_EQ(packet().batches[1].first, 1000u);
    // Only a batch with a see-through copy blends.
    EXPECT_FALSE(packet().batches[0].blend);
    EXPECT_TRUE(packet().batches[1].blend);
    glass->color.a = 1.0f;
    frame();
    EXPECT_FALSE(packet().batches[1].blend) << "an opaque copy of a blending look";
}

TEST_F(FramePacketTest, ATexturedMeshHasABatchOfItsOwn) {
    auto plain = std::make_shared<Material>("Plain", Color(1, 0, 0, 1));
    add("A", Vec3(-2, 0, 0), plain);
    add("B", Vec3(2, 0, 0), plain);
    auto boardMaterial = std::make_shared<Material>("Board", Color(1, 1, 1, 1));
    auto texture = std::make_shared<WritableTexture>(4, 4, false);
    texture->fill(Color(0, 1, 0, 1));
    texture->apply();
    boardMaterial->mainTexture = texture;
    add("Board", Vec3(0, 0, 3), boardMaterial);
    frame();
    ASSERT_EQ(packet().batches.size(), 2u);
    const FramePacket::Batch& shared = packet().batches[0];
    const FramePacket::Batch& own = packet().batches[1];
    EXPECT_EQ(shared.count, 2u);
    EXPECT_EQ(shared.texture, -1);
    EXPECT_EQ(own.count, 1u);
    ASSERT_GE(own.texture, 0);
    // Its pixels go once, and again only after the next apply().
    ASSERT_EQ(packet().textures.size(), 1u);
    EXPECT_EQ(packet().textures.front().id, own.texture);
    frame();
    EXPECT_TRUE(packet().textures.empty());
    texture->setPixel(0, 0, Color(1, 1, 1, 1));
    texture->apply();
    frame();
    EXPECT_EQ(packet().textures.size(), 1u);
    // A texture gone is dropped by the back end.
    boardMaterial->mainTexture = nullptr;
    texture.reset();
    frame();
    ASSERT_EQ(packet().droppedTextures.size(), 1u);
    EXPECT_EQ(packet().droppedTextures.front(), own.texture);
}

TEST_F(FramePacketTest, ParticlesAreWhereTheirFormulaPutsThem) {
    auto& o = world.create("Burst");
    o.transform().setPosition(Vec3(1, 0, 2));
    auto& effect = o.addComponent<ParticleEffect>();
    effect.count = 16;
    effect.duration = 1.0f;
    effect.speed = 4.0f;
    effect.lift = 0.0f;
    frame();
    EXPECT_TRUE(packet().points.empty()) << "not playing yet";
    effect.play();
    // Half a second in: k = 0.5, so each is speed * t * (1 - k / 2) * reach from
    // the origin (reach 0.55..1) along a unit-ish direction, raised by 0.5.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    ASSERT_EQ(packet().points.size(), 16u);
    const float t = effect.elapsed();
    const float k = t / effect.duration;
    const float travel = effect.speed * t * (1.0f - 0.5f * k);
    for (const FramePacket::Point& p : packet().points) {
        const Vec3 offset = Vec3(p.x, p.y, p.z) - Vec3(1, 0.5f, 2);
        const float horizontal = std::hypot(offset.x, offset.z);
        const float along = glm::length(offset);
        // The direction's length lies between 0.5 and 1: (1 - rise / 2, 0.8 rise).
        EXPECT_GE(along, travel * 0.55f * 0.55f - 1e-3f);
        EXPECT_LE(along, travel * 1.0f * 1.0f + 1e-3f);
        EXPECT_GE(offset.y, 0.0f);
        EXPECT_GT(horizontal, 0.0f);
        EXPECT_LE(p.size, effect.size * (1.0f - 0.6f * k) * 1.3f + 1e-4f);
        // The colour is halfway from the start colour to the end colour.
        EXPECT_NEAR(p.r, (effect.color.r + effect.endColor.r) * 0.5f, 0.02f);
        EXPECT_NEAR(p.a, (effect.color.a + effect.endColor.a) * 0.5f, 0.02f);
    }
    // Over after its duration: no points.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_TRUE(packet().points.empty());
}

TEST_F(FramePacketTest, ATriggerFlashesAndShakesItsModelForAMoment) {
    auto grey = std::make_shared<Material>("Grey", Color(0.5f, 0.5f, 0.5f, 1));
    auto& model = world.create("Model");
    auto& rig = world.create("Rig", model.transform());
    auto& animator = rig.addComponent<Animator>();
    MeshRenderer& hull = add("Hull", Vec3(3, 0, 0), grey, &model.transform());
    frame();
    ASSERT_EQ(packet().instances.size(), 1u);
    EXPECT_EQ(packet().instances[0].params[0], 0.0f) << "no flash before a trigger";
    EXPECT_FLOAT_EQ(packet().instances[0].matrix[12], 3.0f);
    animator.setTrigger("Damage");
    // (seconds after the trigger, flash, sideways shake): 0.65 (1 - s / 0.3) and
    // sin(75 s) 0.12 (1 - s / 0.3); nothing from 0.3 s on.
    const double start = world.time().time();
    for (int step : {1, 5, 9, 20}) {
        while (world.time().time() - start < step / 60.0 - 1e-9) {
            frame();
        }
        const double since = world.time().time() - animator.lastTriggerTime();
        const float fade = since < 0.3 ? 1.0f - static_cast<float>(since) / 0.3f : 0.0f;
        const FramePacket::Instance& copy = packet().instances[0];
        EXPECT_NEAR(copy.params[0], 0.65f * fade, 1e-4f) << "at " << since << " s";
        EXPECT_NEAR(copy.matrix[12] - 3.0f,
                    std::sin(static_cast<float>(since) * 75.0f) * 0.12f * fade, 1e-4f)
            << "at " << since << " s";
        EXPECT_FLOAT_EQ(copy.matrix[14], 0.0f) << "the shake is sideways only";
    }
    EXPECT_TRUE(hull.visible());
}

} // namespace

namespace {

TEST_F(FramePacketTest, SmallCopiesOnTheScreenDrawTheFarModelOrNothing) {
    MeshData fine;
    fine.box(Vec3(0.0f), Vec3(1.0f), Vec3(1.0f), 1.0f);
    MeshData coarse;
    coarse.triangle(Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0, 0, 0.5f), Vec3(1.0f),
                    1.0f);
    const int near = ModelLibrary::add("Packet Test Fine", fine);
    const int far = ModelLibrary::add("Packet Test Coarse", coarse);
    // The camera is 30 up with a 60 degree view at 480 high: a unit box across
    // some 2 * 0.87 * 416 / 30 = 24 pixels at the ground, 12 twice as far.
    ModelLibrary::setFarModel(near, far, 16.0f);
    auto grey = std::make_shared<Material>("Grey", Color(0.5f, 0.5f, 0.5f, 1));
    add("Close", Vec3(0, 0, 0), grey).mesh = "Packet Test Fine";
    add("Away", Vec3(0, -30, 0), grey).mesh = "Packet Test Fine";
    for (auto* r : world.system<Renderer>().meshRenderers()) {
        r->kind = MeshKind::Custom;
    }
    frame();
    EXPECT_EQ(batchesOf(near), 1);
    EXPECT_EQ(batchesOf(far), 1);
    for (const FramePacket::Batch& b : packet().batches) {
        EXPECT_EQ(b.count, 1u);
        const float y = packet().instances[b.first].matrix[13];
        EXPECT_EQ(b.model, y < -1.0f ? far : near) << "copy at height " << y;
        EXPECT_EQ(b.triangles, b.model == far ? 1u : 12u);
    }
    // Nothing far away: the far copy is left out, the close one still drawn.
    ModelLibrary::setFarModel(near, ModelLibrary::kNothing, 16.0f);
    frame();
    ASSERT_EQ(packet().batches.size(), 1u);
    EXPECT_EQ(packet().batches[0].model, near);
    EXPECT_EQ(packet().batches[0].count, 1u);
    ModelLibrary::setFarModel(near, -1, 0.0f);
    frame();
    EXPECT_EQ(batchesOf(near), 1);
    EXPECT_EQ(batchesOf(far), 0);
}

} // namespace
