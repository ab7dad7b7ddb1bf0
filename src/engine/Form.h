// Text forms of numbers for the screen: large scores and balances in short
// form ("1.50K", "2.00M") so that they fit a label.
#pragma once

#include <string>

namespace engine {

class Form {
public:
    Form() = delete;

    // From 1,000 up: the value in thousands, millions, billions or trillions
    // with two decimals and the suffix K, M, B or T (999999 gives "1000.00K":
    // the rounding never moves it to the next suffix). Below 1,000, negative
    // values included: the whole number ("-5000"). Halves round away from
    // zero; the decimal separator is always a point.
    static std::string NormalizeScore(float Score);
};

} // namespace engine
