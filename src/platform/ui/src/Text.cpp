// Text layout: styled pieces broken into lines, measured with the font, placed by alignment.
#include "platform/ui/Text.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

namespace {

// Turns a string into positioned runs, each with a single style. Setters mark the layout stale,
// and the getters call layout, which does nothing unless a setting, the colour or the box size
// changed. It takes styled pieces from parse, breaks them into lines, measures those and places
// them by alignment. A Line stores the index of its first run and ends where the next line begins,
// so no run may be removed before placing is finished.
struct Line {
    std::size_t firstRun = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

// Text, line and position are ignored: this only decides whether neighbouring tokens can share a
// run.
bool sameStyle(const TextRun& a, const TextRun& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.bold == b.bold;
}

} // namespace

// The laid-out runs and measurements are not copied; those members start from their defaults.
Text::Text(const Text& other)
    : Graphic(other), text_(other.text_), fontSize_(other.fontSize_), bold_(other.bold_),
      alignment_(other.alignment_), wrap_(other.wrap_), lineSpacing_(other.lineSpacing_) {}

void Text::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        dirty_ = true;
    }
}

void Text::setFontSize(float size) {
    // Zero, negative and NaN sizes all fail the comparison and become 1.
    fontSize_ = size > 0.0f ? size : 1.0f;
    dirty_ = true;
}

void Text::setBold(bool bold) {
    bold_ = bold;
    dirty_ = true;
}

void Text::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    dirty_ = true;
}

void Text::setWrap(bool wrap) {
    wrap_ = wrap;
    dirty_ = true;
}

void Text::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    dirty_ = true;
}

// Emits the whole text as one piece in the component's own style. Empty text still gives a piece,
// though layout makes no run from it.
void Text::parse(std::vector<TextRun>& out) const {
    TextRun run;
    run.text = text_;
    run.fontSize = fontSize_;
    run.color = color();
    run.bold = bold_;
    out.push_back(std::move(run));
}

const std::vector<TextRun>& Text::runs() const {
    layout();
    return runs_;
}

int Text::lineCount() const {
    layout();
    return lines_;
}

float Text::preferredWidth() const {
    layout();
    return preferred_.x;
}

float Text::preferredHeight() const {
    layout();
    return preferred_.y;
}

std::string Text::plainText() const {
    layout();
    std::string out;
    int line = 0;
    for (const TextRun& r : runs_) {
        for (; line < r.line; ++line) {
            out += '\n';
        }
        out += r.text;
    }
    // Blank lines at the end have no later run to trigger their breaks. For "a\n", lines_ is 2 and
    // this adds the one break.
    for (; line < lines_ - 1; ++line) {
        out += '\n';
    }
    return out;
}

