// Text labels: measuring with the bundled font, alignment, wrapping, and rich
// text markup, malformed tags included (shown as written, never dropped).
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(FontTest, BundledFontMeasuresProportionally) {
    const Font& regular = Font::standard();
    const Font& bold = Font::standard(true);
    ASSERT_TRUE(regular.loaded()) << regular.path();
    ASSERT_TRUE(bold.loaded()) << bold.path();
    EXPECT_GT(regular.measure("WWW", 20), regular.measure("iii", 20));
    // Widths grow in proportion to the font size, here from 20 to 40, within a small rounding
    // tolerance.
    EXPECT_NEAR(regular.measure("LEVEL 01", 40), 2.0f * regular.measure("LEVEL 01", 20), 1e-3f);
    EXPECT_GT(bold.measure("MAX", 20), regular.measure("MAX", 20));
    EXPECT_FLOAT_EQ(regular.measure("", 20), 0.0f);
    EXPECT_GT(regular.ascent(20), 0.0f);
    EXPECT_LT(regular.descent(20), 0.0f);
    // The descent is negative, so subtracting it adds the depth below the baseline.
    EXPECT_GE(regular.lineHeight(20), regular.ascent(20) - regular.descent(20));
}

TEST(FontTest, MissingFileIsLoggedAndMeasuredWithStandInMetrics) {
    // Must be in place before the font is built, or the error about the file could be logged
    // before anyone listens.
    LogCapture capture;
    Font missing("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "/nonexistent/font.ttf"));
    EXPECT_GT(missing.measure("abc", 10), 0.0f);
    EXPECT_GT(missing.lineHeight(10), 0.0f);
}

TEST(FontTest, Utf8DecodingSurvivesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    // A sequence that breaks off gives a single 0xFFFD for the bytes it did have, as with E2 82 at
    // the end, and a byte that does not continue it is kept, as the b after C3. The split literals
    // are needed because a hex escape would otherwise take the following a or b as another digit.
    const Case cases[] = {
        {"A\xC3\xA9", {U'A', 0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, U'!'}},
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},
        {"a\xE2\x82", {U'a', 0xFFFD}},
        {"\xC3"
         "b",
         {0xFFFD, U'b'}},
    };
    for (const Case& k : cases) {
        std::vector<char32_t> got;
        // The step is missing on purpose from the loop head: decode moves i past the bytes it
        // used. It has to advance even on broken input, or this loop would not end.
        for (std::size_t i = 0; i < k.text.size();) {
            got.push_back(Font::decode(k.text, i));
        }
        EXPECT_EQ(got, k.codepoints);
    }
}

class TextTest : public uitest::UiFixture {
protected:
    TextTest() {
        Canvas& c = UiBuilder::canvas(world, "Canvas");
        panel = &UiBuilder::stretched(c.transform(), "Panel");
    }
    // Adds a label of the chosen component type in a box centred on the panel. The box size
    // matters to the alignment and wrapping tests, which count from its edges.
    template <class T = Text> T& label(const char* text, Vec2 size = {400, 100}) {
        return UiBuilder::placed(panel->transform(), "Label", {.5f, .5f}, {0, 0}, size)
            .object()
            .template addComponent<T>(text);
    }
    RectTransform* panel = nullptr;
};

TEST_F(TextTest, SingleLineRunIsMeasuredAndAligned) {
    Text& t = label("LEVEL 01");
    t.setFontSize(40);
    // The expected width comes from the font itself, so the test does not depend on the
    // measurements of one particular font file.
    const float width = Font::standard().measure("LEVEL 01", 40);
    struct Case {
        TextAlignment alignment;
        float x;
    };
    // The rectangle runs from -200 to 200 around its pivot.
    for (const Case k :
         {Case{TextAlignment::UpperLeft, -200.0f}, Case{TextAlignment::MiddleCenter, -width / 2},
          Case{TextAlignment::LowerRight, 200.0f - width}}) {
        // The runs are read straight after the setter with no frame in between, so a change of
        // alignment must renew the layout on access.
        t.setAlignment(k.alignment);
        ASSERT_EQ(t.runs().size(), 1u);
        EXPECT_EQ(t.runs()[0].text, "LEVEL 01");
        EXPECT_NEAR(t.runs()[0].position.x, k.x, 1e-3f);
        EXPECT_NEAR(t.runs()[0].width, width, 1e-3f);
    }
    EXPECT_NEAR(t.preferredWidth(), width, 1e-3f);
    EXPECT_NEAR(t.preferredHeight(), Font::standard().lineHeight(40), 1e-3f);
}

