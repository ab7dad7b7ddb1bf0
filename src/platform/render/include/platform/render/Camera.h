// A perspective camera: where the scene is seen from, and the mapping between
// world points, viewport points and screen pixels that picking and UI placement use.
// The camera looks along its object's +z with +y up (left-handed world).
// Viewport: (0,0) bottom-left to (1,1) top-right; screen: pixels, origin bottom-left.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Types.h"

#include <cstdint>

namespace platform {

class Renderer;

class Camera : public Component {
    PLATFORM_COMPONENT(Camera)
public:
    // Extra textures the camera renders beside colour (a set of flags).
    enum DepthTextureMode : std::uint8_t {
        kDepthNone = 0,
        kDepth = 1,
        kDepthNormals = 2,
        kMotionVectors = 4,
    };

    // The tag that marks the camera Camera::main() answers.
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera" in the
    // running world, in creation order; null when there is none. Each world's
    // renderer keeps its cameras.
    static Camera* main();

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint8_t depthTextureMode = kDepthNone;

    // Width over height of the world's screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Camera-space (x right, y up, z forward) from world space, and the
    // projection to clip space (x, y, z in -1..1 inside the view volume).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    // x, y in viewport units; z is the distance in front of the camera along
    // its forward axis, in world units (negative behind it).
    Vec3 worldToViewportPoint(Vec3 world) const;
    // x, y in pixels; z as for the viewport point.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The world point at viewport (x, y) and z world units in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    // A ray from the near plane through the point, pointing away from the camera
    // (the z of the point is ignored).
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;

protected:
    void onAttach() override;

private:
    // Half extents of the view at one unit in front of the camera.
    Vec2 halfExtentAtUnitDistance() const;

    // The renderer of the camera's world, once attached.
    Renderer* renderer_ = nullptr;
};

} // namespace platform
