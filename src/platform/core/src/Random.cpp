// PCG32 (O'Neill), with Lemire's unbiased bounded integers.
#include "platform/core/Random.h"

#include "platform/core/World.h"

#include <random>

namespace platform {

Random::Random() {
    unseed();
}

void Random::setSeed(std::uint64_t seed) {
    // Starting from zero makes the sequence independent of earlier draws; the first step brings in
    // increment_, the second mixes in the seed.
    state_ = 0;
    next();
    state_ += seed;
    next();
}

void Random::unseed() {
    std::random_device device;
    setSeed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint32_t Random::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift valid when rot is 0: a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float min, float max) {
    float v = min + (max - min) * value();
    // Rounding must not step past the ends.
    if (min <= max) {
        return v < min ? min : (v > max ? max : v);
    }
    return v < max ? max : (v > min ? min : v);
}

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // max is exclusive. The subtraction is done in 64 bits because it can overflow an int:
    // -2000000000 to 2000000000 spans 4000000000, which still fits 32 unsigned bits.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6. Redrawing while the low half is below it
        // leaves each result the same number of draws.
        std::uint32_t threshold = (-span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

namespace detail {
Random& threadRandom() {
    thread_local Random alone;
    return alone;
}
} // namespace detail

Random& Random::shared() {
    if (World* w = World::tryCurrent()) {
        return w->random();
    }
    return detail::threadRandom();
}

} // namespace platform
