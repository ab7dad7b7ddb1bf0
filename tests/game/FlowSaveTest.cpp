// The progress file: its exact bytes, first launch, the atomic replacement, and
// damaged files that are reported, left untouched and replaced by the next save.
#include "game/FlowFixture.h"

#include "platform/core/Log.h"
#include "platform/storage/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flowtest;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// The format stores the length in groups of seven bits, so a length below 128 is a single byte
// equal to itself. "Data" becomes 04 44 61 74 61.
void appendString(std::vector<std::uint8_t>& out, const std::string& s) {
    out.push_back(static_cast<std::uint8_t>(s.size())); // every name here is under 128 bytes
    out.insert(out.end(), s.begin(), s.end());
}

// Writes the lowest byte first whatever the byte order of the machine. The cast to unsigned gives
// negative numbers their two's complement bytes, so -3 becomes FD FF FF FF.
void appendInt(std::vector<std::uint8_t>& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    }
}

// The message .NET's BinaryFormatter writes for the record, spelled out by hand.
std::vector<std::uint8_t> expectedMessage(std::int32_t idLevel, std::int32_t playerLevel,
                                          bool randomLevels) {
    std::vector<std::uint8_t> m = {0x00}; // serialization header
    appendInt(m, 1);                      // root id
    appendInt(m, -1);                     // header id
    appendInt(m, 1);                      // version 1.0
    appendInt(m, 0);
    m.push_back(0x0C); // library
    // The id given to the library here is repeated after the member types, which is how the class
    // names the library it belongs to.
    appendInt(m, 2);
    appendString(m, "Tidelines, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    m.push_back(0x05); // class with members and types
    appendInt(m, 1);
    appendString(m, "Data");
    // The count, the names, the type bytes and the values all follow the same member order. A new
    // field in the record needs a change in each of these four places.
    appendInt(m, 3);
    appendString(m, "idLevel");
    appendString(m, "playerLevel");
    appendString(m, "randomLevels");
    m.insert(m.end(), {0x00, 0x00, 0x00}); // three primitives
    m.insert(m.end(), {0x08, 0x08, 0x01}); // Int32, Int32, Boolean
    appendInt(m, 2);                       // library id
    appendInt(m, idLevel);
    appendInt(m, playerLevel);
    m.push_back(randomLevels ? 1 : 0);
    m.push_back(0x0B); // message end
    return m;
}

// Encodes with the project's own writer. It serves the files that differ from the real record in
// one respect, while the exact layout is checked against the message built by hand.
std::vector<std::uint8_t> messageOf(platform::NrbfClass c) {
    return platform::NrbfWriter::write(c);
}

// A valid record that each test spoils or varies in one place. The integers are given their exact
// type because the type of a value is part of what the reader checks.
platform::NrbfClass dataClass() {
    platform::NrbfClass c;
    c.libraryName = SaveSystem::kLibraryName;
    c.className = "Data";
    c.members = {
        {"idLevel", std::int32_t{4}}, {"playerLevel", std::int32_t{9}}, {"randomLevels", false}};
    return c;
}

} // namespace

TEST(FlowSaveTest, TheFileIsOneNrbfMessageOfTheDataRecord) {
    TempDataDir dir;
    EXPECT_EQ(SaveSystem::playerPath(), dir.path() + "/player.data");
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{7, 12, true}));
    EXPECT_EQ(readFile(dir.playerFile()), expectedMessage(7, 12, true));
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{-3, 1, false}));
    // The second save replaces the whole file, and the negative index is stored as it is, without
    // being corrected on the way.
    EXPECT_EQ(readFile(dir.playerFile()), expectedMessage(-3, 1, false));
}

TEST(FlowSaveTest, ARecordReadsBackAsItWasWritten) {
    TempDataDir dir;
    // The bytes come from the message spelled out by hand, so an error shared by the writer and
    // the reader could not hide here.
    writeFile(dir.playerFile(), expectedMessage(5, 31, true));
    Data d;
    SaveSystem::LoadPlayer(d);
    EXPECT_EQ(d, (Data{5, 31, true}));
}

TEST(FlowSaveTest, AFileOfAnotherVersionOfTheLibraryIsRead) {
    TempDataDir dir;
    auto c = dataClass();
    // Only the version differs from the usual library name. That is accepted, while a different
    // name in front of the version is refused, as the table of unreadable files shows.
    c.libraryName = "Tidelines, Version=1.4.0.0, Culture=neutral, PublicKeyToken=null";
    writeFile(dir.playerFile(), messageOf(c));
    Data d;
    SaveSystem::LoadPlayer(d);
    EXPECT_EQ(d, (Data{4, 9, false}));
}

TEST(FlowSaveTest, FirstLaunchWritesTheDefaults) {
    TempDataDir dir;
    ASSERT_FALSE(platform::FileStore::exists(dir.playerFile()));
    auto settings = std::make_shared<GameSettings>();
    GameData data(settings);
    // With no file present, Awake both takes the defaults and writes them at once, without a
    // separate save.
    data.Awake();
    EXPECT_EQ(data.data(), (Data{0, 1, false}));
    EXPECT_EQ(readFile(dir.playerFile()), expectedMessage(0, 1, false));
}

