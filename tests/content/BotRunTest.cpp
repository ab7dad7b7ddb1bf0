// End to end: the program, headless, with the bot playing two levels from the
// loading page through the real pointer path; then the progress file it left.
#include "content/Program.h"

#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

int run(const std::vector<std::string>& args) {
    std::vector<std::string> storage = args;
    std::vector<char*> argv;
    for (auto& a : storage) {
        argv.push_back(a.data());
    }
    return content::runProgram(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(BotRunTest, PlaysTwoLevelsAndSavesTheProgress) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidelines-bot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;

    ::testing::internal::CaptureStdout();
    int status =
        run(std::vector<std::string>{"tidelines", "--headless", "--bot", "--levels", "2", "--seed",
                                     "1", "--data-dir", dir.string(), "--frames", "200000"});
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
        if (std::regex_match(line, m, start)) {
            ++starts;
        } else if (std::regex_match(line, m, result)) {
            ++results;
            wins += m[1] == "won" ? 1 : 0;
        } else if (std::regex_match(line, m, summary)) {
            sawSummary = true;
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
    ASSERT_EQ(SaveSystem::playerPath(), path);
    Data saved;
    saved.playerLevel = -1;
    SaveSystem::LoadPlayer(saved);
    platform::DataDirectory::setOverride("");
    EXPECT_EQ(saved.playerLevel, 1 + wins);
    EXPECT_EQ(saved.idLevel, wins);
    EXPECT_FALSE(saved.randomLevels);
    std::filesystem::remove_all(dir);
}
