// A UI image: a rectangle filled with a colour (optionally a named sprite tinted by it).
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

class Image : public Graphic {
    PLATFORM_COMPONENT(Image)
public:
    Image() = default;
    explicit Image(Color color) : Graphic(color) {}
    Image(const Image& other) = default;

    // The sprite the renderer draws; empty draws a plain rectangle.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }

private:
    std::string sprite_;
};

} // namespace platform
