// One play the level solver tries: a seed for the game's shared random
// source and the bot, and the bot's style. Play k of a search is the same
// wherever and whenever it runs, so a search repeats for its seed and its
// result does not depend on how many plays run side by side.
#pragma once

#include "content/BotStyle.h"

#include <cstdint>
#include <string>

namespace content {

struct SolverPlay {
    // The first plays are the default bot with the levels report's seeds
    // 1..kBotSeeds; they also tell whether the bot stalls on the level.
    static constexpr int kBotSeeds = 8;
    // A play without a result after this many game seconds is a stall (the
    // bot would give the level up).
    static constexpr double kStallSeconds = 600.0;

    long long index = 0;
    std::uint64_t seed = 1;
    BotStyle style;

    // What one play came to; plain data, so a worker process can send it whole.
    struct Outcome {
        enum Result : int { Won, Lost, Stalled, Failed };
        Result result = Failed;
        // Game seconds from the level's start to the result (to the stop for a stall).
        double seconds = 0.0;
        long long frames = 0;
    };

    // Play index of a search with this seed on the level at levelIndex.
    static SolverPlay make(std::uint64_t searchSeed, int levelIndex, long long index);

    // Plays it headless, from a fresh data folder whose progress points at
    // the level, until its result or the stall time. recordPath: also write
    // the play as a replay of that one level file (levelFile in folder).
    Outcome run(const std::string& folder, int levelIndex, const std::string& levelFile,
                const std::string& recordPath = {}) const;
};

} // namespace content
