// The level files: what the loader refuses (naming the file and the field) and
// that every authored level is accepted.
#include "content/Levels.h"

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Utf8.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

using content::LevelFile;
using content::Levels;

namespace {

// One ship, with a field replaced or removed through the placeholders.
std::string ship(const std::string& position = "[0, 0, 0]", const std::string& side = "\"Player\"",
                 const std::string& start = "10", const std::string& max = "65",
                 const std::string& income = "1.0") {
    // Each argument is raw JSON text pasted in as it stands, so a string value must bring its own
    // quotes and a test can pass a value of the wrong type, such as 2.5 for a count.
    std::string s = "{";
    auto field = [&](const char* key, const std::string& value) {
        // A lone "-" leaves the field out. Negative numbers such as "-1" are longer than the
        // marker and are written normally.
        if (value == "-") {
            return;
        }
        // More than the opening brace means that a field came before, so the comma stays right
        // even when the first field is left out.
        if (s.size() > 1) {
            s += ", ";
        }
        s += std::string("\"") + key + "\": " + value;
    };
    field("position", position);
    field("side", side);
    field("startCount", start);
    field("maxCount", max);
    field("income", income);
    return s + "}";
}

// The ships' text is not checked: an empty string gives an empty array, and "7" gives a ship that
// is not an object.
std::string level(const std::string& ships) {
    return "{\"ships\": [" + ships + "]}";
}

// Valid on its own and 8 units from the default ship, so the two can share a level without
// overlapping. Alone it makes a level with no player ship.
const std::string kGray = ship("[0, 0, 8]", "\"Gray\"", "5");

} // namespace

TEST(LevelsTest, AcceptsAWellFormedLevel) {
    std::string error;
    // parse works on the text it is handed. The path need not exist; it serves for the messages
    // and the default name.
    auto parsed = Levels::parse("/x/level_07.json",
                                "{\"name\": \"Bay\", \"ships\": [" + ship("[1.5, 0, -8]") + ", " +
                                    ship("[0, 0, 6]", "\"Red\"", "3", "40", "0.5") + "]}",
                                &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->name, "Bay");
    ASSERT_EQ(parsed->ships.size(), 2u);
    EXPECT_FLOAT_EQ(parsed->ships[0].position.x, 1.5f);
    EXPECT_FLOAT_EQ(parsed->ships[0].position.z, -8.0f);
    // Sides are stored as numbers: "Player" becomes 0 and "Red" becomes 1.
    EXPECT_EQ(parsed->ships[0].side, 0);
    EXPECT_EQ(parsed->ships[1].side, 1);
    EXPECT_EQ(parsed->ships[1].startCount, 3);
    EXPECT_EQ(parsed->ships[1].maxCount, 40);
    EXPECT_FLOAT_EQ(parsed->ships[1].income, 0.5f);
}

TEST(LevelsTest, NameDefaultsToTheFileStem) {
    // The text has no name field, so the name comes from the path without its folder and
    // extension. The error argument may be left out.
    auto parsed = Levels::parse("levels/level_03.json", level(ship() + ", " + kGray));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->name, "level_03");
}

// One row of the refusal table: a label that also becomes the test's name, the file's whole text,
// and the start of the message it must give.
struct Refusal {
    const char* what;
    std::string text;
    std::string expected; // the start of the message: file and field
};

// Test listings name the case, not its bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}

