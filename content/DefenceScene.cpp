// The defence scene's layout, its character templates and its director.
// Yard: x -7..7, z -11..3 behind a wall with a gate in the middle; beach
// z 3..10; water beyond. The defenders start at the back of the yard, the
// enemies land at the water's edge.
#include "content/DefenceScene.h"

#include "main/Character.h"
#include "main/CharacterAnimator.h"
#include "main/CharacterMovement.h"
#include "main/CharactersInfo.h"
#include "main/Defender.h"
#include "main/DefenderAnimation.h"
#include "main/DefenderMovement.h"
#include "main/Enemy.h"
#include "main/EnemyMovement.h"
#include "menu/BackKey.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

#include <fmt/format.h>

#include <memory>

namespace content {

namespace {

using platform::Color;
using platform::MeshKind;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Laid out five to a row, so 10 makes two rows; more would add rows toward the gate.
constexpr int kSquad = 10;
// Must stay above 1: the landing points are spread by dividing by kWaveSize - 1.
constexpr int kWaveSize = 10;
// Fighting values: a defender outlasts an enemy, the enemies outnumber them.
constexpr main::CharacterSettings kDefenderSettings{6.0f, 50.0f};
constexpr main::CharacterSettings kEnemySettings{5.0f, 18.0f};

const Color kDefenderColour(0.20f, 0.55f, 0.95f, 1.0f);
const Color kEnemyColour(0.90f, 0.25f, 0.20f, 1.0f);

// Makes a drawn child of parent; at and scale are local to that parent. Every call makes its own
// material, so recolouring one piece leaves the others as they are. The object is returned so that
// the caller can add to it.
SceneObject& mesh(platform::World& world, platform::Transform& parent, const std::string& name,
                  MeshKind kind, Vec3 at, Vec3 scale, Color colour) {
    SceneObject& o = world.create(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.kind = kind;
    r.setSharedMaterial(std::make_shared<platform::Material>(name, colour));
    return o;
}

// Ground and obstacles: what the navigation mesh is baked from, and what is drawn.
void buildYard(platform::World& world) {
    SceneObject& yard = world.create("Yard");
    auto& t = yard.transform();
    // The centre lies half the thickness below zero, which puts the top face at y = 0, the height
    // at which characters are placed. In z it covers -0.5 +- 10.5, so -11 to 10.
    SceneObject& ground = mesh(world, t, "Ground", MeshKind::Cube, Vec3(0.0f, -0.2f, -0.5f),
                               Vec3(15.0f, 0.4f, 21.0f), Color(0.78f, 0.70f, 0.50f, 1.0f));
    ground.addComponent<platform::NavGeometry>(platform::NavShape::Box, Vec3(1.0f),
                                               platform::NavArea::Walkable);
    // Each block's centre height is half its size in y, so that it rests on the ground: 0.75 for
    // the walls of 1.5. Keep the two in step when changing a height.
    struct Block {
        const char* name;
        Vec3 at;
        Vec3 size;
        Color colour;
    };
    const Color stone(0.45f, 0.45f, 0.48f, 1.0f);
    const Color wood(0.55f, 0.38f, 0.22f, 1.0f);
    const Block blocks[] = {
        // The wall: back, sides, and the front with a gate of 3 units.
        {"Back Wall", Vec3(0.0f, 0.75f, -10.7f), Vec3(15.0f, 1.5f, 0.6f), stone},
        {"Left Wall", Vec3(-7.2f, 0.75f, -3.9f), Vec3(0.6f, 1.5f, 13.0f), stone},
        {"Right Wall", Vec3(7.2f, 0.75f, -3.9f), Vec3(0.6f, 1.5f, 13.0f), stone},
        {"Front Wall West", Vec3(-4.45f, 0.75f, 2.6f), Vec3(6.1f, 1.5f, 0.6f), stone},
        {"Front Wall East", Vec3(4.45f, 0.75f, 2.6f), Vec3(6.1f, 1.5f, 0.6f), stone},
        // Inside the yard.
        {"Crate", Vec3(-2.5f, 0.6f, -2.0f), Vec3(1.6f, 1.2f, 1.6f), wood},
        {"Crates", Vec3(3.0f, 0.6f, -5.0f), Vec3(2.6f, 1.2f, 1.4f), wood},
        {"Well", Vec3(0.0f, 0.5f, -0.8f), Vec3(1.4f, 1.0f, 1.4f), stone},
        // On the beach.
        {"Rock West", Vec3(-4.0f, 0.5f, 6.0f), Vec3(2.0f, 1.0f, 1.5f), stone},
        {"Rock East", Vec3(3.5f, 0.5f, 5.2f), Vec3(1.6f, 1.0f, 2.0f), stone},
    };
    for (const Block& b : blocks) {
        // The drawn cube and the obstacle are one object, so moving or resizing a block changes
        // what is seen and what is walked around together.
        SceneObject& o = mesh(world, t, b.name, MeshKind::Cube, b.at, b.size, b.colour);
        o.addComponent<platform::NavGeometry>(platform::NavShape::Box, Vec3(1.0f),
                                              platform::NavArea::Obstacle);
    }
    platform::NavBakeSettings bake;
    // The same radius as the characters' agents, so paths keep their bodies out of the walls. The
    // gate's edges are at x = -1.4 and 1.4, which leaves centres the span from -1.0 to 1.0.
    bake.agentRadius = 0.4f;
    bake.cellSize = 0.1f;
    bake.maxAgentRadius = 0.5f;
    // Added last, when the ground and all blocks are already children of the yard.
    yard.addComponent<platform::NavSurface>(bake);
}

// A character template: agent, a solid capsule on a kinematic body (contacts
// are how characters touch), the side, its movement and its animator, and a
// look that tells the sides apart by shape as well as colour: defenders are
// flat-topped cylinders with a shield, enemies capsules with a spike.
template <class Side, class Movement>
SceneObject& characterTemplate(platform::World& world, const char* name,
                               main::CharacterSettings settings, Color colour) {
    SceneObject& o = world.createTemplate(name);
    auto& agent = o.addComponent<platform::NavAgent>();
    agent.setRadius(0.4f);
    agent.setHeight(1.6f);
    agent.setAcceleration(30.0f);
    // The agent only moves the object; turning is left to the movement, which looks toward its own
    // position point. With both turning it, a fighter could not walk one way and face another.
    agent.updateRotation = false;
    // The centre at half the height puts the capsule's foot at y = 0. Its radius is larger than
    // the agent's 0.4 on purpose of contact: two agents side by side are 0.8 apart, while their
    // capsules reach 1.0 and so already touch.
    o.addComponent<platform::CapsuleCollider>(0.5f, 1.6f).setCenter(Vec3(0.0f, 0.8f, 0.0f));
    o.addComponent<platform::Rigidbody>().setKinematic(true);
    auto& movement = o.addComponent<Movement>();
    movement.movingSpeed = 3.0f;
    movement.lookSpeed = 8.0f;
    auto& controller = o.addComponent<platform::Animator>();
    controller.entryState = "Idle";
    // Both sides use this one animation class, so a change to it shows on enemies too.
    auto& animator = o.addComponent<main::DefenderAnimation>();
    animator._animator = &controller;
    auto& side = o.addComponent<Side>();
    side._characterSettings = settings;
    // Decides the look alone; what a character does comes from the Side and Movement types. Any
    // Side other than Defender gets the enemy's look.
    bool defender = std::is_same_v<Side, main::Defender>;
    mesh(world, o.transform(), "Body", defender ? MeshKind::Cylinder : MeshKind::Capsule,
         Vec3(0.0f, 0.8f, 0.0f), Vec3(0.7f, 0.8f, 0.7f), colour);
    if (defender) {
        mesh(world, o.transform(), "Shield", MeshKind::Cube, Vec3(0.0f, 0.8f, 0.4f),
             Vec3(0.6f, 0.7f, 0.12f), Color(0.85f, 0.85f, 0.90f, 1.0f));
    } else {
        mesh(world, o.transform(), "Spike", MeshKind::Cube, Vec3(0.0f, 1.75f, 0.0f),
             Vec3(0.2f, 0.4f, 0.2f), Color(0.25f, 0.1f, 0.1f, 1.0f));
    }
    return o;
}

// The mark lies 0.02 above the ground's top face, since two surfaces at the same height would
// flicker through each other.
SceneObject& deathEffect(platform::World& world) {
    SceneObject& o = world.createTemplate("Enemy Falls");
    o.addComponent<platform::ParticleEffect>().duration = 0.6f;
    mesh(world, o.transform(), "Mark", MeshKind::Plane, Vec3(0.0f, 0.02f, 0.0f), Vec3(0.08f),
         Color(0.35f, 0.12f, 0.10f, 1.0f));
    return o;
}

// The text takes no pointer hits, so a label stretched over a button leaves the press to the
// button.
platform::Text& text(platform::RectTransform& rect, const std::string& s, float size) {
    auto& t = rect.object().addComponent<platform::Text>(s);
    t.setFontSize(size);
    t.setBold(true);
    t.setAlignment(platform::TextAlignment::MiddleCenter);
    t.setColor(Color(1.0f));
    t.setRaycastTarget(false);
    return t;
}

// The bar over the yard and its label's size; a caption wider than the bar
// (less a margin each side) is set smaller to fit.
constexpr float kBarWidth = 760.0f;
constexpr float kLabelSize = 40.0f;
constexpr float kLabelMargin = 36.0f;

// The full size is set before measuring, because the width depends on the current size and an
// earlier caption may have shrunk it. The room is 760 - 2 x 36 = 688, so a caption 860 wide at
// size 40 is set at 40 x 688 / 860 = 32.
void fitLabel(platform::Text& t) {
    t.setFontSize(kLabelSize);
    const float room = kBarWidth - 2.0f * kLabelMargin;
    const float needed = t.preferredWidth();
    if (needed > room) {
        t.setFontSize(kLabelSize * room / needed);
    }
}

} // namespace

// --- the director ------------------------------------------------------------

std::string DefenceScene::caption() const {
    int defenders = main::CharactersInfo::totalDefenders();
    int enemies = main::CharactersInfo::totalEnemy();
    // Defenders decide the wording, so if both sides are gone the yard counts as fallen, as in the
    // log line of onFrame().
    if (over_) {
        return defenders > 0 ? fmt::format("THE YARD HOLDS  -  DEFENDERS {}", defenders)
                             : fmt::format("THE YARD FELL  -  ENEMIES {}", enemies);
    }
    return fmt::format("DEFENDERS {}   ENEMIES {}   WAVE {}/{}", defenders, enemies, landed_,
                       waves);
}

// The wave is counted first, so the log numbers it from 1, and the standing counts are read before
// its enemies are made. Without a template the wave still counts as landed, which lets the loop in
// onFrame() end.
void DefenceScene::land() {
    ++landed_;
    platform::Log::info("defence: wave {} of {} lands ({} enemies) with {} defenders and {} "
                        "enemies standing",
                        landed_, waves, landingPoints.size(),
                        main::CharactersInfo::totalDefenders(), main::CharactersInfo::totalEnemy());
    if (const SceneObject* t = enemyTemplate.get()) {
        for (Vec3 p : landingPoints) {
            // Turned toward -z, from the water to the yard.
            world().instantiate(*t, p, platform::math::lookRotation(Vec3(0.0f, 0.0f, -1.0f)));
        }
    }
}

// The point is a copy of where the opponent stands now, so this has to run every frame to follow
// it. A character without a contender or a movement is passed over and keeps its last point.
void DefenceScene::faceContenders() {
    // A character faces the point its movement is given, its start point unless
    // moved: here, the opponent it is after, so that the sides face each other.
    auto face = [](main::Character* c) {
        main::Character* target = c != nullptr ? c->contender() : nullptr;
        if (target != nullptr && c->movement() != nullptr) {
            c->movement()->position = target->transform().position();
        }
    };
    for (int i = 0; i < main::CharactersInfo::totalDefenders(); ++i) {
        face(main::CharactersInfo::GetDefenderAt(i));
    }
    for (int i = 0; i < main::CharactersInfo::totalEnemy(); ++i) {
        face(main::CharactersInfo::GetEnemyAt(i));
    }
}

// Order matters: waves land before the sides are counted, and the label comes last, so it shows
// this frame's wave and verdict. Facing and label go on after the end; the clock, the landings and
// the verdict stop.
void DefenceScene::onFrame() {
    faceContenders();
    if (!over_) {
        clock_ += world().time().delta();
        // Due times are reckoned from the start, not from the previous landing, so lateness does
        // not add up: 1, 10 and 19 seconds with the default values. It is a loop because one long
        // frame can pass several of them.
        while (landed_ < waves &&
               clock_ >= firstWave + waveInterval * static_cast<float>(landed_)) {
            land();
        }
        bool allLanded = landed_ >= waves;
        // Read right after a landing, so new enemies must be counted in CharactersInfo as soon as
        // they are made; otherwise the last wave could be taken for beaten as it lands. The squad
        // likewise has to be counted by the first frame.
        int defenders = main::CharactersInfo::totalDefenders();
        int enemies = main::CharactersInfo::totalEnemy();
        // The yard can fall at any time, even with waves still to come, but it holds only after
        // the last landing: a beach empty between two waves ends nothing.
        if (defenders == 0 || (allLanded && enemies == 0)) {
            over_ = true;
            platform::Log::info("defence: {} after {:.1f} s, {} defenders and {} enemies standing",
                                defenders > 0 ? "the yard holds" : "the yard fell", clock_,
                                defenders, enemies);
        }
    }
    if (auto* l = label.get()) {
        std::string c = caption();
        // Text is set and measured again only when the caption has changed, not on every frame.
        if (l->text() != c) {
            l->setText(c);
            fitLabel(*l);
        }
    }
}

// --- the scene -----------------------------------------------------------------

SceneObject& defenceCharacterTemplate(platform::World& world, CharacterType side) {
    // Each call makes a new template, and for an enemy a new death effect as well, so call it once
    // per side and copy the result.
    if (side == CharacterType::Defender) {
        return characterTemplate<main::Defender, main::DefenderMovement>(
            world, "Defender", kDefenderSettings, kDefenderColour);
    }
    SceneObject& enemy = characterTemplate<main::Enemy, main::EnemyMovement>(
        world, "Enemy", kEnemySettings, kEnemyColour);
    enemy.getComponent<main::Enemy>()->_effectOnDead = &deathEffect(world);
    return enemy;
}

void buildDefenceScene(platform::World& world) {
    using platform::UiBuilder;
    auto& camera = world.create("Main Camera");
    camera.setTag(platform::Camera::kMainCameraTag);
    // Behind and high above the back wall, looking down toward +z: the yard is in the lower part
    // of the picture and the beach in the upper.
    Vec3 eye{0.0f, 26.0f, -14.0f};
    camera.transform().setPositionAndRotation(
        eye, platform::math::lookRotation(Vec3(0.0f, 0.0f, -1.0f) - eye, {0.0f, 1.0f, 0.0f}));
    camera.addComponent<platform::Camera>().fieldOfView = 60.0f;

    // Made before any character, since the squad, the director and the caption all rely on its
    // counts.
    world.create("Characters Info").addComponent<main::CharactersInfo>();
    buildYard(world);

    SceneObject& defender = defenceCharacterTemplate(world, CharacterType::Defender);
    SceneObject& enemy = defenceCharacterTemplate(world, CharacterType::Enemy);

    // The squad in two rows at the back of the yard, facing the gate.
    for (int i = 0; i < kSquad; ++i) {
        // For i = 7 the column is 2 and the row 1: x = -4.8 + 4.8 = 0 and z = -9.0 + 1.6 = -7.4.
        // The unturned copies face +z, the side their shield is on.
        Vec3 at(-4.8f + 2.4f * static_cast<float>(i % 5), 0.0f,
                -9.0f + 1.6f * static_cast<float>(i / 5));
        world.instantiate(defender, at, platform::kIdentity);
    }

    auto& director = world.create("Defence").addComponent<DefenceScene>();
    director.enemyTemplate = &enemy;
    for (int i = 0; i < kWaveSize; ++i) {
        // Spreads the points evenly from x = -6 to 6, 12 / 9 = 1.33 apart, which is more than a
        // capsule's width of 1.0. At z = 9 they are still on the ground, which ends at 10.
        director.landingPoints.emplace_back(-6.0f + 12.0f * static_cast<float>(i) / (kWaveSize - 1),
                                            0.0f, 9.0f);
    }

    UiBuilder::eventSystem(world);
    auto& canvas = UiBuilder::canvas(world, "Defence Canvas");
    auto& root = canvas.transform();
    auto& bar =
        UiBuilder::placed(root, "Sides Bar", {0.5f, 1.0f}, {140.0f, -110.0f}, {kBarWidth, 110.0f});
    bar.object()
        .addComponent<platform::RoundedImage>(Color(0.0f, 0.0f, 0.0f, 0.55f), 28.0f)
        .setRaycastTarget(false);
    auto& label = text(UiBuilder::stretched(bar.transform(), std::string(kDefenceLabel)),
                       director.caption(), kLabelSize);
    // Needed here as well: onFrame() fits the label only when the text changes, and the first
    // caption may already match.
    fitLabel(label);
    director.label = &label;

    // BACK in the top-left corner, beside the bar; Esc does the same.
    auto& back = UiBuilder::placed(root, std::string(kDefenceBackButton), {0.0f, 1.0f},
                                   {150.0f, -110.0f}, {240.0f, 110.0f});
    world.create("Back Key").addComponent<menu::BackKey>()._onBack.add([&world] {
        world.system<platform::SceneManager>().load("Menu");
    });
    // Unlike the bar's image, this one stays a pointer target, as the button needs something to be
    // pressed on.
    back.object().addComponent<platform::RoundedImage>(Color(0.25f, 0.30f, 0.38f, 1.0f), 28.0f);
    back.object().addComponent<platform::Button>().onClick.add([&world] {
        // The scene (this button included) is torn down inside this call.
        world.system<platform::SceneManager>().load("Menu");
    });
    text(UiBuilder::stretched(back.transform(), "Back Label"), "BACK", 48.0f);
}

} // namespace content
