// The level solver on small made-up folders: an obvious win is found at
// once and its replay plays back to the win; a hopeless level is reported
// "not found" within its budget and leaves nothing behind; a seed repeats
// its answer, with one worker or four; a solution names its one level, so
// it keeps playing when another level changes and is refused when its own does.
#include "content/Solver.h"
#include "content/Levels.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "content/SolverPlay.h"
#include "platform/storage/FileStore.h"

#include "BrowserSkip.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using content::Solver;
using content::SolverPlay;

namespace {

// One move wins: a strong ship next to a weak neutral.
const std::string kObvious = R"({"name": "Obvious", "ships": [
  {"position": [0, 0, -6], "side": "Player", "startCount": 40, "maxCount": 65, "income": 1},
  {"position": [0, 0, 2], "side": "Gray", "startCount": 2, "maxCount": 65, "income": 1}]})";
// The player's one boat against a red fleet with income.
const std::string kHopeless = R"({"name": "Hopeless", "ships": [
  {"position": [0, 0, -8], "side": "Player", "startCount": 1, "maxCount": 65, "income": 0},
  {"position": [0, 0, 4], "side": "Red", "startCount": 60, "maxCount": 65, "income": 5}]})";
// Three red ships: the default bot loses it, a drawn style wins it.
const std::string kHard = R"({"name": "Hard", "ships": [
  {"position": [0, 0, -8], "side": "Player", "startCount": 20, "maxCount": 65, "income": 1},
  {"position": [-6, 0, 0], "side": "Red", "startCount": 30, "maxCount": 65, "income": 1.5},
  {"position": [6, 0, 0], "side": "Red", "startCount": 30, "maxCount": 65, "income": 1.5},
  {"position": [0, 0, 8], "side": "Red", "startCount": 30, "maxCount": 65, "income": 1.5}]})";

// What one call of the solver gave: the results it returned and the report it printed, which the
// tests also show as the message of a failed check.
struct Solved {
    std::vector<Solver::LevelResult> results;
    std::string printed;
};

// Solves with the report going to a temporary file, then reads that back from its start before
// closing it, which deletes it.
Solved solve(const Solver::Options& o) {
    std::FILE* out = std::tmpfile();
    Solved s;
    s.results = Solver::solve(o, out);
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        s.printed += static_cast<char>(c);
    }
    std::fclose(out);
    return s;
}

// An unreadable file gives an empty string.
std::string bytesOf(const std::string& path) {
    auto text = platform::FileStore::readText(path);
    return text ? *text : std::string();
}

} // namespace

TEST(SolverTest, AnObviousWinIsFoundAtOnceAndItsReplayWins) {
    SKIP_IN_BROWSER("no threads for the solver's workers");
    TempFolder dir;
    dir.write("levels/level_01.json", kObvious);
    Solver::Options o;
    o.folder = dir / "levels";
    o.out = dir / "out";
    o.jobs = 2;
    Solved s = solve(o);
    ASSERT_EQ(s.results.size(), 1u) << s.printed;
    const Solver::LevelResult& r = s.results[0];
    EXPECT_TRUE(r.found) << s.printed;
    // Play 0 is the bot's default style with seed 1, so no drawn style was needed.
    EXPECT_EQ(r.firstWin, 0);
    EXPECT_EQ(r.playsTried, 1);
    // The bot's seeds are all played for this count even though play 0 has already won; playsTried
    // stays at 1 because it counts only up to the winning play.
    EXPECT_EQ(r.botWon, SolverPlay::kBotSeeds);
    EXPECT_EQ(r.botStalled, 0);
    EXPECT_GT(r.winSeconds, 0.0);
    EXPECT_LT(r.winSeconds, 30.0);
    EXPECT_EQ(r.replay, dir / "out/level_01.replay");
    EXPECT_NE(s.printed.find("level_01.json: found: time="), std::string::npos) << s.printed;
    EXPECT_NE(s.printed.find("solve: levels=1 found=1 not_found=0"), std::string::npos);

    auto replay = content::ReplayReader::read(r.replay);
    ASSERT_TRUE(replay) << replay.error();
    // The header names the one file the solution belongs to, and idLevel gives its place counted
    // from 0. Later checks of the replay depend on this pair.
    EXPECT_EQ(replay.value().header.levelFile, "level_01.json");
    EXPECT_EQ(replay.value().header.idLevel, 0);
    EXPECT_EQ(replay.value().header.scene, "Main");
    std::FILE* out = std::tmpfile();
    std::string error;
    auto played = content::ReplayPlayer::play(replay.value(), "", out, &error);
    std::fclose(out);
    ASSERT_TRUE(played) << error;
    EXPECT_EQ(played->won, 1);
    // The playback must reach the win at the same game time as the solver's own play, not just win
    // somehow.
    EXPECT_DOUBLE_EQ(played->lastResultSeconds, r.winSeconds);
    // Only the replay is left in the folder (no partial file).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SolverTest, AHopelessLevelIsNotFoundWithinItsBudgetAndWritesNothing) {
    SKIP_IN_BROWSER("no threads for the solver's workers");
    TempFolder dir;
    dir.write("levels/level_01.json", kHopeless);
    Solver::Options o;
    o.folder = dir / "levels";
    o.out = dir / "out";
    o.jobs = 3;
    // Counted in game seconds, not in time on the clock, so the outcome does not hang on the speed
    // of the machine.
    o.budget = 1500.0;
    Solved s = solve(o);
    ASSERT_EQ(s.results.size(), 1u);
    const Solver::LevelResult& r = s.results[0];
    EXPECT_FALSE(r.found);
    // Running out of budget is an ordinary answer; the error text is kept for solutions that could
    // not be delivered.
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.botWon, 0);
    // Every play counted was within the budget, and the bot's seeds were all played.
    EXPECT_GE(r.playsTried, SolverPlay::kBotSeeds);
    // The slack is one stall length for each of the 3 jobs, as a play under way can carry the
    // total past the budget.
    EXPECT_LT(r.gameSeconds, o.budget + 3 * SolverPlay::kStallSeconds);
    EXPECT_NE(s.printed.find("level_01.json: not found: plays="), std::string::npos) << s.printed;
    EXPECT_FALSE(std::filesystem::exists(dir / "out/level_01.replay"));
    // The solver may or may not have made the folder, but nothing may be in it. The existence test
    // comes first because is_empty throws on a missing path.
    EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out"));
    // A level without a solution also shows in the exit status.
    EXPECT_EQ(Solver::run(o, std::tmpfile(), std::tmpfile()), 1);
}

