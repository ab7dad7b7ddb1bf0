// The difficulty table for level makers (tidelines levels-report [DIR]):
// plays each level of a folder with the bot over a set of seeds, headless,
// and prints per level the win rate, the median game time of the wins, the
// median number of boats the player's ships sent, the runs that stalled
// (no result in ten game minutes), the solver's columns (its fastest win and
// the plays it tried up to its first win), and a flag where a level is
// easier than the one before it, so the list's order does not follow the
// difficulty, or where the bot stalls on it. It can write the par times of
// the level map's stars from the solver's wins (Levels::kParTimesFile).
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
        // Runs without a result in kMaxGameSeconds.
        int stalled = 0;
        // The solver: its fastest win (negative: none found) and the plays
        // it tried up to its first win.
        double solverBest = -1.0;
        long long solverPlays = 0;
        // Easier than the row before it.
        bool outOfOrder = false;
    };

    // A run that reaches no result by then is a stall (the bot would give up).
    static constexpr double kMaxGameSeconds = 600.0;
    // More stalls than this among a level's runs flags it.
    static constexpr int kStallsFlagged = 1;

    // Plays every good level of the folder with seeds 1..seeds; progress
    // lines go to log (none when null).
    static std::vector<Row> measure(const std::string& folder, int seeds, std::FILE* log);
    // Marks the rows easier than the row before: a higher win rate by more
    // than one run in ten, or the same rate (within that) and wins at least
    // a quarter faster.
    static void flagOrder(std::vector<Row>& rows);
    // The solver's columns, with jobs plays side by side.
    static void addSolver(std::vector<Row>& rows, const std::string& folder, int jobs);
    static void print(const std::vector<Row>& rows, std::FILE* out);
    // A level's par time in whole game seconds: half again the solver's
    // fastest win (0 when it found none).
    static int parSeconds(const Row& row);
    // The par times file the level map reads (Levels::kParTimesFile): per
    // level file its par; false (error set) when it cannot be written.
    static bool writePar(const std::vector<Row>& rows, const std::string& path, std::string* error);
    // The sub-command: measure, solve, flag, print (and write the par times
    // when parPath is given); 1 when the folder has no level.
    static int run(const std::string& folder, int seeds, std::FILE* out, std::FILE* log,
                   int jobs = 1, const std::string& parPath = {});
};

} // namespace content
