// The small vector and rotation helpers the game uses. Angles are in degrees.
#pragma once

#include "platform/core/Types.h"

namespace platform::math {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta);

// Rotation whose +z looks along forward and whose +y is as close to up as possible.
// A zero forward answers the identity.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
// Rotation by an angle about an axis.
Quat angleAxis(float degrees, Vec3 axis);
// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat euler(Vec3 degrees);
Vec3 eulerAngles(Quat rotation);
// Rotates from one rotation towards another by at most maxDegrees.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angle(Quat a, Quat b);

// Spherical interpolation of vectors: direction and length are both interpolated; t is clamped to
// 0..1.
Vec3 slerp(Vec3 a, Vec3 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
float lerp(float a, float b, float t);
float inverseLerp(float a, float b, float value);
float clamp01(float v);

// Unsigned angle between two vectors in degrees (0 when either is zero).
float angleBetween(Vec3 a, Vec3 b);
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

float distance(Vec3 a, Vec3 b);
Vec3 normalizeOrZero(Vec3 v);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);

} // namespace platform::math
