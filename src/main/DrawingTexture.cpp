// Making the texture and drawing the dot.
#include "main/DrawingTexture.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace main {

// Paints a filled dot pixel by pixel and, at the start, builds the texture that carries it.
// DrawCircle changes pixels only, so onBegin uploads once after the fill and the dot are both
// done. The comparison is strict: with radius 20, an offset of (20, 0) gives 400, which is not
// below 400, so the dot spans 39 pixels.
platform::WritableTexture& DrawingTexture::DrawCircle(platform::WritableTexture& tex,
                                                      platform::Color color, int x, int y,
                                                      int radius, int xSize, int ySize) {
    // Widened before multiplying, since a radius of 50000 squares to 2500000000, beyond a 32-bit
    // int.
    const long long r2 = static_cast<long long>(radius) * radius;
    for (int i = x - radius; i <= x + radius; ++i) {
        for (int j = y - radius; j <= y + radius; ++j) {
            const long long dx = x - i;
            const long long dy = y - j;
            if (j < ySize && i < xSize && dx * dx + dy * dy < r2) {
                tex.setPixel(i, j, color);
            }
        }
    }
    return tex;
}

void DrawingTexture::onBegin() {
    glm::ivec2 size = _defaultSize;
    const int max = platform::WritableTexture::kMaxSide;
    if (size.x < 1 || size.y < 1 || size.x > max || size.y > max) {
        platform::Log::error("DrawingTexture on \"{}\": _defaultSize {} x {} is not 1..{}; "
                             "using 512 x 512",
                             object().name(), size.x, size.y, max);
        // One bad side replaces both: 0 x 256 becomes 512 x 512.
        size = glm::ivec2(512, 512);
    }
    _texture = std::make_shared<platform::WritableTexture>(size.x, size.y, true);
    _texture->fill(_defaultColor);
    if (auto* renderer = object().getComponent<platform::MeshRenderer>()) {
        // The material and this component share one texture object, so the dot drawn below reaches
        // the material too.
        renderer->material().mainTexture = _texture;
    } else {
        platform::Log::error("DrawingTexture on \"{}\": the object has no MeshRenderer",
                             object().name());
    }
    DrawCircle(*_texture, platform::Color(1.0f), 200, 200, 20, 512, 512);
    _texture->apply(true);
}

} // namespace main
