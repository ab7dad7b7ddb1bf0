// Flash, particle motion and trail ribbons: the formulas the picture moves by.
#include "FrameEffects.h"

#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// A small stable hash for the particles' directions.
float hash01(std::uint32_t x) {
    // The same input gives the same number in every frame, so particles need no stored state. The
    // low 24 bits fit a float exactly, and the result covers 0 to 1 with both ends included.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFFU) / static_cast<float>(0xFFFFFFU);
}

} // namespace

FrameEffects::Flash FrameEffects::flash(float since) {
    Flash f;
    // A trigger time still ahead gives a negative value and no effect. Halfway, at 0.15 s, fade is
    // 0.5, so amount is 0.325 and the shake at most 0.06 units to either side.
    if (since >= 0.0f && since < kFlashTime) {
        const float fade = 1.0f - since / kFlashTime;
        f.amount = 0.65f * fade;
        f.shake = std::sin(since * 75.0f) * 0.12f * fade;
    }
    return f;
}

void FrameEffects::particles(const ParticleEffect& effect, std::vector<FramePacket::Point>& out) {
    if (!effect.isPlaying()) {
        return;
    }
    // The floor keeps both the fmod and the division below away from zero.
    const float duration = std::max(effect.duration, 0.05f);
    float t = effect.elapsed();
    if (effect.loop) {
        t = std::fmod(t, duration);
    }
    const float k = std::clamp(t / duration, 0.0f, 1.0f);
    const Vec3 origin = effect.transform().position();
    // Each play gets its own pattern. Loops within one play share the seed, so every cycle repeats
    // the same directions.
    const auto seed = static_cast<std::uint32_t>(effect.playCount()) * 7919U;
    // Thrown out fast, slowing as they go (distance = speed * t * (1 - k / 2)).
    const float travel = effect.speed * t * (1.0f - 0.5f * k);
    const Color c = effect.color + (effect.endColor - effect.color) * k;
    for (int i = 0; i < effect.count; ++i) {
        // Three hash inputs per particle, for angle, rise and reach, so neighbours do not share
        // any. The size below uses n + 7, which is the rise input of the particle two further on,
        // not one of its own.
        const auto n = seed + static_cast<std::uint32_t>(i) * 3U;
        const float angle = hash01(n) * 6.2831853f;
        const float rise = 0.15f + 0.85f * hash01(n + 1);
        const float reach = 0.55f + 0.45f * hash01(n + 2);
        const Vec3 dir(std::cos(angle) * (1.0f - rise * 0.5f), rise * 0.8f,
                       std::sin(angle) * (1.0f - rise * 0.5f));
        const Vec3 p =
            origin + dir * (travel * reach) + Vec3(0.0f, 0.5f + 0.5f * effect.lift * t * t, 0.0f);
        const float size = effect.size * (1.0f - 0.6f * k) * (0.7f + 0.6f * hash01(n + 7));
        out.push_back(FramePacket::Point{p.x, p.y, p.z, size, c.r, c.g, c.b, c.a});
    }
}

void FrameEffects::trail(const TrailRenderer& trail, double now,
                         std::vector<FramePacket::FlatVertex>& out) {
    const auto& points = trail.points();
    // A single point has no direction to lay a ribbon along, and a time of zero would divide the
    // age by zero.
    if (points.size() < 2 || trail.time <= 0.0f) {
        return;
    }
    // Newest point first in age 0; the ribbon lies flat, across its direction.
    auto sample = [&](std::size_t i, Vec3& left, Vec3& right, Color& c) {
        const Vec3 p = points[i].position;
        // The direction runs from the point before to the point after, which smooths the corners.
        // At either end the missing neighbour is replaced by the point itself.
        const Vec3 q = points[i + 1 < points.size() ? i + 1 : i].position;
        const Vec3 o = points[i > 0 ? i - 1 : i].position;
        Vec3 d = q - o;
        d.y = 0.0f;
        const float len = glm::length(d);
        // Points that coincide, or lie straight above one another, leave no flat direction.
        // Dividing by that length would give NaN, so z is used instead.
        d = len > 1e-5f ? d / len : Vec3(0.0f, 0.0f, 1.0f);
        const Vec3 across(-d.z, 0.0f, d.x);
        const float age =
            std::clamp(static_cast<float>(now - points[i].time) / trail.time, 0.0f, 1.0f);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        c = trail.startColor + (trail.endColor - trail.startColor) * age;
        left = p - across * (width * 0.5f) + Vec3(0.0f, 0.08f, 0.0f);
        right = p + across * (width * 0.5f) + Vec3(0.0f, 0.08f, 0.0f);
    };
    Vec3 l0;
    Vec3 r0;
    Color c0;
    sample(0, l0, r0, c0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec3 l1;
        Vec3 r1;
        Color c1;
        sample(i, l1, r1, c1);
        // Two triangles, l0 r0 r1 and l0 r1 l1, fill the stretch between two points, so n points
        // give 6 * (n - 1) vertices: 12 for three points.
        for (auto [p, c] : {std::pair{l0, c0}, std::pair{r0, c0}, std::pair{r1, c1},
                            std::pair{l0, c0}, std::pair{r1, c1}, std::pair{l1, c1}}) {
            out.push_back(FramePacket::FlatVertex{p.x, p.y, p.z, c.r, c.g, c.b, c.a});
        }
        // The far edge becomes the near edge of the next stretch, so neighbouring pieces meet
        // exactly, without gaps at the bends.
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
}

} // namespace platform
