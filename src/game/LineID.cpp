// The reverse-line test and the halving of a line's visible body.
#include "game/LineID.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

void LineID::onCreate() {
    needCut = false;
    rayTime = 0.0f;
}

void LineID::onFrame() {
    // The frame that tests adds no time. With frames of 0.04 s and a period of 0.1 the clock
    // reaches 0.04, 0.08 and 0.12, so the fourth frame tests.
    if (rayTime > rayPeriod) {
        CheckLine();
        rayTime = 0.0f;
    } else {
        rayTime += world().time().delta();
    }
}

void LineID::CheckLine() {
    half = false;
    const auto hit =
        world().system<platform::PhysicsWorld>().segmentCast(startPos, endPos, lineLayer);
    if (hit && hit->object != nullptr) {
        const LineID* other = hit->object->getComponentInParent<LineID>();
        // Both ends must be swapped: a line from 2 to 5 pairs only with one from 5 to 2.
        if (other != nullptr && other->startShip == endShip && other->endShip == startShip) {
            half = true;
        }
    }
    if (platform::SceneObject* base = lineBase.get()) {
        platform::Transform& t = base->transform();
        const platform::Vec3 s = t.localScale();
        t.setLocalScale(platform::Vec3(half ? 0.5f : 1.0f, s.y, s.z));
        // The body is placed by its centre: with ends 8 apart it moves from 4 to 2 units from
        // startPos, so the near end stays put.
        t.setPosition(startPos + (half ? 0.25f : 0.5f) * (endPos - startPos));
    }
    if (platform::SceneObject* tail = lineTail.get()) {
        if (tail->activeSelf() == half) {
            tail->setActive(!half);
        }
    }
}
