// A writable RGBA texture kept in memory until a drawing back end uploads it.
#include "platform/render/WritableTexture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

WritableTexture::WritableTexture(int width, int height, bool mipmaps)
    : width_(width), height_(height), mipmaps_(mipmaps) {
    assert(width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           "WritableTexture: give a width and height between 0 and kMaxSide");
    // Where assert is compiled out, clamping still bounds the size, and the members take the
    // clamped values before the buffer is sized from them.
    width_ = std::clamp(width, 0, kMaxSide);
    height_ = std::clamp(height, 0, kMaxSide);
    // Widening before the multiplication keeps it out of int range limits. Four bytes per pixel,
    // rows packed without padding, all starting at zero.
    bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
}

Rgba8 WritableTexture::toRgba8(Color color) {
    auto channel = [](float v) {
        if (!(v > 0.0f)) { // also catches NaN
            return std::uint8_t{0};
        }
        // Rounds to nearest instead of cutting off: 0.5 gives 127.5 and becomes 128.
        return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Color WritableTexture::toColor(Rgba8 p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

// Writes outside the texture are ignored and do not mark it dirty.
void WritableTexture::setPixel(int x, int y, Color color) {
    if (!contains(x, y)) {
        return;
    }
    Rgba8 p = toRgba8(color);
    // In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4u;
    bytes_[i] = p.r;
    bytes_[i + 1] = p.g;
    bytes_[i + 2] = p.b;
    bytes_[i + 3] = p.a;
    dirty_ = true;
}

Rgba8 WritableTexture::getPixel32(int x, int y) const {
    // A read outside the texture gives a default Rgba8 instead of touching the buffer.
    if (!contains(x, y)) {
        return {};
    }
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4u;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

Color WritableTexture::getPixel(int x, int y) const {
    return toColor(getPixel32(x, y));
}

void WritableTexture::fill(Color color) {
    Rgba8 p = toRgba8(color);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = p.r;
        bytes_[i + 1] = p.g;
        bytes_[i + 2] = p.b;
        bytes_[i + 3] = p.a;
    }
    dirty_ = true;
}

// Every call raises applyCount_, even when no pixel changed since the last one.
void WritableTexture::apply(bool updateMipmaps) {
    (void)updateMipmaps; // mipmaps are rebuilt by the drawing back end from the pixels
    dirty_ = false;
    ++applyCount_;
}

} // namespace platform
