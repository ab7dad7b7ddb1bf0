// The difficulty table: levels played by the bot over seeds give win counts,
// times, boats and stalls; a level easier than the one before it, or one the
// bot stalls on, is flagged; the par times come from the solver's fastest win.
#include "content/LevelsReport.h"
#include "content/Levels.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using content::LevelsReport;

namespace {

// Fills only the fields that the ordering check and the table need. A time of -1 stands for a
// level without a win; the solver's fields keep their defaults.
LevelsReport::Row row(int won, int runs, double time) {
    LevelsReport::Row r;
    r.file = "level.json";
    r.won = won;
    r.runs = runs;
    r.medianWinTime = time;
    return r;
}

} // namespace

TEST(LevelsReportTest, FlagsALevelEasierThanTheOneBefore) {
    struct Case {
        const char* what;
        LevelsReport::Row before, after;
        bool flagged;
    };
    // The wins are judged with some slack. From 5 of 8 to 8 of 8 is a rise of 37.5 points and is
    // flagged, while 9 of 10 to 10 of 10 is only 10 points and passes. With equal wins the time
    // decides: 40 to 20 seconds is flagged, 40 to 35 is not.
    for (const Case& c : {
             Case{"harder: fewer wins", row(8, 8, 20.0), row(5, 8, 30.0), false},
             Case{"easier: more wins", row(5, 8, 20.0), row(8, 8, 30.0), true},
             Case{"one win in ten more is noise", row(9, 10, 20.0), row(10, 10, 21.0), false},
             Case{"same wins, much faster", row(8, 8, 40.0), row(8, 8, 20.0), true},
             Case{"same wins, a little faster", row(8, 8, 40.0), row(8, 8, 35.0), false},
             Case{"no wins either side", row(0, 8, -1.0), row(0, 8, -1.0), false},
             Case{"wins after none", row(0, 8, -1.0), row(2, 8, 50.0), true},
         }) {
        // flagOrder marks the rows in place. The first row has no level before it, so it must stay
        // unflagged in every case.
        std::vector<LevelsReport::Row> rows{c.before, c.after};
        LevelsReport::flagOrder(rows);
        EXPECT_FALSE(rows[0].outOfOrder) << c.what;
        EXPECT_EQ(rows[1].outOfOrder, c.flagged) << c.what;
    }
}

TEST(LevelsReportTest, PlaysEachLevelOverTheSeedsAndPrintsTheTable) {
    TempFolder levels;
    // Won at once by the bot's first lines.
    levels.write("level_01.json", R"({"name": "Easy", "ships": [
      {"position": [0, 0, -8], "side": "Player", "startCount": 40, "maxCount": 65, "income": 1},
      {"position": [0, 0, 4], "side": "Gray", "startCount": 2, "maxCount": 65, "income": 1}]})");
    // Lost: a red fleet next to a lone player boat.
    levels.write("level_02.json", R"({"name": "Hopeless", "ships": [
      {"position": [0, 0, -8], "side": "Player", "startCount": 1, "maxCount": 65, "income": 0},
      {"position": [-4, 0, -2], "side": "Red", "startCount": 65, "maxCount": 65, "income": 5},
      {"position": [4, 0, -2], "side": "Red", "startCount": 65, "maxCount": 65, "income": 5}]})");
    // Two runs per level. The rows come back in the order of the file names, which the indexes
    // below rely on.
    auto rows = LevelsReport::measure(levels.str(), 2, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].file, "level_01.json");
    EXPECT_EQ(rows[0].runs, 2);
    EXPECT_EQ(rows[0].won, 2);
    EXPECT_GT(rows[0].medianWinTime, 0.0);
    EXPECT_GT(rows[0].medianBoats, 0.0);
    EXPECT_EQ(rows[1].won, 0);
    // A negative median marks a level that was never won; the table prints it as a dash.
    EXPECT_LT(rows[1].medianWinTime, 0.0);

    std::FILE* out = std::tmpfile();
    LevelsReport::flagOrder(rows);
    LevelsReport::print(rows, out);
    // The stream was just written to, so it must be repositioned before it can be read, and
    // reading has to start at the top.
    std::rewind(out);
    std::string text;
    // The character is kept as an int so that EOF stays distinct from every byte value.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the header.
    EXPECT_EQ(text.rfind("level ", 0), 0u) << text;
    EXPECT_NE(text.find("level_01.json  Easy"), std::string::npos) << text;
    EXPECT_NE(text.find("2/2   100%"), std::string::npos) << text;
    EXPECT_NE(text.find("0/2     0%           -"), std::string::npos) << text;
}

TEST(LevelsReportTest, AFolderWithoutLevelsIsAnError) {
    TempFolder empty;
    std::FILE* out = std::tmpfile();
    // The return value is 1 when the folder holds no levels, as an exit code would report a
    // failure.
    EXPECT_EQ(LevelsReport::run(empty.str(), 1, out, nullptr), 1);
    std::fclose(out);
}

TEST(LevelsReportTest, ParTimesComeFromTheSolversFastestWin) {
    // The first level has a solver win at 5.5 seconds, which gives a par of 9 whole seconds. The
    // second was tried 40 times without one, so its solverBest is left at the default and its par
    // is 0.
    std::vector<LevelsReport::Row> rows{row(8, 8, 6.0), row(0, 8, -1.0)};
    rows[0].file = "level_01.json";
    rows[0].solverBest = 5.5;
    rows[0].solverPlays = 1;
    rows[1].file = "level_02.json";
    rows[1].solverPlays = 40;
    EXPECT_EQ(LevelsReport::parSeconds(rows[0]), 9);
    EXPECT_EQ(LevelsReport::parSeconds(rows[1]), 0);
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(LevelsReport::writePar(rows, dir / "par_times.json", &error)) << error;
    std::ifstream in(dir / "par_times.json");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\n  \"level_01.json\": 9,\n  \"level_02.json\": 0\n}\n");
    // What the level map reads from it.
    content::LevelFile one, two;
    // Only the paths are set and no level files exist in the folder: the par times are matched by
    // file name and returned in the order of the levels passed in.
    one.path = dir / "level_01.json";
    two.path = dir / "level_02.json";
    EXPECT_EQ(content::Levels::parTimes(dir.str(), {one, two}), (std::vector<float>{9.0f, 0.0f}));
    // The parent folder does not exist and is not created, so writing fails and the message names
    // the path.
    EXPECT_FALSE(LevelsReport::writePar(rows, dir / "missing/par_times.json", &error));
    EXPECT_NE(error.find("missing/par_times.json: cannot be written"), std::string::npos) << error;

    // A level the bot stalls on is flagged beside its order.
    rows[1].stalled = 3;
    std::FILE* out = std::tmpfile();
    LevelsReport::print(rows, out);
    std::rewind(out);
    std::string printed;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        printed += static_cast<char>(c);
    }
    std::fclose(out);
    EXPECT_NE(printed.find("solver_best solver_plays"), std::string::npos) << printed;
    EXPECT_NE(printed.find("5.5            1"), std::string::npos) << printed;
    // Without a solver win the best time prints as "none". The stall count is shown against the
    // row's 8 runs.
    EXPECT_NE(printed.find("none           40  STALLS 3 of 8"), std::string::npos) << printed;
}