TEST(SolverTest, ASeedRepeatsItsAnswerWithOneWorkerOrFour) {
    SKIP_IN_BROWSER("no threads for the solver's workers");
    TempFolder dir;
    dir.write("levels/level_01.json", kHard);
    Solver::Options o;
    o.folder = dir / "levels";
    o.seed = 4;
    // Solves the same level from a copy of the options, changing only the number of workers and
    // the output folder. Separate folders keep the second replay from overwriting the first, as
    // both are compared at the end.
    auto with = [&](int jobs, const std::string& out) {
        Solver::Options w = o;
        w.jobs = jobs;
        w.out = dir / out;
        return solve(w).results.at(0);
    };
    Solver::LevelResult one = with(1, "one");
    Solver::LevelResult four = with(4, "four");
    ASSERT_TRUE(one.found);
    // A win by one of the bot's seeds would come among the very first plays and would hardly test
    // the order of the search. With four workers a later play may finish before an earlier one,
    // and the answer must still be the same play.
    EXPECT_GE(one.firstWin, SolverPlay::kBotSeeds) << "the level should need a drawn style";
    // Two runs of one seed, one worker against four: the same play, byte for byte.
    EXPECT_TRUE(four.found);
    EXPECT_EQ(four.play, one.play);
    EXPECT_EQ(four.firstWin, one.firstWin);
    EXPECT_EQ(four.playsTried, one.playsTried);
    EXPECT_EQ(four.botWon, one.botWon);
    EXPECT_DOUBLE_EQ(four.winSeconds, one.winSeconds);
    // Equal bytes also mean that neither the number of workers nor the output folder leaves a
    // trace in the replay.
    EXPECT_EQ(bytesOf(four.replay), bytesOf(one.replay));
}

TEST(SolverTest, PlaysAreTheBotsSeedsFirstThenDrawnStyles) {
    for (long long k = 0; k < SolverPlay::kBotSeeds; ++k) {
        SolverPlay p = SolverPlay::make(9, 3, k);
        // Play 0 has seed 1, play 1 has seed 2 and so on, each with the default style.
        EXPECT_EQ(p.seed, static_cast<std::uint64_t>(k + 1));
        EXPECT_EQ(p.style, content::BotStyle{});
    }
    // Play 20 lies beyond the bot's seeds, where style and seed are drawn. Both must depend on the
    // three arguments alone, or a search could not be repeated.
    SolverPlay a = SolverPlay::make(9, 3, 20);
    SolverPlay b = SolverPlay::make(9, 3, 20);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.style, b.style);
    EXPECT_NE(a.style, content::BotStyle{});
    // Each of these differs from a in exactly one argument, and each one must change the seed as
    // well as the style.
    for (SolverPlay other :
         {SolverPlay::make(10, 3, 20), SolverPlay::make(9, 4, 20), SolverPlay::make(9, 3, 21)}) {
        EXPECT_NE(other.seed, a.seed);
        EXPECT_NE(other.style, a.style);
    }
}

