// One frame of the defence fight with 100 and 1,000 characters: the scene's
// own defender and enemy templates, half a side each, on a square field with
// a grid of crates, walking at each other and drawing contenders every frame.
// Nobody dies (no damage), so every frame carries the full count.
//
// DefenceFrame is the frame without contacts (no colliders): crowd update plus
// the behaviours, which is the goal's measure. DefenceFrameWithContacts keeps
// the characters' capsules and kinematic bodies, so the physics step and its
// contacts are in. CrowdUpdate is the navigation crowd's update alone.
#include "content/DefenceScene.h"
#include "main/Character.h"
#include "main/CharactersInfo.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using platform::Vec3;

constexpr double kFrameTime = 1.0 / 60.0;

class Field {
public:
    Field(int characters, bool contacts) {
        platform::Log::setQuiet(true);
        platform::Random::shared().setSeed(11);
        main::CharactersInfo::ResetGame();
        world_.create("Characters Info").addComponent<main::CharactersInfo>();
        // About 4 square units per character, and room around the crates.
        const float side = std::ceil(std::sqrt(4.0f * static_cast<float>(characters))) + 12.0f;
        auto& ground = world_.create("Ground");
        ground.addComponent<platform::NavGeometry>(
            platform::NavShape::Plane, Vec3(side, 0.0f, side), platform::NavArea::Walkable);
        for (float x = -side / 2 + 6.0f; x < side / 2 - 4.0f; x += 8.0f) {
            for (float z = -side / 2 + 6.0f; z < side / 2 - 4.0f; z += 8.0f) {
                auto& crate = world_.create("Crate");
                crate.transform().setPosition(Vec3(x, 0.6f, z));
                crate.addComponent<platform::NavGeometry>(
                    platform::NavShape::Box, Vec3(1.6f, 1.2f, 1.6f), platform::NavArea::Obstacle);
            }
        }
        platform::NavBakeSettings bake;
        bake.agentRadius = 0.4f;
        bake.cellSize = 0.2f;
        bake.maxAgentRadius = 0.5f;
        bake.agentCapacity = characters;
        ground.addComponent<platform::NavSurface>(bake);

        platform::SceneObject& defender =
            content::defenceCharacterTemplate(world_, CharacterType::Defender);
        platform::SceneObject& enemy =
            content::defenceCharacterTemplate(world_, CharacterType::Enemy);
        for (platform::SceneObject* t : {&defender, &enemy}) {
            auto* c = t->getComponent<main::Character>();
            c->_characterSettings.damage = 0.0f;
            c->_characterSettings.defense = 1e9f;
            if (!contacts) {
                // Copies keep the switch: no collider or body enters the physics world.
                t->getComponent<platform::CapsuleCollider>()->setEnabled(false);
                t->getComponent<platform::Rigidbody>()->setEnabled(false);
            }
        }
        // Each side in its half, in rows across the field.
        const int perSide = characters / 2;
        const int columns =
            static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide) * 2.0f)));
        for (int i = 0; i < characters; ++i) {
            bool isDefender = i < perSide;
            int k = isDefender ? i : i - perSide;
            float x = -side / 2 + 2.0f +
                      (side - 4.0f) * static_cast<float>(k % columns) / static_cast<float>(columns);
            float z = 1.5f + 1.5f * static_cast<float>(k / columns);
            world_.instantiate(isDefender ? defender : enemy, Vec3(x, 0.0f, isDefender ? -z : z),
                               platform::kIdentity);
        }
        for (int i = 0; i < 60; ++i) {
            frame();
        }
    }
    ~Field() { main::CharactersInfo::ResetGame(); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    void frame() { loop_.runFrame(kFrameTime); }
    platform::NavMesh& mesh() { return world_.system<platform::NavMesh>(); }
    int standing() const {
        return main::CharactersInfo::totalDefenders() + main::CharactersInfo::totalEnemy();
    }

private:
    platform::World world_;
    platform::FrameLoop loop_{world_};
};

void DefenceFrame(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        field.frame();
    }
    state.counters["characters"] = field.standing();
    state.counters["in_crowd"] = static_cast<double>(field.mesh().crowdCount());
}

void DefenceFrameWithContacts(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        field.frame();
    }
    state.counters["characters"] = field.standing();
}

void CrowdUpdate(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        field.mesh().update(static_cast<float>(kFrameTime));
    }
    state.counters["in_crowd"] = static_cast<double>(field.mesh().crowdCount());
}

} // namespace

BENCHMARK(DefenceFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DefenceFrameWithContacts)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
