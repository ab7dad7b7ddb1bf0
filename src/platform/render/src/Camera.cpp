// Perspective camera: projections between world, viewport and screen, and the
// main-camera lookup.
#include "platform/render/Camera.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Keeps a point on the camera plane from dividing by zero.
float awayFromZero(float z) {
    // The sign is kept, so a point just behind the camera still divides by a negative depth: -1e-9
    // becomes -1e-6, while 0 counts as in front and becomes 1e-6.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) {
        return z;
    }
    return z < 0.0f ? -kMin : kMin;
}

} // namespace

Camera::Camera() = default;

// renderer_ is not copied. A copy enters the renderer's list through its own onAttach, not by
// being copied.
Camera::Camera(const Camera& other)
    : Component(other), fieldOfView(other.fieldOfView), nearClip(other.nearClip),
      farClip(other.farClip), backgroundColor(other.backgroundColor),
      depthTextureMode(other.depthTextureMode) {}

// Undoes the add made in onAttach, so the renderer is not left holding a destroyed camera. A
// camera that was never attached has nothing to undo.
Camera::~Camera() {
    if (renderer_ != nullptr) {
        renderer_->remove(*this);
    }
}

void Camera::onAttach() {
    renderer_ = &world().system<Renderer>();
    renderer_->add(*this);
}

// Answers for the running renderer, whichever world that belongs to, and gives null when none is
// running. Callers must check the result.
Camera* Camera::main() {
    Renderer* renderer = Renderer::running();
    return renderer != nullptr ? renderer->mainCamera() : nullptr;
}

int Camera::pixelWidth() const {
    return world().screen().width;
}

int Camera::pixelHeight() const {
    return world().screen().height;
}

float Camera::aspect() const {
    int w = pixelWidth();
    int h = pixelHeight();
    // An empty screen would give a zero or undefined ratio, which would then spoil the projection
    // and the half extents. A square view stands in for it.
    if (w <= 0 || h <= 0) {
        return 1.0f;
    }
    return static_cast<float>(w) / static_cast<float>(h);
}

Vec2 Camera::halfExtentAtUnitDistance() const {
    // fieldOfView is the full vertical angle in degrees, and the width follows from the aspect. At
    // 60 degrees on a 1920x1080 screen the half height is tan(30) = 0.577 and the half width
    // 1.026.
    float halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    return {halfHeight * aspect(), halfHeight};
}

Mat4 Camera::worldToCameraMatrix() const {
    // The camera's own frame without scale: a scaled camera object sees the same.
    Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    // Left-handed, so +z points ahead of the camera, with clip depth in -1..1. The local.z used by
    // the point conversions below has the same direction.
    return glm::perspectiveLH_NO(fieldOfView * math::kDegToRad, aspect(), nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    Vec2 half = halfExtentAtUnitDistance();
    float z = awayFromZero(local.z);
    float x = local.x / (z * half.x);
    float y = local.y / (z * half.y);
    // Returns the true depth, not the padded divisor, so a negative z tells the caller that the
    // point is behind the camera.
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

// The inverse of worldToViewportPoint. viewport.z is the depth along the camera's forward axis,
// not the length of the ray, and a depth of 0 puts every viewport position at the camera itself.
Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = halfExtentAtUnitDistance();
    Vec3 local{(viewport.x * 2.0f - 1.0f) * half.x * viewport.z,
               (viewport.y * 2.0f - 1.0f) * half.y * viewport.z, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    // At least one pixel, so an empty screen does not divide by zero. On a 1920 wide screen, x =
    // 480 becomes 0.25; z passes through unchanged.
    float w = static_cast<float>(std::max(pixelWidth(), 1));
    float h = static_cast<float>(std::max(pixelHeight(), 1));
    return {screen.x / w, screen.y / h, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// The ray starts on the near plane, not at the camera, so what lies between the two is not on it.
Ray Camera::viewportPointToRay(Vec3 viewport) const {
    Vec3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClip});
    Vec3 direction = math::normalizeOrZero(onNear - transform().position());
    if (direction == Vec3(0.0f)) {
        // A zero near distance: the ray still leaves through the point.
        Vec3 onUnit = viewportToWorldPoint({viewport.x, viewport.y, 1.0f});
        direction = math::normalizeOrZero(onUnit - transform().position());
    }
    return Ray{onNear, direction};
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

} // namespace platform
