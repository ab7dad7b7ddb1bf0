// The drawing texture: the dot's pixels, the bounds, and the texture it gives its mesh.
#include "main/DrawingTexture.h"
#include "engine/ToolkitFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using main::DrawingTexture;
using platform::Color;
using platform::WritableTexture;

namespace {

class DrawingTextureTest : public toolkittest::ToolkitTest {};

// Colours are compared in their packed 8-bit form, so a pixel counts only if all four channels
// match after conversion.
int countSet(const WritableTexture& tex, Color color) {
    int n = 0;
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            n += tex.getPixel32(x, y) == WritableTexture::toRgba8(color) ? 1 : 0;
        }
    }
    return n;
}

// A pixel is set when its distance to the centre is less than the radius. With radius 1 the direct
// neighbours, at distance 1, stay out. With radius 2 the diagonal ones, at 1.41, are in and
// (10,8), at exactly 2, is out. The call returns the texture it was given.
TEST_F(DrawingTextureTest, ACircleSetsOnlyPixelsStrictlyInside) {
    const Color red(1, 0, 0, 1);
    WritableTexture tex(16, 16);
    EXPECT_EQ(&DrawingTexture::DrawCircle(tex, red, 5, 5, 1, 16, 16), &tex);
    EXPECT_EQ(countSet(tex, red), 1) << "radius 1: only the centre";
    EXPECT_EQ(tex.getPixel32(5, 5), WritableTexture::toRgba8(red));

    WritableTexture rim(16, 16);
    DrawingTexture::DrawCircle(rim, red, 8, 8, 2, 16, 16);
    EXPECT_EQ(countSet(rim, red), 9) << "the 3 x 3 block plus nothing on the rim";
    EXPECT_NE(rim.getPixel32(10, 8), WritableTexture::toRgba8(red)) << "distance 2 = radius";
    EXPECT_EQ(rim.getPixel32(9, 9), WritableTexture::toRgba8(red));
}

TEST_F(DrawingTextureTest, PixelsAtOrPastTheBoundsAreSkipped) {
    const Color white(1.0f);
    WritableTexture tex(16, 16);
    // The bounds 11 and 12 are smaller than the 16 x 16 texture, and the circle would reach x 12
    // and y 12 without them. Pixel (10,11) is in the last permitted row and must still be set.
    DrawingTexture::DrawCircle(tex, white, 10, 10, 3, 11, 12);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x >= 11 || y >= 12) {
                ASSERT_NE(tex.getPixel32(x, y), WritableTexture::toRgba8(white)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(tex.getPixel32(10, 11), WritableTexture::toRgba8(white));
    // A circle that overhangs the texture's lower edges is cut there.
    WritableTexture corner(8, 8);
    // Of the pixels with x and y from 0 up, those with x*x + y*y below 9 are set. The farthest is
    // (2,2) with 8, which makes a 3 x 3 block.
    DrawingTexture::DrawCircle(corner, white, 0, 0, 3, 8, 8);
    EXPECT_EQ(countSet(corner, white), 9) << "the quarter inside the texture";
}

TEST_F(DrawingTextureTest, GivesItsMeshAFilledTextureWithAWhiteDot) {
    auto& o = world.create("Flag");
    auto& renderer = o.addComponent<platform::MeshRenderer>();
    auto& d = o.addComponent<DrawingTexture>();
    d._defaultColor = Color(0, 0, 1, 1);
    // The texture is created in the first frame, so _defaultColor can still be set after the
    // component is added.
    EXPECT_EQ(d.texture(), nullptr);
    frame();
    ASSERT_NE(d.texture(), nullptr);
    const WritableTexture& tex = *d.texture();
    EXPECT_EQ(tex.width(), 512);
    EXPECT_EQ(tex.height(), 512);
    EXPECT_TRUE(tex.mipmaps());
    EXPECT_EQ(renderer.material().mainTexture, d.texture());
    EXPECT_EQ(tex.getPixel32(200, 200), WritableTexture::toRgba8(Color(1.0f)));
    // The dot is centred on (200,200): 19 pixels away is still white, and 20 away already shows
    // the fill colour.
    EXPECT_EQ(tex.getPixel32(219, 200), WritableTexture::toRgba8(Color(1.0f)));
    EXPECT_EQ(tex.getPixel32(220, 200), WritableTexture::toRgba8(Color(0, 0, 1, 1)));
    EXPECT_EQ(tex.getPixel32(0, 0), WritableTexture::toRgba8(Color(0, 0, 1, 1)));
    EXPECT_FALSE(tex.dirty()) << "uploaded";
    // The fill and the dot go up together in a single apply.
    EXPECT_EQ(tex.applyCount(), 1);
    EXPECT_FALSE(errorLogged());
}

// A width of 0 makes the component use its 512 default, and the texture is still created when
// there is no MeshRenderer to receive it. Each problem is logged separately.
TEST_F(DrawingTextureTest, ABadSizeOrAMissingMeshIsLoggedNotFatal) {
    auto& o = world.create("Odd");
    auto& d = o.addComponent<DrawingTexture>();
    d._defaultSize = glm::ivec2(0, 64);
    frame();
    ASSERT_NE(d.texture(), nullptr);
    EXPECT_EQ(d.texture()->width(), 512);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "_defaultSize 0 x 64"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "has no MeshRenderer"));
}

} // namespace
