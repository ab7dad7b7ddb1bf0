// Collecting the UI quads of a frame from the canvases and the overlay labels.
#include "UiPainter.h"

#include "FontAtlas.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/DebugDraw.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// How much darker a button is while it holds the press.
constexpr float kPressedTint = 0.72f;

// Keeps only x and y and does no perspective divide, so the matrix has to be affine with its
// result already in screen pixels.
Vec2 toScreen(const Mat4& m, Vec2 local) {
    const Vec4 p = m * Vec4(local.x, local.y, 0.0f, 1.0f);
    return Vec2(p.x, p.y);
}

// Alpha is left alone, so a pressed element gets darker without becoming more transparent.
Color tinted(Color c, bool tint) {
    return tint ? Color(c.r * kPressedTint, c.g * kPressedTint, c.b * kPressedTint, c.a) : c;
}

} // namespace

// Appends to out without clearing it. The painting helpers write through vertices_, which is set
// only for the length of this call, so they must not run outside it. Elements go in first and
// labels after them, which puts the labels on top.
void UiPainter::collect(World& world, const DebugDraw* overlay, std::vector<UiVertex>& out) {
    vertices_ = &out;
    if (auto* ui = world.findSystem<UiSystem>()) {
        // The order has to be refreshed before the loop, because elements() is what decides which
        // quad covers which.
        ui->refreshOrder();
        for (const UiElement& e : ui->elements()) {
            paint(*e.graphic, e.pressed);
        }
    }
    if (overlay != nullptr) {
        paintLabels(*overlay, world.screen().height);
    }
    vertices_ = nullptr;
}

// Text branches off before the alpha and size checks, because its runs carry their own colours and
// are tested one by one in paintText. It gets the tint as a separate factor: white leaves the run
// colours unchanged, and grey darkens them.
void UiPainter::paint(Graphic& graphic, bool tint) {
    const Color color = tinted(graphic.color(), tint);
    if (Text* text = graphic.asText()) {
        paintText(*text,
                  tint ? Color(kPressedTint, kPressedTint, kPressedTint, 1.0f) : Color(1.0f));
        return;
    }
    if (color.a <= 0.0f) {
        return;
    }
    const Rect rect = graphic.rectTransform().rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    const Mat4 m = graphic.transform().localToWorld();
    // Corners run bottom-left, bottom-right, top-right, top-left, the order quad() pairs with its
    // local coordinates.
    const Vec2 corners[4] = {
        toScreen(m, rect.min()), toScreen(m, Vec2(rect.x + rect.width, rect.y)),
        toScreen(m, rect.max()), toScreen(m, Vec2(rect.x, rect.y + rect.height))};
    // Half sizes come from the lengths of the transformed edges, so scale and rotation are already
    // in them. A 100 by 40 rectangle at scale 2 gives 100 and 40 here.
    const Vec2 half(glm::length(corners[1] - corners[0]) * 0.5f,
                    glm::length(corners[3] - corners[0]) * 0.5f);
    // With that 100 wide rectangle at scale 2, a radius of 8 becomes 8 * 200 / 100 = 16 pixels.
    // The horizontal scale alone sets the factor.
    float radius = graphic.drawnCornerRadius();
    if (radius > 0.0f) {
        // The radius is in the element's units; the rectangle's scale turns it into pixels.
        radius *= rect.width > 0.0f ? half.x * 2.0f / rect.width : 1.0f;
    }
    quad(corners, half, radius, color);
}

// Walks each run with a pen in the text's local units and transforms the glyph corners at the end,
// so rotated or scaled text needs no special case. Atlas glyph boxes are in bake-size units, and k
// brings them to the run's font size.
void UiPainter::paintText(Text& text, Color tint) {
    const Mat4 m = text.transform().localToWorld();
    const float k0 = 1.0f / FontAtlas::kBakeSize;
    for (const TextRun& run : text.runs()) {
        const Color c(run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                      run.color.a);
        // An invisible run can be skipped whole, since each run starts its pen at its own
        // position.
        if (c.a <= 0.0f) {
            continue;
        }
        const Font& font = atlas_.font(run.bold);
        const float k = run.fontSize * k0;
        float pen = run.position.x;
        char32_t previous = 0;
        const std::string_view s(run.text);
        for (std::size_t i = 0; i < s.size();) {
            const char32_t cp = Font::decode(s, i);
            const FontAtlas::Glyph& g = atlas_.glyph(cp, run.bold);
            // Kerning goes before this glyph, as the layout measured it.
            const float kern = previous != 0 ? font.advance(previous, cp, run.fontSize) -
                                                   font.advance(0, cp, run.fontSize)
                                             : 0.0f;
            // The difference of the two advances leaves the pair's kerning alone. If the pair
            // gives 9.5 and the lone glyph 10, the pen steps back 0.5 before drawing and 10
            // forward after it.
            pen += kern;
            // A glyph without width, such as a space, adds no quad, but the pen still moves past
            // it below.
            if (g.present && g.x1 > g.x0) {
                const float x0 = pen + g.x0 * k;
                const float x1 = pen + g.x1 * k;
                // Glyph box y grows downwards from the baseline while local y grows upwards, hence
                // the subtraction; y0 is the top edge.
                const float yTop = run.position.y - g.y0 * k;
                const float yBottom = run.position.y - g.y1 * k;
                const Vec2 corners[4] = {toScreen(m, Vec2(x0, yBottom)),
                                         toScreen(m, Vec2(x1, yBottom)),
                                         toScreen(m, Vec2(x1, yTop)), toScreen(m, Vec2(x0, yTop))};
                // v1 is passed first because the first two corners are the bottom ones, and v1
                // belongs to the bottom edge y1.
                glyphQuad(corners, g.u0, g.v1, g.u1, g.v0, c);
            }
            pen += font.advance(0, cp, run.fontSize);
            previous = cp;
        }
    }
}

