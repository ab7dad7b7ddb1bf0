// Vector and rotation helpers.
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

// Stateless helpers for stepping, turning and measuring vectors and rotations. Public angles are
// in degrees and are converted to radians just around the trigonometry. Degenerate input such as
// zero lengths or parallel directions is mostly caught by small thresholds before a division or
// normalize could give NaN.
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // With a negative maxDelta the first test misses a zero length, and the division below would
    // give NaN.
    if (len <= maxDelta || len == 0.0f) {
        return target;
    }
    return current + d / len * maxDelta;
}

Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) {
        return target;
    }
    return current + d / len * maxDelta;
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-7f) {
        return kIdentity;
    }
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking along up: pick any right that is perpendicular.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
        // Leaves the part of the chosen axis perpendicular to f: for f = (0, 1, 0) the first cross
        // gives (0, 0, 1), this one (1, 0, 0).
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    // Up is rebuilt from f and r, since the given up need not be perpendicular to forward.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat euler(Vec3 degrees) {
    Quat qx = angleAxis(degrees.x, {1, 0, 0});
    Quat qy = angleAxis(degrees.y, {0, 1, 0});
    Quat qz = angleAxis(degrees.z, {0, 0, 1});
    // Applied to a vector, the z turn comes first, then x, then y; eulerAngles relies on this
    // order.
    return qy * qx * qz;
}

Vec3 eulerAngles(Quat q) {
    // Inverse of euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so y takes the whole
        // turn and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        // fmod keeps the sign, so -90 becomes 270.
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Angles under about 0.16 degrees read as 0, which makes rotateTowards land exactly on its
    // target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    if (a == 0.0f) {
        return to;
    }
    // For 90 degrees apart and a limit of 30, the fraction is 1/3.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / a));
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    float la = glm::length(a);
    float lb = glm::length(b);
    if (la < 1e-7f || lb < 1e-7f) {
        return lerp(a, b, t);
    }
    Vec3 da = a / la;
    Vec3 db = b / lb;
    float d = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    float theta = std::acos(d);
    float len = lerp(la, lb, t);
    // Nearly parallel directions give a cross product too short to serve as an axis.
    if (theta < 1e-5f) {
        return glm::normalize(lerp(da, db, t)) * len;
    }
    Vec3 axis = glm::cross(da, db);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: turn about any perpendicular axis.
        axis = glm::cross(da, std::fabs(da.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    Quat q = glm::angleAxis(theta * t, glm::normalize(axis));
    return (q * da) * len;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float inverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : clamp01((value - a) / (b - a));
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float angleBetween(Vec3 a, Vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) {
        return 0.0f;
    }
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = angleBetween(from, to);
    // From +x to +y about +z the cross product is +z, so the angle is +90; about -z it is -90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

Vec3 normalizeOrZero(Vec3 v) {
    float l = glm::length(v);
    return l < 1e-7f ? Vec3(0.0f) : v / l;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = glm::dot(normal, normal);
    // Dividing by the squared length allows a normal of other than unit length: v = (1, 2, 0) with
    // normal (0, 2, 0) gives (1, 0, 0).
    return n2 < 1e-15f ? v : v - normal * (glm::dot(v, normal) / n2);
}

} // namespace platform::math
