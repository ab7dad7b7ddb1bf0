// A box or a plane on an object that the navigation bake reads: walkable
// ground or an obstacle. It takes its object's world position, rotation and
// scale at the time of the bake; moving it afterwards changes nothing until
// the next bake.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavShape.h"

#include <vector>

namespace platform {

class NavGeometry : public Component {
    PLATFORM_COMPONENT(NavGeometry)
public:
    NavGeometry() = default;
    NavGeometry(NavShape shape, Vec3 size, NavArea area) : shape(shape), size(size), area(area) {}

    NavShape shape = NavShape::Box;
    Vec3 size{1.0f};
    Vec3 center{0.0f};
    NavArea area = NavArea::Walkable;

    // Appends the shape's triangles in world space (three vertices each, wound
    // so that their normals point out of the box or up from the plane).
    void appendTriangles(std::vector<Vec3>& out) const;
};

} // namespace platform
