// A mesh on the CPU side: flat-shaded triangles with a colour and a paint
// weight per vertex. Paint 1 takes the renderer's material colour (shaded by
// the vertex colour), paint 0 keeps the vertex colour: a hull takes its
// owner's colour while the parts painted 0 keep theirs. Texture coordinates
// are (0, 0) unless a mesh lays them (the plane and the quad do).
#pragma once

#include "platform/core/Types.h"

#include <functional>
#include <vector>

namespace platform {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 color{1.0f};
    float paint = 1.0f;
    Vec2 uv{0.0f};
};

class MeshData {
public:
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    std::size_t triangleCount() const { return vertices_.size() / 3; }
    bool empty() const { return vertices_.empty(); }

    // A triangle with its face normal (either winding; drawing shows both faces).
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 color, float paint);
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 color, float paint);
    // An axis-aligned box from its centre and full size.
    void box(Vec3 center, Vec3 size, Vec3 color, float paint);
    // A box turned about the y axis by an angle in degrees.
    void turnedBox(Vec3 center, Vec3 size, float yawDegrees, Vec3 color, float paint);
    // A convex outline in the xz plane raised from bottomY to topY; the bottom
    // ring is shrunk by the inset factor and darkened by bottomShade.
    void prism(const std::vector<Vec2>& outline, float bottomY, float topY, float inset, Vec3 color,
               float paint, float bottomShade, Vec3 topColor, float topPaint);
    // An upright cylinder (or cone with topRadius 0) along y.
    void cylinder(Vec3 base, float radius, float topRadius, float height, int sides, Vec3 color,
                  float paint);
    // A UV sphere.
    void sphere(Vec3 center, float radius, int rings, int segments, Vec3 color, float paint);
    // A capsule along y of full height and radius.
    void capsule(float radius, float height, int rings, int segments, Vec3 color, float paint);
    // Texture coordinates projected onto a plane: uv = (dot(p - origin, uAxis), dot(p - origin,
    // vAxis)) for every vertex; the axes carry the scale (a 10-wide side takes 0.1).
    void planarUv(Vec3 origin, Vec3 uAxis, Vec3 vAxis);

private:
    // Rows of rings from pole to pole: point(row, segment) for rows 0..rows and
    // segments 0..segments (the last equal to the first).
    void ringGrid(int rows, int segments, const std::function<Vec3(int, int)>& point, Vec3 color,
                  float paint);

    std::vector<MeshVertex> vertices_;
};

} // namespace platform
