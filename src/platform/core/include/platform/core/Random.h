// A random source (each world owns one): float uniform in [min, max], int uniform in [min, max).
// Unseeded (seeded from the system) unless a seed is set. Our own generator
// (PCG32) so a seed gives the same sequence on every platform.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    Random();
    explicit Random(std::uint64_t seed) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    // Reseeds from the system's entropy source.
    void unseed();

    // Uniform in [min, max], both ends included.
    float range(float min, float max);
    // Uniform in [min, max); answers min when max <= min.
    int range(int min, int max);
    // Uniform in [0, 1], both ends included.
    float value();

    std::uint32_t next();

    // The running world's source (World::random), which every game behaviour
    // uses; with no world alive, one of this thread's own, which a new world
    // starts from (a seed set before the world exists holds in it).
    static Random& shared();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1442695040888963407ull;
};

namespace detail {
// This thread's source while no world is alive.
Random& threadRandom();
} // namespace detail

} // namespace platform
