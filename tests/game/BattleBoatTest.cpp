// Boats and their pool: reuse, growth, clearing, placement, travel in physics
// steps and the cancelling of boats going opposite ways between two ships.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

using namespace battletest;

namespace {

class BattleBoatTest : public BattleTest {
protected:
    BoatID& send(ShipType side, int from, int to) {
        platform::SceneObject& boat = pool->SpawnPool(side, shipPos(from), platform::kIdentity);
        auto& b = *boat.getComponent<BoatID>();
        b.needPos = shipPos(to);
        b.type = side;
        b.spawnFrom = from;
        b.spawnTo = to;
        return b;
    }
    std::size_t poolSize(ShipType side) const {
        return pool->pool[static_cast<std::size_t>(sideIndex(side))].size();
    }
};

TEST_F(BattleBoatTest, EmptyPoolCreatesTheFirstBoatOnDemand) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}}, 0);
    EXPECT_EQ(poolSize(ShipType::Red), 0u);
    platform::SceneObject& boat =
        pool->SpawnPool(ShipType::Red, Vec3(1, 0, 2), platform::kIdentity);
    EXPECT_TRUE(boat.activeInHierarchy());
    EXPECT_EQ(boat.name(), "Pool type: Red #1");
    EXPECT_EQ(poolSize(ShipType::Red), 1u);
    EXPECT_EQ(StreamData::poolGOs->size(), 3u);
    EXPECT_TRUE((*StreamData::poolGOs)[1].empty()) << "the registry copy is never filled";
}

TEST_F(BattleBoatTest, WarmPoolNamesBoatsAndKeepsThemInactive) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}}, 3);
    for (int s = 0; s < kShipTypeCount; ++s) {
        ASSERT_EQ(pool->pool[s].size(), 3u);
        for (int n = 0; n < 3; ++n) {
            EXPECT_FALSE(pool->pool[s][n]->activeSelf());
            EXPECT_EQ(pool->pool[s][n]->name(), std::string("Pool type: ") +
                                                    shipTypeName(static_cast<ShipType>(s)) + " #" +
                                                    std::to_string(n + 1));
        }
    }
}

TEST_F(BattleBoatTest, ReusesInactiveBoatsGrowsWhenAllFlyAndClearsAll) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}}, 2);
    auto& list = pool->pool[0];
    platform::SceneObject& a = pool->SpawnPool(ShipType::Player, Vec3(0), platform::kIdentity);
    platform::SceneObject& b = pool->SpawnPool(ShipType::Player, Vec3(0), platform::kIdentity);
    EXPECT_EQ(&a, list[0].get());
    EXPECT_EQ(&b, list[1].get());
    platform::SceneObject& c = pool->SpawnPool(ShipType::Player, Vec3(0), platform::kIdentity);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(&c, list[2].get());
    EXPECT_EQ(c.name(), "Pool type: Player #3");

    a.setActive(false);
    EXPECT_EQ(&pool->SpawnPool(ShipType::Player, Vec3(0), platform::kIdentity), &a);

    pool->ClearPool();
    for (auto& boat : list) {
        EXPECT_FALSE(boat->activeSelf());
    }
    EXPECT_EQ(list.size(), 3u) << "the pool never shrinks";
    EXPECT_EQ(&pool->SpawnPool(ShipType::Player, Vec3(0), platform::kIdentity), list[0].get());
}

TEST_F(BattleBoatTest, SpawnPlacesTheBoatAtTheShipWithTheRotation) {
    start({{{-10, 0, 3}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}});
    const platform::Quat turn = platform::math::angleAxis(30.0f, Vec3(0, 1, 0));
    platform::SceneObject& boat = pool->SpawnPool(ShipType::Gray, shipPos(0), turn);
    EXPECT_EQ(boat.transform().position(), shipPos(0));
    EXPECT_LT(platform::math::angle(boat.transform().rotation(), turn), 0.01f);
}

