// Spreading and fading the ring, raising the disc.
#include "game/RingEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

// Each play call overwrites the stored colour and radii and restarts the clock, so calling it
// during a running ring starts that ring over. From then on onFrame turns elapsed game time into a
// progress k, and place derives radius, fade and disc height from k alone. When k reaches 1 the
// whole object is deactivated without a last placement.
void RingEffect::play(platform::Vec3 position, platform::Color color, float from, float to) {
    color_ = color;
    from_ = from;
    to_ = to;
    elapsed_ = 0.0f;
    playing_ = true;
    transform().setPosition(position);
    object().setActive(true);
    place(0.0f);
}

void RingEffect::onFrame() {
    if (!playing_) {
        return;
    }
    elapsed_ += world().time().delta();
    // A duration of zero or less counts as finished, so such a ring ends on its first frame
    // instead of dividing by zero.
    const float k = duration > 0.0f ? elapsed_ / duration : 1.0f;
    if (k >= 1.0f) {
        playing_ = false;
        object().setActive(false);
        return;
    }
    place(k);
}

void RingEffect::place(float k) {
    // Fast out, slowing: the eye catches the start.
    const float ease = 1.0f - (1.0f - k) * (1.0f - k);
    // Halfway, at k = 0.5, ease is 0.75: a ring from 1 to 3 already stands at 2.5.
    radius_ = from_ + (to_ - from_) * ease;
    if (material) {
        material->color = platform::Color(color_.r, color_.g, color_.b, color_.a * (1.0f - k));
    }
    const std::size_t n = dots.size();
    for (std::size_t i = 0; i < n; ++i) {
        platform::SceneObject* dot = dots[i].get();
        if (dot == nullptr) {
            continue;
        }
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        dot->transform().setLocalPosition(
            platform::Vec3(radius_ * std::cos(a), 0.15f, radius_ * std::sin(a)));
    }
    if (platform::SceneObject* disc = sweep.get()) {
        // Over the first half the disc climbs from the water to above the hull.
        const float up = std::min(1.0f, k * 2.0f);
        disc->setActive(k < 0.5f);
        disc->transform().setLocalPosition(platform::Vec3(0.0f, 0.1f + 1.6f * up, 0.0f));
    }
}
