// NormalizeScore's thresholds are tested from the largest down, each
// inclusive; the divisions are in single precision, as the thresholds are.
#include "engine/Form.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

// value with `decimals` decimals, halves away from zero, no group separators.
std::string fixed(float value, int decimals) {
    double scale = decimals == 0 ? 1.0 : 100.0;
    double rounded = std::round(static_cast<double>(value) * scale) / scale;
    if (rounded == 0.0) {
        rounded = 0.0; // no "-0"
    }
    return fmt::format("{:.{}f}", rounded, decimals);
}

} // namespace

std::string Form::NormalizeScore(float Score) {
    struct Step {
        float from;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {
        {1e12f, "T"},
        {1e9f, "B"},
        {1e6f, "M"},
        {1e3f, "K"},
    };
    for (const Step& s : kSteps) {
        if (Score >= s.from) {
            return fixed(Score / s.from, 2) + s.suffix;
        }
    }
    return fixed(Score, 0);
}

} // namespace engine
