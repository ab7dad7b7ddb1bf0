// The battle controller: level set-up, the player's hand (drawing, preview,
// laying and cutting lines), the side count with the win and loss rule, and
// the red commander routine.
#include "game/GameCore.h"

#include "game/BattleEvents.h"
#include "game/GameManager.h"
#include "game/LineID.h"
#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "input/ScreenInputs.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/RectTransform.h"

#include <cassert>

namespace {

// Normal of the water plane, and the up direction used when a line or its preview is turned
// towards its end.
constexpr platform::Vec3 kUp{0.0f, 1.0f, 0.0f};

} // namespace

// --- set-up ------------------------------------------------------------------

void GameCore::onCreate() {
    SetComponents();
}

void GameCore::onBegin() {}

// Clearing the shared lists drops the references without destroying any counter object. StartLevel
// therefore runs this before it walks the counter list, and only when it has not run yet.
void GameCore::SetComponents() {
    waterPlane = platform::Plane(kUp, platform::Vec3(0.0f));
    cam = platform::Camera::main();
    if (platform::SceneObject* preview = line.get()) {
        lineRenderer = preview->getComponentInChildren<platform::MeshRenderer>(true);
    }
    if (platform::SceneObject* marker = cutPoint.get()) {
        cutRenderer = marker->getComponentInChildren<platform::TrailRenderer>(true);
    }
    initiate = true;
    StreamData::shipIDs->clear();
    StreamData::shipCounters->clear();
}

// The order matters: the level's tagged children fill ships, AddShips numbers them by their place
// there, AddCounters makes a counter for each number, and CheckEnemies then tells whether a red
// commander is needed.
void GameCore::StartLevel(platform::SceneObject* levelGO) {
    if (!initiate) {
        SetComponents();
    }
    // Counters are children of the panel, not of the level, so they are destroyed here one by one.
    // An entry whose counter is already gone is just dropped.
    while (!StreamData::shipCounters->empty()) {
        if (ShipCounter* c = StreamData::shipCounters->back().get()) {
            world().destroy(&c->object());
        }
        StreamData::shipCounters->pop_back();
    }
    GetChildrenObjectsWithTag(levelGO, "Ship", ships);
    AddShips();
    AddCounters();
    CheckEnemies();
    // A commander still waiting from the level before would otherwise wake up and lay lines beside
    // the new one, as both read the same enemies list.
    if (enemyMove) {
        stopRoutine(enemyMove);
        enemyMove = {};
    }
    if (!enemies.empty()) {
        enemyMove = startRoutine(EnemyMovement());
    }
}

// Looks at direct children only, and their order becomes the ship numbering. A null or destroyed
// parent leaves the list empty.
void GameCore::GetChildrenObjectsWithTag(
    platform::SceneObject* parent, std::string_view tag,
    std::vector<platform::Ref<platform::SceneObject>>& out) const {
    out.clear();
    if (parent == nullptr || parent->destroyed()) {
        return;
    }
    for (platform::Transform* child : parent->transform().children()) {
        if (child->object().compareTag(tag)) {
            out.emplace_back(child->object());
        }
    }
}

// From here on one number means the same ship everywhere: its place in ships, its place in
// StreamData::shipIDs and its own index. The other methods switch freely between these, so the two
// lists must stay the same length and in the same order. startShip is reset because an old value
// would point into the previous level's list.
void GameCore::AddShips() {
    startShip = -1;
    StreamData::shipIDs->clear();
    for (std::size_t i = 0; i < ships.size(); ++i) {
        ShipID* ship = ships[i]->getComponent<ShipID>();
        assert(ship != nullptr && "GameCore: every child tagged \"Ship\" needs a ShipID");
        ship->index = static_cast<std::int32_t>(i);
        StreamData::shipIDs->emplace_back(ship);
    }
}

void GameCore::AddCounters() {
    platform::RectTransform* panel = gamePanel.get();
    platform::SceneObject* tmpl = counter.get();
    if (panel == nullptr || tmpl == nullptr) {
        return;
    }
    // The main camera may not have existed when SetComponents ran, so it is looked up again here.
    if (!cam) {
        cam = platform::Camera::main();
    }
    for (std::size_t i = 0; i < ships.size(); ++i) {
        platform::SceneObject& copy = world().instantiate(*tmpl, panel->transform());
        copy.transform().setRotation(platform::kIdentity);
        ShipCounter* sc = copy.getComponent<ShipCounter>();
        assert(sc != nullptr && "GameCore: the counter template needs a ShipCounter on its root");
        sc->index = static_cast<std::int32_t>(i);
        // Placed from the ship's screen point in pixels, so a panel not yet
        // laid out for a new screen size cannot misplace it.
        sc->Place();
        StreamData::shipCounters->emplace_back(sc);
    }
}

