// End to end: the program, headless, with the bot playing two levels from the
// loading page through the real pointer path; then the progress file it left;
// that a seed repeats the run; that after a loss the bot replays; and that a
// level without a result is given up and restarted.
#include "content/Bot.h"
#include "content/MainCanvas.h"
#include "content/MainScene.h"
#include "content/Program.h"
#include "content/RunReport.h"
#include "content/Scenes.h"
#include "game/GameManager.h"
#include "platform/app/Application.h"
#include "platform/scene/SceneManager.h"

#include "BrowserSkip.h"
#include "TempFolder.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the game without a window and checks it by the lines it prints and the state it leaves. Two
// tests go through the program's own entry points and read the report back as text. The other two
// build an application by hand, hook a run report and a bot to the end of the frame, and force a
// situation the bot has to get out of. The data directory override is shared by the whole process,
// so a test points it at a temporary folder and clears it when done.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// What a headless run printed, the wall time left out.
std::vector<std::string> reportOf(const content::RunOptions& o) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    EXPECT_TRUE(content::runHeadless(o, out).has_value());
    // The report was written through this same stream, so reading has to go back to its start
    // first.
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    auto lines = linesOf(text);
    for (auto& line : lines) {
        // Wall time differs between equal runs and would spoil a comparison. A line without the
        // field is kept whole, since find then gives npos and substr takes everything.
        line = line.substr(0, line.find(" wall_time="));
    }
    return lines;
}

int run(const std::vector<std::string>& args) {
    // The argument array needs writable characters, so the strings are copied here. The pointers
    // lead into these copies, which must neither be resized nor go away before runProgram returns.
    std::vector<std::string> storage = args;
    std::vector<char*> argv;
    for (auto& a : storage) {
        argv.push_back(a.data());
    }
    return content::runProgram(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(BotRunTest, PlaysTwoLevelsAndSavesTheProgress) {
    SKIP_IN_BROWSER("no stdout capture (the page prints through JavaScript)");
    TempFolder tmp;
    std::filesystem::path dir = tmp.str();

    ::testing::internal::CaptureStdout();
    int status =
        run(std::vector<std::string>{"tidelines", "--headless", "--bot", "--levels", "2", "--seed",
                                     "1", "--data-dir", dir.string(), "--frames", "200000"});
    // Taken before the status is checked, so that the capture is closed and a failure can show
    // what was printed.
    std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << out;

    std::regex start(R"(level start: index=(-?\d+) player=(\d+) caption="LEVEL \d\d+")");
    std::regex result(R"(level (won|lost): index=(-?\d+) player=(\d+) time=\d+\.\d frames=\d+)");
    std::regex summary(
        R"(summary: levels=2 won=(\d+) lost=(\d+) frames=\d+ game_time=\d+\.\d wall_time=\d+\.\d+)");
    int starts = 0, results = 0, wins = 0;
    bool sawSummary = false;
    std::smatch m;
    for (const auto& line : linesOf(out)) {
        // regex_match has to cover the whole line, so extra text at either end makes a line
        // unexpected. The groups in m belong to the pattern that matched: m[1] is the word won or
        // lost for a result, but the number of wins for the summary.
        if (std::regex_match(line, m, start)) {
            ++starts;
        } else if (std::regex_match(line, m, result)) {
            ++results;
            wins += m[1] == "won" ? 1 : 0;
        } else if (std::regex_match(line, m, summary)) {
            sawSummary = true;
            // Compared with the tallies so far, so the summary must come after the results. One
            // win and one loss give wins 1 and results 2, hence 1 lost.
            EXPECT_EQ(std::stoi(m[1]), wins);
            EXPECT_EQ(std::stoi(m[2]), results - wins);
        } else {
            ADD_FAILURE() << "unexpected line: " << line;
        }
    }
    EXPECT_EQ(results, 2) << out;
    EXPECT_GE(starts, 2) << out;
    EXPECT_TRUE(sawSummary) << out;
    EXPECT_GE(wins, 1) << "the bot should win the first levels most of the time\n" << out;

    // The progress file: one more than the wins, and the level after the last won.
    auto path = (dir / "player.data").string();
    ASSERT_TRUE(platform::FileStore::exists(path));
    // The override from the run is still in force here; it is cleared only after the load below,
    // which needs it to find the file.
    ASSERT_EQ(SaveSystem::playerPath(), path);
    Data saved;
    // A value no saved game should hold, so a load that fills in nothing cannot pass the checks
    // below.
    saved.playerLevel = -1;
    SaveSystem::LoadPlayer(saved);
    platform::DataDirectory::setOverride("");
    // A new game starts at player level 1 and index 0, and a win moves both on by one. Two wins
    // leave 3 and 2; a win and a loss leave 2 and 1.
    EXPECT_EQ(saved.playerLevel, 1 + wins);
    EXPECT_EQ(saved.idLevel, wins);
    EXPECT_FALSE(saved.randomLevels);
}

TEST(BotRunTest, TheSameSeedPrintsTheSameLines) {
    TempFolder first, second;
    content::RunOptions o;
    o.bot = true;
    o.levels = 2;
    o.seed = 7;
    o.frames = 100000;
    o.dataDir = first.str();
    auto a = reportOf(o);
    // A folder of its own, because the first run saved its progress and a second run there would
    // start from a later level.
    o.dataDir = second.str();
    auto b = reportOf(o);
    platform::DataDirectory::setOverride("");
    // The size is checked first so that two empty or cut-off reports cannot count as equal.
    ASSERT_EQ(a.size(), 5u); // two starts, two results, the summary
    EXPECT_EQ(a, b);
}

TEST(BotRunTest, AfterALossTheBotPressesReplay) {
    TempFolder dir;
    // Set before the assets are reset and the scene loads, so the game starts from an empty folder
    // at level 1.
    platform::DataDirectory::setOverride(dir.str());
    platform::Application app;
    platform::World& world = app.world();
    content::registerScenes(world);
    content::resetMainAssets();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The report and the bot live only in this block, and the hook below holds them by
        // reference, so the application must not run another frame after it closes.
        content::RunReport report(world, out, 0, {});
        content::Bot bot(world, 3);
        app.setAfterFrame([&] {
            // The report looks at the frame before the bot may press anything, so a result is
            // noted before a replay can replace it.
            report.afterFrame();
            bot.afterFrame();
        });
        world.system<platform::SceneManager>().load("Main");
        platform::Application::Options two;
        two.frames = 2;
        app.runHeadless(two);
        auto* gm = world.findFirst<GameManager>();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(GameManager::isPlaying());
        // Forces the loss directly instead of waiting for a battle to go badly.
        gm->MakeLost();
        ASSERT_FALSE(GameManager::isPlaying());
        // The lose panel is up; within a couple of seconds the bot presses replay.
        platform::Application::Options more;
        more.frames = 120;
        app.runHeadless(more);
        EXPECT_TRUE(GameManager::isPlaying());
        EXPECT_EQ(report.lost(), 1);
    }
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0], "level start: index=0 player=1 caption=\"LEVEL 01\"");
    // rfind from position 0 tests only the beginning of the line, leaving out the time and frame
    // count.
    EXPECT_EQ(lines[1].rfind("level lost: index=0 player=1 time=", 0), 0u) << lines[1];
    // A loss does not advance the level, so the replay announces the same one again.
    EXPECT_EQ(lines[2], lines[0]);
    platform::DataDirectory::setOverride("");
}

