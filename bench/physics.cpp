// Physics costs of a busy battle: finding trigger overlaps for thousands of
// small moving boat triggers among 30 static ship triggers (the engine's grid,
// and Bullet's dynamic tree doing the same job for comparison), and segment casts.
#include "TriggerGrid.h"
#include "WorldShape.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

constexpr float kArea = 200.0f;
constexpr float kBoatRadius = 0.3f;
constexpr float kShipRadius = 1.5f;
constexpr float kSpeed = 8.0f;
// A boat covers 8.0 * 0.02 = 0.16 units a step, about half its radius, so it stays on a ship's
// trigger for several steps instead of jumping over it.
constexpr float kStep = 0.02f;
constexpr int kShips = 30;
constexpr int kShipLayer = 8;
constexpr int kBoatLayer = 9;

// Columns are 32 units apart and rows 40, both running from -80 to 80; i = 7 is column 1, row 1,
// at (-48, 0, -40). With a radius of 1.5 no two ships touch, so every overlap involves a boat.
std::vector<Vec3> shipPositions() {
    std::vector<Vec3> out;
    for (int i = 0; i < kShips; ++i) {
        // Six by five, spread over the area.
        out.emplace_back(-kArea / 2 + 20.0f + 32.0f * static_cast<float>(i % 6), 0.0f,
                         -kArea / 2 + 20.0f + 40.0f * static_cast<float>(i / 6));
    }
    return out;
}

// Boats bounce around the area at a constant speed.
struct Fleet {
    // Both vectors run in parallel: entry i of each belongs to boat i, and the benchmarks use the
    // same i for their bodies or shapes.
    std::vector<Vec3> position;
    std::vector<Vec3> velocity;

    // The seed is fixed, so a given n yields the same boats and courses in each benchmark that
    // builds a fleet. With n = 0 the fleet is empty.
    explicit Fleet(int n) {
        Random rnd(42);
        for (int i = 0; i < n; ++i) {
            position.emplace_back(rnd.range(-kArea / 2, kArea / 2), 0.0f,
                                  rnd.range(-kArea / 2, kArea / 2));
            float a = rnd.range(0.0f, 6.2831853f);
            velocity.emplace_back(std::cos(a) * kSpeed, 0.0f, std::sin(a) * kSpeed);
        }
    }
    void advance() {
        for (std::size_t i = 0; i < position.size(); ++i) {
            Vec3& p = position[i];
            Vec3& v = velocity[i];
            p += v * kStep;
            // Only x and z bounce; y has no velocity and stays 0. A boat at x = 99.95 heading
            // straight along +x reaches 100.11, is set back to 100 with its x velocity reversed,
            // and is at 99.84 one step later.
            for (int k : {0, 2}) {
                if (p[k] < -kArea / 2 || p[k] > kArea / 2) {
                    v[k] = -v[k];
                    p[k] = std::clamp(p[k], -kArea / 2, kArea / 2);
                }
            }
        }
    }
};

// Measures the engine's whole trigger path: moving the kinematic bodies, stepping the physics and
// dispatching the events. Advancing the fleet is timed too, as it is in the Bullet benchmark.
void TriggerStep(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    // The boats and ships are centred on y = 0: one layer of cells, as in the game.
    physics.setTriggerGridOrigin(Vec3(-0.5f * physics.triggerCellSize()));
    for (Vec3 p : shipPositions()) {
        SceneObject& ship = world.create("ship");
        ship.setLayer(kShipLayer);
        ship.transform().setPosition(p);
        ship.addComponent<SphereCollider>(kShipRadius).setTrigger(true);
    }
    Fleet fleet(n);
    // Pointers to components owned by the world, in fleet order, so bodies[i] follows
    // fleet.position[i].
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < n; ++i) {
        SceneObject& boat = world.create("boat");
        boat.setLayer(kBoatLayer);
        boat.transform().setPosition(fleet.position[static_cast<std::size_t>(i)]);
        boat.addComponent<SphereCollider>(kBoatRadius).setTrigger(true);
        auto& rb = boat.addComponent<Rigidbody>();
        rb.setKinematic(true);
        bodies.push_back(&rb);
    }
    auto stepOnce = [&] {
        fleet.advance();
        // The new positions are handed over before the step, so that this step works on them.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->movePosition(fleet.position[i]);
        }
        physics.step(kStep);
        physics.dispatchEvents();
    };
    // Twenty untimed steps, so that first-step work and early buffer growth stay out of the
    // measurement.
    for (int i = 0; i < 20; ++i) {
        stepOnce();
    }
    for (auto _ : state) {
        stepOnce();
    }
    // As an inverted rate this is elapsed time / (n * iterations): 10,000 boats at 2 ms a step
    // give 200 ns. n counts the boats only, not the 30 ships.
    state.counters["ns_per_trigger"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["overlaps"] = static_cast<double>(physics.overlapCount());
}

