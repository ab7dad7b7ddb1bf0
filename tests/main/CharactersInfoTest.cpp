// The per-side registries: registration and removal, lookups by index, draws
// from the seeded shared source, an empty side, the registries' reset.
#include "CharacterFixture.h"

using namespace characters_test;

namespace {

// Characters are registered while their component is being added, before any frame, and are
// indexed in that order. When E1 goes, E2 moves from index 1 to 0, so an index is not a lasting
// handle.
TEST_F(CharacterTest, CharactersRegisterPerSideAndLeaveWhenTheyGo) {
    auto& d = defender("D", Vec3(-5, 0, 0));
    auto& e1 = enemy("E1", Vec3(5, 0, 0));
    auto& e2 = enemy("E2", Vec3(5, 0, 3));
    EXPECT_TRUE(d.isInited());
    EXPECT_EQ(CharactersInfo::totalDefenders(), 1);
    EXPECT_EQ(CharactersInfo::totalEnemy(), 2);
    EXPECT_EQ(CharactersInfo::GetDefenderAt(0), &d);
    EXPECT_EQ(CharactersInfo::GetEnemyAt(0), &e1);
    EXPECT_EQ(CharactersInfo::GetEnemyAt(1), &e2);
    for (int bad : {-1, 2, 100}) {
        EXPECT_EQ(CharactersInfo::GetEnemyAt(bad), nullptr) << bad;
    }
    EXPECT_EQ(CharactersInfo::GetDefenderAt(1), nullptr);

    world.destroy(&e1.object());
    EXPECT_EQ(CharactersInfo::totalEnemy(), 2); // until the end of the frame
    frame();
    EXPECT_EQ(CharactersInfo::totalEnemy(), 1);
    EXPECT_EQ(CharactersInfo::GetEnemyAt(0), &e2);
    // Removing what is not there changes nothing.
    CharactersInfo::RemoveEnemy(&d);
    EXPECT_EQ(CharactersInfo::totalEnemy(), 1);
}

// A second generator with the same seed predicts each pick. This holds only while GetRandomEnemy
// makes exactly one range(0, 5) draw per call, giving 0 to 4; an extra draw anywhere would shift
// all later picks.
TEST_F(CharacterTest, RandomDrawsFollowTheSeededSharedSource) {
    std::vector<main::Enemy*> enemies;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(&enemy("E" + std::to_string(i), Vec3(-8.0f + 4.0f * i, 0, 8)));
    }
    Random::shared().setSeed(42);
    Random expected(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(CharactersInfo::GetRandomEnemy(),
                  enemies[static_cast<std::size_t>(expected.range(0, 5))]);
    }
    EXPECT_EQ(CharactersInfo::GetRandomDefender(), nullptr);
}

// A draw from an empty side gives null, and that must not replace the contender already held.
TEST_F(CharacterTest, AnEmptyOtherSideLeavesTheContenderInPlace) {
    bake();
    auto& d = defender("D", Vec3(-5, 0, 0));
    auto& e = enemy("E", Vec3(5, 0, 0));
    frame();
    EXPECT_EQ(d.contender(), &e);
    // The enemy leaves the registry but stays in the scene.
    CharactersInfo::RemoveEnemy(&e);
    EXPECT_EQ(CharactersInfo::GetRandomEnemy(), nullptr);
    frame(3);
    EXPECT_EQ(d.contender(), &e);
}

// MakeDead removes the character itself, without waiting for the end of the frame. The count is
// read again after a frame to show that later clean-up does not remove it twice.
TEST_F(CharacterTest, ADeadCharacterLeavesItsRegistryAtOnce) {
    auto& d = defender("D", Vec3(-5, 0, 0));
    auto& e = enemy("E", Vec3(5, 0, 0));
    d.MakeDead(&e);
    EXPECT_TRUE(d.isDead());
    EXPECT_EQ(CharactersInfo::totalDefenders(), 0);
    EXPECT_EQ(CharactersInfo::GetRandomDefender(), nullptr);
    frame();
    EXPECT_EQ(CharactersInfo::totalDefenders(), 0);
}

// The registries are static, so they outlive the info object and must be emptied when it goes,
// even though both characters are still in the scene. They remain usable: a later enemy starts
// again at index 0.
TEST_F(CharacterTest, TheInfoObjectGoingEmptiesBothRegistries) {
    defender("D", Vec3(-5, 0, 0));
    enemy("E", Vec3(5, 0, 0));
    world.destroy(info);
    frame();
    EXPECT_EQ(CharactersInfo::totalDefenders(), 0);
    EXPECT_EQ(CharactersInfo::totalEnemy(), 0);
    auto& late = enemy("Late", Vec3(5, 0, 5));
    EXPECT_EQ(CharactersInfo::totalEnemy(), 1);
    EXPECT_EQ(CharactersInfo::GetEnemyAt(0), &late);
}

} // namespace