TEST_F(BattleBoatTest, SecondPoolManagerRemovesItself) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}});
    auto& other = world.create("Another Pool").addComponent<PoolManager>();
    EXPECT_EQ(PoolManager::SI.get(), pool);
    EXPECT_TRUE(other.object().destroyPending());
}

TEST_F(BattleBoatTest, TravelsAtItsSpeedFacingTheTargetAndStopsThere) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}});
    BoatID& boat = send(ShipType::Player, 0, 1);
    boat.spawnTo = 7; // bound elsewhere: the target ship lets it pass
    runFor(1.0);
    const Vec3 p = boat.transform().position();
    EXPECT_NEAR(p.x, -10.0f + 8.0f, 0.2f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const Vec3 facing = boat.transform().forward();
    EXPECT_GT(facing.x, 0.99f);
    runFor(3.0);
    const Vec3 d = boat.needPos - boat.transform().position();
    EXPECT_LE(glm::dot(d, d), 0.1f);
    EXPECT_TRUE(boat.object().activeSelf()) << "an unconsumed boat waits at its point";
}

TEST_F(BattleBoatTest, BoatPutBackOnItsWayKeepsItsHeadingAndTurnsWhenMovedOffIt) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}});
    BoatID& boat = send(ShipType::Player, 0, 1);
    boat.spawnTo = 7; // bound elsewhere: the target ship lets it pass
    runFor(0.5);
    platform::Transform& t = boat.transform();
    const platform::Quat along = t.rotation();
    EXPECT_GT(t.forward().x, 0.99f);

    // Back at a point of its own way: the same heading, not a new one worked out.
    t.setPosition({-7.0f, 0.0f, 0.0f});
    runFor(0.2);
    EXPECT_EQ(t.rotation(), along);

    // Off its way: it turns to face the target from where it is.
    t.setPosition({0.0f, 0.0f, -6.0f});
    runFor(0.1);
    const Vec3 want = glm::normalize(boat.needPos - t.position());
    EXPECT_GT(glm::dot(t.forward(), want), 0.999f);
    EXPECT_LT(t.forward().x, 0.9f);
}