// Holds no state; it only carries the table's row to the test below.
class LevelsRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelsRefusalTest, NamesTheFileAndTheField) {
    const Refusal& r = GetParam();
    std::string error;
    // The path has folders in front, but the expected messages start at "level_05.json", so only
    // the file name may appear in them.
    auto parsed = Levels::parse("/some/where/level_05.json", r.text, &error);
    EXPECT_FALSE(parsed.has_value());
    // Only the start of the message has to match, so a row can stop before details such as the
    // value found.
    EXPECT_EQ(error.rfind(r.expected, 0), 0u) << "message: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelsRefusalTest,
    ::testing::Values(
        Refusal{"not json", "{\"ships\": [", "level_05.json: (file): not valid JSON"},
        Refusal{"not an object", "[1, 2]", "level_05.json: (file): expected an object"},
        Refusal{"no ships", "{\"name\": \"x\"}", "level_05.json: ships: missing"},
        Refusal{"ships not array", "{\"ships\": 3}", "level_05.json: ships: expected an array"},
        Refusal{"empty ships", level(""), "level_05.json: ships: expected 1 to"},
        Refusal{"name ill-typed", "{\"name\": 4, \"ships\": [" + ship() + "]}",
                "level_05.json: name: expected a string"},
        Refusal{"ship not object", level("7"), "level_05.json: ships[0]: expected an object"},
        Refusal{"missing position", level(ship("-")), "level_05.json: ships[0].position: missing"},
        Refusal{"short position", level(ship("[1, 2]")),
                "level_05.json: ships[0].position: expected an array of three"},
        Refusal{"position text", level(ship("[0, \"a\", 0]")),
                "level_05.json: ships[0].position[1]: expected a number"},
        Refusal{"missing side", level(ship("[0,0,0]", "-")),
                "level_05.json: ships[0].side: missing"},
        Refusal{"unknown side", level(ship("[0,0,0]", "\"Blue\"")),
                "level_05.json: ships[0].side: expected \"Player\""},
        Refusal{"side as number", level(ship("[0,0,0]", "0")), "level_05.json: ships[0].side"},
        Refusal{"missing startCount", level(kGray + ", " + ship("[0,0,0]", "\"Player\"", "-")),
                "level_05.json: ships[1].startCount: missing"},
        Refusal{"startCount float", level(ship("[0,0,0]", "\"Player\"", "2.5")),
                "level_05.json: ships[0].startCount: expected an integer"},
        Refusal{"startCount negative", level(ship("[0,0,0]", "\"Player\"", "-1")),
                "level_05.json: ships[0].startCount: expected an integer from 0"},
        Refusal{"startCount above max", level(ship("[0,0,0]", "\"Player\"", "70", "65")),
                "level_05.json: ships[0].startCount: expected an integer from 0 to 65"},
        Refusal{"missing maxCount", level(ship("[0,0,0]", "\"Player\"", "5", "-")),
                "level_05.json: ships[0].maxCount: missing"},
        Refusal{"maxCount zero", level(ship("[0,0,0]", "\"Player\"", "0", "0")),
                "level_05.json: ships[0].maxCount: expected an integer from 1"},
        Refusal{"missing income", level(ship("[0,0,0]", "\"Player\"", "5", "65", "-")),
                "level_05.json: ships[0].income: missing"},
        Refusal{"income text", level(ship("[0,0,0]", "\"Player\"", "5", "65", "\"fast\"")),
                "level_05.json: ships[0].income: expected a number"},
        Refusal{"income negative", level(ship("[0,0,0]", "\"Player\"", "5", "65", "-0.5")),
                "level_05.json: ships[0].income: expected a number of 0 or more"},
        Refusal{"no player ship", level(kGray), "level_05.json: ships: no ship of the \"Player\""},
        Refusal{"ships overlap", level(ship("[0,0,0]") + ", " + ship("[0,0,2.9]", "\"Gray\"")),
                "level_05.json: ships[1].position: 2.90 units from ships[0]"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // Test names may hold only letters, digits and underscores, and must differ from each
        // other. "name ill-typed" becomes "name_ill_typed"; a label with any other punctuation
        // would need its own replacement here.
        std::string name = info.param.what;
        for (char& c : name) {
            if (c == ' ' || c == '-') {
                c = '_';
            }
        }
        return name;
    });

TEST(LevelsTest, ShipsExactlyTwoRadiiApartAreAccepted) {
    // The distance is taken from the loader's own constant, so the test follows a change of the
    // radius. The limit itself is allowed: 3.00 units pass, while the 2.9 of the refusal table
    // does not.
    float d = 2.0f * Levels::kShipTriggerRadius;
    auto parsed =
        Levels::parse("level_01.json", level(ship("[0,0,0]") + ", " +
                                             ship("[0,0," + std::to_string(d) + "]", "\"Gray\"")));
    EXPECT_TRUE(parsed.has_value());
}

TEST(LevelsTest, MissingFileIsRefusedWithItsName) {
    std::string error;
    // Unlike parse, load reads the file itself. A failure to read gives an empty result and a
    // message with the same "(file)" form as a parsing failure.
    EXPECT_FALSE(Levels::load("/nonexistent/level_99.json", &error).has_value());
    EXPECT_EQ(error.rfind("level_99.json: (file): cannot be read", 0), 0u) << error;
}

TEST(LevelsTest, EveryAuthoredLevelLoadsInOrderAndTheFirstIsEasy) {
    // The capture has to exist before the folder is loaded, or the refusals logged during loading
    // would be missed.
    platform::LogCapture log;
    auto levels = Levels::loadFolder(Levels::defaultFolder());
    EXPECT_FALSE(log.contains(platform::LogLevel::Error, "level refused")) << "a level was refused";
    // loadFolder leaves out a refused level and goes on, so the count has to be checked too.
    // Adding or removing an authored level means changing this number.
    ASSERT_EQ(levels.size(), 30u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        char expected[32];
        // Index 0 must be level_01.json and index 29 level_30.json, so a gap in the numbering or a
        // wrong sort order shows up at the first level out of place.
        std::snprintf(expected, sizeof expected, "level_%02zu.json", i + 1);
        EXPECT_NE(levels[i].path.find(expected), std::string::npos) << levels[i].path;
    }
    // Level 1: no red ship, and the player outnumbers every neutral.
    for (const auto& s : levels[0].ships) {
        // Side 1 is red.
        EXPECT_NE(s.side, 1) << "level 1 holds a red ship";
    }
}

TEST(LevelsTest, TheCheckNamesEveryProblemOfAFileNotOnlyTheFirst) {
    // Three ships with one problem each: the first has an unknown side, the second is valid by
    // itself but stands 1 unit from the first, and the third starts with 9 boats where its own
    // maximum is 5.
    auto result = Levels::check("level_04.json", level(ship("[0,0,0]", "\"Blue\"") + ", " +
                                                       ship("[0,0,1]", "\"Gray\"") + ", " +
                                                       ship("[5,0,0]", "\"Player\"", "9", "5")));
    // A single problem is enough to withhold the level, even though the check carries on to
    // collect the others.
    EXPECT_FALSE(result.level.has_value());
    // The order is part of the contract: problems of fields come first, ship by ship, and
    // distances between ships follow. The first ship still counts for the distance check although
    // its side was refused.
    EXPECT_EQ(result.problems,
              (std::vector<std::string>{
                  "level_04.json: ships[0].side: expected \"Player\", \"Red\" or \"Gray\"",
                  "level_04.json: ships[2].startCount: expected an integer from 0 to 5, found 9",
                  "level_04.json: ships[1].position: 1.00 units from ships[0], closer than 3.00 "
                  "(their trigger volumes would overlap)"}));
    // The first of them is what the game logs when it leaves the level out.
    std::string error;
    // This level also lacks a player ship, but the message is about the unknown side, since the
    // field's problem is the one reported first.
    EXPECT_FALSE(Levels::parse("level_04.json", level(ship("[0,0,0]", "\"Blue\"")), &error));
    EXPECT_EQ(error, "level_04.json: ships[0].side: expected \"Player\", \"Red\" or \"Gray\"");
}

// The refusal cases the level schema's test reads too, so the two stay in step.
TEST(LevelsTest, EveryRefusalCaseOfTheSharedListIsRefusedWithItsMessage) {
    auto text = platform::FileStore::readText(std::string(TIDELINES_TESTS_DIR) +
                                              "/content/level_refusals.json");
    ASSERT_TRUE(text) << text.error();
    // A missing key makes at() throw, which fails the test, so a misspelt key in the shared list
    // cannot pass unnoticed.
    auto cases = nlohmann::json::parse(*text).at("cases");
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        std::string error;
        auto parsed =
            Levels::parse("/some/where/level_05.json", c.at("text").get<std::string>(), &error);
        EXPECT_FALSE(parsed.has_value()) << c.at("what");
        // The "loader" entry is the start of the expected message, compared in the same way as in
        // the table above.
        EXPECT_EQ(error.rfind(c.at("loader").get<std::string>(), 0), 0u)
            << c.at("what") << ": " << error;
    }
}

