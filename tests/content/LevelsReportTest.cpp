// The difficulty table: levels played by the bot over seeds give win counts,
// times and boats; a level easier than the one before it is flagged.
#include "content/LevelsReport.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using content::LevelsReport;

namespace {

// Sets just the fields the cases vary. A time of -1.0 goes with rows that have no win, in line
// with the negative median that measure gives for a level never won.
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
    // The cases bracket the tolerances. A win rate going from 9/10 to 10/10 passes, while 5/8 to
    // 8/8 is flagged; with equal wins, a median falling from 40 to 35 passes and one falling to 20
    // is flagged.
    for (const Case& c : {
             Case{"harder: fewer wins", row(8, 8, 20.0), row(5, 8, 30.0), false},
             Case{"easier: more wins", row(5, 8, 20.0), row(8, 8, 30.0), true},
             Case{"one win in ten more is noise", row(9, 10, 20.0), row(10, 10, 21.0), false},
             Case{"same wins, much faster", row(8, 8, 40.0), row(8, 8, 20.0), true},
             Case{"same wins, a little faster", row(8, 8, 40.0), row(8, 8, 35.0), false},
             Case{"no wins either side", row(0, 8, -1.0), row(0, 8, -1.0), false},
             Case{"wins after none", row(0, 8, -1.0), row(2, 8, 50.0), true},
         }) {
        std::vector<LevelsReport::Row> rows{c.before, c.after};
        // Writes the flags into the rows in place. The first row has no level before it, so it
        // stays unflagged in each case.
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
    // The 2 is the number of seeds, which is why each row reports two runs.
    auto rows = LevelsReport::measure(levels.str(), 2, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].file, "level_01.json");
    EXPECT_EQ(rows[0].runs, 2);
    EXPECT_EQ(rows[0].won, 2);
    EXPECT_GT(rows[0].medianWinTime, 0.0);
    EXPECT_GT(rows[0].medianBoats, 0.0);
    EXPECT_EQ(rows[1].won, 0);
    // With no win there is no median time, and a negative value says so.
    EXPECT_LT(rows[1].medianWinTime, 0.0);

    std::FILE* out = std::tmpfile();
    // Flags are set before printing, because print takes the rows as they are.
    LevelsReport::flagOrder(rows);
    LevelsReport::print(rows, out);
    // A stream open for both must be repositioned between writing and reading; this also goes back
    // to the start of the table.
    std::rewind(out);
    std::string text;
    // The character stays an int until it has been compared with EOF, so no byte value can be
    // mistaken for the end.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("level ", 0), 0u) << text;
    EXPECT_NE(text.find("level_01.json  Easy"), std::string::npos) << text;
    EXPECT_NE(text.find("2/2   100%"), std::string::npos) << text;
    // The level without a win shows a dash where its time would be, not the negative marker.
    EXPECT_NE(text.find("0/2     0%           -"), std::string::npos) << text;
}

TEST(LevelsReportTest, AFolderWithoutLevelsIsAnError) {
    TempFolder empty;
    std::FILE* out = std::tmpfile();
    // The result is an exit status: a folder with nothing to measure gives 1 rather than an empty
    // table and success.
    EXPECT_EQ(LevelsReport::run(empty.str(), 1, out, nullptr), 1);
    std::fclose(out);
}
