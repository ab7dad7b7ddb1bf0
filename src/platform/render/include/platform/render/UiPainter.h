// Turns the canvases into one list of screen-space quads for the GL back end:
// the root canvases in sort order (equal orders in the order they were
// enabled), each tree depth first in sibling order, so later elements cover
// earlier ones. Images and rounded images become rectangles whose corners the
// fragment shader rounds by signed distance; text becomes glyph quads from the
// font atlas at the positions the layout computed. A button holding the press
// is tinted darker. The overlay labels of the debug drawing come last.
// Buffers are kept between frames, so a steady frame allocates nothing.
#pragma once

#include "platform/core/Types.h"

#include <vector>

namespace platform {

class Canvas;
class DebugDraw;
class FontAtlas;
class Graphic;
class SceneObject;
class Text;
class Transform;
class World;

struct UiVertex {
    float x, y;       // screen pixels, origin bottom-left
    float u, v;       // atlas coordinates (glyphs)
    float r, g, b, a; // colour
    float lx, ly;     // offset from the rectangle's centre, in pixels
    float hx, hy;     // half size of the rectangle, in pixels
    float radius;     // corner radius, in pixels
    float mode;       // 0 rectangle, 1 glyph
};

class UiPainter {
public:
    explicit UiPainter(const FontAtlas& atlas) : atlas_(atlas) {}

    // Collects this frame's quads (six vertices each).
    void collect(World& world, const DebugDraw* overlay);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 6); }

private:
    void visit(SceneObject& object, bool tinted);
    void paint(Graphic& graphic, bool tinted);
    void paintText(Text& text, Color tint);
    void paintLabels(const DebugDraw& overlay, int screenHeight);
    // A quad from four screen corners (bottom-left, bottom-right, top-right, top-left).
    void quad(const Vec2 corners[4], Vec2 halfSize, float radius, Color color);
    void glyphQuad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color);

    const FontAtlas& atlas_;
    std::vector<UiVertex> vertices_;
    std::vector<Canvas*> order_;
    SceneObject* pressedButton_ = nullptr;
};

} // namespace platform