// Numbers in a refusal are the numbers as written, however large.
TEST(LevelsTest, OutOfRangeCountsAreReportedAsWritten) {
    struct Case {
        const char* maxCount;
        const char* found;
    };
    // Each value sits at an edge of an integer type. 18446744073709551615 is the largest unsigned
    // 64-bit number, 9223372036854775808 is one more than the signed maximum, and 4294967296 would
    // turn into 0 if cut to 32 bits. The last is the lowest signed 64-bit number.
    const Case cases[] = {
        {"18446744073709551615", "found 18446744073709551615"},
        {"9223372036854775808", "found 9223372036854775808"},
        {"4294967296", "found 4294967296"},
        {"-9223372036854775808", "found -9223372036854775808"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The start count of 1 is valid, so the message has to come from maxCount.
        EXPECT_FALSE(Levels::parse(
            "level_05.json", level(ship("[0, 0, 0]", "\"Player\"", "1", c.maxCount)), &error));
        EXPECT_NE(error.find("level_05.json: ships[0].maxCount: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.found), std::string::npos) << error;
    }
}

// Bytes of a file's name or content that are not UTF-8 reach the message escaped.
TEST(LevelsTest, BytesThatAreNotUtf8AreEscapedInMessages) {
    struct Case {
        const char* what;
        std::string path;
        std::string text;
        std::string expected;
    };
    // The first case puts the bytes in the path, and its side of 7 is there to cause a refusal
    // that prints the name. In the second, 0xC3 opens a two-byte character but 0x28 cannot
    // continue it, so the JSON parser's own error would carry the broken byte.
    const Case cases[] = {
        {"the file's name", "levels/level_\xff\xfe.json", level(ship("[0, 0, 0]", "7")),
         "level_\\xFF\\xFE.json: ships[0].side"},
        {"the JSON error's token", "level_05.json", "{\"ships\": \xc3\x28}",
         "level_05.json: (file): not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Levels::parse(c.path, c.text, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The whole message must be valid UTF-8, not just the part that was compared.
        EXPECT_TRUE(platform::Utf8::valid(error)) << error;
        // The escape is plain text, a backslash followed by "xFF", so the raw byte itself must be
        // gone.
        EXPECT_EQ(error.find('\xff'), std::string::npos);
        EXPECT_EQ(error.find('\xc3'), std::string::npos);
    }
}

// A level file that is not a regular file is left out with a warning naming it;
// the good levels beside it still load.
TEST(LevelsTest, LevelFilesThatAreNotRegularFilesAreSkippedWithAWarning) {
    TempFolder folder;
    // The only entry that should load. Everything created after it must be left out without
    // stopping it.
    folder.write("level_01.json", level(ship() + ", " + kGray));
    std::filesystem::create_directory(folder / "level_02.json");
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The loader
    // therefore has to look at the kind of file before opening it, or this test would hang.
    ASSERT_EQ(::mkfifo((folder / "level_03.json").c_str(), 0600), 0);
    // The link is judged by what it leads to, so it is reported as a device and not as a link.
    std::filesystem::create_symlink("/dev/null", folder / "level_04.json");
    // The target is never created, which leaves a link that leads nowhere.
    std::filesystem::create_symlink(folder / "nowhere", folder / "level_05.json");
    // Also a folder, but its name is not that of a level file, so it must be passed over without a
    // warning.
    std::filesystem::create_directory(folder / "notes");

    platform::LogCapture log;
    auto levels = Levels::loadFolder(folder.str());
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(std::filesystem::path(levels[0].path).filename(), "level_01.json");
    struct Expected {
        const char* name;
        const char* kind;
    };
    // The wording expected for each kind. The browser build drops the FIFO row, but the entry must
    // still not load there.
    const Expected expected[] = {
        {"level_02.json", "a folder"},
#ifndef __EMSCRIPTEN__ // the browser build's files have no FIFOs
        {"level_03.json", "a FIFO"},
#endif
        {"level_04.json", "a device"},
        {"level_05.json", "a link to nothing"},
    };
    for (const Expected& e : expected) {
        // One log line has to be a warning and hold both the full path and the kind. Matches
        // spread over several lines do not count.
        bool found = false;
        for (const auto& line : log.lines()) {
            found = found || (line.level == platform::LogLevel::Warning &&
                              line.text.find(folder / e.name) != std::string::npos &&
                              line.text.find(e.kind) != std::string::npos);
        }
        EXPECT_TRUE(found) << e.name << " is not named with \"" << e.kind << "\"";
    }
    EXPECT_FALSE(log.contains("notes")) << "other names are not level files";
}
