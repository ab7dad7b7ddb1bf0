// Building flat-shaded meshes from triangles, boxes, prisms, cylinders and spheres.
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Builds meshes as loose triangles: every shape ends in triangle(), which appends three vertices
// of its own with one face normal, so edges stay hard and no vertex is shared. Boxes and prisms
// get there through quad(), spheres and capsules through ringGrid() and a function that places
// grid points. Calls add to what the mesh already holds, so shapes can be combined. The corner
// order decides which side the normal points to.
void MeshData::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 color, float paint) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle with no area has a zero cross product, and dividing by its length would give NaN.
    // It gets an up normal and is still appended.
    n = len > 1e-8f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    for (Vec3 p : {a, b, c}) {
        vertices_.push_back(MeshVertex{p, n, color, paint, Vec2(0.0f)});
    }
}

// The corners must run round the outline, since the split is along a-c. Each half works out its
// own normal, so a bent quad shows two facets.
void MeshData::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 color, float paint) {
    triangle(a, b, c, color, paint);
    triangle(a, c, d, color, paint);
}

void MeshData::box(Vec3 center, Vec3 size, Vec3 color, float paint) {
    turnedBox(center, size, 0.0f, color, paint);
}

void MeshData::turnedBox(Vec3 center, Vec3 size, float yawDegrees, Vec3 color, float paint) {
    const float a = yawDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const Vec3 h = size * 0.5f;
    // Takes signs of -1 or 1, scales them to half the size and turns them about the y axis through
    // the centre. A yaw of 90 degrees takes local +x to -z.
    auto corner = [&](float x, float y, float z) {
        const Vec3 local(x * h.x, y * h.y, z * h.z);
        return center + Vec3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
    };
    const Vec3 p[8] = {corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1),
                       corner(-1, -1, 1),  corner(1, -1, 1),  corner(1, 1, 1),  corner(-1, 1, 1)};
    quad(p[0], p[1], p[2], p[3], color, paint); // back
    quad(p[5], p[4], p[7], p[6], color, paint); // front
    quad(p[4], p[0], p[3], p[7], color, paint); // left
    quad(p[1], p[5], p[6], p[2], color, paint); // right
    quad(p[3], p[2], p[6], p[7], color, paint); // top
    quad(p[4], p[5], p[1], p[0], color, paint); // bottom
}

// The outline lies in the xz plane, and the top is a fan around the average of its corners, so
// that point must see every edge. inset scales the bottom outline about the same point: 1 gives
// upright walls, 0 a tip. With the average at the origin, corner (2, 0), inset 0.5 and heights 1
// and -1, the wall runs from (2, 1, 0) through (1.5, 0, 0) to (1, -1, 0). No face closes the
// bottom.
void MeshData::prism(const std::vector<Vec2>& outline, float bottomY, float topY, float inset,
                     Vec3 color, float paint, float bottomShade, Vec3 topColor, float topPaint) {
    const std::size_t n = outline.size();
    if (n < 3) {
        return;
    }
    Vec2 centre(0.0f);
    for (Vec2 p : outline) {
        centre += p;
    }
    centre /= static_cast<float>(n);
    auto top = [&](std::size_t i) { return Vec3(outline[i].x, topY, outline[i].y); };
    auto bottom = [&](std::size_t i) {
        const Vec2 p = centre + (outline[i] - centre) * inset;
        return Vec3(p.x, bottomY, p.y);
    };
    const Vec3 centreTop(centre.x, topY, centre.y);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        triangle(centreTop, top(i), top(j), topColor, topPaint);
        // Upper half in the full colour, lower half darker towards the keel.
        const Vec3 midI = (top(i) + bottom(i)) * 0.5f;
        const Vec3 midJ = (top(j) + bottom(j)) * 0.5f;
        quad(top(i), top(j), midJ, midI, color, paint);
        quad(midI, midJ, bottom(j), bottom(i), color * bottomShade, paint);
    }
}

