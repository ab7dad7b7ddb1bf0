// A piece of text in one style on one line of a label: what a renderer draws
// and what layout measured. Positions are in the label's own units, relative
// to its pivot: the left end of the run on its line's baseline.
#pragma once

#include "platform/core/Types.h"

#include <string>

namespace platform {

struct TextRun {
    std::string text;
    float fontSize = 14.0f;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    bool bold = false;
    int line = 0;
    Vec2 position{0.0f};
    float width = 0.0f;

    bool operator==(const TextRun&) const = default;
};

} // namespace platform