TEST_F(BattleBoatTest, OppositeBoatsBetweenTheSameShipsCancelWhateverTheirSides) {
    const ShipType pairs[][2] = {{ShipType::Player, ShipType::Red},
                                 {ShipType::Player, ShipType::Player},
                                 {ShipType::Red, ShipType::Gray}};
    start({{{-10, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{10, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 14}, ShipType::Gray, 5}});
    for (const auto& pair : pairs) {
        BoatID& x = send(pair[0], 0, 1);
        BoatID& y = send(pair[1], 1, 0);
        runFor(2.0);
        EXPECT_FALSE(x.object().activeSelf())
            << shipTypeName(pair[0]) << " vs " << shipTypeName(pair[1]);
        EXPECT_FALSE(y.object().activeSelf())
            << shipTypeName(pair[0]) << " vs " << shipTypeName(pair[1]);
        EXPECT_EQ(ship(0).count, 5);
        EXPECT_EQ(ship(1).count, 5);
    }
}

TEST_F(BattleBoatTest, BoatsToTheSameTargetFromDifferentShipsDoNotMeet) {
    start({{{-10, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{10, 0, 0}, ShipType::Gray, 20},
           {{10, 0, 10}, ShipType::Player, 5, 65, 0.0f}});
    // Both boats cross the middle at the same time on their way to ship 1.
    BoatID& x = send(ShipType::Player, 0, 1);
    BoatID& y = send(ShipType::Player, 2, 1);
    runFor(4.0);
    EXPECT_FALSE(x.object().activeSelf());
    EXPECT_FALSE(y.object().activeSelf());
    EXPECT_EQ(ship(1).count, 18) << "both boats arrived and attacked";
}

} // namespace

namespace {

TEST_F(BattleBoatTest, ReusedBoatSetsOutFromItsNewShip) {
    start({{{-10, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{10, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{-10, 0, 12}, ShipType::Player, 5, 65, 0.0f},
           {{10, 0, 12}, ShipType::Gray, 20}},
          1);
    BoatID& first = send(ShipType::Player, 0, 1);
    runFor(3.0);
    ASSERT_FALSE(first.object().activeSelf()) << "consumed by its target";
    ASSERT_EQ(ship(1).count, 6);

    BoatID& again = send(ShipType::Player, 2, 3);
    ASSERT_EQ(&again, &first) << "the pool hands out the same boat";
    runFor(0.5);
    const Vec3 p = again.transform().position();
    EXPECT_NEAR(p.x, -10.0f + 4.0f, 0.3f) << "half a second at 8 units per second from ship 2";
    EXPECT_NEAR(p.z, 12.0f, 1e-3f);
    EXPECT_EQ(ship(1).count, 6) << "the old target sees nothing of the reused boat";
    runFor(3.0);
    EXPECT_EQ(ship(3).count, 19);
}

} // namespace

namespace {

TEST_F(BattleBoatTest, ReusedBoatForgetsAMeetingFromItsLastTrip) {
    start({{{-10, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{10, 0, 0}, ShipType::Gray, 20},
           {{-10, 0, 12}, ShipType::Player, 5, 65, 0.0f}},
          1);
    // Marked by an opposing boat and consumed by a ship in the same step: it
    // goes back to the pool still marked.
    BoatID& first = send(ShipType::Player, 0, 1);
    first.needDestroy = true;
    first.object().setActive(false);

    BoatID& again = send(ShipType::Player, 2, 1);
    ASSERT_EQ(&again, &first);
    EXPECT_FALSE(again.needDestroy);
    runFor(0.5);
    EXPECT_TRUE(again.object().activeSelf()) << "the new trip is not cut short";
    EXPECT_NEAR(glm::length(again.transform().position() - shipPos(2)), 4.0f, 0.3f)
        << "half a second at 8 units per second";
}

TEST_F(BattleBoatTest, AfterClearPoolEverySideStartsAgainFromItsFirstBoat) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}}, 1);
    for (int s = 0; s < kShipTypeCount; ++s) {
        for (int n = 0; n < 3; ++n) {
            pool->SpawnPool(static_cast<ShipType>(s), Vec3(0), platform::kIdentity);
        }
    }
    pool->ClearPool();
    for (int s = 0; s < kShipTypeCount; ++s) {
        const auto side = static_cast<ShipType>(s);
        SCOPED_TRACE(shipTypeName(side));
        EXPECT_TRUE(activeBoats(side).empty());
        EXPECT_EQ(poolSize(side), 3u);
        EXPECT_EQ(&pool->SpawnPool(side, Vec3(0), platform::kIdentity),
                  pool->pool[static_cast<std::size_t>(s)][0].get());
    }
}

TEST_F(BattleBoatTest, SpawnPositionIsLocalToThePoolParent) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}});
    pool->poolItems[1].poolParent->transform().setPosition(Vec3(5, 0, -1));
    platform::SceneObject& boat =
        pool->SpawnPool(ShipType::Red, Vec3(1, 0, 2), platform::kIdentity);
    EXPECT_EQ(boat.transform().localPosition(), Vec3(1, 0, 2));
    EXPECT_EQ(boat.transform().position(), Vec3(6, 0, 1));
    EXPECT_EQ(boat.transform().parent(), &pool->poolItems[1].poolParent->transform());
}

