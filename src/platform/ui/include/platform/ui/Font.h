// A TrueType font measured with stb_truetype: advances, kerning and line
// metrics, so text lays out the same headless and in the window. The game's
// two faces (DejaVu Sans regular and bold) are loaded once from the bundled
// font folder. A missing or damaged file is logged with its path; the font
// then measures with fixed stand-in metrics so layout still works.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Font {
public:
    // Loads a font file (logged and replaced by stand-in metrics when it cannot be read).
    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The bundled DejaVu Sans (bold when asked), loaded on first use.
    static const Font& standard(bool bold = false);

    const std::string& path() const { return path_; }
    // The file was read and parsed.
    bool loaded() const { return loaded_; }

    // Width of UTF-8 text at a size (the em size in units), kerning included.
    float measure(std::string_view utf8, float size) const;
    // Above the baseline (positive) and below it (negative).
    float ascent(float size) const;
    float descent(float size) const;
    // Baseline to baseline.
    float lineHeight(float size) const;

    // The pen's move from one code point to the next at a size: its advance,
    // plus the kerning after the previous one (0 for none), as measure() adds them.
    float advance(char32_t previous, char32_t cp, float size) const;
    // The file's bytes (empty when it could not be read), for baking a glyph atlas.
    const std::vector<unsigned char>& data() const { return data_; }

    // Decodes one code point and advances the index (malformed bytes give U+FFFD).
    static char32_t decode(std::string_view utf8, std::size_t& index);

private:
    struct Face;

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    bool loaded_ = false;
};

} // namespace platform
