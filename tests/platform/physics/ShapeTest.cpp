// The exact primitive overlap tests and the trigger grid against a brute-force answer.
#include "TriggerGrid.h"
#include "WorldShape.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace platform;

namespace {

// Overlap answers are checked in two layers: exact tests between single shapes, then the grid that
// finds candidate pairs among many boxes. The shape tests use a table of cases placed just inside
// or just outside contact. The filter test fixes the rule by which two boxes want to meet, and the
// grid test relies on that same rule when it works out the expected pairs by comparing every box
// with every other. Seeds are fixed, so a failing scene can be repeated.
struct OverlapCase {
    const char* what;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

TEST(WorldShapeTest, OverlapsAreExactAtTheSurface) {
    const Quat r45 = math::angleAxis(45.0f, Vec3(0, 0, 1));
    // Half the diagonal of a face of a box with half size 1: turned by 45 degrees, its corner
    // reaches this far along x.
    const float s2 = std::sqrt(2.0f);
    // Boxes are given by half sizes, capsules by the two ends of their inner segment. The corner
    // cases turn on the distance from (1.2, 1.2) to the corner (1, 1), which is 0.283: a radius of
    // 0.28 misses and 0.29 hits. The capsule's cap ends at y = 1 + 0.5 = 1.5, so a sphere whose
    // lowest point is 1.81 - 0.3 = 1.51 stays clear.
    const OverlapCase cases[] = {
        {"spheres touching", WorldShape::sphere(Vec3(0), 0.3f),
         WorldShape::sphere(Vec3(0.6f, 0, 0), 0.3f), true},
        {"spheres 0.1 mm apart", WorldShape::sphere(Vec3(0), 0.3f),
         WorldShape::sphere(Vec3(0.6001f, 0, 0), 0.3f), false},
        {"sphere near box face", WorldShape::sphere(Vec3(1.299f, 0, 0), 0.3f),
         WorldShape::box(Vec3(0), kIdentity, Vec3(1)), true},
        {"sphere off box corner", WorldShape::sphere(Vec3(1.2f, 1.2f, 0), 0.28f),
         WorldShape::box(Vec3(0), kIdentity, Vec3(1)), false},
        {"sphere on box corner", WorldShape::sphere(Vec3(1.2f, 1.2f, 0), 0.29f),
         WorldShape::box(Vec3(0), kIdentity, Vec3(1)), true},
        {"sphere by capsule side", WorldShape::sphere(Vec3(0.79f, 0.5f, 0), 0.3f),
         WorldShape::capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f), true},
        {"sphere above capsule cap", WorldShape::sphere(Vec3(0, 1.81f, 0), 0.3f),
         WorldShape::capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f), false},
        {"boxes face to face", WorldShape::box(Vec3(0), kIdentity, Vec3(1)),
         WorldShape::box(Vec3(2, 0, 0), kIdentity, Vec3(1)), true},
        {"rotated box corner short", WorldShape::box(Vec3(0), kIdentity, Vec3(1)),
         WorldShape::box(Vec3(1 + s2 + 0.001f, 0, 0), r45, Vec3(1)), false},
        {"rotated box corner in", WorldShape::box(Vec3(0), kIdentity, Vec3(1)),
         WorldShape::box(Vec3(1 + s2 - 0.001f, 0, 0), r45, Vec3(1)), true},
        {"capsules crossing", WorldShape::capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.1f),
         WorldShape::capsule(Vec3(0, -1, 0.19f), Vec3(0, 1, 0.19f), 0.1f), true},
        {"capsules parallel apart", WorldShape::capsule(Vec3(-1, 0, 0), Vec3(1, 0, 0), 0.1f),
         WorldShape::capsule(Vec3(-1, 0.21f, 0), Vec3(1, 0.21f, 0), 0.1f), false},
        {"capsule along box edge", WorldShape::capsule(Vec3(-3, 1.2f, 0), Vec3(3, 1.2f, 0), 0.21f),
         WorldShape::box(Vec3(0), kIdentity, Vec3(1)), true},
        {"capsule past box corner",
         WorldShape::capsule(Vec3(1.2f, 1.2f, -3), Vec3(1.2f, 1.2f, 3), 0.28f),
         WorldShape::box(Vec3(0), kIdentity, Vec3(1)), false},
        {"capsule through box", WorldShape::capsule(Vec3(-3, 0, 0), Vec3(3, 0, 0), 0.01f),
         WorldShape::box(Vec3(0), r45, Vec3(1)), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shapesOverlap(c.a, c.b), c.overlap);
        // The order of the arguments must not matter, also where the two shapes are of different
        // kinds.
        EXPECT_EQ(shapesOverlap(c.b, c.a), c.overlap);
        // Bounds may overlap without the shapes doing so, as for the sphere off the box corner,
        // whose bounds reach in to 0.92. The reverse would make a search by bounds lose a real
        // pair.
        if (c.overlap) {
            EXPECT_TRUE(c.a.bounds().overlaps(c.b.bounds()));
        }
    }
}

