// Each level is played on its own: a fresh data folder whose saved progress
// points at it, the game scene started directly, the bot, one result.
#include "content/LevelsReport.h"

#include "content/Levels.h"
#include "content/Program.h"
#include "content/Solver.h"
#include "game/BoatID.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "game/ShipType.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

namespace content {

namespace {

// Plays each level of a folder with the bot over several seeds and turns the outcomes into a table
// of rows that show where the levels' order does not follow their difficulty. The entry point
// measures first, then lets the solver fill its columns in the same rows, flags each row against
// the one above it, prints, and last writes the par times when a path was given. The rows are the
// only data passed between these steps, matched to the solver's results by file name. Measuring
// changes the process-wide data folder and save file name, so it cannot run beside other code that
// uses them.
double median(std::vector<double> v) {
    if (v.empty()) {
        // Negative marks "no value": a level without wins keeps -1 and prints as "-", while
        // measure lifts the boats' median to 0.
        return -1.0;
    }
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    // An even count averages the two middle values: 10, 20, 30, 40 give 0.5 * (20 + 30) = 25.
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Counts the boats the player's ships send: a player boat active now that
// was not active in the frame before was just sent.
class BoatCounter {
public:
    // Must run after each frame of one run. The pointers serve only as keys, and those kept from
    // the frame before are never read through, so a boat may be gone by then. A boat that leaves
    // and later comes back counts as sent again.
    void afterFrame(platform::World& world) {
        current_.clear();
        for (BoatID* boat : world.findAll<BoatID>()) {
            if (boat->type != ShipType::Player) {
                continue;
            }
            current_.insert(boat);
            if (!last_.contains(boat)) {
                ++sent_;
            }
        }
        // This frame's set becomes the one to compare with; the older set is cleared at the next
        // call.
        std::swap(current_, last_);
    }
    long long sent() const { return sent_; }

private:
    std::unordered_set<const BoatID*> last_, current_;
    long long sent_ = 0;
};

// A data folder of its own for one run, removed with everything in it at the end of the scope. An
// empty path means that it could not be made.
struct TempDataDir {
    std::string path;
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidelines-report-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the mutable string,
        // and path is set only once the folder exists.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDataDir() {
        std::error_code ignored;
        if (!path.empty()) {
            // The error_code overload reports a failed removal through its argument instead of
            // throwing out of a destructor.
            std::filesystem::remove_all(path, ignored);
        }
    }
};

} // namespace

std::vector<LevelsReport::Row> LevelsReport::measure(const std::string& folder, int seeds,
                                                     std::FILE* log) {
    std::vector<LevelFile> levels = Levels::loadFolder(folder);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Row row;
        row.file = std::filesystem::path(levels[i].path).filename().string();
        row.name = levels[i].name;
        std::vector<double> winTimes, boats;
        // Fixed seeds from 1 up give every level the same set of seeds, so the rows can be
        // compared.
        for (int seed = 1; seed <= seeds; ++seed) {
            TempDataDir data;
            if (data.path.empty()) {
                continue;
            }
            // The saved progress points at this level.
            platform::DataDirectory::setOverride(data.path);
            SaveSystem::setFileName(Levels::progressFileName(folder));
            // The index counts the loaded levels, not the number in the file name: with
            // level_02.json refused, level_03.json is index 1 and is saved as {1, 2, false}. The
            // override and the file name must be set before this save.
            SaveSystem::SavePlayer(
                Data{static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 1), false});
            RunOptions o;
            o.bot = true;
            o.levels = 1;
            o.seed = static_cast<std::uint64_t>(seed);
            o.scene = "Main";
            o.dataDir = data.path;
            o.levelsDir = folder;
            // 600 game seconds at 60 frames a second make a limit of 36000 frames.
            o.frames = static_cast<long long>(kMaxGameSeconds * 60.0);
            BoatCounter counter;
            // The counter is captured by reference, so it must outlive the run; a new one per seed
            // keeps the counts apart.
            o.afterFrame = [&counter](platform::World& w) { counter.afterFrame(w); };
            // Takes the run's own output, and vanishes when closed. Without a temporary file the
            // output goes to stdout, which must not be closed here.
            std::FILE* sink = std::tmpfile();
            auto result = runHeadless(o, sink != nullptr ? sink : stdout);
            if (sink != nullptr) {
                std::fclose(sink);
            }
            if (!result) {
                // A run without a result is left out of runs too, so it does not lower the win
                // rate.
                continue;
            }
            ++row.runs;
            if (result->won > 0) {
                ++row.won;
                winTimes.push_back(result->gameTime);
            } else if (result->lost == 0) {
                // Neither won nor lost within the frame limit.
                ++row.stalled;
            }
            // Counted for lost and stalled runs as well, whereas winTimes holds the wins only.
            boats.push_back(static_cast<double>(counter.sent()));
        }
        row.medianWinTime = median(winTimes);
        row.medianBoats = std::max(0.0, median(boats));
        if (log != nullptr) {
            std::fprintf(log, "levels-report: %s: %d of %d won, %d stalled\n", row.file.c_str(),
                         row.won, row.runs, row.stalled);
        }
        rows.push_back(std::move(row));
    }
    // Both settings still name the last run, whose folder its TempDataDir has already removed.
    platform::DataDirectory::setOverride("");
    SaveSystem::setFileName("");
    return rows;
}

