// Rich text markup: tags are read first, then paired; unpaired ones stay text.
#include "platform/ui/RichText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform {

namespace {

// Turns text with bold, colour and size tags into runs that each have one style. tokenize() cuts
// the input into text and recognised tags, pair() marks the tags that have a partner, and
// parseMarkup() walks the tokens with a stack of styles, pushing at a matched opening tag and
// popping at its closing one. Tags that are unknown or unmatched come out as written. Tokens are
// views into the markup, which must outlive them, while the runs own their text.
enum class Tag { Bold, Color, Size };

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    Tag tag = Tag::Bold;
    // For a tag this includes both brackets, so an unmatched one can be put back unchanged.
    std::string_view raw;
    Color color{1.0f};
    float size = 0.0f;
    bool matched = false;
};

// Seven characters give three channels and nine add alpha, which is otherwise 1. For example,
// #FF8000 becomes 1, 128 / 255 (about 0.502) and 0.
std::optional<Color> parseHexColour(std::string_view v) {
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) {
        return std::nullopt;
    }
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const std::size_t count = (v.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        const char* first = v.data() + 1 + i * 2;
        auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
        // from_chars accepts a single digit and stops, as in 1G; checking ptr demands both digits.
        if (ec != std::errc() || ptr != first + 2) {
            return std::nullopt;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    return Color(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<float> parseSize(std::string_view v) {
    // A plain decimal number (the browser's libc++ has no float from_chars;
    // strtof alone would also take spaces, hex and "inf").
    if (v.empty() || v.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        v.front() == '+') {
        return std::nullopt;
    }
    // strtof needs a terminating null, which a view does not promise.
    const std::string text(v);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The character check lets through shapes such as 1-2 or a lone e. strtof stops early on
    // those, so end falls short of the text's end. Zero, negative and overflowing values are
    // refused as well.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0f) {
        return std::nullopt;
    }
    return value;
}

// The tag written between '<' and '>', or none when it is not one we know.
std::optional<Token> readTag(std::string_view inner, std::string_view raw) {
    Token t;
    t.raw = raw;
    if (!inner.empty() && inner.front() == '/') {
        inner.remove_prefix(1);
        t.kind = Token::Close;
        if (inner == "b") {
            t.tag = Tag::Bold;
        } else if (inner == "color") {
            t.tag = Tag::Color;
        } else if (inner == "size") {
            t.tag = Tag::Size;
        } else {
            return std::nullopt;
        }
        return t;
    }
    t.kind = Token::Open;
    if (inner == "b") {
        t.tag = Tag::Bold;
        return t;
    }
    if (inner.starts_with("color=")) {
        auto c = parseHexColour(inner.substr(6));
        if (!c) {
            return std::nullopt;
        }
        t.tag = Tag::Color;
        t.color = *c;
        return t;
    }
    if (inner.starts_with("size=")) {
        auto s = parseSize(inner.substr(5));
        if (!s) {
            return std::nullopt;
        }
        t.tag = Tag::Size;
        t.size = *s;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    const auto flushText = [&](std::size_t end) {
        // Adjacent tags leave nothing between them, and no empty token is made.
        if (end > textStart) {
            Token t;
            t.raw = s.substr(textStart, end - textStart);
            tokens.push_back(t);
        }
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = s.find('>', i + 1);
        const std::size_t nextOpen = s.find('<', i + 1);
        // Another opening bracket before the closing one makes this one plain text, and the scan
        // goes on to the next. If there is no other, nextOpen is npos, the largest value, and the
        // test is false.
        if (close == std::string_view::npos || nextOpen < close) {
            ++i;
            continue;
        }
        auto tag = readTag(s.substr(i + 1, close - i - 1), s.substr(i, close - i + 1));
        if (!tag) {
            // textStart stays where it is, so the unknown tag remains part of the pending text.
            i = close + 1;
            continue;
        }
        flushText(i);
        tokens.push_back(*tag);
        i = close + 1;
        textStart = i;
    }
    flushText(s.size());
    return tokens;
}

// Pairs opening and closing tags. A closing tag closes the nearest open tag of
// its kind; tags opened inside it and still open stay unpaired.
void pair(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Open) {
            open.push_back(i);
        } else if (t.kind == Token::Close) {
            for (std::size_t k = open.size(); k-- > 0;) {
                if (tokens[open[k]].tag == t.tag) {
                    tokens[open[k]].matched = true;
                    t.matched = true;
                    // Drops the partner and everything opened after it. With bold and then colour
                    // open, closing bold leaves the colour tag unmatched, and a later closing
                    // colour tag cannot pair with it. Matched tags therefore nest properly, which
                    // the style stack in parseMarkup() relies on.
                    open.resize(k);
                    break;
                }
            }
        }
    }
}

void append(std::vector<TextRun>& out, const TextRun& style, std::string_view text) {
    // Text in the style of the last run joins it, so an unmatched tag put back as text does not
    // split a run.
    if (!out.empty() && out.back().fontSize == style.fontSize && out.back().color == style.color &&
        out.back().bold == style.bold) {
        out.back().text.append(text);
        return;
    }
    TextRun r = style;
    r.text.assign(text);
    out.push_back(std::move(r));
}

} // namespace

std::vector<TextRun> RichText::parseMarkup(std::string_view markup, const TextRun& base) {
    std::vector<Token> tokens = tokenize(markup);
    pair(tokens);
    std::vector<TextRun> out;
    std::vector<TextRun> styles{base};
    styles.back().text.clear();
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.matched) {
            append(out, styles.back(), t.raw);
        } else if (t.kind == Token::Open) {
            // Starts from the current style, so nested tags add up: bold inside size 20 keeps the
            // 20.
            TextRun next = styles.back();
            switch (t.tag) {
            case Tag::Bold:
                next.bold = true;
                break;
            case Tag::Color:
                next.color = t.color;
                break;
            case Tag::Size:
                next.fontSize = t.size;
                break;
            }
            styles.push_back(next);
        } else if (styles.size() > 1) {
            // Pairing guarantees that the top style belongs to this tag; the base style stays at
            // the bottom, so styles.back() is valid throughout.
            styles.pop_back();
        }
    }
    return out;
}

void RichText::parse(std::vector<TextRun>& out) const {
    TextRun base;
    base.fontSize = fontSize();
    base.color = color();
    base.bold = bold();
    // Runs already in out are kept, and the new ones are added after them without merging.
    for (TextRun& r : parseMarkup(text(), base)) {
        out.push_back(std::move(r));
    }
}

} // namespace platform