// Labels are placed directly in screen pixels with no transform. Layout is done with y growing
// downwards, and each baseline is flipped to the upward y of the other quads just before its
// glyphs are placed.
void UiPainter::paintLabels(const DebugDraw& overlay, int screenHeight) {
    const float k0 = 1.0f / FontAtlas::kBakeSize;
    for (const DebugDraw::Label& label : overlay.labels()) {
        const float size = label.fontSize > 0 ? static_cast<float>(label.fontSize) : 14.0f;
        const Font& font = atlas_.font(false);
        const float lineHeight = font.lineHeight(size);
        // Lines of the label, then their placement inside its rectangle.
        std::string_view text(label.text);
        // Empty text counts as one line, and a trailing newline adds an empty one, matching the
        // number of passes the loop below makes.
        int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        const float block = lineHeight * static_cast<float>(lines);
        // The anchor is read as a cell of a three by three grid, row by row from the top left. A
        // value of 5 gives row 1 and column 2, middle right, so this arithmetic depends on the
        // order of the enum.
        const int anchor = static_cast<int>(label.anchor);
        const int row = anchor / 3;
        const int column = anchor % 3;
        float top = label.y; // overlay y grows downwards
        if (row == 1) {
            top = label.y + (label.height - block) * 0.5f;
        } else if (row == 2) {
            top = label.y + label.height - block;
        }
        int line = 0;
        std::size_t start = 0;
        // The comparison includes the end so that an empty last line is visited. For a text of one
        // letter and a newline, start goes 0, 2, 3 and the loop runs twice.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view piece = text.substr(start, end - start);
            const float width = font.measure(piece, size);
            float x = label.x;
            if (column == 1) {
                x = label.x + (label.width - width) * 0.5f;
            } else if (column == 2) {
                x = label.x + label.width - width;
            }
            const float baselineDown =
                top + lineHeight * static_cast<float>(line) + font.ascent(size);
            // On a screen 720 high, a baseline 20 below the top becomes 700.
            const float baseline = static_cast<float>(screenHeight) - baselineDown;
            const float k = size * k0;
            float pen = x;
            char32_t previous = 0;
            for (std::size_t i = 0; i < piece.size();) {
                const char32_t cp = Font::decode(piece, i);
                const FontAtlas::Glyph& g = atlas_.glyph(cp, false);
                if (g.present && g.x1 > g.x0) {
                    // The shadow goes first so the glyph covers it. It is shifted right and down
                    // by one pixel up to size 14 and in proportion above that, so by 2 at size 28;
                    // the second pass has no shift.
                    for (int shadow = 1; shadow >= 0; --shadow) {
                        const float o = static_cast<float>(shadow) * std::max(1.0f, size / 14.0f);
                        const Vec2 corners[4] = {Vec2(pen + g.x0 * k + o, baseline - g.y1 * k - o),
                                                 Vec2(pen + g.x1 * k + o, baseline - g.y1 * k - o),
                                                 Vec2(pen + g.x1 * k + o, baseline - g.y0 * k - o),
                                                 Vec2(pen + g.x0 * k + o, baseline - g.y0 * k - o)};
                        glyphQuad(corners, g.u0, g.v1, g.u1, g.v0,
                                  shadow == 1 ? Color(0.0f, 0.0f, 0.0f, 0.7f * label.color.a)
                                              : label.color);
                    }
                }
                pen += font.advance(previous, cp, size);
                previous = cp;
            }
            ++line;
            start = end + 1;
        }
    }
}

// Local coordinates are measured from the centre in pixels, the same unit as halfSize and radius,
// so the corner distance can be computed per fragment. The last vertex field is 0 here and 1 in
// glyphQuad, which tells the two kinds apart in one draw call.
void UiPainter::quad(const Vec2 corners[4], Vec2 halfSize, float radius, Color color) {
    const Vec2 local[4] = {Vec2(-halfSize.x, -halfSize.y), Vec2(halfSize.x, -halfSize.y),
                           Vec2(halfSize.x, halfSize.y), Vec2(-halfSize.x, halfSize.y)};
    // Two triangles share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices_->push_back(UiVertex{corners[i].x, corners[i].y, 0.0f, 0.0f, color.r, color.g,
                                      color.b, color.a, local[i].x, local[i].y, halfSize.x,
                                      halfSize.y, radius, 0.0f});
    }
}

// The texture coordinates follow the same corner order as the positions; the rectangle fields stay
// zero because a glyph has no rounding.
void UiPainter::glyphQuad(const Vec2 corners[4], float u0, float v0, float u1, float v1,
                          Color color) {
    const Vec2 uv[4] = {Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices_->push_back(UiVertex{corners[i].x, corners[i].y, uv[i].x, uv[i].y, color.r,
                                      color.g, color.b, color.a, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      1.0f});
    }
}

} // namespace platform
