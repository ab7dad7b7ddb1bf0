// The vector, rotation and colour types every layer uses (glm underneath).
// World space is left-handed: y up, +z forward, +x right.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// r, g, b, a in 0..1.
using Color = glm::vec4;

inline constexpr Quat kIdentity = Quat(1.0f, 0.0f, 0.0f, 0.0f);

} // namespace platform
