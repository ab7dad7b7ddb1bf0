// Authoring of the battle's templates and scene objects. Sizes are in world
// units; the line and preview templates are 10 units long along their forward
// axis at a depth scale of 1, which AddLine and ShowLine scale to the distance.
#include "content/Templates.h"

#include "content/Levels.h"
#include "content/Looks.h"
#include "content/Models.h"
#include "game/BattleKit.h"
#include "game/BoatID.h"
#include "game/CounterFeedback.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/LineID.h"
#include "game/PoolManager.h"
#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/UIBlob.h"
#include "input/ScreenInputs.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/UiBuilder.h"

#include <memory>
#include <string>

namespace content {

namespace {

using platform::Vec3;

using battlekit::kSideNames;

std::shared_ptr<platform::Material> sideMaterial(int side) {
    static std::array<std::shared_ptr<platform::Material>, 3> materials;
    auto& m = materials[static_cast<std::size_t>(side)];
    if (!m) {
        m = std::make_shared<platform::Material>(std::string(kSideNames[side]) + " Side",
                                                 kSideColors[static_cast<std::size_t>(side)]);
    }
    return m;
}

// Lines: the side's colour, lit from within, with dashes flowing from the
// start ship to the target (the body's local -x, see buildLine).
std::shared_ptr<platform::Material> lineMaterial(int side) {
    static std::array<std::shared_ptr<platform::Material>, 3> materials;
    auto& m = materials[static_cast<std::size_t>(side)];
    if (!m) {
        const platform::Color c = kSideColors[static_cast<std::size_t>(side)];
        m = std::make_shared<platform::Material>(std::string(kSideNames[side]) + " Line",
                                                 platform::Color(c.r, c.g, c.b, 1.0f));
        m->look = dashesLook();
        m->lookParameters.x = -2.5f;
    }
    return m;
}

std::shared_ptr<platform::Material> arrowMaterial(int side) {
    static std::array<std::shared_ptr<platform::Material>, 3> materials;
    auto& m = materials[static_cast<std::size_t>(side)];
    if (!m) {
        const platform::Color c = kSideColors[static_cast<std::size_t>(side)];
        m = std::make_shared<platform::Material>(
            std::string(kSideNames[side]) + " Arrow",
            platform::Color(0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1.0f));
        m->look = platform::LookLibrary::kUnlit;
    }
    return m;
}

// A boat's hull: its side's colour lifted towards white, lit from within.
std::shared_ptr<platform::Material> boatMaterial(int side) {
    static std::array<std::shared_ptr<platform::Material>, 3> materials;
    auto& m = materials[static_cast<std::size_t>(side)];
    if (!m) {
        const platform::Color c = kSideColors[static_cast<std::size_t>(side)];
        m = std::make_shared<platform::Material>(
            std::string(kSideNames[side]) + " Boat",
            platform::Color(0.55f + 0.45f * c.r, 0.55f + 0.45f * c.g, 0.55f + 0.45f * c.b, 1.0f));
        m->look = platform::LookLibrary::kUnlit;
    }
    return m;
}

// The dark rim under every boat, whatever its side: it parts the boat from its line.
std::shared_ptr<platform::Material> boatRimMaterial() {
    static std::shared_ptr<platform::Material> m;
    if (!m) {
        m = std::make_shared<platform::Material>(
            "Boat Rim", platform::Color(kBoatRimColor.x, kBoatRimColor.y, kBoatRimColor.z, 1.0f));
        m->look = platform::LookLibrary::kUnlit;
    }
    return m;
}

std::shared_ptr<platform::Material> boatWakeMaterial() {
    static std::shared_ptr<platform::Material> m;
    if (!m) {
        m = std::make_shared<platform::Material>("Boat Wake",
                                                 platform::Color(0.9f, 0.97f, 1.0f, 0.4f));
        m->look = platform::LookLibrary::kUnlit;
    }
    return m;
}

platform::MeshRenderer& addMesh(platform::World& world, platform::Transform& parent,
                                std::string name, platform::MeshKind kind, Vec3 scale,
                                const std::shared_ptr<platform::Material>& material) {
    auto& o = world.create(std::move(name), parent);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.kind = kind;
    r.setSharedMaterial(material);
    return r;
}

platform::SceneObject& buildShip(platform::World& world) {
    const battlekit::ShipParts parts = battlekit::buildShip(world, Levels::kShipTriggerRadius);
    for (int side = 0; side < 3; ++side) {
        for (int level = 0; level < 3; ++level) {
            // One low-poly model per side and level (content/Models).
            auto& model =
                *parts.models[static_cast<std::size_t>(side)][static_cast<std::size_t>(level)];
            auto& hull = addMesh(world, model.transform(), "Hull", platform::MeshKind::Custom,
                                 Vec3(1.0f), sideMaterial(side));
            hull.mesh = shipModelName(side, level);
        }
        const platform::Color c = kSideColors[static_cast<std::size_t>(side)];
        // A level change: golden sparks thrown up and out.
        auto& sparks = *parts.levelChange[static_cast<std::size_t>(side)];
        sparks.duration = 0.8f;
        sparks.color = platform::Color(1.0f, 0.9f, 0.45f, 1.0f);
        sparks.endColor = platform::Color(1.0f, 0.55f, 0.15f, 0.0f);
        sparks.count = 28;
        sparks.speed = 4.0f;
        sparks.size = 0.35f;
        sparks.lift = -3.0f;
        // A capture: a puff in the new side's colour, rising as it fades.
        auto& puff = *parts.sideChange[static_cast<std::size_t>(side)];
        puff.duration = 1.2f;
        puff.color = platform::Color(0.6f + 0.4f * c.r, 0.6f + 0.4f * c.g, 0.6f + 0.4f * c.b, 0.9f);
        puff.endColor = platform::Color(c.r, c.g, c.b, 0.0f);
        puff.count = 36;
        puff.speed = 2.6f;
        puff.size = 0.8f;
        puff.lift = 1.5f;
    }
    return *parts.ship;
}

platform::SceneObject& buildBoat(platform::World& world, int side) {
    const battlekit::BoatParts parts = battlekit::buildBoat(world, side);
    auto& boat = *parts.boat;
    parts.id->speed = 8.0f;
    // Twice the size of the boat model, in a light tint of its side over a
    // dark rim, with a short wake behind: it reads against its own line and
    // the water at every screen size. Each part draws instanced, whatever the
    // number of boats; a far boat's hull model carries its rim (two copies a boat).
    addMesh(world, boat.transform(), "Hull", platform::MeshKind::Custom, Vec3(kBoatHullScale),
            boatMaterial(side))
        .mesh = kBoatModel;
    auto& rim = addMesh(world, boat.transform(), "Rim", platform::MeshKind::Custom, kBoatRimScale,
                        boatRimMaterial());
    rim.mesh = kBoatRimModel;
    rim.transform().setLocalPosition(kBoatRimOffset);
    auto& wake = addMesh(world, boat.transform(), "Wake", platform::MeshKind::Custom,
                         Vec3(0.24f, 0.01f, 1.1f), boatWakeMaterial());
    wake.mesh = kBoatWakeModel;
    // Above the line's body, which the wake lies on; the dashes show through it.
    wake.transform().setLocalPosition(Vec3(0.0f, 0.07f, -0.95f));
    // No animation controller: nothing ever triggers one on a boat, and ten
    // thousand boats in flight carried eight megabytes of them.
    return boat;
}

platform::SceneObject& buildLine(platform::World& world, int side) {
    const battlekit::LineParts parts = battlekit::buildLine(world, side);
    auto& line = *parts.line;
    addMesh(world, parts.body->transform(), "Mesh", platform::MeshKind::Cube,
            Vec3(10.0f, 0.08f, 0.35f), lineMaterial(side));
    auto& arrow = world.create("Arrow", line.transform());
    arrow.transform().setLocalPosition(Vec3(0.0f, 0.05f, 2.0f));
    addMesh(world, arrow.transform(), "Mesh", platform::MeshKind::Custom, Vec3(0.8f, 1.0f, 0.6f),
            arrowMaterial(side))
        .mesh = kArrowModel;
    parts.id->lineArrow = &arrow;
    return line;
}

// The badge is anchored at the bottom-left of the game panel: GameCore writes
// the ship's viewport point times the panel's size as its anchored position.
platform::SceneObject& buildCounter(platform::World& world) {
    auto& badge = world.createTemplate("Ship Counter");
    auto& rect = platform::RectTransform::ensure(badge);
    rect.setAnchors(platform::Vec2(0.0f), platform::Vec2(0.0f));
    rect.setPivot(platform::Vec2(0.5f));
    // Tall enough for the level dots (15 units above the centre) over the count.
    rect.setSize(platform::Vec2(100.0f, 78.0f));
    auto& image = badge.addComponent<platform::RoundedImage>(platform::Color(1.0f), 24.0f);
    image.setRaycastTarget(false);
    auto& counter = badge.addComponent<ShipCounter>();
    counter.counterColors.assign(kSideColors.begin(), kSideColors.end());
    counter.counterImage = &image;
    auto& labelRect = platform::UiBuilder::stretched(badge.transform(), "Count");
    labelRect.setAnchoredPosition(platform::Vec2(0.0f, -14.0f));
    auto& label = labelRect.object().addComponent<platform::RichText>("0");
    label.setFontSize(30.0f);
    label.setBold(true);
    label.setAlignment(platform::TextAlignment::MiddleCenter);
    label.setColor(platform::Color(1.0f));
    label.setRaycastTarget(false);
    counter.counterText = &label;
    for (int k = 0; k < 3; ++k) {
        auto& dotRect = platform::UiBuilder::placed(badge.transform(), "Dot " + std::to_string(k),
                                                    platform::Vec2(0.5f), platform::Vec2(0.0f),
                                                    platform::Vec2(14.0f));
        auto& dot = dotRect.object().addComponent<platform::RoundedImage>(
            platform::Color(0.0f, 0.0f, 0.0f, 0.0f), 7.0f);
        dot.setRaycastTarget(false);
        counter.levelDots.emplace_back(&dot);
    }
    // A springy kick when the badge appears.
    auto& blob = badge.addComponent<UIBlob>();
    blob.rectTransform = &rect;
    blob.jumpOnEnable = true;
    // A pop at each change of the count; the arrow while the ship feeds lines.
    auto& feedback = badge.addComponent<CounterFeedback>();
    feedback.counter = &counter;
    feedback.blob = &blob;
    auto& arrow = platform::UiBuilder::label(
        badge.transform(), "Feeding Arrow", "\u00bb", platform::Vec2(1.0f, 0.5f),
        platform::Vec2(14.0f, -14.0f), platform::Vec2(36.0f, 40.0f), 34.0f);
    feedback.feedingArrow = &arrow.object();
    return badge;
}

BattleTemplates buildTemplates(platform::World& world) {
    registerModels();
    BattleTemplates t;
    t.ship = &buildShip(world);
    for (int side = 0; side < 3; ++side) {
        t.boats[static_cast<std::size_t>(side)] = &buildBoat(world, side);
        t.lines[static_cast<std::size_t>(side)] = &buildLine(world, side);
    }
    t.counter = &buildCounter(world);
    return t;
}

} // namespace

const BattleTemplates& battleTemplates(platform::World& world) {
    static platform::World* builtFor = nullptr;
    static platform::Ref<platform::SceneObject> anchor;
    static BattleTemplates templates;
    if (builtFor != &world || !anchor) {
        templates = buildTemplates(world);
        anchor = templates.ship;
        builtFor = &world;
    }
    return templates;
}

Battle buildBattle(platform::World& world, GameManager& gameManager,
                   input::ScreenInputs& screenInputs, platform::RectTransform& gamePanel) {
    const BattleTemplates& t = battleTemplates(world);
    Battle b;

    battlekit::setBattleLayers(world);

    auto& poolObject = world.create("PoolManager");
    b.pool = &poolObject.addComponent<PoolManager>();
    for (int side = 0; side < 3; ++side) {
        PoolItem item;
        item.poolTemplate = t.boats[static_cast<std::size_t>(side)];
        // At the origin, unrotated, unit scale: spawn positions are world positions.
        item.poolParent = &world.create(std::string("Boats ") + kSideNames[side]);
        item.poolCount = kPoolCounts[static_cast<std::size_t>(side)];
        item.type = static_cast<ShipType>(side);
        b.pool->poolItems.push_back(item);
    }

    // The preview line: 10 units long along its forward at a depth scale of 1.
    b.previewLine = &world.create("Preview Line");
    auto& previewMesh = addMesh(world, b.previewLine->transform(), "Mesh", platform::MeshKind::Cube,
                                Vec3(0.3f, 0.06f, 10.0f), nullptr);
    (void)previewMesh;
    b.previewLine->setActive(false);

    // The cut marker follows the swipe; its trail draws the path.
    b.cutPoint = &world.create("Cut Point");
    auto& trailObject = world.create("Trail", b.cutPoint->transform());
    auto& trail = trailObject.addComponent<platform::TrailRenderer>();
    trail.emitting = false;
    trail.time = 0.25f;
    trail.startWidth = 0.35f;
    trail.endWidth = 0.0f;
    trail.startColor = platform::Color(1.0f, 1.0f, 1.0f, 0.9f);
    trail.endColor = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    b.cutPoint->setActive(false);

    auto& coreObject = world.create("GameCore");
    b.core = &coreObject.addComponent<GameCore>();
    GameCore& core = *b.core;
    core.screenInputs = &screenInputs;
    core.line = b.previewLine;
    core.cutPoint = b.cutPoint;
    for (auto* line : t.lines) {
        core.lineTemplates.emplace_back(line);
    }
    core.gamePanel = &gamePanel;
    core.counter = t.counter;
    core.lineMask = platform::LayerMask::of({kLineCutLayer});
    core.shipMask = platform::LayerMask::of({kShipLayer});
    core.blueLineMat = std::make_shared<platform::Material>(
        "Preview Allowed", platform::Color(0.25f, 0.6f, 1.0f, 0.85f));
    core.redLineMat = std::make_shared<platform::Material>(
        "Preview Refused", platform::Color(1.0f, 0.25f, 0.2f, 0.85f));
    // The preview glows rather than takes the light.
    core.blueLineMat->look = platform::LookLibrary::kUnlit;
    core.redLineMat->look = platform::LookLibrary::kUnlit;
    core.counterColors.assign(kSideColors.begin(), kSideColors.end());
    core.gameManager = &gameManager;
    core.selShipDist = 4.0f;
    return b;
}

} // namespace content
