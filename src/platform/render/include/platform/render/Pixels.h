// A frame read back from a back end: RGBA8, rows bottom-up as the screen's
// coordinates run (origin bottom-left).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at screen point (x, y), origin bottom-left.
    std::array<int, 4> at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

} // namespace platform