// Rebuilt from nothing on each frame of play, because ships change sides during the battle.
// enemies holds ship indices, not pointers, and gray ships go into neither tally.
void GameCore::CheckEnemies() {
    enemies.clear();
    playerShips = 0;
    for (std::size_t i = 0; i < StreamData::shipIDs->size(); ++i) {
        const ShipID* ship = (*StreamData::shipIDs)[i].get();
        if (ship == nullptr) {
            continue;
        }
        if (ship->currType == ShipType::Red) {
            enemies.push_back(static_cast<std::int32_t>(i));
        } else if (ship->currType == ShipType::Player) {
            playerShips += 1;
        }
    }
}

// --- every frame -------------------------------------------------------------

void GameCore::onFrame() {
    if (!GameManager::isPlaying()) {
        return;
    }
    PlayerInput();
    CheckEnemies();
    assert(gameManager && "GameCore: set gameManager in the scene");
    // A win needs every ship, gray ones included: with four of five ships the player's and one
    // gray, the battle goes on. A loss needs the player to hold none.
    if (static_cast<std::size_t>(playerShips) == ships.size()) {
        gameManager->MakeWin();
    } else if (playerShips == 0) {
        gameManager->MakeLost();
    }
}

// Gives the world origin when there is no camera, or when the ray does not meet the plane in front
// of it.
platform::Vec3 GameCore::PosOnPlane(platform::Vec3 screenPos, const platform::Plane& plane) const {
    platform::Camera* c = cam.get();
    if (c == nullptr) {
        c = platform::Camera::main();
    }
    if (c == nullptr) {
        return platform::Vec3(0.0f);
    }
    const platform::Ray ray = c->screenPointToRay(screenPos);
    const auto distance = plane.raycast(ray);
    if (distance && *distance > 0.0f) {
        return ray.pointAt(*distance);
    }
    return platform::Vec3(0.0f);
}

// One gesture passes through this method over many frames. A press on one of the player's ships
// sets lineStart, later frames move the free end and judge the line, and the release lays it. A
// press anywhere else is handed to LineCutCheck until the release. The release branch also runs on
// idle frames, where the cleared flags leave it nothing to lay or report.
void GameCore::PlayerInput() {
    const bool clickedDown = input::ScreenInputs::_isClickedDown;
    const bool dragging = input::ScreenInputs::isDraging();
    input::ScreenInputs* si = screenInputs.get();
    assert(si != nullptr && "GameCore: set screenInputs in the scene");

    if (!clickedDown && !dragging) {
        if (platform::SceneObject* preview = line.get()) {
            preview->setActive(false);
        }
        if (platform::SceneObject* marker = cutPoint.get()) {
            marker->setActive(false);
        }
        // A gesture the system cancelled (focus lost, touch taken away) ends
        // outside every ship: it lays nothing, whatever the last preview was.
        const bool cancelled = world().system<platform::Pointer>().cancelled();
        // Both flags come from the last frame of the drawing, and AddLine does not repeat the
        // rules of CanAddLine, so this test is what keeps a forbidden line from being laid.
        if (lineSnap && canMakeLine && !cancelled) {
            AddLine(startShip, endShip);
        } else if (lineStart && !canMakeLine && !cancelled) {
            // Heard and shown only: the release lays nothing either way.
            BattleEvent e;
            e.kind = BattleEventKind::LineRefused;
            e.ship = startShip;
            e.position = endPos;
            e.refusal = RefusalFor(startShip, endShip);
            BattleEvents::raise(e);
        }
        // swiped_ is set only by a drag that moved the cut marker, so a plain tap on the water
        // raises no event.
        if (swiped_ && !swipeCut_) {
            BattleEvent e;
            e.kind = BattleEventKind::EmptyCut;
            if (platform::SceneObject* marker = cutPoint.get()) {
                e.position = marker->transform().position();
            }
            BattleEvents::raise(e);
        }
        swiped_ = false;
        swipeCut_ = false;
        lineStart = false;
        lineSnap = false;
        startShip = -1;
        endShip = -1;
        if (platform::TrailRenderer* trail = cutRenderer.get()) {
            trail->emitting = false;
        }
        return;
    }

    // Distances are compared squared, which spares a square root per ship: a reach of 2 gives 4,
    // and a ship 1.5 away (2.25) is within it.
    const float radius2 = selShipDist * selShipDist;
    if (lineStart) {
        endShip = -1;
        endPos = PosOnPlane(si->_dragingData.point(), waterPlane);
        // The snap is judged afresh on each frame, so sliding off a ship lets go of it. The first
        // ship in index order within reach is taken, and endPos jumps to its position so that the
        // preview ends on the ship.
        lineSnap = false;
        for (std::size_t i = 0; i < ships.size(); ++i) {
            if (static_cast<std::int32_t>(i) == startShip) {
                continue;
            }
            const platform::Vec3 d = ships[i]->transform().position() - endPos;
            if (glm::dot(d, d) < radius2) {
                endPos = ships[i]->transform().position();
                lineSnap = true;
                endShip = static_cast<std::int32_t>(i);
                break;
            }
        }
        // Over open water endShip is -1 and the answer only says whether the start ship can take
        // one more line. The preview may then look allowed, but without lineSnap the release lays
        // nothing.
        canMakeLine = CanAddLine(startShip, endShip);
        if (showLine) {
            ShowLine(canMakeLine);
        }
        return;
    }

    if (clickedDown) {
        // The point where the press began decides, not where the pointer is now, so a quick drag
        // that has already left the ship still starts a line from it.
        const platform::Vec3 p = PosOnPlane(si->_dragingData.initPoint, waterPlane);
        bool found = false;
        for (std::size_t i = 0; i < ships.size(); ++i) {
            const ShipID* ship = StreamData::ship(static_cast<std::int32_t>(i));
            if (ship == nullptr || ship->currType != ShipType::Player) {
                continue;
            }
            const platform::Vec3 d = ships[i]->transform().position() - p;
            if (glm::dot(d, d) < radius2) {
                startPos = ships[i]->transform().position();
                lineStart = true;
                startShip = static_cast<std::int32_t>(i);
                found = true;
                break;
            }
        }
        // Reached on each frame of a press that did not begin on one of the player's ships, which
        // is how a cut follows the pointer.
        if (!found) {
            LineCutCheck();
        }
        showLine = found;
    }
    // A drag without a press flag: the screen inputs never produce it.
}

