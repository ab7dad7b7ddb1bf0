// Shared pieces of the character tests: a headless application on a baked
// 30 x 30 yard, and builders of defenders and enemies as the content makes
// them (agent, solid capsule on a kinematic body, side, movement, animator).
#pragma once

#include "main/CharacterAnimator.h"
#include "main/CharactersInfo.h"
#include "main/Defender.h"
#include "main/DefenderAnimation.h"
#include "main/DefenderMovement.h"
#include "main/Enemy.h"
#include "main/EnemyMovement.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace characters_test {

using namespace platform;
using main::CharactersInfo;

class CharacterTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    Application app;
    World& world = app.world();
    SceneObject* info = nullptr;

    void SetUp() override {
        CharactersInfo::ResetGame();
        info = &world.create("Characters Info");
        info->addComponent<CharactersInfo>();
        SceneObject& yard = world.create("Yard");
        yard.addComponent<NavGeometry>(NavShape::Plane, Vec3(30.0f, 0.0f, 30.0f),
                                       NavArea::Walkable);
    }
    void TearDown() override { CharactersInfo::ResetGame(); }

    void bake() { ASSERT_TRUE(world.system<NavMesh>().bake()); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            app.loop().runFrame(kFrame);
        }
    }

    template <class Side, class Movement>
    Side& character(const std::string& name, Vec3 at, float damage, float defense) {
        SceneObject& o = world.create(name);
        o.transform().setPosition(at);
        auto& agent = o.addComponent<NavAgent>();
        agent.setRadius(0.5f);
        agent.setAcceleration(50.0f);
        agent.updateRotation = false;
        // A little wider than the agent, so that two characters the crowd holds
        // side by side still touch.
        o.addComponent<CapsuleCollider>(0.6f, 2.0f).setCenter(Vec3(0.0f, 1.0f, 0.0f));
        o.addComponent<Rigidbody>().setKinematic(true);
        auto& m = o.addComponent<Movement>();
        m.movingSpeed = 4.0f;
        o.addComponent<main::DefenderAnimation>();
        // The side last: its onCreate finds the others.
        auto& c = o.addComponent<Side>();
        c._characterSettings.damage = damage;
        c._characterSettings.defense = defense;
        return c;
    }
    main::Defender& defender(const std::string& name, Vec3 at, float damage = 1.0f,
                             float defense = 10.0f) {
        return character<main::Defender, main::DefenderMovement>(name, at, damage, defense);
    }
    main::Enemy& enemy(const std::string& name, Vec3 at, float damage = 1.0f,
                       float defense = 10.0f) {
        return character<main::Enemy, main::EnemyMovement>(name, at, damage, defense);
    }
};

} // namespace characters_test