TEST_F(TextTest, VerticalAlignmentPlacesTheBaseline) {
    Text& t = label("Ag");
    t.setFontSize(20);
    const Font& f = Font::standard();
    t.setAlignment(TextAlignment::UpperLeft);
    // The box is 100 high around its pivot, so its top is at 50 and the first baseline lies one
    // ascent below that.
    EXPECT_NEAR(t.runs()[0].position.y, 50.0f - f.ascent(20), 1e-3f);
    t.setAlignment(TextAlignment::LowerLeft);
    // The line stands on the bottom edge at -50. Its top is one line height higher, and the
    // baseline again one ascent below that top.
    EXPECT_NEAR(t.runs()[0].position.y, -50.0f + f.lineHeight(20) - f.ascent(20), 1e-3f);
}

TEST_F(TextTest, NewlinesAndWrappingMakeLines) {
    Text& t = label("one\ntwo\n\nfour");
    // The empty line counts, although it has no text of its own to show.
    EXPECT_EQ(t.lineCount(), 4);
    EXPECT_EQ(t.plainText(), "one\ntwo\n\nfour");
    EXPECT_LT(t.runs()[1].position.y, t.runs()[0].position.y);

    // One unit wider than "alpha beta" at size 14, the label's default size, so the third word
    // cannot fit on the first line.
    Text& wrapped =
        label("alpha beta gamma", {Font::standard().measure("alpha beta", 14) + 1, 100});
    // Without wrapping the text runs past the box and stays one line.
    EXPECT_EQ(wrapped.lineCount(), 1);
    wrapped.setWrap(true);
    ASSERT_EQ(wrapped.lineCount(), 2);
    // The space at the break belongs to neither line.
    EXPECT_EQ(wrapped.runs()[0].text, "alpha beta");
    EXPECT_EQ(wrapped.runs()[1].text, "gamma");
    // A word longer than the box stays whole.
    wrapped.setText("incomprehensibilities");
    EXPECT_EQ(wrapped.lineCount(), 1);
}

TEST_F(TextTest, LayoutFollowsTextColourAndSizeChanges) {
    Text& t = label("12");
    t.setColor(Color(1, 0, 0, 1));
    EXPECT_EQ(t.runs()[0].color, Color(1, 0, 0, 1));
    t.setText("MAX");
    EXPECT_EQ(t.runs()[0].text, "MAX");
    // This change goes through the RectTransform and not through the label, yet the label must
    // notice it: the left edge moves from -200 to -50.
    t.object().getComponent<RectTransform>()->setSizeDelta({100, 100});
    EXPECT_NEAR(t.runs()[0].position.x, -50.0f, 1e-3f);
}

TEST_F(TextTest, PlainTextShowsMarkupAsWritten) {
    Text& t = label("<b>64</b>");
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.runs()[0].text, "<b>64</b>");
    EXPECT_FALSE(t.runs()[0].bold);
}

// The comparable part of a run, without position and width. The defaults equal the base style used
// in pieces(), so a table row spells out just what differs, in member order.
struct Piece {
    std::string text;
    bool bold = false;
    float size = 14.0f;
    Color color{0, 0, 0, 1};
    bool operator==(const Piece&) const = default;
};

// Parses markup on top of a fixed base style: size 14, opaque black, not bold. What no tag changes
// must come out with these values.
std::vector<Piece> pieces(const std::string& markup) {
    TextRun base;
    base.fontSize = 14.0f;
    base.color = Color(0, 0, 0, 1);
    std::vector<Piece> out;
    for (const TextRun& r : RichText::parseMarkup(markup, base)) {
        out.push_back({r.text, r.bold, r.fontSize, r.color});
    }
    return out;
}