TEST(BotRunTest, ALevelWithoutAResultIsGivenUpAndRestartedThroughThePauseBoard) {
    // Ten game minutes in the game; two seconds here, through the test seam.
    TempFolder dir;
    platform::DataDirectory::setOverride(dir.str());
    platform::Application app;
    platform::World& world = app.world();
    content::registerScenes(world);
    content::resetMainAssets();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        content::RunReport report(world, out, 0, {});
        content::Bot bot(world, 1);
        bot.setGiveUpSeconds(2.0);
        double lastTime = 0.0;
        int stillFrames = 0;
        int longestStill = 0;
        app.setAfterFrame([&] {
            report.afterFrame();
            bot.afterFrame();
            // The board stops the clock only for the few frames of the presses.
            const double now = world.time().time();
            // Game time stands still while the board is up, so an unchanged clock counts as a
            // paused frame and the first change sets the count back to 0.
            stillFrames = now == lastTime ? stillFrames + 1 : 0;
            longestStill = std::max(longestStill, stillFrames);
            lastTime = now;
        });
        world.system<platform::SceneManager>().load("Main");
        platform::Application::Options run;
        // Seven seconds at sixty frames a second, which leaves room for two give-ups of two
        // seconds and the presses between them.
        run.frames = 60 * 7;
        app.runHeadless(run);
        EXPECT_GE(bot.restarts(), 2);
        EXPECT_EQ(report.won() + report.lost(), 0);
        EXPECT_TRUE(GameManager::isPlaying());
        // Thirty frames are half a second; a longest pause below that shows the board was closed
        // again after the presses.
        EXPECT_LT(longestStill, 30);
        EXPECT_EQ(content::findRestartButton(world), nullptr) << "the board is left up";
    }
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    auto lines = linesOf(text);
    // The first start and at least two restarts. Giving up prints no result, so a start line is
    // the only kind expected.
    ASSERT_GE(lines.size(), 3u) << text;
    for (const auto& line : lines) {
        EXPECT_EQ(line, "level start: index=0 player=1 caption=\"LEVEL 01\"");
    }
    platform::DataDirectory::setOverride("");
}
