// One frame to draw, as plain arrays: the frame builder makes it from the
// world (no GL), a back end draws it. The view; instance batches, each a model
// drawn with a look (and a main texture) over a range of one instance array,
// in drawing order; the trail ribbons and debug lines as flat vertices; the
// particles as points; the UI as screen vertices; and what the back end must
// send first: models new or replaced since it last had them, textures whose
// pixels changed, textures gone, the font atlas. Its arrays keep their
// capacity from frame to frame, so a steady frame allocates nothing.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

namespace platform {

class MeshData;

struct FramePacket {
    struct View {
        int width = 0;
        int height = 0;
        Color clear{0.0f, 0.0f, 0.0f, 1.0f};
        // False without a main camera: only the UI is drawn over the clear colour.
        bool scene = false;
        Mat4 viewProjection{1.0f};
        Vec3 camera{0.0f};
        // Game seconds, and unscaled seconds wrapped every 10,000 (the looks' clocks).
        float time = 0.0f;
        float realTime = 0.0f;
        // A world unit at distance 1, in pixels (sizes the particles).
        float pixelsPerUnit = 1.0f;
    };
    // One drawn copy of a model: world matrix (columns), colour, look inputs
    // (x the flash towards white, y, z, w the material's look parameters).
    struct Instance {
        float matrix[16];
        float color[4];
        float params[4];
    };
    struct Batch {
        int model = -1;
        int look = 0;
        // A texture id of this packet's textures, or -1.
        int texture = -1;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        // Triangles of one copy.
        std::uint32_t triangles = 0;
        // Blended: the look blends and a copy is see-through (opaque copies
        // blend to their own colour, so they skip the cost).
        bool blend = false;
    };
    struct FlatVertex {
        float x, y, z;
        float r, g, b, a;
    };
    // A particle: centre, size in world units, colour.
    struct Point {
        float x, y, z, size;
        float r, g, b, a;
    };
    struct UiVertex {
        float x, y;       // screen pixels, origin bottom-left
        float u, v;       // atlas coordinates (glyphs)
        float r, g, b, a; // colour
        float lx, ly;     // offset from the rectangle's centre, in pixels
        float hx, hy;     // half size of the rectangle, in pixels
        float radius;     // corner radius, in pixels
        float mode;       // 0 rectangle, 1 glyph
    };
    // A model to send before drawing (its vertices live in the ModelLibrary).
    struct Mesh {
        int model = -1;
        const MeshData* data = nullptr;
    };
    // A main texture whose pixels (RGBA8, rows bottom-up) must be sent.
    struct Texture {
        int id = -1;
        int width = 0;
        int height = 0;
        bool mipmaps = false;
        const unsigned char* pixels = nullptr;
    };
    // The glyph atlas (one 8-bit channel); revision changes when the pixels do.
    struct Atlas {
        int width = 0;
        int height = 0;
        const unsigned char* pixels = nullptr;
        int revision = 0;
    };

    View view;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<FlatVertex> trails;
    std::vector<FlatVertex> lines;
    std::vector<Point> points;
    std::vector<UiVertex> ui;
    std::vector<Mesh> meshes;
    std::vector<Texture> textures;
    std::vector<int> droppedTextures;
    Atlas atlas;

    // Empties the arrays, keeping their capacity.
    void clear();
};

} // namespace platform
