// The search of one level: plays handed out in order to the workers, the
// answer read back in order (so it does not depend on which worker was
// faster), then the kept win recorded and played back, each in a fresh
// worker, before its replay is put in place.
#include "content/Solver.h"

#include "content/Levels.h"
#include "content/PlayPool.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "content/SolverPlay.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <sys/resource.h>

namespace content {

namespace {

using Clock = std::chrono::steady_clock;
using Outcome = SolverPlay::Outcome;

// Measured on a steady clock, so a change of the system time cannot distort a duration.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor seconds of the workers that have ended (they end with their level).
double childCpuSeconds() {
    // RUSAGE_CHILDREN counts children that have ended and been waited for, summed over the whole
    // life of this process. Callers therefore take the difference of two readings, the second
    // after their pools are gone.
    rusage use{};
    ::getrusage(RUSAGE_CHILDREN, &use);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Plays the replay file back headless and says how it ended.
Outcome playBack(const std::string& path) {
    // An unreadable or unplayable replay returns this untouched outcome; the reason is not passed
    // on, and the caller reports just that the replay does not win.
    Outcome out;
    auto replay = ReplayReader::read(path);
    if (!replay) {
        return out;
    }
    // The player prints report lines, which go to a temporary file to keep them out of the
    // results. If none can be made, they appear on standard output.
    std::FILE* sink = std::tmpfile();
    std::string error;
    auto played = ReplayPlayer::play(replay.value(), {}, sink != nullptr ? sink : stdout, &error);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    if (!played) {
        return out;
    }
    out.frames = played->frames;
    out.seconds = played->lastResultSeconds;
    // A win takes precedence over a loss, and a replay that ends with neither counts as stalled.
    out.result =
        played->won > 0 ? Outcome::Won : (played->lost > 0 ? Outcome::Lost : Outcome::Stalled);
    return out;
}

// One answer from a fresh single worker.
Outcome inFreshWorker(const PlayPool::Work& work, std::string& error) {
    // The pool lives for this one call. The play number 0 is a dummy that both callers' work
    // functions ignore. error is written only when the pool cannot start, so callers must still
    // check the outcome.
    PlayPool pool(1, work);
    if (!pool.error().empty()) {
        error = pool.error();
        return {};
    }
    pool.submit(0);
    return pool.next().second;
}

// Records the play to the replay file, plays that back, and puts it in
// place when both won as the search saw it; else why not.
std::string keep(const SolverPlay& play, const std::string& folder, int index,
                 const std::string& file, const Outcome& searched,
                 const std::filesystem::path& final) {
    // The error_code overloads are used here and below, so a file system failure becomes the
    // returned text instead of an exception. An empty string means success.
    std::error_code ec;
    std::filesystem::create_directories(final.parent_path(), ec);
    if (ec) {
        return fmt::format("{}: the folder cannot be made: {}", final.parent_path().string(),
                           ec.message());
    }
    // The temporary file sits beside its target, for example level_03.replay.part, so the rename
    // stays within one folder. An earlier replay remains in place until the new one has passed
    // both checks.
    std::filesystem::path temp = final;
    temp += ".part";
    const std::string tempPath = temp.string();
    std::string error;
    Outcome recorded =
        inFreshWorker([&](long long) { return play.run(folder, index, file, tempPath); }, error);
    // The recorded run must win in exactly as many frames as the searched one. A different count
    // means the play is not repeatable, and its file is dropped.
    if (error.empty() && (recorded.result != Outcome::Won || recorded.frames != searched.frames)) {
        error = fmt::format("play {} did not repeat when recorded to {}", play.index, tempPath);
    }
    if (error.empty()) {
        Outcome replayed = inFreshWorker([&](long long) { return playBack(tempPath); }, error);
        // The seconds are compared exactly, without tolerance: playback has to reproduce the
        // recorded time, not come close to it.
        if (error.empty() &&
            (replayed.result != Outcome::Won || replayed.seconds != recorded.seconds)) {
            error = fmt::format("the replay {} does not win when played back", tempPath);
        }
    }
    if (error.empty()) {
        std::filesystem::rename(temp, final, ec);
        if (ec) {
            error = fmt::format("{}: cannot be written: {}", final.string(), ec.message());
        }
    }
    if (!error.empty()) {
        // Reached after a failed check or a failed rename, so no partial file is left behind. A
        // failure to remove it is ignored, as error already holds the first cause.
        std::filesystem::remove(temp, ec);
    }
    return error;
}

// Works in three stages: run plays in parallel, read their outcomes in play order to choose a win,
// then have keep() record and verify it. Outcomes may arrive in any order; the second stage makes
// the answer independent of that.
Solver::LevelResult solveLevel(const Solver::Options& o, int index, const LevelFile& level,
                               std::FILE* log) {
    Solver::LevelResult r;
    r.file = std::filesystem::path(level.path).filename().string();
    r.name = level.name;
    const auto start = Clock::now();
    const double cpuStart = childCpuSeconds();
    const std::string& folder = o.folder;
    const std::string file = r.file;
    // A play is rebuilt from the seed, the level index and its number, so the chosen win can be
    // made again for recording without storing it.
    auto playOf = [&o, index](long long k) { return SolverPlay::make(o.seed, index, k); };

    // Ordered by play number, which the choice of the fastest win below needs for its early break.
    std::map<long long, Outcome> done;
    long long nextPlay = 0;
    long long firstWin = -1;
    long long prefixEnd = 0;
    double prefixSeconds = 0.0;
    bool budgetSpent = false;
    // Decides whether play k should still be started. Bot seeds always run. Before a win the
    // budget sets the limit; after one, the limit is kPolishPlays beyond it. With a win at play
    // 40, plays up to 40 + kPolishPlays are still started.
    auto needed = [&](long long k) {
        if (k < SolverPlay::kBotSeeds) {
            return true;
        }
        return firstWin >= 0 ? k <= firstWin + Solver::kPolishPlays : !budgetSpent;
    };
    {
        // The enclosing block ends the pool before the processor time is read at the end of the
        // function. The work function refers to locals declared outside the block, which outlive
        // the pool.
        PlayPool pool(o.jobs, [&](long long k) { return playOf(k).run(folder, index, file); });
        if (!pool.error().empty()) {
            r.error = pool.error();
        }
        auto lastNote = Clock::now();
        for (;;) {
            while (pool.hasIdle() && needed(nextPlay)) {
                pool.submit(nextPlay++);
            }
            // Idle workers have just been offered work, so nothing running here means nothing more
            // is needed.
            if (pool.busy() == 0) {
                break;
            }
            auto [k, outcome] = pool.next();
            // A negative number carries no play and ends the search; outcomes already stored are
            // still read below.
            if (k < 0) {
                break;
            }
            done[k] = outcome;
            ++r.playsRun;
            r.gameSeconds += outcome.seconds;
            // Keeps the lowest winning number, not the first to arrive. If play 12 wins and play 9
            // then reports a win, the limit in needed() moves down.
            if (outcome.result == Outcome::Won && (firstWin < 0 || k < firstWin)) {
                firstWin = k;
            }
            // Advances over the unbroken run of finished plays from 0. With 0, 1 and 3 done,
            // prefixEnd is 2; when 2 arrives it jumps to 4.
            for (auto it = done.find(prefixEnd); it != done.end(); it = done.find(prefixEnd)) {
                prefixSeconds += it->second.seconds;
                ++prefixEnd;
            }
            // Only the unbroken run counts against the budget. Adding plays that finished ahead of
            // their turn could stop the search before a play that the ordered reading below still
            // asks for.
            budgetSpent = prefixSeconds >= o.budget;
            // Checked when an outcome arrives, so the gap between notes can exceed ten seconds.
            if (log != nullptr && secondsSince(lastNote) > 10.0) {
                lastNote = Clock::now();
                std::fprintf(log, "solve: %s: %lld plays, %.0f game seconds searched so far\n",
                             file.c_str(), r.playsRun, r.gameSeconds);
                std::fflush(log);
            }
        }
    }

    // The answer, read in play order: the first win among the plays within
    // the budget (the bot's seeds always count).
    double spent = 0.0;
    bool missing = false;
    for (long long k = 0;; ++k) {
        // The budget is tested before a play is read, so the play that crosses it counts in full.
        // Past the bot seeds, with a budget of 100 and 95 spent, a play of 20 seconds is still
        // read and the next is not.
        if (r.firstWin < 0 && k >= SolverPlay::kBotSeeds && spent >= o.budget) {
            break;
        }
        // After a win the reading goes on through the polish plays and at least through the last
        // bot seed, so the bot's counts are complete even when an early seed wins.
        if (r.firstWin >= 0 &&
            k > std::max<long long>(r.firstWin + Solver::kPolishPlays, SolverPlay::kBotSeeds - 1)) {
            break;
        }
        auto it = done.find(k);
        // A gap means this play never reported. Reading on past it would make the answer depend on
        // which workers finished.
        if (it == done.end()) {
            missing = true;
            break;
        }
        const Outcome& p = it->second;
        if (k < SolverPlay::kBotSeeds) {
            r.botWon += p.result == Outcome::Won ? 1 : 0;
            r.botStalled += p.result == Outcome::Stalled ? 1 : 0;
        }
        spent += p.seconds;
        // playsTried stops at the first win, while playsRun also counts plays that ran beyond it.
        if (r.firstWin < 0) {
            r.playsTried = k + 1;
            if (p.result == Outcome::Won) {
                r.firstWin = k;
            }
        }
    }
    // Without a win before the gap, the search is incomplete and must not be reported as "not
    // found".
    if (missing && r.firstWin < 0 && r.error.empty()) {
        r.error = "a worker failed before the search was done";
    }
    if (r.firstWin >= 0) {
        // The fastest win of the first and the few plays after it.
        for (const auto& [k, p] : done) {
            if (k > r.firstWin + Solver::kPolishPlays) {
                break;
            }
            // The strict comparison keeps the lower play number on a tie. If play 5 wins in 80.0
            // seconds and play 7 in 62.5, play 7 is kept.
            if (p.result == Outcome::Won && (r.play < 0 || p.seconds < r.winSeconds)) {
                r.play = k;
                r.winSeconds = p.seconds;
            }
        }
    }
    if (r.play >= 0 && r.error.empty()) {
        // The replay takes the level file's stem: level_03.json becomes level_03.replay in the
        // output folder.
        const std::filesystem::path final =
            std::filesystem::path(o.out) /
            (std::filesystem::path(file).stem().string() + ".replay");
        r.error = keep(playOf(r.play), folder, index, file, done[r.play], final);
        // A win counts as found only once its replay is in place; if keep() fails, the level is
        // reported as an error.
        r.found = r.error.empty();
        r.replay = r.found ? final.string() : std::string();
    }
    r.wallSeconds = secondsSince(start);
    // Read after keep(), so recording and playback are included along with the search.
    r.cpuSeconds = childCpuSeconds() - cpuStart;
    return r;
}

void printLevel(const Solver::LevelResult& r, const Solver::Options& o, std::FILE* out) {
    std::string bots = fmt::format("bot_won={}/{} bot_stalled={} searched={:.0f} per_cpu_s={:.0f}",
                                   r.botWon, SolverPlay::kBotSeeds, r.botStalled, r.gameSeconds,
                                   r.cpuSeconds > 0.0 ? r.gameSeconds / r.cpuSeconds : 0.0);
    if (r.found) {
        // Play numbers start at 0 inside the solver; kept adds one so that it compares with
        // playsTried, which is already a count.
        std::fprintf(out, "%s: found: time=%.1f plays=%lld kept=%lld wall=%.2f %s -> %s\n",
                     r.file.c_str(), r.winSeconds, r.playsTried, r.play + 1, r.wallSeconds,
                     bots.c_str(), r.replay.c_str());
    } else if (!r.error.empty()) {
        std::fprintf(out, "%s: error: %s (plays=%lld wall=%.2f %s)\n", r.file.c_str(),
                     r.error.c_str(), r.playsTried, r.wallSeconds, bots.c_str());
    } else {
        std::fprintf(out,
                     "%s: not found: plays=%lld wall=%.2f %s (budget %.0f game seconds spent)\n",
                     r.file.c_str(), r.playsTried, r.wallSeconds, bots.c_str(), o.budget);
    }
    if (r.botStalled > Solver::kStallsFlagged) {
        std::fprintf(out,
                     "%s: warning: %d of the bot's %d seeds stall (no result in %.0f game "
                     "seconds)\n",
                     r.file.c_str(), r.botStalled, SolverPlay::kBotSeeds,
                     SolverPlay::kStallSeconds);
    }
    // Flushed per level, so each result shows while later levels are still being searched.
    std::fflush(out);
}

} // namespace

std::vector<Solver::LevelResult> Solver::solve(const Options& o, std::FILE* out) {
    std::vector<LevelFile> levels = Levels::loadFolder(o.folder);
    // Thousands of runs: their information lines would bury the results.
    platform::Log::setQuiet(true);
    std::vector<LevelResult> results;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The option counts levels from 1 and the list from 0, so level 3 selects i = 2; 0 selects
        // them all.
        if (o.level > 0 && static_cast<int>(i) + 1 != o.level) {
            continue;
        }
        results.push_back(solveLevel(o, static_cast<int>(i), levels[i], out));
        printLevel(results.back(), o, out);
    }
    const double wall = secondsSince(start);
    long long plays = 0;
    double game = 0.0;
    double cpu = 0.0;
    int found = 0;
    // The totals cover just the levels solved in this run, so a single chosen level gives
    // levels=1.
    for (const LevelResult& r : results) {
        plays += r.playsRun;
        game += r.gameSeconds;
        cpu += r.cpuSeconds;
        found += r.found ? 1 : 0;
    }
    // The rate per job divides by wall time and then by the job count; either rate prints as 0
    // when its measured time is zero.
    std::fprintf(out,
                 "solve: levels=%zu found=%d not_found=%zu plays=%lld game_seconds=%.0f "
                 "wall=%.2f jobs=%d cpu=%.2f: %.0f game seconds per wall second per job, %.0f "
                 "per processor second\n",
                 results.size(), found, results.size() - static_cast<std::size_t>(found), plays,
                 game, wall, o.jobs, cpu, wall > 0.0 ? game / wall / o.jobs : 0.0,
                 cpu > 0.0 ? game / cpu : 0.0);
    platform::Log::setQuiet(false);
    return results;
}

int Solver::run(const Options& o, std::FILE* out, std::FILE* err) {
    // Both checks come before solve(), so an empty folder or a level number past the end is
    // reported on err without starting a worker.
    std::size_t count = Levels::levelPaths(o.folder).size();
    if (count == 0) {
        std::fprintf(err, "tidelines: solve: %s: no level file (level_*.json)\n", o.folder.c_str());
        return 1;
    }
    if (o.level > static_cast<int>(count)) {
        std::fprintf(err, "tidelines: solve: --level %d: %s holds %zu level files\n", o.level,
                     o.folder.c_str(), count);
        return 1;
    }
    std::vector<LevelResult> results = solve(o, out);
    // all_of is true for an empty list, hence the separate test. The exit code is 0 only when each
    // level solved has its replay in place.
    bool all = !results.empty() && std::all_of(results.begin(), results.end(),
                                               [](const LevelResult& r) { return r.found; });
    return all ? 0 : 1;
}

} // namespace content
