// Each level is played on its own: a fresh data folder whose saved progress
// points at it, the game scene started directly, the bot, one result.
#include "content/LevelsReport.h"

#include "content/Levels.h"
#include "content/Program.h"
#include "game/BoatID.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "game/ShipType.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

namespace content {

namespace {

// Plays a folder's levels one after another with the bot and turns the results into a table. For
// each level and seed, measure makes a temporary data folder, saves progress pointing at that
// level, runs the game headless and gathers wins, win times and boats sent. The medians of those
// runs fill one row per level. The run method then has flagOrder compare neighbouring rows and
// prints them. The data folder override and the save file name are shared static state, so runs
// must follow one another and both are set again at the end.
double median(std::vector<double> v) {
    if (v.empty()) {
        return -1.0;
    }
    // The vector is a copy, so sorting leaves the caller's order alone. An even count averages the
    // middle pair: 40, 10, 30, 20 sorts to 10, 20, 30, 40 and gives 0.5 * (20 + 30) = 25.
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Counts the boats the player's ships send: a player boat active now that
// was not active in the frame before was just sent.
class BoatCounter {
public:
    // Must run once per frame, since a boat counts as sent when it is missing from the previous
    // call's set. A boat object that goes inactive for a frame and comes back is counted again.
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
        // This frame's set becomes the one to compare with next time; the older set is cleared at
        // the start of the next call.
        std::swap(current_, last_);
    }
    long long sent() const { return sent_; }

private:
    std::unordered_set<const BoatID*> last_, current_;
    long long sent_ = 0;
};

// Owns one run's data folder and deletes it with its contents on leaving scope. The path stays
// empty when the folder could not be made, and callers must check for that.
struct TempDataDir {
    std::string path;
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidelines-report-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so the pattern holds the real folder name
        // only after it succeeds.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDataDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path.empty()) {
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
        for (int seed = 1; seed <= seeds; ++seed) {
            TempDataDir data;
            if (data.path.empty()) {
                continue;
            }
            // The saved progress points at this level.
            platform::DataDirectory::setOverride(data.path);
            // Folder override and file name come before the save, so the progress lands in this
            // run's own folder under the name that belongs to this levels folder.
            SaveSystem::setFileName(Levels::progressFileName(folder));
            SaveSystem::SavePlayer(
                Data{static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 1), false});
            RunOptions o;
            o.bot = true;
            o.levels = 1;
            o.seed = static_cast<std::uint64_t>(seed);
            o.scene = "Main";
            o.dataDir = data.path;
            o.levelsDir = folder;
            // The time limit as a frame count: 300 seconds * 60 = 18000 frames.
            o.frames = static_cast<long long>(kMaxGameSeconds * 60.0);
            BoatCounter counter;
            o.afterFrame = [&counter](platform::World& w) { counter.afterFrame(w); };
            // Takes the run's own output away from the report; tmpfile's file vanishes on fclose.
            // If none can be opened, the output goes to stdout.
            std::FILE* sink = std::tmpfile();
            auto result = runHeadless(o, sink != nullptr ? sink : stdout);
            if (sink != nullptr) {
                std::fclose(sink);
            }
            // A run without a result is left out of the count, so row.runs can be lower than the
            // number of seeds.
            if (!result) {
                continue;
            }
            ++row.runs;
            if (result->won > 0) {
                ++row.won;
                winTimes.push_back(result->gameTime);
            }
            boats.push_back(static_cast<double>(counter.sent()));
        }
        row.medianWinTime = median(winTimes);
        // With no finished run the median is -1, shown here as 0 boats. The win time keeps its -1,
        // which flagOrder and print read as "no win".
        row.medianBoats = std::max(0.0, median(boats));
        if (log != nullptr) {
            std::fprintf(log, "levels-report: %s: %d of %d won\n", row.file.c_str(), row.won,
                         row.runs);
        }
        rows.push_back(std::move(row));
    }
    platform::DataDirectory::setOverride("");
    SaveSystem::setFileName("");
    return rows;
}

void LevelsReport::flagOrder(std::vector<Row>& rows) {
    auto rate = [](const Row& r) { return r.runs > 0 ? static_cast<double>(r.won) / r.runs : 0.0; };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& before = rows[i - 1];
        Row& row = rows[i];
        double d = rate(row) - rate(before);
        // Times are compared only when both levels were won at least once. After a median of 40 s
        // the limit is 0.75 * 40 = 30 s, so 29 s counts as faster and 30 s does not.
        bool faster = row.medianWinTime >= 0.0 && before.medianWinTime >= 0.0 &&
                      row.medianWinTime < 0.75 * before.medianWinTime;
        // Going from 7 of 10 to 9 of 10 wins flags the row whatever the times. A rate more than
        // 0.1 lower is never flagged, even when its wins came faster.
        row.outOfOrder = d > 0.1 || (d >= -0.1 && faster);
    }
}

void LevelsReport::print(const std::vector<Row>& rows, std::FILE* out) {
    std::fprintf(out, "%-14s %-20s %7s %6s %11s %12s  %s\n", "level", "name", "won", "rate",
                 "median_time", "median_boats", "order");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        std::string time = r.medianWinTime >= 0.0 ? fmt::format("{:.1f}", r.medianWinTime) : "-";
        std::string won = fmt::format("{}/{}", r.won, r.runs);
        std::string rate =
            r.runs > 0 ? fmt::format("{:.0f}%", 100.0 * r.won / r.runs) : std::string("-");
        // Reading rows[i - 1] relies on the first row never being flagged; flagOrder starts at
        // index 1 to keep that true.
        std::string order = r.outOfOrder ? "EASIER than " + rows[i - 1].file : std::string();
        std::fprintf(out, "%-14s %-20.20s %7s %6s %11s %12.0f  %s\n", r.file.c_str(),
                     r.name.c_str(), won.c_str(), rate.c_str(), time.c_str(), r.medianBoats,
                     order.c_str());
    }
}

int LevelsReport::run(const std::string& folder, int seeds, std::FILE* out, std::FILE* log) {
    // Hundreds of runs: their information lines would bury the table.
    platform::Log::setQuiet(true);
    std::vector<Row> rows = measure(folder, seeds, log);
    platform::Log::setQuiet(false);
    if (rows.empty()) {
        std::fprintf(out, "%s: (folder): no level could be read\n", folder.c_str());
        return 1;
    }
    flagOrder(rows);
    print(rows, out);
    return 0;
}

} // namespace content
