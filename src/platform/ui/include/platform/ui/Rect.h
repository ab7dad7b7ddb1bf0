// An axis-aligned rectangle: its bottom-left corner and its size.
// Containment is half-open (min included, max excluded), so two elements that
// share an edge never both hold a point on it.
#pragma once

#include "platform/core/Types.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return Vec2(x, y); }
    Vec2 max() const { return Vec2(x + width, y + height); }
    Vec2 size() const { return Vec2(width, height); }
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;

    static Rect fromMinMax(Vec2 min, Vec2 max) {
        return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    }
};

} // namespace platform
