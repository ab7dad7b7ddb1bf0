// Collecting one frame's debug markers and overlay labels.
#include "platform/render/DebugDraw.h"

namespace platform {

void DebugDraw::sphere(Vec3 center, float radius, Color color) {
    spheres_.push_back(Sphere{center, radius, color});
}

void DebugDraw::line(Vec3 from, Vec3 to, Color color) {
    lines_.push_back(Line{from, to, color});
}

void DebugDraw::label(Label label) {
    labels_.push_back(std::move(label));
}

void DebugDraw::clear() {
    spheres_.clear();
    lines_.clear();
    labels_.clear();
}

} // namespace platform