TEST(SolverTest, ASolutionPlaysWhileOtherLevelsChangeAndIsRefusedWhenItsOwnDoes) {
    SKIP_IN_BROWSER("no threads for the solver's workers");
    TempFolder dir;
    dir.write("levels/level_01.json", kHard);
    dir.write("levels/level_02.json", kObvious);
    Solver::Options o;
    o.folder = dir / "levels";
    o.out = dir / "out";
    // Counted from 1, as in the file names, while the header's idLevel below counts from 0: level
    // 2 is index 1. Only this level is solved, so there is a single result.
    o.level = 2;
    o.jobs = 2;
    Solved s = solve(o);
    ASSERT_EQ(s.results.size(), 1u);
    ASSERT_TRUE(s.results[0].found) << s.printed;
    auto replay = content::ReplayReader::read(s.results[0].replay);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay.value().header.idLevel, 1);
    EXPECT_EQ(content::ReplayPlayer::refusal(replay.value(), ""), "");

    // Another level's content changes here, and a level is added after it below. Neither touches
    // level_02.json or its index, so the replay stays valid, unlike a recorded run of the whole
    // folder.
    dir.write("levels/level_01.json", kObvious);
    EXPECT_EQ(content::ReplayPlayer::refusal(replay.value(), ""), "");
    dir.write("levels/level_03.json", kHopeless);
    EXPECT_EQ(content::ReplayPlayer::refusal(replay.value(), ""), "");

    struct Case {
        const char* what;
        std::string refusal;
    };
    // One added newline is enough, since the file's bytes are compared. The original text is then
    // put back so that the next case differs in one thing only.
    dir.write("levels/level_02.json", kObvious + "\n");
    std::string changed = content::ReplayPlayer::refusal(replay.value(), "");
    dir.write("levels/level_02.json", kObvious);
    // Moving the first level to the end leaves 02, 03 and 04, so level_02.json becomes index 0
    // with its content unchanged.
    std::filesystem::rename(dir / "levels/level_01.json", dir / "levels/level_04.json");
    std::string moved = content::ReplayPlayer::refusal(replay.value(), "");
    std::filesystem::remove(dir / "levels/level_02.json");
    std::string gone = content::ReplayPlayer::refusal(replay.value(), "");
    // The three refusals were collected beforehand because each needs the folder in a different
    // state; only their texts are compared here.
    for (const Case& c :
         {Case{"recorded on another level_02.json than the one in", changed},
          Case{"recorded on level_02.json as level index 1, which is now index 0", moved},
          Case{"recorded on level_02.json, which", gone}}) {
        EXPECT_NE(c.refusal.find(c.what), std::string::npos) << c.refusal;
    }
}

TEST(SolverTest, ALevelBeyondTheFolderOrAnEmptyFolderIsAnError) {
    TempFolder dir;
    Solver::Options o;
    o.folder = dir.str();
    o.out = dir / "out";
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The folder exists but holds no level yet.
    EXPECT_EQ(Solver::run(o, out, err), 1);
    dir.write("level_01.json", kObvious);
    // One past the end: the folder now has a single level.
    o.level = 2;
    EXPECT_EQ(Solver::run(o, out, err), 1);
    std::fclose(out);
    std::fclose(err);
    // Both errors have to be found before any output is made.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST(SolverTest, AWinThatCannotBeWrittenIsAnErrorNotAFind) {
    SKIP_IN_BROWSER("no threads for the solver's workers");
    TempFolder dir;
    dir.write("levels/level_01.json", kObvious);
    dir.write("taken", "a file where the folder would go");
    Solver::Options o;
    o.folder = dir / "levels";
    // "taken" is a plain file, so no folder can be made beneath it, and the failure comes only
    // when the win is to be stored.
    o.out = dir / "taken/out";
    o.jobs = 2;
    Solved s = solve(o);
    ASSERT_EQ(s.results.size(), 1u);
    EXPECT_FALSE(s.results[0].found);
    // The search did succeed with play 0, and that stays on record; found is false because there
    // is no replay to show for it.
    EXPECT_EQ(s.results[0].firstWin, 0);
    EXPECT_NE(s.results[0].error.find("taken/out: the folder cannot be made"), std::string::npos)
        << s.results[0].error;
    EXPECT_NE(s.printed.find("level_01.json: error: "), std::string::npos) << s.printed;
}
