// The angle, rounding and vector helpers.
#include "engine/Maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Maths;
using platform::Vec3;

// Checks the angle, rounding and vector helpers against tables and single values, chosen mostly at
// the edges where a rule changes: a half, a half turn or a NaN.
TEST(MathsTest, ResetAngleSubtractsAFullTurnOnceFrom180On) {
    const struct {
        float in, out;
    } rows[] = {{180.0f, -180.0f},  {179.9f, 179.9f}, {359.0f, -1.0f}, {720.0f, 360.0f},
                {-200.0f, -200.0f}, {0.0f, 0.0f},     {539.0f, 179.0f}};
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(Maths::ResetAngle(row.in), row.out) << row.in;
    }
}

TEST(MathsTest, RndDigitRoundsToOneDecimalWithHalvesToEven) {
    const struct {
        float in, out;
    } rows[] = {{0.25f, 0.2f}, {0.35f, 0.4f},   {0.45f, 0.4f},   {0.75f, 0.8f}, {1.04f, 1.0f},
                {1.06f, 1.1f}, {-0.25f, -0.2f}, {-1.35f, -1.4f}, {0.05f, 0.0f}, {0.15f, 0.2f}};
    // Halves go to the even tenth: 0.35 is 3.5 tenths and becomes 4, while 0.45 is 4.5 tenths and
    // becomes 4 too.
    for (const auto& row : rows) {
        EXPECT_EQ(Maths::RndDigit(row.in), row.out) << row.in;
    }
}

TEST(MathsTest, VectorEqualityExactAndAfterRounding) {
    EXPECT_TRUE(Maths::EqualVectors(Vec3(1, 2, 3), Vec3(1, 2, 3)));
    EXPECT_FALSE(Maths::EqualVectors(Vec3(1, 2, 3), Vec3(1, 2, 3.0001f)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is not equal to itself, so a vector holding one differs even from its own copy.
    EXPECT_FALSE(Maths::EqualVectors(Vec3(nan, 0, 0), Vec3(nan, 0, 0)));

    EXPECT_TRUE(Maths::EqualVectorsRounds(Vec3(1.04f, 0, 0), Vec3(0.96f, 0, 0)));
    // Rounding comes before comparing: 0.25 becomes 0.2 and 0.35 becomes 0.4, so they differ,
    // while 1.04 and 0.96 both become 1.0.
    EXPECT_FALSE(Maths::EqualVectorsRounds(Vec3(0.25f, 0, 0), Vec3(0.35f, 0, 0)));
    EXPECT_FALSE(Maths::EqualVectorsRounds(Vec3(0, 0, 0.25f), Vec3(0, 0, 0.35f)));
    EXPECT_TRUE(Maths::EqualVectorsRounds(Vec3(0.01f, 2.04f, -3.0f), Vec3(0, 1.96f, -2.97f)));
}

TEST(MathsTest, MinZeroAndProduct) {
    EXPECT_EQ(Maths::MinZero(-0.5f), 0.0f);
    EXPECT_EQ(Maths::MinZero(2.5f), 2.5f);
    // A NaN comes out as 0 instead of being passed on.
    EXPECT_EQ(Maths::MinZero(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(Maths::ProductVector3(Vec3(1, -2, 3), Vec3(4, 5, -6)), Vec3(4, -10, -18));
}