// Tests the cheap rules first and the physics cast last. A line coming back from the target
// forbids the new one only when both ships are on the same side: two player ships cannot feed each
// other, while a player ship may answer a red ship's line with its own.
bool GameCore::CanAddLine(std::int32_t start, std::int32_t end) {
    if (start == end) {
        return false;
    }
    const ShipID* s = StreamData::ship(start);
    if (s == nullptr) {
        return false;
    }
    // A negative maxLines counts as 0. Cast straight to an unsigned size, -1 would become a huge
    // number and lift the limit.
    bool allowed = s->lines.size() < static_cast<std::size_t>(s->maxLines < 0 ? 0 : s->maxLines);
    const ShipID* e = end != -1 ? StreamData::ship(end) : nullptr;
    if (e != nullptr && e->currType == s->currType) {
        for (const auto& l : e->lines) {
            if (l && l->endShip == start) {
                allowed = false;
            }
        }
    }
    for (const auto& l : s->lines) {
        if (l && l->endShip == end) {
            allowed = false;
        }
    }
    if (!allowed) {
        return false;
    }
    if (end == -1) {
        return true;
    }
    if (e == nullptr) {
        return false;
    }
    const platform::Vec3 a = ships[static_cast<std::size_t>(start)]->transform().position();
    const platform::Vec3 b = ships[static_cast<std::size_t>(end)]->transform().position();
    // The way is free when the cast meets nothing, or when what it reports is the target ship
    // itself. With ships 0, 1 and 2 in a row, a line from 0 to 2 is refused because the hit is
    // ship 1. A hit object that carries no ShipID blocks as well.
    const auto hit = world().system<platform::PhysicsWorld>().segmentCast(a, b, shipMask);
    if (!hit) {
        return true;
    }
    const ShipID* blocker = hit->object != nullptr ? hit->object->getComponent<ShipID>() : nullptr;
    return blocker != nullptr && blocker->index == end;
}

