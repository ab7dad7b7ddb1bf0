// A texture whose pixels the game writes (RGBA, 8 bits per channel), then
// uploads with apply(). An asset held by std::shared_ptr, as materials hold it.
// Pixel (0, 0) is the bottom-left corner.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Rgba8&) const = default;
};

class WritableTexture {
public:
    // The largest side accepted; larger asks are a programming error.
    static constexpr int kMaxSide = 8192;

    // Every pixel starts transparent black.
    WritableTexture(int width, int height, bool mipmaps = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return mipmaps_; }
    std::string name;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Writes outside the texture are ignored (callers may draw shapes that overhang it).
    void setPixel(int x, int y, Color color);
    // Outside the texture: transparent black.
    Color getPixel(int x, int y) const;
    Rgba8 getPixel32(int x, int y) const;
    void fill(Color color);

    // Uploads the written pixels (headless: marks them uploaded).
    void apply(bool updateMipmaps = true);
    // Pixels were written since the last apply().
    bool dirty() const { return dirty_; }
    int applyCount() const { return applyCount_; }

    // Rows bottom to top, 4 bytes per pixel.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    static Rgba8 toRgba8(Color color);
    static Color toColor(Rgba8 pixel);

private:
    int width_;
    int height_;
    bool mipmaps_;
    bool dirty_ = true;
    int applyCount_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace platform
