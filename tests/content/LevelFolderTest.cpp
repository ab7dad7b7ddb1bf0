// Levels from a folder of one's own (--levels-dir) and the level checker:
// a folder played to its end leaves the built-in progress alone; the checker
// prints every problem of every file and answers its status; the camera and
// digest helpers it and the replays rely on.
#include "content/LevelChecker.h"
#include "content/Levels.h"
#include "content/Program.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"

#include "BrowserSkip.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using content::LevelFile;
using content::Levels;

namespace {

// The player's 40 boats face a single gray one, so the bot can be relied on to win the level.
const std::string kEasy = R"({"name": "Easy", "ships": [
  {"position": [0, 0, -8], "side": "Player", "startCount": 40, "maxCount": 65, "income": 1.0},
  {"position": [0, 0, 6], "side": "Gray", "startCount": 1, "maxCount": 65, "income": 1.0}]})";
const std::string kEasyTwo = R"({"name": "Easy too", "ships": [
  {"position": [-4, 0, -8], "side": "Player", "startCount": 40, "maxCount": 65, "income": 1.0},
  {"position": [4, 0, 4], "side": "Gray", "startCount": 2, "maxCount": 65, "income": 1.0}]})";
// Every ship field wrong at once.
const std::string kBroken = R"({"ships": [
  {"position": [0, 0], "side": "Blue", "startCount": -1, "maxCount": 0},
  {"position": [0, 0, 0], "side": "Player", "startCount": 1, "maxCount": 5, "income": 1}]})";
// Accepted, but won at once and partly off the screen.
const std::string kOnlyPlayers = R"({"ships": [
  {"position": [0, 0, 0], "side": "Player", "startCount": 1, "maxCount": 5, "income": 1},
  {"position": [30, 0, 0], "side": "Player", "startCount": 1, "maxCount": 5, "income": 1}]})";

// Returns the whole of a file that has just been written. The rewind is needed because the
// position stands at the end, and because C streams require a repositioning between writing and
// reading.
std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    // The character is held as an int, so that a byte 0xFF in the text is not taken for EOF.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        text += static_cast<char>(c);
    }
    return text;
}

// Runs the checker with a temporary file as its output and gives back the status with all it
// printed. The text is read before the close, since closing a tmpfile deletes it.
std::pair<int, std::string> checkerOutput(const std::string& folder) {
    std::FILE* out = std::tmpfile();
    int status = content::LevelChecker::run(folder, out);
    std::string text = readAll(out);
    std::fclose(out);
    return {status, text};
}

} // namespace

TEST(LevelFolderTest, AFolderIsPlayedToTheEndAndTheBuiltInProgressIsUntouched) {
    TempFolder levels, data;
    // Two levels and one file that is not a level, so the played list must be two long.
    levels.write("level_01.json", kEasy);
    levels.write("level_02.json", kEasyTwo);
    levels.write("notes.txt", "not a level");
    // The built-in levels' progress, somewhere in the middle of the list.
    platform::DataDirectory::setOverride(data.str());
    SaveSystem::setFileName("");
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{7, 8, false}));
    // The raw bytes are kept and not the loaded values, so any change to the saved file shows up
    // in the comparison after the run.
    auto builtIn = platform::FileStore::readBinary(data / "player.data");
    ASSERT_TRUE(builtIn);

    content::RunOptions o;
    o.bot = true;
    o.levels = 2;
    o.seed = 4;
    o.frames = 100000;
    // The run gets the very folder that holds the built-in progress, so a save under the wrong
    // name would overwrite it and be noticed.
    o.dataDir = data.str();
    o.levelsDir = levels.str();
    std::FILE* out = std::tmpfile();
    auto result = content::runHeadless(o, out);
    std::string text = readAll(out);
    std::fclose(out);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->won, 2) << text;
    // The folder's own levels were played, from its first.
    EXPECT_NE(text.find("level start: index=0 player=1 caption=\"LEVEL 01\""), std::string::npos)
        << text;
    // The space after "player=2" keeps a number such as 20 from matching.
    EXPECT_NE(text.find("level won: index=1 player=2 "), std::string::npos) << text;

    auto after = platform::FileStore::readBinary(data / "player.data");
    ASSERT_TRUE(after);
    EXPECT_EQ(after.value(), builtIn.value()) << "the built-in progress was rewritten";
    // The folder's progress: both levels won, so the list is used up.
    std::string own = data / Levels::progressFileName(levels.str());
    ASSERT_TRUE(platform::FileStore::exists(own)) << own;
    // LoadPlayer reads the file named here, so the folder's name has to be set before it.
    SaveSystem::setFileName(Levels::progressFileName(levels.str()));
    Data saved;
    SaveSystem::LoadPlayer(saved);
    // The folder starts at player level 1 and two wins bring it to 3. Its two levels are then used
    // up, which turns the random choice on.
    EXPECT_EQ(saved.playerLevel, 3);
    EXPECT_TRUE(saved.randomLevels);
    // The file name, the level folder and the data folder are settings of the whole process. They
    // are put back so that later tests do not work in this test's folders, which are removed.
    SaveSystem::setFileName("");
    Levels::setFolder("");
    platform::DataDirectory::setOverride("");
}

