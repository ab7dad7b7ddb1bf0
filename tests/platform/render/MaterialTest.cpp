// Materials shared between renderers versus a renderer's own copy, and the
// writable texture's pixels.
#include "platform/render/Material.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WritableTexture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MaterialTest, RendererCopiesTheSharedMaterialOnlyWhenAskedForItsOwn) {
    World world;
    auto blue = std::make_shared<Material>("blue line", Color(0, 0, 1, 1));
    auto& a = world.create("a").addComponent<MeshRenderer>();
    auto& b = world.create("b").addComponent<MeshRenderer>();
    // Both renderers hold the same material object, so a change written straight to it would show
    // on both.
    a.setSharedMaterial(blue);
    b.setSharedMaterial(blue);
    EXPECT_EQ(a.color(), Color(0, 0, 1, 1));

    // The first colour change gives this renderer a private copy and writes there, which leaves
    // the shared material and the other renderer blue.
    a.setColor({1, 0, 0, 1});
    EXPECT_EQ(a.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.color(), Color(0, 0, 1, 1)) << "the other renderer keeps the shared one";
    EXPECT_EQ(blue->color, Color(0, 0, 1, 1));
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(a.material().name, "blue line (Instance)");

    // Assigning a shared material drops the private copy, and the red goes with it.
    a.setSharedMaterial(blue);
    EXPECT_EQ(a.sharedMaterial(), blue);
    EXPECT_FALSE(a.hasOwnMaterial());
}

TEST(MaterialTest, RendererWithoutMaterialIsWhiteAndGetsADefaultOne) {
    World world;
    auto& r = world.create("r").addComponent<MeshRenderer>();
    // A renderer with no material reports all channels as 1, so callers need no null check before
    // reading the colour.
    EXPECT_EQ(r.color(), Color(1.0f));
    // Asking for the material creates one and returns a reference to it, so the write shows in the
    // next color() call.
    r.material().color = {0, 1, 0, 1};
    EXPECT_EQ(r.color(), Color(0, 1, 0, 1));
}

TEST(MaterialTest, TemplateCopyKeepsMeshAndSharesMaterialUntilItMakesItsOwn) {
    World world;
    auto mat = std::make_shared<Material>("hull");
    auto& tpl = world.createTemplate("ship");
    auto& r = tpl.addComponent<MeshRenderer>();
    r.kind = MeshKind::Custom;
    r.mesh = "ship_level_1";
    r.setSharedMaterial(mat);
    auto& copy = world.instantiate(r, {0, 0, 0}, kIdentity);
    EXPECT_EQ(copy.kind, MeshKind::Custom);
    EXPECT_EQ(copy.mesh, "ship_level_1");
    // The pointers are equal: instantiating shares the material instead of duplicating it.
    EXPECT_EQ(copy.sharedMaterial(), mat);
    EXPECT_TRUE(copy.visible());
    copy.setColor({0.5f, 0.5f, 0.5f, 1});
    // The copy made its own material when its colour was set, so the template's material keeps its
    // default white.
    EXPECT_EQ(mat->color, Color(1.0f));
    copy.setEnabled(false);
    EXPECT_FALSE(copy.visible());
}

TEST(WritableTextureTest, PixelsRoundTripAndWritesOutsideAreIgnored) {
    // Unequal sides make a mix-up of width and height show in the index checks.
    WritableTexture tex(4, 3);
    EXPECT_EQ(tex.width(), 4);
    EXPECT_EQ(tex.height(), 3);
    // Each pixel takes four bytes, one per channel, so 12 pixels make 48 bytes.
    EXPECT_EQ(tex.bytes().size(), 4u * 3u * 4u);
    EXPECT_EQ(tex.getPixel(0, 0), Color(0, 0, 0, 0));

    tex.setPixel(3, 2, {1, 0, 0, 1});
    EXPECT_EQ(tex.getPixel(3, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(tex.getPixel32(3, 2), (Rgba8{255, 0, 0, 255}));
    // Bottom-left origin: (3, 2) is the last pixel of the last row.
    EXPECT_EQ(tex.bytes()[(2 * 4 + 3) * 4], 255);

    // The pairs step just past each edge: x = 4 equals the width and y = 3 the height, both one
    // too far. Without a bounds check (4, 0) would land on the bytes of (0, 1). Reads outside
    // return transparent black.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-200, -200}}) {
        tex.setPixel(x, y, {1, 1, 1, 1});
        EXPECT_EQ(tex.getPixel(x, y), Color(0, 0, 0, 0)) << x << "," << y;
    }
    tex.setPixel(1, 1, {2.0f, -1.0f, 0.5f, 1.0f});
    // Channels are clamped and then rounded to bytes: 2.0 becomes 255, -1.0 becomes 0, and 0.5 *
    // 255 = 127.5 rounds up to 128.
    EXPECT_EQ(tex.getPixel32(1, 1), (Rgba8{255, 0, 128, 255})) << "channels are clamped to 0..1";
}

TEST(WritableTextureTest, ApplyUploadsTheWrittenPixels) {
    WritableTexture tex(2, 2);
    // A new texture counts as changed, so its first apply() has something to upload.
    EXPECT_TRUE(tex.dirty());
    tex.fill({0, 0, 0, 1});
    tex.apply();
    EXPECT_FALSE(tex.dirty());
    EXPECT_EQ(tex.applyCount(), 1);
    EXPECT_EQ(tex.getPixel(1, 1), Color(0, 0, 0, 1));
    // Any write inside the texture marks it dirty again until the next apply().
    tex.setPixel(0, 0, {1, 1, 1, 1});
    EXPECT_TRUE(tex.dirty());
    tex.setPixel(9, 9, {1, 1, 1, 1});
    tex.apply(false);
    EXPECT_EQ(tex.applyCount(), 2);
}

TEST(WritableTextureTest, MaterialHoldsTheTextureItDraws) {
    auto tex = std::make_shared<WritableTexture>(512, 512);
    Material m("canvas");
    m.mainTexture = tex;
    auto copy = m.instanceCopy();
    // Copying the material copies the pointer, so pixels written later show through both
    // materials.
    EXPECT_EQ(copy->mainTexture, tex) << "a material copy shares the texture";
}

} // namespace
