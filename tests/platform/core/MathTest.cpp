// The vector and rotation helpers.
#include "platform/core/Math.h"
#include "platform/core/Plane.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Compares each component by absolute difference, so a wrong result is reported for the axis it
// lies on.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(MathTest, MoveTowardsStopsAtTheTarget) {
    expectNear(math::moveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0});
    // The target is 1 away and the step is 3, so the result is the target itself and not a point
    // beyond it.
    expectNear(math::moveTowards(Vec3(0), Vec3(1, 0, 0), 3), {1, 0, 0});
    // Start and target coincide, so there is no direction to normalise, and the result must be the
    // start and not NaN.
    expectNear(math::moveTowards(Vec3(2), Vec3(2), 0), Vec3(2));
    EXPECT_FLOAT_EQ(math::moveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(MathTest, LookRotationTurnsForwardAndKeepsUp) {
    struct Case {
        Vec3 forward;
    };
    // The directions need not have unit length. The last one points almost straight down, where
    // the forward vector nearly lines up with the up axis.
    for (Case c : {Case{{1, 0, 0}}, Case{{0, 0, -1}}, Case{{1, 1, 1}}, Case{{0, -1, 0.01f}}}) {
        Quat q = math::lookRotation(c.forward);
        expectNear(q * Vec3(0, 0, 1), glm::normalize(c.forward));
        EXPECT_GE((q * Vec3(0, 1, 0)).y, -1e-4f);
    }
    // Looking along +x in a left-handed world puts right at -z.
    expectNear(math::lookRotation({1, 0, 0}) * Vec3(1, 0, 0), {0, 0, -1});
    // A zero vector has no direction and gives the unrotated forward, +z.
    expectNear(math::lookRotation(Vec3(0)) * Vec3(0, 0, 1), {0, 0, 1});
}

TEST(MathTest, EulerRoundTrip) {
    Vec3 angles(30, 45, 60);
    Vec3 back = math::eulerAngles(math::euler(angles));
    // Angles are in degrees and pass through a quaternion and back, so the tolerance is wider than
    // the default.
    expectNear(back, angles, 1e-2f);
    expectNear(math::euler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
}

TEST(MathTest, SlerpInterpolatesDirectionAndLength) {
    // Direction and length are blended apart: halfway between lengths 1 and 3 is 2, and halfway
    // through the right angle is 45 degrees.
    Vec3 mid = math::slerp({1, 0, 0}, {0, 0, 3}, 0.5f);
    EXPECT_NEAR(glm::length(mid), 2.0f, 1e-4f);
    EXPECT_NEAR(math::angleBetween(mid, {1, 0, 0}), 45.0f, 1e-2f);
    expectNear(math::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f) * 1.0f,
               math::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f));
    // Opposite directions have no single arc between them. Whichever way it turns, the result must
    // keep length 1 and not collapse to zero at the middle.
    EXPECT_NEAR(glm::length(math::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f)), 1.0f, 1e-4f);
    // A factor of 2 is held at 1, so the result stops at the end vector.
    expectNear(math::slerp({1, 0, 0}, {0, 1, 0}, 2.0f), {0, 1, 0});
}

TEST(MathTest, AngleBetweenVectors) {
    EXPECT_NEAR(math::angleBetween({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(math::angleBetween({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-3f);
    // A zero vector has no angle, and the answer is exactly 0 instead of the NaN a division by its
    // length would give.
    EXPECT_EQ(math::angleBetween(Vec3(0), {1, 0, 0}), 0.0f);
    EXPECT_NEAR(math::signedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-3f);
}

TEST(MathTest, RayMeetsPlaneOnlyInFront) {
    // The plane faces up and passes through height 2, so a ray falling from height 10 meets it
    // after 8. A ray going up or running level finds nothing.
    Plane ground({0, 1, 0}, {0, 2, 0});
    auto hit = ground.raycast(Ray{{0, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(*hit, 8.0f, 1e-5f);
    EXPECT_FALSE(ground.raycast(Ray{{0, 10, 0}, {0, 1, 0}}));
    EXPECT_FALSE(ground.raycast(Ray{{0, 10, 0}, {1, 0, 0}}));
}

TEST(MathTest, EachFloatOperationIsRoundedOnItsOwn) {
    // a * a is 1 + 2^-11 + 2^-24, which rounds to 1 + 2^-11 in a float. A
    // compiler that fuses the multiply and the add (arm64 does by default)
    // keeps the 2^-24, and the same level plays out differently on a phone.
    volatile float a = 1.0f + 0x1p-12f;
    // Volatile values keep the compiler from working out the sum in advance. This one cancels the
    // rounded product exactly, so the result is 0, while a fused operation would leave 2^-24.
    volatile float c = -(1.0f + 0x1p-11f);
    float fusedOrNot = a * a + c;
    EXPECT_EQ(fusedOrNot, 0.0f);
}
