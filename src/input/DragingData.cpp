// The live properties of a gesture record read the world's pointer.
#include "input/DragingData.h"

#include "platform/core/World.h"
#include "platform/input/Pointer.h"

#include <glm/geometric.hpp>

namespace input {

platform::Vec3 DragingData::point() const {
    platform::Vec2 p = platform::World::current().system<platform::Pointer>().position();
    return {p.x, p.y, 0.0f};
}

float DragingData::length() const {
    return glm::length(point() - initPoint);
}

platform::Vec3 DragingData::daltaDraging() const {
    return point() - initPoint;
}

} // namespace input
