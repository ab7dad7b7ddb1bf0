// The level solver (tidelines solve [DIR] [--level N] [--budget SECONDS]
// [--jobs J] [--out DIR] [--seed S]): for each level of a folder, plays the
// player's side with the bot through the pointer, over and over, until a
// play wins, and writes the win as a replay of that level that --replay
// plays. Play k of a level is the same wherever it runs (SolverPlay), the
// plays run in J worker processes, and the answer is the lowest winning
// play within the budget, so a seed gives the same answer for any J. After
// the first win a few more plays are tried and the fastest win is kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace content {

class Solver {
public:
    struct Options {
        std::string folder;
        // 1-based position of the one level to solve in the folder; 0: every level.
        int level = 0;
        // Game seconds of play searched per level before it is given up.
        double budget = 1'000'000.0;
        int jobs = 1;
        // Where the replays go (made when missing); the file is named after the level's.
        std::string out = ".";
        std::uint64_t seed = 1;
    };

    struct LevelResult {
        std::string file;
        std::string name;
        bool found = false;
        // Play number of the kept win and its game seconds.
        long long play = -1;
        double winSeconds = -1.0;
        // Plays up to and with the first win (or within the budget when none).
        long long playsTried = 0;
        long long firstWin = -1;
        // The default bot's seeds among the first plays: wins and stalls.
        int botWon = 0;
        int botStalled = 0;
        // Plays run (more than tried: some run ahead), their game seconds, wall seconds.
        long long playsRun = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        // Processor seconds the level's workers used.
        double cpuSeconds = 0.0;
        std::string replay;
        // Set when something kept the search from its answer (no worker, an unwritable replay).
        std::string error;
    };

    // Plays after the first win, the fastest win of them all is kept.
    static constexpr int kPolishPlays = 7;
    // More stalls than this among the bot's seeds flags the level.
    static constexpr int kStallsFlagged = 1;

    // Solves the levels, a line each on out as it ends and a summary; the
    // results in the folder's order.
    static std::vector<LevelResult> solve(const Options& options, std::FILE* out);
    // The sub-command: 0 when every level asked for was solved, 1 otherwise
    // (also when the folder holds no level or --level is beyond it).
    static int run(const Options& options, std::FILE* out, std::FILE* err);
};

} // namespace content