// Checks only that both ends exist and differ. Line limits, duplicates and obstacles are the
// caller's duty: the player's hand and the red commander both ask CanAddLine beforehand.
void GameCore::AddLine(std::int32_t start, std::int32_t end) {
    ShipID* s = StreamData::ship(start);
    // A drawing left over from a level that ended mid-gesture names no ship of this one.
    if (start == end || s == nullptr || StreamData::ship(end) == nullptr) {
        return;
    }
    platform::SceneObject& from = *ships[static_cast<std::size_t>(start)];
    const platform::Vec3 a = from.transform().position();
    const platform::Vec3 b = ships[static_cast<std::size_t>(end)]->transform().position();
    const ShipType side = s->currType;
    platform::SceneObject* tmpl = lineTemplates[static_cast<std::size_t>(sideIndex(side))].get();
    assert(tmpl != nullptr && "GameCore: author one line template per side (Player, Red, Gray)");

    platform::SceneObject& copy = world().instantiate(*tmpl, from.transform());
    platform::Transform& t = copy.transform();
    t.setPosition((a + b) * 0.5f);
    t.setRotation(platform::math::lookRotation(b - a, kUp));
    const platform::Vec3 scale = t.localScale();
    // Only the z axis, which lookRotation points at the target, is stretched: ships 30 apart give
    // a z scale of 3. ShowLine uses the same factor for the preview.
    t.setLocalScale(platform::Vec3(scale.x, scale.y, 0.1f * glm::length(b - a)));

    LineID* l = copy.getComponent<LineID>();
    assert(l != nullptr && "GameCore: the line templates need a LineID on their root");
    // The ends and side are filled in before the line joins the ship's list, so code that walks
    // the list finds them set. The side is the one the start ship has at this moment.
    l->startShip = start;
    l->endShip = end;
    l->startPos = a;
    l->endPos = b;
    l->type = side;
    s->lines.emplace_back(l);

    BattleEvent e;
    e.kind = BattleEventKind::LineLaid;
    e.side = side;
    e.ship = start;
    e.position = a;
    BattleEvents::raise(e);
}

// CanAddLine answers only yes or no, so this walks through its rules again to name the reason. The
// order decides when several apply: a full ship already linked to the target reports NoFreeLine.
// Whatever is left after the limit and the links is reported as Blocked. The two methods must be
// changed together.
LineRefusal GameCore::RefusalFor(std::int32_t start, std::int32_t end) {
    const ShipID* s = StreamData::ship(start);
    if (start == end || s == nullptr || CanAddLine(start, end)) {
        return LineRefusal::None;
    }
    if (s->lines.size() >= static_cast<std::size_t>(s->maxLines < 0 ? 0 : s->maxLines)) {
        return LineRefusal::NoFreeLine;
    }
    const ShipID* e = end != -1 ? StreamData::ship(end) : nullptr;
    for (const auto& l : s->lines) {
        if (l && l->endShip == end) {
            return LineRefusal::AlreadyLinked;
        }
    }
    if (e != nullptr && e->currType == s->currType) {
        for (const auto& l : e->lines) {
            if (l && l->endShip == start) {
                return LineRefusal::AlreadyLinked;
            }
        }
    }
    return LineRefusal::Blocked;
}

void GameCore::ShowLine(bool canAddLine) {
    platform::SceneObject* preview = line.get();
    if (preview == nullptr) {
        return;
    }
    const platform::Vec3 d = endPos - startPos;
    const float length = glm::length(d);
    // With both ends on one point there is no direction to turn the preview to, so it is hidden
    // instead.
    if (length <= 0.0f) {
        preview->setActive(false);
        return;
    }
    if (platform::MeshRenderer* r = lineRenderer.get()) {
        r->setSharedMaterial(canAddLine ? blueLineMat : redLineMat);
    }
    platform::Transform& t = preview->transform();
    t.setPosition((startPos + endPos) * 0.5f);
    t.setRotation(platform::math::lookRotation(d, kUp));
    const platform::Vec3 scale = t.localScale();
    t.setLocalScale(platform::Vec3(scale.x, scale.y, 0.1f * length));
    preview->setActive(true);
}