// The grid alone on the boxes of the same scene (boats padded as the step pads
// them): what finding the candidate pairs costs without reading transforms.
void TriggerGridPairs(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<Aabb> boxes;
    std::vector<std::uint8_t> roles;
    auto add = [&](Vec3 c, float r, std::uint8_t role) {
        // The padding grows with the distance from the origin: for a boat 100 units out it is
        // 0.001 + 0.002, making the half size 0.303 instead of 0.3.
        const Vec3 e(r + 1e-3f + 2e-5f * glm::length(c));
        boxes.push_back({c - e, c + e});
        roles.push_back(role);
    };
    for (Vec3 p : shipPositions()) {
        // The roles mirror TriggerStep, where a ship has just a trigger collider and a boat has a
        // Rigidbody as well.
        add(p, kShipRadius, TriggerGrid::kTrigger);
    }
    Fleet fleet(n);
    // The same 20 advances as the other benchmarks' warm-up. The boxes are built afterwards and
    // never move, so each iteration solves the same problem.
    for (int i = 0; i < 20; ++i) {
        fleet.advance();
    }
    for (Vec3 p : fleet.position) {
        add(p, kBoatRadius, TriggerGrid::kTrigger | TriggerGrid::kBody);
    }
    // One default filter per box; boxes, roles and filters share their index.
    const std::vector<PairFilter> filters(boxes.size());
    TriggerGrid grid;
    grid.setOrigin(Vec3(-0.5f * grid.cellSize()));
    std::vector<TriggerGrid::Pair> pairs;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later iterations reuse the memory, and the size read
        // after the loop is that of one search.
        pairs.clear();
        grid.findPairs(boxes, roles, filters, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["ns_per_trigger"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pairs"] = static_cast<double>(pairs.size());
}

// The same job on Bullet's dynamic tree: move the boxes, let the broadphase
// find the pairs, test each pair exactly and diff against the last step.
void TriggerStepBulletDbvt(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    btDbvtBroadphase broadphase;
    std::vector<btBroadphaseProxy*> proxies;
    std::vector<WorldShape> shapes;
    auto aabb = [](const WorldShape& s, btVector3& lo, btVector3& hi) {
        Aabb b = s.bounds();
        lo = btVector3(b.min.x, b.min.y, b.min.z);
        hi = btVector3(b.max.x, b.max.y, b.max.z);
    };
    auto add = [&](const WorldShape& s, int group, int mask) {
        btVector3 lo;
        btVector3 hi;
        aabb(s, lo, hi);
        // The client pointer carries the shape's index, not an address. It must be taken before
        // the push_back below, so that it names the slot this shape is about to fill.
        auto index = reinterpret_cast<void*>(static_cast<std::uintptr_t>(shapes.size()));
        proxies.push_back(broadphase.createProxy(lo, hi, 0, index, group, mask, nullptr));
        shapes.push_back(s);
    };
    for (Vec3 p : shipPositions()) {
        // Bullet keeps a pair only if each side's group is in the other's mask. Ships (group 1,
        // mask 2) ignore each other; boats (group 2, mask 3) pair with ships and with other boats.
        add(WorldShape::sphere(p, kShipRadius), 1, 2);
    }
    Fleet fleet(n);
    for (int i = 0; i < n; ++i) {
        add(WorldShape::sphere(fleet.position[static_cast<std::size_t>(i)], kBoatRadius), 2, 3);
    }
    std::vector<std::uint64_t> previous;
    std::vector<std::uint64_t> current;
    std::size_t enters = 0;
    auto stepOnce = [&] {
        fleet.advance();
        for (int i = 0; i < n; ++i) {
            // The ships were added first and hold slots 0 to 29, so boat i is in slot 30 + i.
            auto slot = static_cast<std::size_t>(kShips + i);
            shapes[slot].center = fleet.position[static_cast<std::size_t>(i)];
            btVector3 lo;
            btVector3 hi;
            aabb(shapes[slot], lo, hi);
            broadphase.setAabb(proxies[slot], lo, hi, nullptr);
        }
        broadphase.calculateOverlappingPairs(nullptr);
        btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
        const int pairs = cache->getNumOverlappingPairs();
        btBroadphasePair* array = cache->getOverlappingPairArrayPtr();
        current.clear();
        for (int k = 0; k < pairs; ++k) {
            auto a = reinterpret_cast<std::uintptr_t>(array[k].m_pProxy0->m_clientObject);
            auto b = reinterpret_cast<std::uintptr_t>(array[k].m_pProxy1->m_clientObject);
            // The cache lists candidates by their boxes; the exact test drops those whose spheres
            // do not meet.
            if (shapesOverlap(shapes[a], shapes[b])) {
                // The smaller index goes in the high half, so a pair has one key whichever proxy
                // comes first: 31 and 4 give 4 * 2^32 + 31. This needs a 64-bit uintptr_t.
                current.push_back(std::min(a, b) << 32 | std::max(a, b));
            }
        }
        // Sorted for the next step, when this list is the one searched by binary_search.
        std::sort(current.begin(), current.end());
        for (std::uint64_t key : current) {
            // A key absent from the last step counts as an enter; on the first step that is every
            // overlap. Pairs that ended are not counted.
            enters += std::binary_search(previous.begin(), previous.end(), key) ? 0 : 1;
        }
        // Swapping reuses both buffers and leaves the newest overlaps in previous, which is why
        // the counter at the end reads that one.
        previous.swap(current);
    };
    for (int i = 0; i < 20; ++i) {
        stepOnce();
    }
    for (auto _ : state) {
        stepOnce();
    }
    benchmark::DoNotOptimize(enters);
    state.counters["ns_per_trigger"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["overlaps"] = static_cast<double>(previous.size());
    // The broadphase does not free its proxies when destroyed, so each is given back while it
    // still exists.
    for (btBroadphaseProxy* p : proxies) {
        broadphase.destroyProxy(p, nullptr);
    }
}

// Line-of-sight casts between ships, as the line rule makes them; optionally
// among a fleet of boats on another layer.
void segmentCasts(benchmark::State& state, int boats) {
    const auto casts = static_cast<int>(state.range(0));
    World world;
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    // The boats and ships are centred on y = 0: one layer of cells, as in the game.
    physics.setTriggerGridOrigin(Vec3(-0.5f * physics.triggerCellSize()));
    const std::vector<Vec3> ships = shipPositions();
    for (Vec3 p : ships) {
        SceneObject& ship = world.create("ship");
        ship.setLayer(kShipLayer);
        ship.transform().setPosition(p);
        ship.addComponent<SphereCollider>(kShipRadius).setTrigger(true);
    }
    Fleet fleet(boats);
    for (int i = 0; i < boats; ++i) {
        SceneObject& boat = world.create("boat");
        boat.setLayer(kBoatLayer);
        boat.transform().setPosition(fleet.position[static_cast<std::size_t>(i)]);
        boat.addComponent<SphereCollider>(kBoatRadius).setTrigger(true);
        boat.addComponent<Rigidbody>().setKinematic(true);
    }
    physics.step(kStep);
    Random rnd(7);
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int i = 0; i < casts; ++i) {
        int a = rnd.range(0, kShips);
        // The offset from a is 1 to 29, as range leaves out its upper bound, so a segment never
        // joins a ship to itself: a = 5 with a draw of 28 gives 34 % 30 = 4.
        int b = (a + 1 + rnd.range(0, kShips - 1)) % kShips;
        segments.emplace_back(ships[static_cast<std::size_t>(a)],
                              ships[static_cast<std::size_t>(b)]);
    }
    // Boats are on another layer, so they can add to the cost of a cast but not to its hits.
    const LayerMask mask = LayerMask::of({kShipLayer});
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : segments) {
            hits += physics.segmentCast(from, to, mask).has_value() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["ns_per_cast"] =
        benchmark::Counter(static_cast<double>(casts) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SegmentCast(benchmark::State& state) {
    segmentCasts(state, 0);
}
void SegmentCastAmongBoats(benchmark::State& state) {
    // Same ships and same segments as SegmentCast, so the difference between the two is the cost
    // of having the boats around.
    segmentCasts(state, 10000);
}

} // namespace

BENCHMARK(TriggerStep)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TriggerGridPairs)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TriggerStepBulletDbvt)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
// Here 1000 is the number of casts, not of boats.
BENCHMARK(SegmentCast)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SegmentCastAmongBoats)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
