// A procedural rounded image: a rectangle with rounded corners in one colour,
// drawn from its size and corner radius (no sprite needed). Badges and dots use it.
#pragma once

#include "platform/ui/Image.h"

namespace platform {

class RoundedImage : public Image {
    PLATFORM_COMPONENT(RoundedImage)
public:
    RoundedImage() = default;
    explicit RoundedImage(Color color, float cornerRadius = 0.0f)
        : Image(color), cornerRadius_(cornerRadius < 0.0f ? 0.0f : cornerRadius) {}
    RoundedImage(const RoundedImage& other) = default;

    // In the element's own units; a negative radius counts as 0.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius) { cornerRadius_ = radius < 0.0f ? 0.0f : radius; }
    // The radius the renderer draws: never more than half the shorter side.
    float effectiveRadius() const;
    float drawnCornerRadius() const override { return effectiveRadius(); }

private:
    float cornerRadius_ = 0.0f;
};

} // namespace platform