// Compares neighbours only and leaves the first row unflagged. After a level won 5 times in 10,
// one won 7 in 10 is flagged (0.2 more); at equal rates, a median of 28 s after 40 s is flagged,
// being under 0.75 * 40 = 30.
void LevelsReport::flagOrder(std::vector<Row>& rows) {
    auto rate = [](const Row& r) { return r.runs > 0 ? static_cast<double>(r.won) / r.runs : 0.0; };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& before = rows[i - 1];
        Row& row = rows[i];
        double d = rate(row) - rate(before);
        // Both medians must exist: the -1 of a level without wins would otherwise pass as the
        // faster time.
        bool faster = row.medianWinTime >= 0.0 && before.medianWinTime >= 0.0 &&
                      row.medianWinTime < 0.75 * before.medianWinTime;
        row.outOfOrder = d > 0.1 || (d >= -0.1 && faster);
    }
}

void LevelsReport::addSolver(std::vector<Row>& rows, const std::string& folder, int jobs) {
    TempDataDir out;
    Solver::Options o;
    o.folder = folder;
    o.jobs = jobs;
    o.out = out.path;
    std::FILE* sink = std::tmpfile();
    std::vector<Solver::LevelResult> solved = Solver::solve(o, sink != nullptr ? sink : stdout);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    // A row that the solver has no result for keeps its defaults, -1 and 0, which print as "-".
    for (Row& row : rows) {
        for (const Solver::LevelResult& r : solved) {
            if (r.file == row.file) {
                row.solverBest = r.found ? r.winSeconds : -1.0;
                row.solverPlays = r.playsTried;
            }
        }
    }
}

void LevelsReport::print(const std::vector<Row>& rows, std::FILE* out) {
    std::fprintf(out, "%-14s %-20s %7s %6s %11s %12s %7s %11s %12s  %s\n", "level", "name", "won",
                 "rate", "median_time", "median_boats", "stalled", "solver_best", "solver_plays",
                 "order");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        std::string time = r.medianWinTime >= 0.0 ? fmt::format("{:.1f}", r.medianWinTime) : "-";
        std::string won = fmt::format("{}/{}", r.won, r.runs);
        std::string rate =
            r.runs > 0 ? fmt::format("{:.0f}%", 100.0 * r.won / r.runs) : std::string("-");
        // Three cases: a time, "none" when plays were tried without a win, and "-" when no plays
        // were recorded.
        std::string best = r.solverBest >= 0.0 ? fmt::format("{:.1f}", r.solverBest)
                                               : (r.solverPlays > 0 ? "none" : "-");
        std::string plays = r.solverPlays > 0 ? fmt::format("{}", r.solverPlays) : "-";
        // Reading rows[i - 1] relies on flagOrder never marking row 0.
        std::string order = r.outOfOrder ? "EASIER than " + rows[i - 1].file : std::string();
        if (r.stalled > kStallsFlagged) {
            order +=
                (order.empty() ? "" : "; ") + fmt::format("STALLS {} of {}", r.stalled, r.runs);
        }
        // The name is cut at 20 so that a long one does not push the columns apart.
        std::fprintf(out, "%-14s %-20.20s %7s %6s %11s %12.0f %7d %11s %12s  %s\n", r.file.c_str(),
                     r.name.c_str(), won.c_str(), rate.c_str(), time.c_str(), r.medianBoats,
                     r.stalled, best.c_str(), plays.c_str(), order.c_str());
    }
}

int LevelsReport::parSeconds(const Row& row) {
    // Rounded up to whole seconds: a best of 41.3 gives 61.95, so 62.
    return row.solverBest >= 0.0 ? static_cast<int>(std::ceil(row.solverBest * 1.5)) : 0;
}

bool LevelsReport::writePar(const std::vector<Row>& rows, const std::string& path,
                            std::string* error) {
    std::string text = "{\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // JSON allows no comma after the last entry. Levels without a solver win are written too,
        // with 0.
        text += fmt::format("  \"{}\": {}{}\n", rows[i].file, parSeconds(rows[i]),
                            i + 1 < rows.size() ? "," : "");
    }
    text += "}\n";
    platform::Status written = platform::FileStore::writeText(path, text, platform::Report::Silent);
    if (!written && error != nullptr) {
        *error = path + ": cannot be written: " + written.error();
    }
    return static_cast<bool>(written);
}

int LevelsReport::run(const std::string& folder, int seeds, std::FILE* out, std::FILE* log,
                      int jobs, const std::string& parPath) {
    // Hundreds of runs: their information lines would bury the table.
    platform::Log::setQuiet(true);
    std::vector<Row> rows = measure(folder, seeds, log);
    if (!rows.empty()) {
        if (log != nullptr) {
            std::fprintf(log, "levels-report: solving the levels (%d jobs)\n", jobs);
        }
        addSolver(rows, folder, jobs);
    }
    // Lifted before the empty check, so the early return does not leave the log quiet.
    platform::Log::setQuiet(false);
    if (rows.empty()) {
        std::fprintf(out, "%s: (folder): no level could be read\n", folder.c_str());
        return 1;
    }
    // Has to come before print, which reads the flags.
    flagOrder(rows);
    print(rows, out);
    if (!parPath.empty()) {
        std::string error;
        if (!writePar(rows, parPath, &error)) {
            std::fprintf(out, "%s\n", error.c_str());
            // The table is already printed by now; only the exit code and this message tell of the
            // failed write.
            return 1;
        }
        std::fprintf(out, "par times written to %s\n", parPath.c_str());
    }
    return 0;
}

} // namespace content
