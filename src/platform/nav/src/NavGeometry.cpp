// Triangles of the navigation shapes, placed by their object's transform.
#include "platform/nav/NavGeometry.h"

#include "platform/core/Transform.h"

#include <array>

namespace platform {

namespace {

// Adds the quad a-b-c-d as two triangles facing along `outward`.
void quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // Recast takes a triangle's normal as (b - a) x (c - a); flip the winding if
    // that points the wrong way.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
        std::swap(b, d);
    }
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace

void NavGeometry::appendTriangles(std::vector<Vec3>& out) const {
    const Transform& t = transform();
    const Mat4 m = t.localToWorld();
    auto world = [&m](Vec3 local) { return Vec3(m * Vec4(local, 1.0f)); };
    auto dir = [&m](Vec3 local) { return Vec3(m * Vec4(local, 0.0f)); };
    const Vec3 h = size * 0.5f;
    if (shape == NavShape::Plane) {
        quad(out, world(center + Vec3(-h.x, 0, -h.z)), world(center + Vec3(h.x, 0, -h.z)),
             world(center + Vec3(h.x, 0, h.z)), world(center + Vec3(-h.x, 0, h.z)),
             dir(Vec3(0, 1, 0)));
        return;
    }
    std::array<Vec3, 8> c{};
    for (int i = 0; i < 8; ++i) {
        c[static_cast<std::size_t>(i)] =
            world(center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z.
    quad(out, c[0], c[1], c[3], c[2], dir(Vec3(0, 0, -1)));
    quad(out, c[4], c[5], c[7], c[6], dir(Vec3(0, 0, 1)));
    quad(out, c[0], c[4], c[6], c[2], dir(Vec3(-1, 0, 0)));
    quad(out, c[1], c[5], c[7], c[3], dir(Vec3(1, 0, 0)));
    quad(out, c[0], c[1], c[5], c[4], dir(Vec3(0, -1, 0)));
    quad(out, c[2], c[3], c[7], c[6], dir(Vec3(0, 1, 0)));
}

} // namespace platform