TEST(WorldShapeTest, ContainsIncludesTheSurface) {
    WorldShape box = WorldShape::box(Vec3(0), math::angleAxis(30.0f, Vec3(0, 1, 0)), Vec3(1));
    EXPECT_TRUE(box.contains(Vec3(0)));
    // Measured along the box's own turned axis, where the surface lies at 1, so a test that
    // ignored the rotation would not be enough.
    EXPECT_TRUE(box.contains(box.axes[0] * 0.9999f));
    EXPECT_FALSE(box.contains(box.axes[0] * 1.0001f));
    WorldShape cap = WorldShape::capsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f);
    // The top of the cap is at 1 + 0.5 = 1.5, and the two points lie 0.0001 either side of it.
    EXPECT_TRUE(cap.contains(Vec3(0, 1.4999f, 0)));
    EXPECT_FALSE(cap.contains(Vec3(0, 1.5001f, 0)));
}

// Boxes on a plane like a battle's (a dense table of cells) or spread far apart
// (hashed cells), with a few large ones that go on the list tested against all.
TEST(PairFilterTest, GroupsMeetOutsidersAndOnlyMatchingKeysInside) {
    // A filter lists group, key and partner. Boxes in different groups, or in group 0, are wanted
    // whatever their keys. Inside one group each one's partner must be the other's key: {1, 5, 6}
    // wants {1, 6, 5}, but not {1, 6, 7}, whose partner 7 is not 5.
    struct Case {
        const char* name;
        PairFilter a, b;
        bool wanted;
    };
    for (const Case& c : {
             Case{"no filters", {}, {}, true},
             Case{"one in a group, one not", {1, 5, 6}, {}, true},
             Case{"different groups", {1, 5, 6}, {2, 5, 6}, true},
             Case{"same group, keys crossed", {1, 5, 6}, {1, 6, 5}, true},
             Case{"same group, same way", {1, 5, 6}, {1, 5, 6}, false},
             Case{"same group, one key only", {1, 5, 6}, {1, 6, 7}, false},
             Case{"group 0 ignores keys", {0, 5, 6}, {0, 5, 6}, true},
             Case{"key its own partner", {1, 4, 4}, {1, 4, 4}, true},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PairFilter::wanted(c.a, c.b), c.wanted);
        EXPECT_EQ(PairFilter::wanted(c.b, c.a), c.wanted);
    }
}