TEST(LevelFolderTest, EachFolderHasItsOwnProgressFileAndTheBuiltInOneKeepsItsName) {
    TempFolder a, b;
    EXPECT_EQ(Levels::progressFileName(Levels::defaultFolder()), "player.data");
    // The same folder spelled another way must give the same name, or a player would lose the
    // progress by typing the path differently. The trailing slash below is the same rule for a
    // folder of one's own.
    EXPECT_EQ(Levels::progressFileName(Levels::defaultFolder() + "/."), "player.data");
    EXPECT_NE(Levels::progressFileName(a.str()), "player.data");
    EXPECT_NE(Levels::progressFileName(a.str()), Levels::progressFileName(b.str()));
    EXPECT_EQ(Levels::progressFileName(a.str()), Levels::progressFileName(a.str() + "/"));
}

// One folder given to the checker and the answer wanted. The files are written in the order
// listed, and a printed line may go on after the start given here.
struct CheckerCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    int status;
    std::vector<std::string> lines; // the starts of printed lines, in this order
};

// gtest finds this by the argument's type, so it stands in the same namespace as CheckerCase. A
// failure then names the case and does not dump its bytes.
void PrintTo(const CheckerCase& c, std::ostream* os) {
    *os << c.what;
}

class LevelCheckerTest : public ::testing::TestWithParam<CheckerCase> {};

