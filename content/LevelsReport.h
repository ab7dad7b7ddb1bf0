// The difficulty table for level makers (tidelines levels-report [DIR]):
// plays each level of a folder with the bot over a set of seeds, headless,
// and prints per level the win rate, the median game time of the wins, the
// median number of boats the player's ships sent, and a flag where a level
// is easier than the one before it, so the list's order does not follow
// the difficulty.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace content {

class LevelsReport {
public:
    struct Row {
        std::string file;
        std::string name;
        int runs = 0;
        int won = 0;
        // Median game seconds of the won runs; negative when none was won.
        double medianWinTime = -1.0;
        double medianBoats = 0.0;
        // Easier than the row before it.
        bool outOfOrder = false;
    };

    // A run that reaches no result by then counts as not won.
    static constexpr double kMaxGameSeconds = 300.0;

    // Plays every good level of the folder with seeds 1..seeds; progress
    // lines go to log (none when null).
    static std::vector<Row> measure(const std::string& folder, int seeds, std::FILE* log);
    // Marks the rows easier than the row before: a higher win rate by more
    // than one run in ten, or the same rate (within that) and wins at least
    // a quarter faster.
    static void flagOrder(std::vector<Row>& rows);
    static void print(const std::vector<Row>& rows, std::FILE* out);
    // The sub-command: measure, flag, print; 1 when the folder has no level.
    static int run(const std::string& folder, int seeds, std::FILE* out, std::FILE* log);
};

} // namespace content
