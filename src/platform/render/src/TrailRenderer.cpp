// Trail sampling: positions added while emitting, expired by age.
#include "platform/render/TrailRenderer.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {

// Expiry runs before the emitting check, so a trail that has stopped emitting still fades away.
void TrailRenderer::onLateFrame() {
    double now = world().time().time();
    dropExpired(now);
    if (!emitting) {
        return;
    }
    Vec3 here = transform().position();
    // Distance is measured from the last stored point, so slow movement adds up until it reaches
    // minVertexDistance.
    if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance) {
        return;
    }
    if (points_.size() >= kMaxPoints) {
        points_.erase(points_.begin());
    }
    if (points_.capacity() == 0) {
        points_.reserve(64);
    }
    points_.push_back({here, now});
}

void TrailRenderer::dropExpired(double now) {
    // Points are stored oldest first, so the first live one ends the expired stretch; if none is
    // alive, the whole trail is cleared.
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::onEnable() {
    world().system<Renderer>().add(*this);
}

void TrailRenderer::onDisable() {
    world().system<Renderer>().remove(*this);
}

} // namespace platform
