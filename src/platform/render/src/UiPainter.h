// Turns the canvases into the frame packet's screen-space quads, in the UI
// system's drawing order (UiSystem::elements(), the order presses hit too),
// so later elements cover earlier ones. Images and rounded images become rectangles whose corners
// the fragment shader rounds by signed distance; text becomes glyph quads from the font atlas at
// the positions the layout computed. A button holding the press is tinted darker. The overlay
// labels of the debug drawing come last. Buffers are kept between frames, so a steady frame
// allocates nothing.
#pragma once

#include "platform/core/Types.h"
#include "platform/render/FramePacket.h"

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

class UiPainter {
public:
    explicit UiPainter(const FontAtlas& atlas) : atlas_(atlas) {}

    using UiVertex = FramePacket::UiVertex;

    // Appends this frame's quads (six vertices each) to out.
    void collect(World& world, const DebugDraw* overlay, std::vector<UiVertex>& out);

private:
    void paint(Graphic& graphic, bool tinted);
    void paintText(Text& text, Color tint);
    void paintLabels(const DebugDraw& overlay, int screenHeight);
    // A quad from four screen corners (bottom-left, bottom-right, top-right, top-left).
    void quad(const Vec2 corners[4], Vec2 halfSize, float radius, Color color);
    void glyphQuad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color);

    const FontAtlas& atlas_;
    std::vector<UiVertex>* vertices_ = nullptr;
};

} // namespace platform
