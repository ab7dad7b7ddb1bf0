// A material's main texture on the quad and the plane: drawn where its texture
// coordinates put it, multiplied by the material colour, sent to the GPU when
// first drawn and after each apply() only.
#include "BrowserSkip.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Pixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/WritableTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kSide = 200;
constexpr int kTexels = 16;

using Rgb = std::array<int, 3>;

bool near(Rgb got, Rgb want) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > 12) {
            return false;
        }
    }
    return true;
}

std::string show(Rgb p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// A camera at the origin looking along +z at a 4 x 4 quad 5 units away, facing it.
class TexturedMesh : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen().width = kSide;
        world.screen().height = kSide;
        SKIP_IN_BROWSER(kNoGlInBrowser);
        ASSERT_TRUE(gl.create(kSide, kSide)) << gl.error();
        ASSERT_TRUE(world.system<Renderer>().start(gl.backend()));
        auto& eye = world.create("Camera");
        eye.setTag(Camera::kMainCameraTag);
        camera = &eye.addComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0, 1);

        auto& board = world.create("Board");
        board.transform().setPosition(Vec3(0, 0, 5));
        board.transform().setLocalScale(Vec3(4, 4, 1));
        renderer = &board.addComponent<MeshRenderer>();
        renderer->kind = MeshKind::Quad;
        material = std::make_shared<Material>("Board", Color(1, 1, 0, 1));
        material->look = LookLibrary::kUnlit;
        texture = std::make_shared<WritableTexture>(kTexels, kTexels, true);
        texture->fill(Color(1, 1, 1, 1));
        // A 2 x 2 red dot right of centre and low.
        for (int x = 11; x <= 12; ++x) {
            for (int y = 3; y <= 4; ++y) {
                texture->setPixel(x, y, Color(1, 0, 0, 1));
            }
        }
        texture->apply();
        material->mainTexture = texture;
        renderer->setSharedMaterial(material);
    }
    void TearDown() override { world.system<Renderer>().stop(); }

    // The drawn pixel where a point of the mesh (in its local space) lands on the screen.
    Rgb drawnAt(Vec3 local) {
        const Vec3 screen =
            camera->worldToScreenPoint(renderer->transform().localToWorld() * Vec4(local, 1.0f));
        Pixels read;
        EXPECT_TRUE(world.system<Renderer>().readPixels(read));
        const int x = static_cast<int>(std::floor(screen.x));
        const int y = static_cast<int>(std::floor(screen.y));
        if (x < 0 || y < 0 || x >= read.width || y >= read.height) {
            return {0, 0, 0};
        }
        const auto p = read.at(x, y);
        return {static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]),
                static_cast<unsigned char>(p[2])};
    }
    // A point of the quad in texels: (12, 4) is the corner between texels 11 and 12, 3 and 4.
    Rgb atTexel(float u, float v) {
        return drawnAt(Vec3(u / kTexels - 0.5f, v / kTexels - 0.5f, 0.0f));
    }

    World world;
    FrameLoop loop{world};
    OffscreenContext gl;
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> material;
    std::shared_ptr<WritableTexture> texture;
};

TEST_F(TexturedMesh, DotShowsWhereItsTexelsAreTimesTheMaterialColour) {
    loop.runFrame(1.0 / 60.0);
    const Rgb red{255, 0, 0};
    const Rgb yellow{255, 255, 0}; // white texels times the yellow material
    struct Case {
        float u, v;
        Rgb want;
    };
    const Case cases[] = {
        {12.0f, 4.0f, red},     // the dot's middle
        {4.0f, 4.0f, yellow},   // mirrored left: a flipped u would put the dot here
        {12.0f, 12.0f, yellow}, // mirrored up: a flipped v would put it here
        {1.5f, 14.5f, yellow},
    };
    for (const Case& c : cases) {
        const Rgb got = atTexel(c.u, c.v);
        EXPECT_TRUE(near(got, c.want)) << "texel " << c.u << "," << c.v << " drew " << show(got);
    }
}

TEST_F(TexturedMesh, PixelsGoToTheGpuOnApplyOnly) {
    auto& stats = world.system<Renderer>();
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(stats.stats().textureUploads, 1);
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(stats.stats().textureUploads, 0) << "unchanged: not sent again";

    for (int x = 3; x <= 4; ++x) {
        for (int y = 3; y <= 4; ++y) {
            texture->setPixel(x, y, Color(0, 0, 1, 1));
        }
    }
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(stats.stats().textureUploads, 0);
    EXPECT_TRUE(near(atTexel(4.0f, 4.0f), {255, 255, 0})) << "written but not applied";

    texture->apply();
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(stats.stats().textureUploads, 1);
    // Blue texels times the yellow material: black.
    EXPECT_TRUE(near(atTexel(4.0f, 4.0f), {0, 0, 0})) << show(atTexel(4.0f, 4.0f));
}

TEST_F(TexturedMesh, WithoutItsTextureTheMeshIsItsPlainColourAgain) {
    loop.runFrame(1.0 / 60.0);
    material->mainTexture.reset();
    texture.reset(); // its GPU copy goes with it
    loop.runFrame(1.0 / 60.0);
    EXPECT_TRUE(near(atTexel(12.0f, 4.0f), {255, 255, 0})) << show(atTexel(12.0f, 4.0f));
    // A new texture, perhaps at the freed address, is sent as new.
    texture = std::make_shared<WritableTexture>(kTexels, kTexels, false);
    texture->fill(Color(0, 1, 0, 1));
    texture->apply();
    material->mainTexture = texture;
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(world.system<Renderer>().stats().textureUploads, 1);
    EXPECT_TRUE(near(atTexel(12.0f, 4.0f), {0, 255, 0})) << show(atTexel(12.0f, 4.0f));
}

TEST_F(TexturedMesh, ThePlaneReadsFromAboveAsTheQuadFromItsFront) {
    renderer->transform().setLocalScale(Vec3(0.4f, 1, 0.4f));
    renderer->kind = MeshKind::Plane;
    // Looking down with +z up the screen.
    camera->transform().setPositionAndRotation(Vec3(0, 5, 5),
                                               math::lookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
    loop.runFrame(1.0 / 60.0);
    auto onPlane = [&](float u, float v) {
        return drawnAt(Vec3((u / kTexels - 0.5f) * 10.0f, 0.0f, (v / kTexels - 0.5f) * 10.0f));
    };
    EXPECT_TRUE(near(onPlane(12.0f, 4.0f), {255, 0, 0})) << show(onPlane(12.0f, 4.0f));
    EXPECT_TRUE(near(onPlane(4.0f, 12.0f), {255, 255, 0})) << show(onPlane(4.0f, 12.0f));
}

} // namespace