TEST_F(BattleBoatTest, PooledBoatsPlayBackTheirAnimationAndTheLastOneIsKept) {
    authorLevel = [this](platform::SceneObject&) {
        for (auto* boat : boatTemplates) {
            world.create("Rig", boat->transform()).addComponent<platform::Animator>();
        }
    };
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}}, 2);
    for (const auto& list : pool->pool) {
        for (const auto& boat : list) {
            auto* rig = boat->getComponentInChildren<platform::Animator>(true);
            ASSERT_NE(rig, nullptr);
            EXPECT_TRUE(rig->inPlayback()) << boat->name();
        }
    }
    EXPECT_EQ(pool->animator.get(),
              pool->pool[2].back()->getComponentInChildren<platform::Animator>(true));
    // Both warm boats in flight: the third spawn grows the list, and its rig is kept.
    for (int n = 0; n < 3; ++n) {
        pool->SpawnPool(ShipType::Player, Vec3(0), platform::kIdentity);
    }
    ASSERT_EQ(poolSize(ShipType::Player), 3u);
    EXPECT_EQ(pool->animator.get(),
              pool->pool[0].back()->getComponentInChildren<platform::Animator>(true));
    EXPECT_TRUE(pool->animator->inPlayback());
}

TEST_F(BattleBoatTest, SecondPoolManagerStillWarmsItsOwnItems) {
    start({{{-10, 0, 0}, ShipType::Player, 5}, {{10, 0, 0}, ShipType::Gray, 5}});
    PoolManager* other = nullptr;
    platform::SceneObject* parent = nullptr;
    {
        platform::World::HookBatch batch(world);
        parent = &world.create("Other Boats");
        other = &world.create("Another Pool").addComponent<PoolManager>();
        PoolItem item;
        item.poolTemplate = boatTemplates[0];
        item.poolParent = parent;
        item.poolCount = 2;
        other->poolItems.push_back(item);
    }
    EXPECT_EQ(PoolManager::SI.get(), pool) << "the first live manager stays the one in use";
    EXPECT_TRUE(other->object().destroyPending());
    ASSERT_EQ(other->pool.size(), 1u);
    EXPECT_EQ(other->pool[0].size(), 2u);
    EXPECT_EQ(parent->transform().childCount(), 2u);
}

} // namespace

namespace {

// The pool hands the same boat out again at once: each trip is a new entry
// into the target's volume, also into the ship that consumed it last time.
TEST_F(BattleBoatTest, ReusedBoatIsCountedAgainByTheSameTarget) {
    start(
        {{{-10, 0, 0}, ShipType::Player, 5, 65, 0.0f}, {{10, 0, 0}, ShipType::Player, 5, 65, 0.0f}},
        1);
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        BoatID& boat = send(ShipType::Player, 0, 1);
        ASSERT_EQ(&boat.object(), pool->pool[0][0].get());
        runFor(3.0);
        EXPECT_FALSE(boat.object().activeSelf());
        EXPECT_EQ(ship(1).count, 5 + trip);
    }
    // And sent out of the ship that consumed it: it leaves and arrives back.
    BoatID& back = send(ShipType::Player, 1, 0);
    ASSERT_EQ(&back.object(), pool->pool[0][0].get());
    runFor(3.0);
    EXPECT_FALSE(back.object().activeSelf());
    EXPECT_EQ(ship(0).count, 6);
}

} // namespace