// Each call casts one short segment against the line colliders and marks at most one line. needCut
// is only a request here; the line stays in its ship's list when this method returns.
void GameCore::LineCutCheck() {
    input::ScreenInputs* si = screenInputs.get();
    platform::SceneObject* marker = cutPoint.get();
    const platform::Vec3 q = PosOnPlane(si->_dragingData.point(), waterPlane);
    const bool dragging = input::ScreenInputs::isDraging();
    // For a press without a drag, the segment drops straight onto the water: a press at (3, 0, 4)
    // tests from (3, 2, 4) down to it, so a tap on a line cuts it.
    platform::Vec3 s = q + platform::Vec3(0.0f, 2.0f, 0.0f);
    // The trail is stopped before the marker jumps to the press point, so the jump is not drawn as
    // a streak, and the swipe that may follow starts from there.
    if (input::ScreenInputs::_isClickedDown && !dragging) {
        if (platform::TrailRenderer* trail = cutRenderer.get()) {
            trail->emitting = false;
        }
        if (marker != nullptr) {
            marker->transform().setPosition(q);
            marker->setActive(false);
        }
    } else if (dragging && marker != nullptr) {
        if (!marker->activeInHierarchy()) {
            marker->setActive(true);
        }
        if (platform::TrailRenderer* trail = cutRenderer.get()) {
            trail->emitting = true;
        }
        swiped_ = true;
        // The marker covers a quarter of the remaining distance per call, and the cast spans the
        // rest. With the marker at x 0 and the pointer at 8, it moves to 2 and the stretch from 2
        // to 8 is tested; if the pointer rests, the next call moves it to 3.5.
        const platform::Vec3 old = marker->transform().position();
        s = old + 0.25f * (q - old);
        marker->transform().setPosition(s);
    }
    const auto hit = world().system<platform::PhysicsWorld>().segmentCast(s, q, lineMask);
    if (!hit || hit->object == nullptr) {
        return;
    }
    // The cutting colliders sit below the line's root (they follow its body).
    if (LineID* l = hit->object->getComponentInParent<LineID>()) {
        if (l->type == ShipType::Player) {
            // The pointer can lie on the same line for several frames, so the event is raised only
            // before needCut is first set. swipeCut_ is set either way, so a swipe over a line
            // already marked does not count as empty.
            if (!l->needCut) {
                BattleEvent e;
                e.kind = BattleEventKind::LineCut;
                e.ship = l->startShip;
                e.position = q;
                BattleEvents::raise(e);
            }
            l->needCut = true;
            swipeCut_ = true;
        }
    }
}

// --- the red commander -------------------------------------------------------

platform::Routine GameCore::EnemyMovement() {
    const float minPause = 10.0f;
    const float maxPause = 15.0f;
    platform::Random& random = platform::Random::shared();
    co_await platform::WaitSeconds{random.range(minPause, maxPause)};
    while (true) {
        // The routine ends here rather than idling; StartLevel starts a new one for the next
        // level.
        if (enemies.empty() || !GameManager::isPlaying()) {
            co_return;
        }
        bool found = false;
        for (std::size_t k = 0; k < enemies.size(); ++k) {
            // Ships are drawn with repeats, so with three red ships the draws may be 1, 1, 0 and
            // ship 2 of the list gets no try this round. The draw stands before the found test, so
            // later passes still use up a number; moving it would change the sequence drawn from
            // the shared generator.
            const int r = random.range(0, static_cast<int>(enemies.size()));
            if (found) {
                continue;
            }
            const std::int32_t e = enemies[static_cast<std::size_t>(r)];
            // Gray ships come first. Only when this red ship can reach none of them is one of two
            // sides drawn at random, and if that side offers no target either, the next pass draws
            // again.
            std::int32_t t = EnemyGetNextTarget(ShipType::Gray, e);
            if (t == -1) {
                const auto side = static_cast<ShipType>(random.range(0, 2));
                t = EnemyGetNextTarget(side, e);
                if (t == -1) {
                    continue;
                }
            }
            AddLine(e, t);
            found = true;
        }
        // Nothing taken from enemies is kept across this wait, because CheckEnemies rebuilds the
        // list while the routine sleeps.
        co_await platform::WaitSeconds{random.range(minPause, maxPause)};
    }
}

// Collects each ship of the wanted side that CanAddLine allows, then picks one with equal chance;
// -1 means there is none. The list is a member, so its storage is reused from call to call.
std::int32_t GameCore::EnemyGetNextTarget(ShipType targetType, std::int32_t enemyShip) {
    candidates_.clear();
    for (std::size_t i = 0; i < StreamData::shipIDs->size(); ++i) {
        const ShipID* ship = (*StreamData::shipIDs)[i].get();
        const auto index = static_cast<std::int32_t>(i);
        if (ship != nullptr && ship->currType == targetType && CanAddLine(enemyShip, index)) {
            candidates_.push_back(index);
        }
    }
    if (candidates_.empty()) {
        return -1;
    }
    const int pick = platform::Random::shared().range(0, static_cast<int>(candidates_.size()));
    const std::int32_t candidate = candidates_[static_cast<std::size_t>(pick)];
    return CanAddLine(enemyShip, candidate) ? candidate : -1;
}