// Writes the case's files, runs the checker on the folder and looks for the expected lines in
// order. Other lines may stand between them, so a case need not list the whole output.
TEST_P(LevelCheckerTest, PrintsEveryProblemAndAnswersTheStatus) {
    const CheckerCase& c = GetParam();
    TempFolder folder;
    for (const auto& [name, text] : c.files) {
        folder.write(name, text);
    }
    auto [status, text] = checkerOutput(folder.str());
    EXPECT_EQ(status, c.status) << text;
    // Each expected line is the start of a printed line.
    text = "\n" + text;
    std::size_t at = 0;
    for (const auto& line : c.lines) {
        // The search goes on from the last match, so a line printed too early counts as missing.
        std::size_t found = text.find("\n" + line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
        if (found != std::string::npos) {
            // The match began at the newline, so this lands on the last character matched and not
            // past it. A 4-letter line found at 0 gives 4, and the newline that follows is still
            // ahead for the next search.
            at = found + line.size();
        }
    }
}

// One refused file makes the status 1, while warnings leave it 0. The first case writes level_02
// before level_01 and expects them in name order. The broken file's problems come in the checker's
// own order: maxCount before startCount, although the file has them the other way round.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelCheckerTest,
    ::testing::Values(
        CheckerCase{"all good",
                    {{"level_02.json", kEasyTwo}, {"level_01.json", kEasy}},
                    0,
                    {"level_01.json: good: 2 ships (Player 1, Red 0, Gray 1)",
                     "level_02.json: good: 2 ships (Player 1, Red 0, Gray 1)",
                     "checked 2 level files: 2 good, 0 refused, 0 warnings"}},
        CheckerCase{"every problem of a refused file",
                    {{"level_01.json", kEasy}, {"level_02.json", kBroken}},
                    1,
                    {"level_01.json: good: 2 ships",
                     "level_02.json: ships[0].position: expected an array of three numbers",
                     "level_02.json: ships[0].side: expected \"Player\", \"Red\" or \"Gray\"",
                     "level_02.json: ships[0].maxCount: expected an integer from 1 to 100000, "
                     "found 0",
                     "level_02.json: ships[0].startCount: expected an integer from 0 to 100000, "
                     "found -1",
                     "level_02.json: ships[0].income: missing",
                     "checked 2 level files: 1 good, 1 refused, 0 warnings"}},
        CheckerCase{"not JSON",
                    {{"level_01.json", "{\"ships\": ["}},
                    1,
                    {"checked 1 level files: 0 good, 1 refused, 0 warnings"}},
        CheckerCase{"warnings keep a file good",
                    {{"level_01.json", kOnlyPlayers}},
                    0,
                    {"level_01.json: good: 2 ships (Player 2, Red 0, Gray 0)",
                     "level_01.json: ships: warning: no \"Red\" and no \"Gray\" ship (the level is "
                     "won at once)",
                     "level_01.json: ships[1].position: warning: [30, 0, 0] is outside the "
                     "camera's view",
                     "checked 1 level files: 1 good, 0 refused, 2 warnings"}},
        CheckerCase{"a misnamed level is pointed out",
                    {{"level_01.json", kEasy}, {"level-2.json", kEasy}},
                    0,
                    {"level-2.json: (file): warning: not read as a level"}}),
    [](const ::testing::TestParamInfo<CheckerCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

TEST(LevelCheckerTest, ALevelWithBytesAfterANulIsRefused) {
    TempFolder folder;
    // The length is given because a string built from the bare literal would end at the NUL. The
    // text is kEasy, a space, the NUL and then more; with bytes counted from 0, the space is at
    // kEasy.size() and the NUL one further, the number expected below.
    folder.write("level_01.json", kEasy + std::string(" \0", 2) + "{\"ships\": []} garbage");
    auto [status, text] = checkerOutput(folder.str());
    EXPECT_EQ(status, 1) << text;
    EXPECT_NE(text.find("level_01.json: (file): not valid JSON: level_01.json: byte " +
                        std::to_string(kEasy.size() + 1) + ": a NUL byte after the value"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("0 good, 1 refused"), std::string::npos) << text;
}

TEST(LevelCheckerTest, NamesFromOutsideArePrintedEscaped) {
    SKIP_IN_BROWSER("file names are UTF-8 only under node");
    TempFolder parent;
    // The folder's name holds an escape byte, which a terminal would act on if it were printed
    // raw.
    const std::string folder = parent.str() + "/levels\x1b[2J";
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    };
    write("level_01\n.json", kEasy);
    // The byte 0xFF cannot occur in UTF-8, so this name is not valid text, and its content is
    // cut-off JSON. The message repeats the name, and both places must be escaped.
    write("level_02\xff.json", "{");
    write("misnamed\r.json", kEasy);
    auto [status, text] = checkerOutput(folder);
    EXPECT_EQ(status, 1) << text;
    for (const char* line : {"level_01\\x0A.json: good: 2 ships",
                             "level_02\\xFF.json: (file): not valid JSON: level_02\\xFF.json",
                             "misnamed\\x0D.json: (file): warning: not read as a level"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // One line per message, no raw byte of the names anywhere.
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\xff'), std::string::npos);
    // Two level files, one misnamed file and the summary give one line each. A raw newline from
    // the first name would make a fifth.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;

    // The path of a folder that does not exist is escaped as well. Here the whole output is
    // compared, so nothing may follow the message.
    std::tie(status, text) = checkerOutput(parent.str() + "/gone\x1b[2J");
    EXPECT_EQ(text, parent.str() + "/gone\\x1B[2J: (folder): not a folder that can be read\n");
}

TEST(LevelCheckerTest, AMissingOrEmptyFolderIsRefused) {
    auto [status, text] = checkerOutput("/nonexistent/levels");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text, "/nonexistent/levels: (folder): not a folder that can be read\n");
    TempFolder empty;
    // A folder that can be read but holds no level gets the same status as a missing one, with a
    // message of its own.
    empty.write("readme.txt", "x");
    std::tie(status, text) = checkerOutput(empty.str());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text, empty.str() + ": (folder): no level files (level_*.json)\n");
}

TEST(LevelCheckerTest, TheBuiltInLevelsAreAllGood) {
    auto [status, text] = checkerOutput(Levels::defaultFolder());
    EXPECT_EQ(status, 0) << text;
    // The space before the 0 keeps "10 refused" from passing, and the newline ties the match to
    // the end of the summary line.
    EXPECT_NE(text.find(" 0 refused, 0 warnings\n"), std::string::npos) << text;
}

TEST(LevelCheckerTest, AShipUnderTheTopButtonsIsPointedOut) {
    LevelFile level;
    // The level is built in memory and no file is read; the path only serves as the start of the
    // message.
    level.path = "level_09.json";
    // The ship at z 12 must pass and the one at z 30 must be named by its index, 2. With a
    // player's and gray ships present, the warning about a level won at once stays out of the
    // list.
    level.ships = {{{0.0f, 0.0f, -8.0f}, 0, 10, 65, 1.0f},
                   {{0.0f, 0.0f, 12.0f}, 2, 5, 65, 1.0f},
                   {{0.0f, 0.0f, 30.0f}, 2, 5, 65, 1.0f}};
    EXPECT_EQ(Levels::warningsFor(level),
              (std::vector<std::string>{"level_09.json: ships[2].position: warning: [0, 0, 30] is "
                                        "under the caption and the pause and speed buttons at "
                                        "the top of the screen"}));
}

TEST(LevelCheckerTest, TheCameraSeesTheBoardButNotBeyond) {
    struct Case {
        platform::Vec3 at;
        bool seen;
    };
    // The seen points lie near the edges of the board, and the unseen ones lie off to one side,
    // beyond the far end and before the near end.
    for (const Case& c :
         {Case{{0, 0, 0}, true}, Case{{-7, 0, -11}, true}, Case{{7, 0, 12}, true},
          Case{{12, 0, 0}, false}, Case{{0, 0, 40}, false}, Case{{0, 0, -25}, false}}) {
        EXPECT_EQ(Levels::inCameraView(c.at), c.seen) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

TEST(LevelFolderTest, TheDigestFollowsTheLevelFilesOnly) {
    TempFolder a, b;
    a.write("level_01.json", kEasy);
    b.write("level_01.json", kEasy);
    b.write("notes.txt", "not a level");
    // The folders differ in path and in the extra text file, and neither may enter the digest.
    EXPECT_EQ(Levels::digest(a.str()), Levels::digest(b.str()));
    EXPECT_EQ(Levels::digest(a.str()).size(), 16u);
    // One space more leaves the level's meaning as it was but changes the digest, so it follows
    // the bytes and not the parsed level.
    b.write("level_01.json", kEasy + " ");
    EXPECT_NE(Levels::digest(a.str()), Levels::digest(b.str()));
    // The first file is put back, so that the next difference can come only from the added level.
    b.write("level_01.json", kEasy);
    b.write("level_02.json", kEasyTwo);
    EXPECT_NE(Levels::digest(a.str()), Levels::digest(b.str()));
}
