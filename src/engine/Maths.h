// Small angle and vector helpers offered to game code and authored content.
// Angles are in degrees; vectors are three floats. No state.
#pragma once

#include "platform/core/Types.h"

namespace engine {

class Maths {
public:
    Maths() = delete;

    // An angle in [180, 540) moved into [-180, 180): 360 is subtracted once from
    // angles of 180 or more; smaller angles come back unchanged.
    static float ResetAngle(float angle);
    // Exactly equal, component by component (a NaN component is never equal).
    static bool EqualVectors(platform::Vec3 vect1, platform::Vec3 vect2);
    // Equal after rounding each component to one decimal (RndDigit).
    static bool EqualVectorsRounds(platform::Vec3 vect1, platform::Vec3 vect2);
    // Rounded to one decimal in single precision, halfway cases to the even tenth.
    static float RndDigit(float value);
    // The value, or 0 when it is below 0 (NaN gives 0).
    static float MinZero(float value);
    // Component-wise product.
    static platform::Vec3 ProductVector3(platform::Vec3 vector1, platform::Vec3 vector2);
};

} // namespace engine
