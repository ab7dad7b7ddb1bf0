// How the built-in player weighs its choices. The default is the bot of
// --bot; the level solver draws a different style for every play it tries,
// so that its plays lay other lines, at other times, from the same eyes and
// the same hand (the pointer path a person uses).
#pragma once

#include "platform/core/Random.h"

#include <string>

namespace content {

struct BotStyle {
    // Game seconds between two decisions (a person's pace: a few a second at most).
    float thinkSeconds = 0.5f;
    // A target's cost: countWeight x its boats + distWeight x its distance,
    // + redPenalty for a red one, - joinBonus for each of our lines already
    // at it, + up to jitter at random; the cheapest is taken.
    float countWeight = 1.0f;
    float distWeight = 0.35f;
    float redPenalty = 2.0f;
    float joinBonus = 4.0f;
    float jitter = 0.5f;
    // A ship that already sends boats lays a spare line only to a neutral this weak.
    int spareNeutralMax = 3;
    // A ship of ours under red lines and below this count is reinforced.
    int reinforceBelow = 8;
    // A line to a ship of ours is kept while that ship is under attack and below this.
    int guardBelow = 12;
    // A ship lays its first attacking line only once it holds this many
    // boats (0: at once); it grows meanwhile.
    int attackFrom = 0;
    // Game seconds after the level's start before the first line.
    float openingWait = 0.0f;
    // An attacking line whose target has not lost a boat for this long is
    // cut and not laid again for as long (0: lines are kept).
    float staleSeconds = 0.0f;

    // A style drawn at random around the default, for one play of the solver.
    static BotStyle drawn(platform::Random& random);
    // One line of its values, for the solver's log and the tests.
    std::string describe() const;
    bool operator==(const BotStyle&) const = default;
};

} // namespace content
