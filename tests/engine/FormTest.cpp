// NormalizeScore: the thresholds, inclusive and tested from the largest down,
// two decimals with the suffix, whole numbers below a thousand and for
// negative values.
#include "engine/Form.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormTest, NormalizeScoreAbbreviatesFromAThousandUp) {
    struct Case {
        float score;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {999.0f, "999"},
        {999.4f, "999"},
        {999.5f, "1000"}, // whole numbers round halves away from zero, without a suffix
        {1000.0f, "1.00K"},
        {1500.0f, "1.50K"},
        {1125.0f, "1.13K"},
        {999999.0f, "1000.00K"}, // 999.999 rounds up; no promotion to M
        {1000000.0f, "1.00M"},
        {2000000.0f, "2.00M"},
        {1e9f, "1.00B"},
        {2147483647.0f, "2.15B"},
        {999999995904.0f, "1.00T"}, // the single-precision value of a trillion
        {1.5e15f, "1500.00T"},
        {-5000.0f, "-5000"},
        {-0.4f, "0"},
        {-1.5f, "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(engine::Form::NormalizeScore(c.score), c.text);
    }
}
