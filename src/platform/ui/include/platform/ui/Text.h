// A UI text label: a string in one font size, style, colour and alignment.
// Layout (lines split at '\n', optionally wrapped at spaces to the rectangle's
// width, each run measured with the bundled font) is computed when it is first
// asked for after a change, not every frame. Markup is shown as it is written;
// RichText reads it.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextRun.h"

#include <string>
#include <vector>

namespace platform {

class Text : public Graphic {
    PLATFORM_COMPONENT(Text)
public:
    Text* asText() override { return this; }
    static constexpr float kDefaultFontSize = 14.0f;

    Text() : Graphic(Color(0.196f, 0.196f, 0.196f, 1.0f)) {}
    explicit Text(std::string text) : Text() { text_ = std::move(text); }
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    // A size of 0 or less counts as 1.
    void setFontSize(float size);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    // Wrap lines at spaces to the rectangle's width (a longer word overflows).
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);
    // Baseline-to-baseline distance as a multiple of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);

    // The laid out runs, line by line.
    const std::vector<TextRun>& runs() const;
    int lineCount() const;
    // The size the text needs (widest line, all lines).
    float preferredWidth() const;
    float preferredHeight() const;
    // All runs' text, markup removed (for RichText), lines joined by '\n'.
    std::string plainText() const;

protected:
    // The styled pieces of the text in order, lines separated by '\n' inside them.
    virtual void parse(std::vector<TextRun>& out) const;
    void markDirty() { dirty_ = true; }

private:
    void layout() const;

    std::string text_;
    float fontSize_ = kDefaultFontSize;
    bool bold_ = false;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool wrap_ = false;
    float lineSpacing_ = 1.0f;

    mutable bool dirty_ = true;
    mutable Vec2 laidOutSize_{-1.0f};
    mutable Color laidOutColor_{-1.0f};
    mutable std::vector<TextRun> runs_;
    mutable int lines_ = 0;
    mutable Vec2 preferred_{0.0f};
};

} // namespace platform
