// The angle, rounding and vector helpers.
#include "engine/Maths.h"

#include <cmath>

namespace engine {

// Stateless helpers for angles, rounding and vectors, where the rounded comparison relies on
// RndDigit for each component.
float Maths::ResetAngle(float angle) {
    return angle >= 180.0f ? angle - 360.0f : angle;
}

bool Maths::EqualVectors(platform::Vec3 vect1, platform::Vec3 vect2) {
    return vect1.x == vect2.x && vect1.y == vect2.y && vect1.z == vect2.z;
}

bool Maths::EqualVectorsRounds(platform::Vec3 vect1, platform::Vec3 vect2) {
    // Compares rounded tenths, not the difference: 0.06 and 0.14 both give 0.1 and match, while
    // 0.04 and 0.06 give 0 and 0.1 and do not.
    if (RndDigit(vect1.x) != RndDigit(vect2.x)) {
        return false;
    }
    if (RndDigit(vect1.y) != RndDigit(vect2.y)) {
        return false;
    }
    return RndDigit(vect1.z) == RndDigit(vect2.z);
}

float Maths::RndDigit(float value) {
    // volatile keeps each step in single precision whatever the compiler contracts.
    volatile float product = value * 10.0f;
    // Halves go to even under the default rounding mode: 0.25 becomes 2.5, then 2, then 0.2.
    const float whole = std::nearbyint(static_cast<float>(product));
    volatile float tenth = whole / 10.0f;
    return tenth;
}

float Maths::MinZero(float value) {
    return value > 0.0f ? value : 0.0f;
}

platform::Vec3 Maths::ProductVector3(platform::Vec3 vector1, platform::Vec3 vector2) {
    return vector1 * vector2;
}

} // namespace engine