void MeshData::cylinder(Vec3 base, float radius, float topRadius, float height, int sides,
                        Vec3 color, float paint) {
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    const Vec3 top = base + Vec3(0.0f, height, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = step * static_cast<float>(i + 1);
        const Vec3 d0(std::cos(a0), 0.0f, std::sin(a0));
        const Vec3 d1(std::cos(a1), 0.0f, std::sin(a1));
        const Vec3 b0 = base + d0 * radius;
        const Vec3 b1 = base + d1 * radius;
        const Vec3 t0 = top + d0 * topRadius;
        const Vec3 t1 = top + d1 * topRadius;
        // With a top radius of 0 all the top points fall together, so each side is one triangle to
        // the apex and needs no top cap.
        if (topRadius > 0.0f) {
            quad(b0, b1, t1, t0, color, paint);
            triangle(top, t0, t1, color, paint);
        } else {
            triangle(b0, b1, top, color, paint);
        }
        triangle(base, b1, b0, color, paint);
    }
}

// point is asked for rows 0 to rows and segments 0 to segments, both inclusive. It must give the
// same place for the first and last segment, or a seam opens. In the first row a equals b and in
// the last c equals d, so a quad there would include an empty triangle. 8 rows of 12 segments give
// 168 triangles.
void MeshData::ringGrid(int rows, int segments, const std::function<Vec3(int, int)>& point,
                        Vec3 color, float paint) {
    // The first and last rows meet at a pole: one triangle per segment there.
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s);
            const Vec3 b = point(r, s + 1);
            const Vec3 c = point(r + 1, s + 1);
            const Vec3 d = point(r + 1, s);
            if (r == 0) {
                triangle(a, c, d, color, paint);
            } else if (r == rows - 1) {
                triangle(a, b, d, color, paint);
            } else {
                quad(a, b, c, d, color, paint);
            }
        }
    }
}

void MeshData::sphere(Vec3 center, float radius, int rings, int segments, Vec3 color, float paint) {
    const float pi = std::numbers::pi_v<float>;
    auto point = [&](int ring, int seg) {
        const float theta = pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(segments);
        return center + radius * Vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                      std::sin(theta) * std::sin(phi));
    };
    ringGrid(rings, segments, point, color, paint);
}

void MeshData::capsule(float radius, float height, int rings, int segments, Vec3 color,
                       float paint) {
    const float pi = std::numbers::pi_v<float>;
    // height includes both caps: radius 0.5 and height 2 leave a straight part from y = -0.5 to
    // 0.5. A height below twice the radius gives a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    // An odd ring count rounds down, and rings must be at least 2 because halfRings is a divisor
    // below. With 8 rings, rows 4 and 5 are both ring 4, one at +half and one at -half, and the
    // quads between them form the body.
    const int halfRings = rings / 2;
    // Ring rows 0..rings+1: the equator twice (upper cap, lower cap), the body between them.
    auto point = [&](int row, int seg) {
        const bool upper = row <= halfRings;
        const int ring = upper ? row : row - 1;
        const float theta = pi * static_cast<float>(ring) / static_cast<float>(2 * halfRings);
        const float phi = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(segments);
        const float y = radius * std::cos(theta) + (upper ? half : -half);
        return Vec3(radius * std::sin(theta) * std::cos(phi), y,
                    radius * std::sin(theta) * std::sin(phi));
    };
    ringGrid(2 * halfRings + 1, segments, point, color, paint);
}

// Axis lengths set the scale: an axis 0.1 long spans 0 to 1 over ten units. This rewrites every
// vertex present, while triangles added later start at (0, 0).
void MeshData::planarUv(Vec3 origin, Vec3 uAxis, Vec3 vAxis) {
    for (MeshVertex& v : vertices_) {
        const Vec3 d = v.position - origin;
        v.uv = Vec2(glm::dot(d, uAxis), glm::dot(d, vAxis));
    }
}

} // namespace platform