namespace {

// A crowded lattice of boats that hold still, of mixed sides, on routes the
// same way, the reverse way and between other ships; beside it a cluster
// inside a ship. Exactly the boats with a touching neighbour on the reverse
// route vanish, and exactly the boats bound to the ship, not from it, are
// counted. Once with boats fresh from the pool (their first step makes every
// pair) and once with boats already under way (their filters set).
class BattleLatticeTest : public BattleBoatTest {
protected:
    void run(bool underWay) {
        struct Route {
            int from, to;
        };
        // 0-1 and 1-0 reverse; 2-3 and 3-2 reverse; 0-2 meets only 2-0; 0-3 none.
        const std::vector<Route> routes{{0, 1}, {1, 0}, {2, 3}, {3, 2}, {0, 2}, {2, 0}, {0, 3}};
        start({{{-12, 0, 0}, ShipType::Player, 5, 65, 0.0f},
               {{12, 0, 0}, ShipType::Red, 20, 65, 0.0f},
               {{0, 0, 12}, ShipType::Gray, 5},
               {{0, 0, -12}, ShipType::Player, 5, 65, 0.0f}},
              0);
        platform::Random rnd(underWay ? 3 : 4);
        struct Placed {
            BoatID* boat;
            Vec3 at;
        };
        std::vector<Placed> lattice;
        std::vector<Placed> cluster;
        constexpr int kSide = 8;
        for (int k = 0; k < kSide * kSide; ++k) {
            const Route r = routes[static_cast<std::size_t>(rnd.range(0, 7))];
            BoatID& b = send(static_cast<ShipType>(rnd.range(0, 3)), r.from, r.to);
            b.speed = 0.0f;
            // Four neighbours 0.5 apart touch (radius 0.3); diagonals do not.
            lattice.push_back({&b, Vec3(0.5f * static_cast<float>(k % kSide) - 2.0f, 0.0f,
                                        0.5f * static_cast<float>(k / kSide) - 2.0f)});
        }
        // Inside ship 1, 0.7 apart so that they never touch each other.
        const std::vector<std::pair<Route, ShipType>> visitors{
            {{0, 1}, ShipType::Player}, {{3, 1}, ShipType::Red},    {{1, 0}, ShipType::Red},
            {{2, 3}, ShipType::Player}, {{0, 1}, ShipType::Player}, {{2, 1}, ShipType::Gray}};
        for (std::size_t k = 0; k < visitors.size(); ++k) {
            BoatID& b = send(visitors[k].second, visitors[k].first.from, visitors[k].first.to);
            b.speed = 0.0f;
            cluster.push_back({&b, shipPos(1) + Vec3(0.7f * static_cast<float>(k % 3) - 0.7f, 0.0f,
                                                     0.7f * static_cast<float>(k / 3))});
        }
        if (underWay) {
            // Far apart on open water first, so each boat has stepped on its route.
            float x = 100.0f;
            for (auto* group : {&lattice, &cluster}) {
                for (Placed& p : *group) {
                    p.boat->transform().setPosition(Vec3(x += 2.0f, 0.0f, 100.0f));
                }
            }
            runFor(0.1);
        }
        for (auto* group : {&lattice, &cluster}) {
            for (Placed& p : *group) {
                p.boat->transform().setPosition(p.at);
            }
        }
        runFor(0.2);

        int cancels = 0;
        for (std::size_t k = 0; k < lattice.size(); ++k) {
            const BoatID& b = *lattice[k].boat;
            bool cancelled = false;
            for (std::size_t j = 0; j < lattice.size(); ++j) {
                const BoatID& o = *lattice[j].boat;
                cancelled =
                    cancelled || (j != k && glm::length(lattice[j].at - lattice[k].at) < 0.6f &&
                                  o.spawnFrom == b.spawnTo && o.spawnTo == b.spawnFrom);
            }
            EXPECT_EQ(b.object().activeSelf(), !cancelled)
                << "boat " << k << " from " << b.spawnFrom << " to " << b.spawnTo;
            cancels += cancelled ? 1 : 0;
        }
        // The lattice is mixed enough to show both outcomes.
        EXPECT_GT(cancels, 5);
        EXPECT_LT(cancels, kSide * kSide - 5);
        // Ship 1 (Red, 20): two player attacks, one red reinforcement, one gray
        // attack; the boat leaving it and the one passing through stay.
        EXPECT_EQ(ship(1).count, 20 - 2 + 1 - 1);
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            const bool counted = visitors[k].first.to == 1 && visitors[k].first.from != 1;
            EXPECT_EQ(cluster[k].boat->object().activeSelf(), !counted) << "visitor " << k;
        }
        EXPECT_EQ(ship(0).count, 5);
        EXPECT_EQ(ship(2).count, 5);
        EXPECT_EQ(ship(3).count, 5);
    }
};

TEST_F(BattleLatticeTest, FreshBoatsGiveExactlyTheCancelsAndArrivalsOfTheRule) {
    run(false);
}

TEST_F(BattleLatticeTest, BoatsUnderWayGiveExactlyTheCancelsAndArrivalsOfTheRule) {
    run(true);
}

} // namespace