TEST(FlowSaveTest, ACrashDuringASaveKeepsThePreviousProgress) {
    TempDataDir dir;
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{3, 4, false}));
    const auto before = readFile(dir.playerFile());
    // A hook that answers false stops the save just before the rename, as a crash at that point
    // would. The save reports failure and the old file has not been replaced yet.
    platform::FileStore::setBeforeRenameHook([](const std::string&) { return false; });
    {
        LogCapture quiet;
        EXPECT_FALSE(SaveSystem::SavePlayer(Data{4, 5, false}));
    }
    // The hook is set through a static function, so it has to be cleared or it would stop the
    // saves of later tests too.
    platform::FileStore::setBeforeRenameHook({});
    EXPECT_EQ(readFile(dir.playerFile()), before);
    Data d;
    SaveSystem::LoadPlayer(d);
    EXPECT_EQ(d, (Data{3, 4, false}));
}

TEST(FlowSaveTest, UnreadableFilesAreReportedAndLeftUntilTheNextSave) {
    // A valid message that is cut short for the truncated case. Six bytes go: four of the player
    // level, one of the flag and the end mark. The file then stops right after the level index.
    auto good = expectedMessage(2, 3, false);
    auto wrongLibrary = dataClass();
    wrongLibrary.libraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    auto wrongClass = dataClass();
    wrongClass.className = "Coins";
    auto missing = dataClass();
    // The last member is randomLevels, which is why the reason expected in the log names that
    // field.
    missing.members.pop_back();
    auto mistyped = dataClass();
    // The second member is playerLevel. A boolean in its place keeps the name right and makes only
    // the type wrong.
    mistyped.members[1].value = true;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason; // part of the logged reason
    };
    const std::vector<Case> cases = {
        {"empty", {}, ""},
        {"not nrbf", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, ""},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 6), ""},
        {"another library", messageOf(wrongLibrary), "library"},
        {"another class", messageOf(wrongClass), "Coins"},
        {"missing field", messageOf(missing), "randomLevels"},
        {"mistyped field", messageOf(mistyped), "playerLevel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the file saved at the end of one cannot be read by
        // the next.
        TempDataDir dir;
        writeFile(dir.playerFile(), c.bytes);
        auto settings = std::make_shared<GameSettings>();
        GameData data(settings);
        // The capture has to exist before Awake, because the load reports the error while it runs.
        LogCapture log;
        data.Awake();
        EXPECT_EQ(data.data(), (Data{0, 1, false}));
        EXPECT_TRUE(log.contains(LogLevel::Error, dir.playerFile()));
        EXPECT_TRUE(log.contains(LogLevel::Error, c.reason));
        EXPECT_EQ(readFile(dir.playerFile()), c.bytes) << "the damaged file must stay as it was";

        // Loading left the damaged bytes alone, and this explicit save is what replaces them with
        // the defaults held in memory.
        data.Save();
        EXPECT_EQ(readFile(dir.playerFile()), expectedMessage(0, 1, false));
    }
}

TEST(FlowSaveTest, ResetDataWritesTheDefaultsAtOnce) {
    TempDataDir dir;
    writeFile(dir.playerFile(), expectedMessage(6, 40, true));
    GameData data(std::make_shared<GameSettings>());
    data.Awake();
    EXPECT_EQ(data.data(), (Data{6, 40, true}));
    // The reset changes memory and file together, so no further save is needed before the file is
    // compared.
    data.ResetData();
    EXPECT_EQ(data.data(), (Data{0, 1, false}));
    EXPECT_EQ(readFile(dir.playerFile()), expectedMessage(0, 1, false));
}

TEST_F(FlowTest, ADamagedFileSurvivesStartsAndLossesUntilAWinSaves) {
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0x13};
    writeFile(dir.playerFile(), damaged);
    {
        LogCapture log;
        // The progress is loaded during the build, so the capture has to surround this call to see
        // the error.
        build(3);
        EXPECT_TRUE(log.contains(LogLevel::Error, dir.playerFile()));
    }
    frame();
    EXPECT_EQ(playedLevel(), 0) << "the defaults are played";
    scene.manager->MakeLost();
    // The replay starts the level again after the loss. Without it the later win would be ignored,
    // since only the first result of a level counts, and nothing would be saved.
    scene.canvas->Replay();
    frame();
    EXPECT_EQ(readFile(dir.playerFile()), damaged);
    // The first save of this session comes with the win. It starts from the defaults {0, 1}, so
    // the file then holds {1, 2}.
    scene.manager->MakeWin();
    Data stored;
    SaveSystem::LoadPlayer(stored);
    EXPECT_EQ(stored, (Data{1, 2, false}));
}
