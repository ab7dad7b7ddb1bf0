// One frame of the frame loop with many behaviours: ones that use onFrame and ones that use no
// hook.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

struct Counting : Behaviour {
    PLATFORM_COMPONENT(Counting)
public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

struct Idle : Behaviour {
    PLATFORM_COMPONENT(Idle)
};

template <class T> void frameOf(benchmark::State& state) {
    World world;
    FrameLoop loop(world);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        world.create("b").addComponent<T>();
    }
    // Warm up: onBegin runs and unused hooks leave the lists.
    loop.runFrame(1.0 / 60.0);
    loop.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        loop.runFrame(1.0 / 60.0);
    }
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameOnFrameBehaviours(benchmark::State& s) {
    frameOf<Counting>(s);
}
void FrameIdleBehaviours(benchmark::State& s) {
    frameOf<Idle>(s);
}

} // namespace

BENCHMARK(FrameOnFrameBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
