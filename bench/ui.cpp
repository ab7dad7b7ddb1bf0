// The UI step of a frame over a canvas of many elements: with the pointer idle,
// during a drag, and the raycast a press makes.
#include "platform/app/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace platform;

namespace {

// Gives the drag benchmark a handler that does a little real work per event: it adds up the
// horizontal part of each drag delta.
struct Dragged : Behaviour, DragHandler {
    PLATFORM_COMPONENT(Dragged)
public:
    Dragged() = default;
    // Copies the two bases only; moved is not in the list, so its initializer applies and a copy
    // starts at 0.
    Dragged(const Dragged& o) : Behaviour(o), DragHandler(o) {}
    float moved = 0.0f;
    void onDrag(const PointerEventData& d) override { moved += d.delta.x; }
};

// A canvas with n small images in a grid of panels, all raycast targets.
void buildCanvas(World& world, int n) {
    Canvas& canvas = UiBuilder::canvas(world, "Canvas");
    RectTransform& panel = UiBuilder::stretched(canvas.transform(), "Panel");
    // The handler sits on the panel and not on the cells, so one Dragged serves the whole canvas
    // however large n is.
    panel.object().addComponent<Image>().object().addComponent<Dragged>();
    for (int i = 0; i < n; ++i) {
        // Ten columns, 100 units apart, and 19 rows before the rows start again: cell 57 is
        // centred at (750, 550), while cell 190 lands exactly on cell 0. With 300 cells the last
        // 110 therefore lie on top of the first 110.
        const Vec2 at(static_cast<float>(i % 10) * 100.0f + 50.0f,
                      static_cast<float>(i / 10 % 19) * 100.0f + 50.0f);
        UiBuilder::placed(panel.transform(), "Cell", Vec2(0.0f), at, Vec2(60.0f))
            .object()
            .addComponent<Image>();
    }
    UiBuilder::eventSystem(world);
}

void UiFrameIdle(benchmark::State& state) {
    World world;
    FrameLoop loop(world);
    buildCanvas(world, static_cast<int>(state.range(0)));
    world.system<Pointer>().useSource<ScriptedPointer>();
    // The first frame runs before the timed loop, which keeps its one-time work out of the result.
    loop.runFrame(1.0 / 60.0);
    UiSystem& ui = world.system<UiSystem>();
    for (auto _ : state) {
        // Only the poll and the dispatch are timed, not a whole frame with its other systems.
        world.system<Pointer>().poll();
        ui.dispatch();
    }
}

void UiFrameDragging(benchmark::State& state) {
    World world;
    FrameLoop loop(world);
    buildCanvas(world, static_cast<int>(state.range(0)));
    auto& script = world.system<Pointer>().useSource<ScriptedPointer>();
    // Scheduled before the untimed frame so that the press is over when timing starts; no release
    // follows, so every timed step moves a held pointer.
    script.press(Vec2(25.0f, 25.0f));
    loop.runFrame(1.0 / 60.0);
    UiSystem& ui = world.system<UiSystem>();
    float x = 25.0f;
    for (auto _ : state) {
        // Sweeps right by 3 a step from 25 to 1003, then jumps back to 25, so one step in each
        // sweep has a delta of -978 and the pointer never stands still.
        x = x > 1000.0f ? 25.0f : x + 3.0f;
        script.moveTo(Vec2(x, 25.0f));
        world.system<Pointer>().poll();
        ui.dispatch();
    }
}

void UiRaycastAll(benchmark::State& state) {
    World world;
    FrameLoop loop(world);
    buildCanvas(world, static_cast<int>(state.range(0)));
    loop.runFrame(1.0 / 60.0);
    UiSystem& ui = world.system<UiSystem>();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // Emptying the vector keeps its capacity, so later passes can reuse the memory.
        hits.clear();
        ui.raycastAll(Vec2(555.0f, 555.0f), hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // The count left by the last pass, not a sum; it shows how much the ray met at this canvas
    // size.
    state.counters["hits"] = static_cast<double>(hits.size());
}

} // namespace

// The arguments are the n of buildCanvas, the number of cells; the panel that holds them comes on
// top.
BENCHMARK(UiFrameIdle)->Arg(50)->Arg(300);
BENCHMARK(UiFrameDragging)->Arg(50)->Arg(300);
BENCHMARK(UiRaycastAll)->Arg(50)->Arg(300);
BENCHMARK_MAIN();
