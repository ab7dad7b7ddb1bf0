// Font metrics through stb_truetype (compiled here, private to this file).
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#ifndef TIDELINES_FONT_DIR
// Reads a TrueType file into memory and answers advances, kerning and vertical metrics scaled to a
// requested text size. The constructor either fills face_ and sets loaded_, or logs an error and
// leaves a font that still answers; the measuring methods test loaded_ first and otherwise use
// fixed fractions of the size. measure() walks UTF-8 text through decode(), while advance() gives
// one step of the same sum to a caller that keeps track of the previous code point.
#define TIDELINES_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace platform {

namespace {
// Stand-in metrics, in ems, for a font that could not be read.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackDescent = -0.2f;
} // namespace

struct Font::Face {
    // Keeps a pointer into the bytes given to stbtt_InitFont, so data_ must stay in place and
    // unchanged while the face is in use.
    stbtt_fontinfo info{};
    float unitsPerEm = 1.0f;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

Font::Font(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::error("font {}: cannot open the file; text is measured with stand-in metrics", path_);
        return;
    }
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto face = std::make_unique<Face>();
    // An empty file has no bytes to look at, so it goes straight to the failure path.
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, data_.data(), offset) == 0) {
        Log::error("font {}: not a TrueType font; text is measured with stand-in metrics", path_);
        data_.clear();
        return;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    // The scale for one pixel per em is the inverse of the units per em: 1/2048 gives back 2048.
    // The fallback of 1 keeps later divisions finite.
    face->unitsPerEm = scale > 0.0f ? 1.0f / scale : 1.0f;
    face_ = std::move(face);
    loaded_ = true;
}

Font::~Font() = default;

const Font& Font::standard(bool bold) {
    // Both weights are read on the first call, whichever is asked for, and the returned references
    // stay valid until the program exits.
    static const Font regular(std::string(TIDELINES_FONT_DIR) + "/DejaVuSans.ttf");
    static const Font boldFace(std::string(TIDELINES_FONT_DIR) + "/DejaVuSans-Bold.ttf");
    return bold ? boldFace : regular;
}

// Reads the code point at i, which must be below s.size(), and moves i forward on every path, so
// loops over the text end. Malformed input yields U+FFFD.
char32_t Font::decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        // Cut short at the end of the text.
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte so that it is decoded afresh: the bytes E2 41 42 give
            // U+FFFD, then A, then B.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233,
        // or U+00E9.
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

float Font::measure(std::string_view utf8, float size) const {
    float width = 0.0f;
    if (!loaded_) {
        for (std::size_t i = 0; i < utf8.size();) {
            decode(utf8, i);
            width += kFallbackAdvance * size;
        }
        return width;
    }
    const float scale = size / face_->unitsPerEm;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decode(utf8, i);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &advance, &bearing);
        // Zero stands for no previous code point, so the first one gets no kerning.
        if (previous != 0) {
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(
                         &face_->info, static_cast<int>(previous), static_cast<int>(cp))) *
                     scale;
        }
        width += static_cast<float>(advance) * scale;
        previous = cp;
    }
    return width;
}

float Font::advance(char32_t previous, char32_t cp, float size) const {
    if (!loaded_) {
        return kFallbackAdvance * size;
    }
    const float scale = size / face_->unitsPerEm;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &advance, &bearing);
    float width = static_cast<float>(advance) * scale;
    if (previous != 0) {
        width += static_cast<float>(stbtt_GetCodepointKernAdvance(
                     &face_->info, static_cast<int>(previous), static_cast<int>(cp))) *
                 scale;
    }
    return width;
}

float Font::ascent(float size) const {
    return loaded_ ? static_cast<float>(face_->ascent) * size / face_->unitsPerEm
                   : kFallbackAscent * size;
}

float Font::descent(float size) const {
    return loaded_ ? static_cast<float>(face_->descent) * size / face_->unitsPerEm
                   : kFallbackDescent * size;
}

float Font::lineHeight(float size) const {
    if (!loaded_) {
        return (kFallbackAscent - kFallbackDescent) * size;
    }
    // The descent is negative, so subtracting it adds height: 1900 + 500 units with no gap, at
    // 2048 units per em and size 16, give 18.75.
    return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * size /
           face_->unitsPerEm;
}

} // namespace platform
