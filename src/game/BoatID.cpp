// A boat's travel in physics steps and its cancellation by an opposing boat.
#include "game/BoatID.h"

#include "game/BattleEvents.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cassert>

namespace {
const platform::Tag kBoatTag("Boat");
// The filter group of boats' triggers.
constexpr std::uint32_t kRouteGroup = 0x426f6174; // "Boat"
constexpr std::int32_t kMaxFilteredShip = 0xFFFF;
// Cosine of the largest change of direction (about 0.1 degree) that keeps the heading.
constexpr float kSameWay = 0.9999985f;
// Matches no route key, nor itself: real keys and partners stay below 0xFFFF0000.
constexpr platform::PairFilter kRouteUnknown{kRouteGroup, 0xFFFFFFFFu, 0xFFFFFFFEu};
} // namespace

platform::PairFilter BoatID::RouteFilter(std::int32_t from, std::int32_t to) {
    auto fits = [](std::int32_t i) { return i >= 0 && i < kMaxFilteredShip; };
    if (!fits(from) || !fits(to)) {
        return {};
    }
    const auto f = static_cast<std::uint32_t>(from);
    const auto t = static_cast<std::uint32_t>(to);
    return {kRouteGroup, (f << 16) | t, (t << 16) | f};
}

void BoatID::onCreate() {
    rb = object().getComponent<platform::Rigidbody>();
    assert(rb && "BoatID: the boat template needs a kinematic Rigidbody on its root");
    trigger_ = object().getComponent<platform::Collider>();
}

void BoatID::onEnable() {
    needDestroy = false;
    headingValid_ = false;
    turnPending_ = false;
    // The route is written after the pool activates the boat; until the boat's
    // next physics step sets its filter, it meets ships but no other boat (a
    // boat sent from a ship never stands on a boat bound to that ship, which
    // the ship's volume takes first).
    if (platform::Collider* c = trigger_.get()) {
        c->setPairFilter(kRouteUnknown);
    }
    filterFrom_ = kNoRoute;
    filterTo_ = kNoRoute;
}

void BoatID::onPhysicsStep() {
    if (needDestroy) {
        object().setActive(false);
        return;
    }
    // The collider is read only when the route changed (once per spawn).
    if (spawnFrom != filterFrom_ || spawnTo != filterTo_) {
        if (platform::Collider* c = trigger_.get()) {
            c->setPairFilter(RouteFilter(spawnFrom, spawnTo));
        }
        filterFrom_ = spawnFrom;
        filterTo_ = spawnTo;
    }
    platform::Transform& t = object().transform();
    const platform::Vec3 here = t.position();
    const platform::Vec3 d = needPos - here;
    if (glm::dot(d, d) <= 0.1f) {
        return;
    }
    platform::Rigidbody* body = rb.get();
    if (body == nullptr) {
        return;
    }
    const float step = speed * world().time().fixedStep();
    // The body's pose is its transform's.
    const platform::Vec3 next = platform::math::moveTowards(here, needPos, step);
    body->movePosition(next);
    // The move is applied at the physics step, so the boat still stands here.
    bool turn = false;
    if (!headingValid_ || needPos != headingTarget_ || here != expectedPosition_) {
        // Put back or moved along its own way, or sent on in the same direction:
        // the heading holds. Otherwise it faces the new way.
        const platform::Vec3 way = needPos - here;
        if (!headingValid_ || glm::dot(way, headingWay_) < kSameWay * glm::length(way)) {
            heading_ = platform::math::lookRotation(way);
            headingWay_ = glm::normalize(way);
            turn = true;
        }
        headingTarget_ = needPos;
        headingValid_ = true;
    }
    expectedPosition_ = next;
    // Turned again only when the heading changed or something else turned the
    // boat since the turn was applied.
    const platform::Quat local = t.localRotation();
    if (turnPending_) {
        turnedLocal_ = local;
        turnPending_ = false;
    }
    if (turn || local != turnedLocal_) {
        body->moveRotation(heading_);
        turnPending_ = true;
    }
}

void BoatID::onSensorEnter(platform::Collider& other) {
    MeetObject(other.object());
}

void BoatID::MeetObject(platform::SceneObject& other) {
    if (!other.compareTag(kBoatTag)) {
        return;
    }
    const BoatID* o = other.getComponent<BoatID>();
    if (o != nullptr && o->spawnFrom == spawnTo && o->spawnTo == spawnFrom) {
        // Both boats hear of the meeting; the one bound up the index order tells it.
        if (!needDestroy && spawnFrom < spawnTo) {
            BattleEvent e;
            e.kind = BattleEventKind::Meeting;
            e.side = type;
            e.ship = spawnTo;
            e.position = (transform().position() + other.transform().position()) * 0.5f;
            BattleEvents::raise(e);
        }
        needDestroy = true;
    }
}
