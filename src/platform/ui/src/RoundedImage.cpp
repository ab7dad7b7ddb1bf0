// The rounded image's drawn radius, clamped to its rectangle.
#include "platform/ui/RoundedImage.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

float RoundedImage::effectiveRadius() const {
    const Vec2 size = rectTransform().size();
    const float half = std::max(0.0f, std::min(size.x, size.y) * 0.5f);
    return std::min(cornerRadius_, half);
}

} // namespace platform
