// One thing that happened in the battle, as the feedback (effects and sounds)
// sees it. Raised by the battle's own steps, read once, never acted on by the
// battle itself.
#pragma once

#include "game/ShipType.h"
#include "platform/core/Types.h"

#include <cstdint>

enum class BattleEventKind : std::uint8_t {
    LineLaid,    // a line was laid (either side)
    LineRefused, // the player released a drawing the rule refuses
    LineCut,     // a swipe marked one of the player's lines
    EmptyCut,    // a swipe ended without cutting anything
    Meeting,     // two boats on opposite lines cancelled each other
    Arrival,     // a boat reinforced a ship of its own side
    Hit,         // a boat took one off a ship of another side
    Capture,     // a boat took an empty ship for its side
    LevelUp,     // a ship's level rose
    Win,
    Loss,
    Count
};

// Why a drawing is refused, in the order the rule tests it.
enum class LineRefusal : std::uint8_t { None, NoFreeLine, AlreadyLinked, Blocked };

struct BattleEvent {
    BattleEventKind kind = BattleEventKind::LineLaid;
    // The side that acted (the boat's, the line's) and the ship it happened at (-1: none).
    ShipType side = ShipType::Player;
    std::int32_t ship = -1;
    platform::Vec3 position{0.0f};
    LineRefusal refusal = LineRefusal::None;
};
