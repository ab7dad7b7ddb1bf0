// The glyphs of the UI's two faces (DejaVu Sans regular and bold) baked with
// stb_truetype into one single-channel bitmap, so that all text draws from one
// texture. Glyph boxes are in pixels of the bake size; the pen's advances come
// from Font, which the layout measured with, so drawn text fits its layout.
#pragma once

#include "platform/core/Types.h"

#include <vector>

namespace platform {

class Font;

class FontAtlas {
public:
    // The em size the glyphs are baked at, in pixels.
    static constexpr float kBakeSize = 64.0f;

    struct Glyph {
        // Box relative to the pen on the baseline, y down, in bake pixels.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Texture coordinates (0..1).
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool present = false;
    };

    // Bakes both faces (faces that failed to load give no glyphs; text then shows nothing).
    FontAtlas();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

    // The glyph of a code point, or the replacement glyph, or none.
    const Glyph& glyph(char32_t cp, bool bold) const;
    const Font& font(bool bold) const;

private:
    void bake(const Font& font, int face);

    int width_ = 2048;
    int height_ = 1024;
    std::vector<unsigned char> pixels_;
    // Per face: glyphs for U+0020..U+00FF, then the extras below.
    std::vector<Glyph> glyphs_[2];
    Glyph none_;
};

} // namespace platform
