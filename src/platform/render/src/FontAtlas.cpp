// Baking the glyph atlas: Latin-1 and a few punctuation marks of each face.
#include "FontAtlas.h"

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>

namespace platform {

namespace {

constexpr char32_t kFirst = 0x20;
constexpr char32_t kLast = 0xFF;
// Beyond Latin-1: en and em dash, bullet, ellipsis, minus, stars (the level results), tick.
constexpr std::array<char32_t, 9> kExtras = {0x2013, 0x2014, 0x2022, 0x2026, 0x2212,
                                             0x2605, 0x2606, 0x2713, 0xFFFD};

// Maps a code point to its slot in a face's glyph list: Latin-1 takes 0 to 223, the extras follow
// from 224. 'A' (0x41) gives 33, 0x2014 gives 225, and anything else -1. bake() lists its code
// points in this same order, and the two must change together.
int indexOf(char32_t cp) {
    if (cp >= kFirst && cp <= kLast) {
        return static_cast<int>(cp - kFirst);
    }
    for (std::size_t i = 0; i < kExtras.size(); ++i) {
        if (kExtras[i] == cp) {
            return static_cast<int>(kLast - kFirst + 1 + i);
        }
    }
    return -1;
}

} // namespace

FontAtlas::FontAtlas() {
    // The bitmap has its full size before either bake, because each bake writes straight into it.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    bake(Font::standard(false), 0);
    bake(Font::standard(true), 1);
}

void FontAtlas::bake(const Font& font, int face) {
    auto& glyphs = glyphs_[face];
    const int count = static_cast<int>(kLast - kFirst + 1 + kExtras.size());
    // Filled before the early returns below, so a face that fails to load still has a full list of
    // glyphs, all marked as not present.
    glyphs.assign(static_cast<std::size_t>(count), Glyph{});
    if (!font.loaded()) {
        return;
    }
    // Each face takes one half of the atlas.
    const int half = height_ / 2;
    stbtt_pack_context pack{};
    // The packer sees only this face's half as its bitmap: face 1 starts 512 rows down, at byte
    // 512 * 2048. Two pixels are left between glyphs so that filtered sampling does not pick up a
    // neighbour.
    if (stbtt_PackBegin(&pack, pixels_.data() + static_cast<std::size_t>(face * half * width_),
                        width_, half, width_, 2, nullptr) == 0) {
        Log::error("font {}: the glyph atlas could not be started", font.path());
        return;
    }
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(count));
    std::vector<int> codepoints;
    for (char32_t cp = kFirst; cp <= kLast; ++cp) {
        codepoints.push_back(static_cast<int>(cp));
    }
    for (char32_t cp : kExtras) {
        codepoints.push_back(static_cast<int>(cp));
    }
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes kBakeSize the em size; a plain number would mean the height from
    // ascent to descent.
    range.font_size = STBTT_POINT_SIZE(kBakeSize);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = count;
    range.chardata_for_range = packed.data();
    const auto& data = font.data();
    const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    // Only a warning, because the glyphs that did fit are usable. The others keep their zeroed
    // entries in packed and come out below as not present.
    if (ok == 0) {
        Log::warning("font {}: some glyphs did not fit the atlas", font.path());
    }
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    const float top = static_cast<float>(face * half);
    for (int i = 0; i < count; ++i) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
        Glyph g;
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.u0 = static_cast<float>(p.x0) / w;
        g.u1 = static_cast<float>(p.x1) / w;
        // The packer's rows count from the top of its half, so the face's offset is added first.
        // Row 100 of face 1 becomes (512 + 100) / 1024 = 0.598.
        g.v0 = (top + static_cast<float>(p.y0)) / h;
        g.v1 = (top + static_cast<float>(p.y1)) / h;
        // A space has an empty box like a glyph that failed to pack, and without this exception it
        // would be drawn as the replacement glyph.
        g.present = p.x1 > p.x0 || codepoints[static_cast<std::size_t>(i)] == ' ';
        glyphs[static_cast<std::size_t>(i)] = g;
    }
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t cp, bool bold) const {
    const auto& glyphs = glyphs_[bold ? 1 : 0];
    int i = indexOf(cp);
    // Both an unknown code point and one whose glyph was not baked fall back to 0xFFFD. The
    // fallback's own present flag is not checked, so the caller can get a glyph that is not
    // present.
    if (i < 0 || i >= static_cast<int>(glyphs.size()) ||
        !glyphs[static_cast<std::size_t>(i)].present) {
        i = indexOf(0xFFFD);
    }
    if (i < 0 || i >= static_cast<int>(glyphs.size())) {
        return none_;
    }
    return glyphs[static_cast<std::size_t>(i)];
}

const Font& FontAtlas::font(bool bold) const {
    return Font::standard(bold);
}

} // namespace platform