void Text::layout() const {
    const auto* rt = object().getComponent<RectTransform>();
    const Rect box = rt != nullptr ? rt->rect() : Rect{};
    if (!dirty_ && box.size() == laidOutSize_ && color() == laidOutColor_) {
        return;
    }
    dirty_ = false;
    laidOutSize_ = box.size();
    laidOutColor_ = color();

    std::vector<TextRun> pieces;
    parse(pieces);

    runs_.clear();
    std::vector<Line> lines(1);
    const auto lineOf = [&]() { return static_cast<int>(lines.size()) - 1; };
    float lineWidth = 0.0f;
    // Extends the last run if it is on the same line in the same style, else starts a new one. The
    // width passed in serves only the wrap decision; final widths are measured later.
    const auto append = [&](const TextRun& style, std::string_view text, float width) {
        if (text.empty()) {
            return;
        }
        if (!runs_.empty() && runs_.back().line == lineOf() && sameStyle(runs_.back(), style)) {
            runs_.back().text.append(text);
        } else {
            TextRun r = style;
            r.text.assign(text);
            r.line = lineOf();
            runs_.push_back(std::move(r));
        }
        lineWidth += width;
    };
    const auto newLine = [&]() {
        // Records the index the next run will get. If none follows before another break, two lines
        // share an index and the earlier one is empty.
        lines.push_back(Line{runs_.size()});
        lineWidth = 0.0f;
    };

    for (const TextRun& piece : pieces) {
        const Font& font = Font::standard(piece.bold);
        std::string_view rest = piece.text;
        while (true) {
            const std::size_t nl = rest.find('\n');
            std::string_view part = rest.substr(0, nl);
            if (!wrap_) {
                // Nothing reads lineWidth when wrapping is off, so measuring is skipped.
                append(piece, part, 0.0f);
            } else {
                // Break after spaces; a word wider than the box stays whole and overflows.
                while (!part.empty()) {
                    std::size_t end = part.find(' ');
                    end = end == std::string_view::npos ? part.size() : end;
                    // A token is a word plus the spaces after it: "ab  cd" splits into "ab  " and
                    // "cd". A leading space gives an empty word and a token of spaces alone, so
                    // the loop still advances.
                    std::size_t next = part.find_first_not_of(' ', end);
                    next = next == std::string_view::npos ? part.size() : next;
                    const std::string_view word = part.substr(0, end);
                    const float wordWidth = font.measure(word, piece.fontSize);
                    // The word is tested without its trailing spaces, which may hang past the
                    // edge. With a box of 100 and 70 used, a word of 40 wraps. The lineWidth > 0
                    // test avoids a blank line before a word that is too wide even for an empty
                    // line.
                    if (lineWidth > 0.0f && lineWidth + wordWidth > box.width) {
                        newLine();
                    }
                    const std::string_view token = part.substr(0, next);
                    append(piece, token, font.measure(token, piece.fontSize));
                    part.remove_prefix(next);
                }
            }
            if (nl == std::string_view::npos) {
                break;
            }
            // After a final newline the loop runs once more on an empty rest, leaving one empty
            // last line.
            newLine();
            rest.remove_prefix(nl + 1);
        }
    }

    // Measure each run whole (kerning inside it) and each line's height.
    for (std::size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        const std::size_t end = li + 1 < lines.size() ? lines[li + 1].firstRun : runs_.size();
        float ascent = 0.0f;
        float height = 0.0f;
        line.width = 0.0f;
        for (std::size_t k = line.firstRun; k < end; ++k) {
            TextRun& r = runs_[k];
            const Font& font = Font::standard(r.bold);
            // Trailing spaces at a wrap do not push a line off its alignment.
            if (wrap_ && k + 1 == end && li + 1 < lines.size()) {
                const auto last = r.text.find_last_not_of(' ');
                // A run of only spaces becomes empty but keeps its slot, because the lines still
                // refer to runs by index.
                r.text.erase(last == std::string::npos ? 0 : last + 1);
            }
            r.width = font.measure(r.text, r.fontSize);
            line.width += r.width;
            ascent = std::max(ascent, font.ascent(r.fontSize));
            height = std::max(height, font.lineHeight(r.fontSize));
        }
        // A blank line has no run to measure, so it takes its height from the component's own font
        // and size.
        if (end == line.firstRun) {
            const Font& font = Font::standard(bold_);
            ascent = font.ascent(fontSize_);
            height = font.lineHeight(fontSize_);
        }
        // Spacing scales the step to the next line but not the ascent, so the first baseline stays
        // put. A height of 20 at spacing 1.5 steps by 30.
        line.ascent = ascent;
        line.height = height * lineSpacing_;
    }

    float blockHeight = 0.0f;
    float widest = 0.0f;
    for (const Line& l : lines) {
        blockHeight += l.height;
        widest = std::max(widest, l.width);
    }
    lines_ = static_cast<int>(lines.size());
    preferred_ = Vec2(widest, blockHeight);

    // Depends on the enum's order: three columns per row, top row first. Value 5 gives row 1,
    // column 2, which is middle right.
    const int a = static_cast<int>(alignment_);
    const int vertical = a / 3;
    const int horizontal = a % 3;
    // Y grows upward, so lines are placed from top downward. For a box from 0 to 100 and a block
    // of 40, top starts at 100, 70 or 40 for the three rows.
    float top = box.y + box.height;
    if (vertical == 1) {
        top = box.center().y + blockHeight * 0.5f;
    } else if (vertical == 2) {
        top = box.y + blockHeight;
    }
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const std::size_t end = li + 1 < lines.size() ? lines[li + 1].firstRun : runs_.size();
        float x = box.x;
        if (horizontal == 1) {
            x = box.center().x - line.width * 0.5f;
        } else if (horizontal == 2) {
            x = box.x + box.width - line.width;
        }
        const float baseline = top - line.ascent;
        for (std::size_t k = line.firstRun; k < end; ++k) {
            runs_[k].position = Vec2(x, baseline);
            x += runs_[k].width;
        }
        top -= line.height;
    }
    // Runs emptied by trimming carry nothing to draw.
    runs_.erase(
        std::remove_if(runs_.begin(), runs_.end(), [](const TextRun& r) { return r.text.empty(); }),
        runs_.end());
}

} // namespace platform