// Makes failed comparisons readable. GoogleTest finds it by argument-dependent lookup, so it must
// stay in the same namespace as Piece.
void PrintTo(const Piece& p, std::ostream* os) {
    *os << "{\"" << p.text << "\" b=" << p.bold << " s=" << p.size << " c=" << p.color.r << ","
        << p.color.g << "," << p.color.b << "," << p.color.a << "}";
}

TEST(RichTextParseTest, WellFormedTags) {
    const Color red(1, 0, 0, 1);
    // The two extra hex digits are the alpha: 0x80 is 128, so 128 / 255.
    const Color halfBlue(0, 0, 1, 128.0f / 255.0f);
    struct Case {
        std::string markup;
        std::vector<Piece> want;
    };
    // Nested tags add up, as in the row where "all" is bold, red and size 20 at once. Empty markup
    // gives no run at all, not one with empty text.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"<b>64</b>", {{"64", true}}},
        {"a<b>b</b>c", {{"a"}, {"b", true}, {"c"}}},
        {"<color=#ff0000>MAX</color>", {{"MAX", false, 14, red}}},
        {"<color=#0000ff80>x</color>", {{"x", false, 14, halfBlue}}},
        {"<size=30>big</size>", {{"big", false, 30}}},
        {"<size=12.5>s</size>", {{"s", false, 12.5f}}},
        {"<b><color=#ff0000><size=20>all</size></color></b>", {{"all", true, 20, red}}},
        // Pieces of one style merge into one run.
        {"<b>x<b>y</b>z</b>", {{"xyz", true}}},
        {"", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.markup);
        EXPECT_EQ(pieces(k.markup), k.want);
    }
}

TEST(RichTextParseTest, MalformedTagsAreShownAsText) {
    struct Case {
        std::string markup;
        std::vector<Piece> want;
    };
    // A tag that cannot be read or paired becomes ordinary characters and merges with neighbours
    // of the same style, so "<b>open" is one piece. In the crossed row, </b> closes the bold over
    // the open size tag, whose opener turns into bold text; the later </size> then has no partner
    // and is plain text. Four hex digits or a size that is not above zero are refused too.
    const Case cases[] = {
        {"<b>open", {{"<b>open"}}},
        {"close</b>", {{"close</b>"}}},
        {"<i>x</i>", {{"<i>x</i>"}}},
        {"<b", {{"<b"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"<<b>x</b>", {{"<"}, {"x", true}}},
        {"<color=red>x</color>", {{"<color=red>x</color>"}}},
        {"<color=#ff00>x</color>", {{"<color=#ff00>x</color>"}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>"}}},
        {"<size=0>x</size>", {{"<size=0>x</size>"}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>"}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>"}}},
        {"<size=>x</size>", {{"<size=>x</size>"}}},
        {"<>", {{"<>"}}},
        {"</>", {{"</>"}}},
        // Crossed tags: the inner one opened inside and never closed there stays text.
        {"<b><size=20>x</b></size>", {{"<size=20>x", true}, {"</size>"}}},
        {"<b>a</b></b>", {{"a", true}, {"</b>"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.markup);
        EXPECT_EQ(pieces(k.markup), k.want);
    }
}

TEST_F(TextTest, RichTextLaysOutStyledRunsOnOneLine) {
    auto& t = label<RichText>("<b>12</b> boats");
    t.setFontSize(20);
    ASSERT_EQ(t.runs().size(), 2u);
    EXPECT_TRUE(t.runs()[0].bold);
    EXPECT_EQ(t.runs()[1].text, " boats");
    // The second run begins where the first ends, and its leading space is kept as part of its
    // width.
    EXPECT_NEAR(t.runs()[1].position.x, t.runs()[0].position.x + t.runs()[0].width, 1e-3f);
    // The bold run has to be measured with the bold font; with the regular one the next run would
    // start in the wrong place.
    EXPECT_NEAR(t.runs()[0].width, Font::standard(true).measure("12", 20), 1e-3f);
    EXPECT_EQ(t.plainText(), "12 boats");
}

} // namespace
