// Fighting: touch rules per side, damage as a rate per second of contact,
// death once, the death effect, and the dead neither hit nor are taken on.
#include "CharacterFixture.h"

#include <cmath>

using namespace characters_test;

namespace {

TEST_F(CharacterTest, DefenderKeepsItsFirstEnemyAnEnemyTurnsOnTheLastDefender) {
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& dOther = defender("D2", Vec3(0, 0, 4));
    auto& a = enemy("A", Vec3(4, 0, 0));
    auto& b = enemy("B", Vec3(-4, 0, 0));

    d.OnBeginTouch(a);
    d.OnBeginTouch(b);
    EXPECT_TRUE(d.allowHit());
    EXPECT_EQ(d.contender(), &a);

    a.OnBeginTouch(d);
    a.OnBeginTouch(dOther);
    EXPECT_TRUE(a.allowHit());
    EXPECT_EQ(a.contender(), &dOther);

    // Ending contact with any opponent clears both, whoever the contender was.
    d.OnEndTouch(b);
    EXPECT_FALSE(d.allowHit());
    EXPECT_EQ(d.contender(), nullptr);
    a.OnEndTouch(d);
    EXPECT_FALSE(a.allowHit());
    EXPECT_EQ(a.contender(), nullptr);
}

TEST_F(CharacterTest, TouchingOwnSideOrADeadOpponentChangesNothing) {
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& friendly = defender("D2", Vec3(0, 0, 4));
    auto& dead = enemy("Dead", Vec3(4, 0, 0));
    d.OnBeginTouch(friendly);
    EXPECT_FALSE(d.allowHit());
    d.UpdateContender(&friendly);
    EXPECT_EQ(d.contender(), &friendly); // a draw is not checked for side

    auto& e = enemy("E", Vec3(-4, 0, 0));
    dead.MakeDead(&d);
    e.OnBeginTouch(friendly);
    EXPECT_EQ(e.contender(), &friendly);
    d.OnBeginTouch(dead);
    EXPECT_FALSE(d.allowHit());
    EXPECT_EQ(d.contender(), &friendly);
    d.UpdateContender(&dead);
    EXPECT_EQ(d.contender(), &friendly);
    d.OnEndTouch(friendly);
    EXPECT_EQ(d.contender(), &friendly);
}

TEST_F(CharacterTest, DefenseFallsByDamagePerSecondAndDeathComesOnce) {
    SceneObject& effect = world.createTemplate("Puff");
    auto& d = defender("D", Vec3(0, 0, 0), 1.0f, 10.0f);
    auto& e = enemy("E", Vec3(4, 0, 0), 5.0f, 3.0f);
    e._effectOnDead = &effect;
    frame();
    d.OnHitMe(e);
    EXPECT_NEAR(d.defense(), 10.0f - 5.0f / 60.0f, 1e-4f);

    // Hit twice in one frame beyond its defense: one death, one effect.
    e.OnHitMe(d);
    d._characterSettings.damage = 100.0f;
    e.OnHitMe(d);
    e.OnHitMe(d);
    EXPECT_TRUE(e.isDead());
    EXPECT_EQ(e.defense(), 0.0f);
    frame();
    int puffs = 0;
    for (SceneObject* root : world.roots(world.activeGroup())) {
        if (root->name().rfind("Puff", 0) == 0) {
            ++puffs;
            EXPECT_NEAR(root->transform().position().x, 4.0f, 0.2f);
        }
    }
    EXPECT_EQ(puffs, 1);
    EXPECT_EQ(CharactersInfo::totalEnemy(), 0);
}

TEST_F(CharacterTest, TheDeadDealNoMoreDamage) {
    auto& d = defender("D", Vec3(0, 0, 0), 1.0f, 10.0f);
    auto& e = enemy("E", Vec3(4, 0, 0), 5.0f, 3.0f);
    frame();
    e.OnBeginTouch(d);
    e.MakeDead(nullptr);
    e.UpdateHits();
    EXPECT_EQ(d.defense(), 10.0f);
}

TEST_F(CharacterTest, WithoutAContenderNoDamageIsDealtWhileTouching) {
    bake();
    auto& d = defender("D", Vec3(0, 0, 0), 5.0f, 10.0f);
    frame();
    d.setAllowHit(true);
    frame();
    EXPECT_FALSE(d.allowHit());
}

// The defender with defense 10 against an enemy of damage 5, touching through
// the physics engine: about 2 seconds of contact.
TEST_F(CharacterTest, DefenderOfTenTouchedByDamageFiveDiesAfterAboutTwoSeconds) {
    bake();
    auto& d = defender("D", Vec3(-3, 0, 0), 0.0f, 10.0f);
    auto& e = enemy("E", Vec3(3, 0, 0), 5.0f, 10.0f);
    Ref<main::Defender> watch(d);
    int touchingFrames = 0;
    for (int i = 0; i < 600 && watch; ++i) {
        frame();
        touchingFrames += watch && e.allowHit() ? 1 : 0;
    }
    EXPECT_FALSE(watch);
    EXPECT_NEAR(touchingFrames, 120, 2);
    EXPECT_EQ(CharactersInfo::totalDefenders(), 0);
    EXPECT_EQ(e.defense(), 10.0f);
}

TEST_F(CharacterTest, TwoFightersWearEachOtherDownAndTheWeakerDiesFirst) {
    bake();
    auto& d = defender("D", Vec3(-3, 0, 0), 2.0f, 3.0f);
    auto& e = enemy("E", Vec3(3, 0, 0), 2.0f, 4.0f);
    Ref<main::Defender> watchD(d);
    Ref<main::Enemy> watchE(e);
    for (int i = 0; i < 900 && watchD; ++i) {
        frame();
    }
    ASSERT_FALSE(watchD);
    ASSERT_TRUE(watchE);
    // It took as much as it dealt, give or take the frame in which the contact began.
    EXPECT_NEAR(watchE->defense(), 1.0f, 2.0f / 60.0f + 1e-3f);
    frame(5);
    EXPECT_FALSE(watchE->allowHit());
}

} // namespace
