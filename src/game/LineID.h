// The behaviour on the root of every laid line: a directed link from a start
// ship to a target ship, laid by AddLine as a child of the start ship and kept
// in that ship's `lines`. Every rayPeriod it looks for the line running the
// other way between the same two ships and, when there is one, shows only its
// own half of the body so that the two meet in the middle.
//
// Template shape (content/Templates.cpp): the root carries this behaviour and a
// probe collider on a lineLayer layer that covers the first half of the line,
// start point included, so the line's own cast from startPos never reports it
// but the reverse line's probe is met at the middle. The cutting colliders sit
// on a lineMask-only layer: one over the first half, always on, and lineTail
// over the far half, live only while the body is full length.
#pragma once

#include "game/ShipType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"
#include "platform/physics/LayerMask.h"

#include <cstdint>

class LineID : public platform::Behaviour {
    PLATFORM_COMPONENT(LineID)
public:
    // --- written once by AddLine right after the line is created ---
    std::int32_t startShip = -1;
    std::int32_t endShip = -1;
    // Set by the cutting swipe; the start ship then removes the line.
    bool needCut = false;
    // The last test found the reverse line.
    bool half = false;
    platform::Vec3 startPos{0.0f};
    // Boats sent along the line travel to this point.
    platform::Vec3 endPos{0.0f};
    // The side that laid the line; boats sent along it take this side.
    ShipType type = ShipType::Player;

    // --- authored ---
    // Layers searched for the reverse line.
    platform::LayerMask lineLayer = platform::LayerMask::none();
    // The visible body, a child of the root, authored with its length along local x.
    platform::Ref<platform::SceneObject> lineBase;
    // The arrow part of the template; not read.
    platform::Ref<platform::SceneObject> lineArrow;
    // The cutting collider over the far half of the body: active exactly while
    // the body is shown full length, so a swipe cuts the line wherever it is
    // visible and never where only the reverse line shows.
    platform::Ref<platform::SceneObject> lineTail;
    float rayTime = 0.0f;
    float rayPeriod = 0.1f;

    // The object and its children exist: nothing cut, the test clock at 0.
    void onCreate() override;
    // Runs the reverse-line test once more than rayPeriod of game time has gathered.
    void onFrame() override;

private:
    void CheckLine();
};