// Builds each scene once, then runs it under three filter modes and three cell sizes. The
// brute-force answer depends on the mode but not on the cell size, so it is worked out once per
// mode.
TEST(TriggerGridTest, FindsExactlyTheBruteForcePairs) {
    struct Scene {
        const char* name;
        float spread;
        float height;
        float farEvery; // every how many boxes one is thrown far away (0: none)
        int count = 1500;
    };
    for (const Scene& scene :
         {Scene{"clustered", 40.0f, 2.0f, 0.0f}, Scene{"flat", 60.0f, 0.3f, 0.0f},
          Scene{"far apart", 40.0f, 2.0f, 7.0f},
          // Few enough that every pair is tested without the grid.
          Scene{"a handful", 3.0f, 1.0f, 0.0f, 40}}) {
        SCOPED_TRACE(scene.name);
        // Seeded anew for each scene, so its boxes do not depend on the scenes before it.
        Random::shared().setSeed(7);
        auto& rnd = Random::shared();
        std::vector<Aabb> boxes;
        std::vector<std::uint8_t> roles;
        for (int i = 0; i < scene.count; ++i) {
            Vec3 c(rnd.range(-scene.spread, scene.spread), rnd.range(-scene.height, scene.height),
                   rnd.range(-scene.spread, scene.spread));
            // The first check also keeps the remainder from dividing by zero. With 7, boxes 0, 7,
            // 14 and so on move away, and i % 3 - 1 spreads them over three places: box 0 to x =
            // -100000, box 7 to 0 and box 14 to 100000.
            if (scene.farEvery > 0.0f && i % static_cast<int>(scene.farEvery) == 0) {
                // Clusters far off, so that some far boxes still meet.
                c += Vec3(static_cast<float>(i % 3 - 1) * 1.0e5f, 0.0f, 3.0e4f);
            }
            // Mostly small boxes, a few large ones and one enormous plane-like box.
            float h = i % 50 == 0 ? rnd.range(3.0f, 12.0f) : rnd.range(0.1f, 0.8f);
            // The filter setup below names this box by its index, so the two must change together.
            // As 3 is not a multiple of 7, it stays with the near boxes in the far scene too.
            if (i == 3) {
                h = 500.0f;
            }
            boxes.push_back({c - Vec3(h), c + Vec3(h)});
            // The upper end is left out, so roles run from 0 to 3: neither bit, one of them, or
            // both.
            roles.push_back(static_cast<std::uint8_t>(rnd.range(0, 4)));
        }
        // Boxes exactly touching across a cell border.
        boxes.push_back({Vec3(1.5f, 0, 0), Vec3(2.0f, 0.5f, 0.5f)});
        // One box of each role, so that the role rule lets the pair through.
        roles.push_back(TriggerGrid::kTrigger);
        boxes.push_back({Vec3(2.0f, 0, 0), Vec3(2.5f, 0.5f, 0.5f)});
        roles.push_back(TriggerGrid::kBody);

        // Without filters; with a few groups whose members want only some keys;
        // with one group (boats) many of whose members' partners are held by no
        // member, so that they can meet only boxes outside the group (ships).
        enum class Filters { None, Groups, OneGroup };
        for (Filters mode : {Filters::None, Filters::Groups, Filters::OneGroup}) {
            SCOPED_TRACE(mode == Filters::None     ? "unfiltered"
                         : mode == Filters::Groups ? "groups"
                                                   : "one group");
            // A generator of its own, restarted for each mode, keeps the keys independent of how
            // many draws the boxes took.
            Random keys(11);
            std::vector<PairFilter> filters(boxes.size());
            for (PairFilter& f : filters) {
                if (mode == Filters::Groups) {
                    // Values are 0 to 2, so about a third of the boxes land in group 0 and ignore
                    // their keys. A braced list is evaluated from left to right, which fixes the
                    // order of the draws.
                    f = {static_cast<std::uint32_t>(keys.range(0, 3)),
                         static_cast<std::uint32_t>(keys.range(0, 3)),
                         static_cast<std::uint32_t>(keys.range(0, 3))};
                } else if (mode == Filters::OneGroup && keys.range(0.0f, 1.0f) < 0.8f) {
                    // Keys 0-5 only: partners 6-9 are lonely, the rest have company.
                    f = {9u, static_cast<std::uint32_t>(keys.range(0, 6)),
                         static_cast<std::uint32_t>(keys.range(0, 10))};
                }
            }
            if (mode == Filters::OneGroup) {
                filters[3] = {}; // the enormous box is one of the others
            }
            std::set<TriggerGrid::Pair> expected;
            // Pairs hold the lower index first, and the grid has to report them the same way round
            // for the sets to be equal.
            for (std::uint32_t i = 0; i < boxes.size(); ++i) {
                for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
                    int r = roles[i] | roles[j];
                    // The bits are joined before the test: roles 1 and 2 make 3 and count, 1 and 1
                    // do not, while a 3 counts with any partner, even a 0.
                    if ((r & 3) == 3 && boxes[i].overlaps(boxes[j]) &&
                        PairFilter::wanted(filters[i], filters[j])) {
                        expected.insert({i, j});
                    }
                }
            }
            // Keeps an empty or nearly empty scene from passing for nothing: more than 50 pairs
            // for 1500 boxes, and more than 5 for the scene of 40, where 40 / 30 is only 1.
            EXPECT_GT(expected.size(), static_cast<std::size_t>(std::max(5, scene.count / 30)));
            // Small boxes are 0.2 to 1.6 wide, so they span several cells at 0.5 and mostly fit in
            // one at 7; the answer must be the same.
            for (float cell : {0.5f, 2.0f, 7.0f}) {
                SCOPED_TRACE(cell);
                TriggerGrid grid;
                grid.setCellSize(cell);
                std::vector<TriggerGrid::Pair> found;
                // Twice: the second run reuses the first one's buffers.
                for (int run = 0; run < 2; ++run) {
                    // Emptied before each run, so the checks below see the second run's pairs.
                    found.clear();
                    grid.findPairs(boxes, roles, filters, found);
                }
                std::set<TriggerGrid::Pair> unique(found.begin(), found.end());
                // The set drops repeats, so the sizes are compared too; the comparison of sets
                // alone would hide a pair reported from two cells.
                EXPECT_EQ(unique.size(), found.size()) << "a pair came twice";
                EXPECT_EQ(unique, expected);
            }
        }
    }
}

} // namespace
