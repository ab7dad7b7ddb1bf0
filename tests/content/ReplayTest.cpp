// Replays: a recorded bot run plays back to the same report lines; a replay
// cut short plays up to its last whole frame and says where it stopped; a
// replay of another program version or of changed level files is refused;
// damaged files are refused with the file's name.
#include "content/Levels.h"
#include "content/Program.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "content/ReplayRecorder.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/PreferenceStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using content::Replay;
using content::ReplayPlayer;
using content::ReplayReader;

namespace {

// One player ship with 30 boats faces two Gray ships with 3 each, a level short enough for the bot
// to finish well inside the 100000 frames the recordings allow. The text is kept as one string so
// that a test can rewrite a level file byte for byte, or change it by a single appended character.
const std::string kLevel = R"({"ships": [
  {"position": [0, 0, -8], "side": "Player", "startCount": 30, "maxCount": 65, "income": 1.0},
  {"position": [-4, 0, 4], "side": "Gray", "startCount": 3, "maxCount": 65, "income": 1.0},
  {"position": [4, 0, 4], "side": "Gray", "startCount": 3, "maxCount": 65, "income": 1.0}]})";

// Reads from the start whatever was written to the stream. The rewind is needed because the
// position stands at the end after writing, and because C requires a repositioning between writing
// and reading one stream.
std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    // The character stays an int until it has been compared with EOF; narrowed to char first, a
    // 0xFF byte could pass for the end of the file.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        text += static_cast<char>(c);
    }
    return text;
}

// The printed lines without the wall time, which no two runs share.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A line without " wall_time=" is kept whole: find then gives npos, and substr(0, npos)
        // takes everything.
        out.push_back(line.substr(0, line.find(" wall_time=")));
    }
    return out;
}

// Runs headless with the report going to a temporary file and hands back its lines. A run that
// fails marks the test as failed but does not stop it, and then the caller's result keeps its old
// values.
std::vector<std::string> run(const content::RunOptions& o, content::RunResult* result = nullptr) {
    std::FILE* out = std::tmpfile();
    auto r = content::runHeadless(o, out);
    EXPECT_TRUE(r.has_value());
    if (r && result != nullptr) {
        *result = *r;
    }
    // The text has to be read before fclose, since a tmpfile is deleted when it is closed.
    auto lines = linesOf(readAll(out));
    std::fclose(out);
    return lines;
}

// Playback counterpart of run(). A refusal is not a test failure here, because some tests provoke
// one: it shows as an empty list of lines, with the reason in error when the caller passed a
// string for it.
std::vector<std::string> play(const Replay& replay, const std::string& levelsDir,
                              std::string* error = nullptr, content::RunResult* result = nullptr) {
    std::FILE* out = std::tmpfile();
    auto r = ReplayPlayer::play(replay, levelsDir, out, error);
    if (r && result != nullptr) {
        *result = *r;
    }
    auto lines = r ? linesOf(readAll(out)) : std::vector<std::string>{};
    std::fclose(out);
    return lines;
}

// A bot run of two levels of its own folder, recorded without a seed.
struct Recording {
    // Declared first, so it is destroyed last. The replay refers to the level files in here by
    // path, so a Recording has to stay alive for as long as its replay is played or checked.
    TempFolder folder;
    std::string levels;
    std::string file;
    std::vector<std::string> lines;
    content::RunResult result;

    Recording() {
        folder.write("levels/level_01.json", kLevel);
        folder.write("levels/level_02.json", kLevel);
        levels = folder / "levels";
        file = folder / "run.bin";
        content::RunOptions o;
        o.bot = true;
        o.levels = 2;
        // Only an upper bound: the run is meant to end when its two levels are over, which the
        // first test checks by adding wins and losses.
        o.frames = 100000;
        o.dataDir = folder / "data";
        o.levelsDir = levels;
        o.record = file;
        lines = run(o, &result);
    }
};

} // namespace

TEST(ReplayTest, ARecordedBotRunPlaysBackToTheSameLines) {
    Recording rec;
    ASSERT_TRUE(rec.result.recordError.empty()) << rec.result.recordError;
    // Both levels must have been decided; a run stopped by the frame limit would give a sum below
    // 2 and prove less.
    ASSERT_EQ(rec.result.won + rec.result.lost, 2);
    auto progressPath = rec.folder / ("data/" + content::Levels::progressFileName(rec.levels));
    // Taken between the run and the playback, so that any write by the playback to the player's
    // folder shows up as a difference in the bytes.
    auto progressBefore = platform::FileStore::readBinary(progressPath);
    ASSERT_TRUE(progressBefore);

    auto replay = ReplayReader::read(rec.file);
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_TRUE(replay.value().complete);
    EXPECT_EQ(static_cast<long long>(replay.value().frames.size()), rec.result.frames);
    EXPECT_EQ(replay.value().header.version, TIDELINES_VERSION);
    EXPECT_EQ(replay.value().header.idLevel, 0);

    std::string error;
    content::RunResult played;
    // An empty levels folder stands for the one named in the replay's header, which is rec.levels
    // here.
    auto lines = play(replay.value(), "", &error, &played);
    EXPECT_EQ(error, "");
    EXPECT_EQ(lines, rec.lines);
    EXPECT_EQ(played.frames, rec.result.frames);
    EXPECT_EQ(played.won, rec.result.won);
    // The playback kept its progress elsewhere: the player's is as the run left it.
    auto progressAfter = platform::FileStore::readBinary(progressPath);
    ASSERT_TRUE(progressAfter);
    EXPECT_EQ(progressAfter.value(), progressBefore.value());
}

TEST(ReplayTest, ARunRecordedWithAFasterStartSpeedSettingStillPlaysBackTheSame) {
    TempFolder folder;
    folder.write("levels/level_01.json", kLevel);
    // The player's settings start levels at 4x; the replay's throwaway folder has none.
    platform::DataDirectory::setOverride(folder / "data");
    ASSERT_TRUE(
        platform::PreferenceStore::shared().set("data.PlayerSettings", R"({"startSpeed":4})").ok());
    // The shared store belongs to the whole process. It is closed once the setting is in, so that
    // the run opens the folder afresh through o.dataDir.
    platform::PreferenceStore::closeShared();
    content::RunOptions o;
    o.bot = true;
    o.levels = 1;
    o.frames = 100000;
    o.dataDir = folder / "data";
    o.levelsDir = folder / "levels";
    o.record = folder / "run.bin";
    content::RunResult recorded;
    const auto lines = run(o, &recorded);
    ASSERT_EQ(recorded.won + recorded.lost, 1);
    auto replay = ReplayReader::read(folder / "run.bin");
    ASSERT_TRUE(replay) << replay.error();
    std::string error;
    // The lines can agree only if the playback starts at the recorded speed; starting at the
    // default of its own empty folder would make the levels take another course.
    EXPECT_EQ(play(replay.value(), "", &error), lines) << error;
    // The store and the folder override are process-wide, so both are reset before the temporary
    // folder goes and the next test starts.
    platform::PreferenceStore::closeShared();
    platform::DataDirectory::setOverride("");
}

TEST(ReplayTest, AReplayCutShortPlaysUpToItsLastWholeFrameAndSaysWhere) {
    Recording rec;
    auto bytes = platform::FileStore::readBinary(rec.file);
    ASSERT_TRUE(bytes);
    auto whole = ReplayReader::read(rec.file);
    ASSERT_TRUE(whole);
    const std::size_t frames = whole.value().frames.size();
    ASSERT_GT(frames, 100u);
    // A crash in the middle of writing frame k + 1: the header, k frames and half a frame.
    constexpr std::size_t kFrameBytes = 1 + 8 + 1 + 4 + 4;
    // Found by subtraction, so the test need not know the header's length: the file less 18 bytes
    // for each frame and the 9 bytes of the end record. It holds only while the run writes no
    // other records between its frames.
    const std::size_t headerBytes = bytes.value().size() - frames * kFrameBytes - 9;
    // With 1001 frames k is 500: the cut keeps 500 whole frames and 7 of the 18 bytes of the next,
    // and the reason names frame 501, as it counts from 1.
    const std::size_t k = frames / 2;
    std::string cut(bytes.value().begin(),
                    bytes.value().begin() +
                        static_cast<std::ptrdiff_t>(headerBytes + k * kFrameBytes + 7));
    auto replay = ReplayReader::parse(cut, "cut.bin");
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_FALSE(replay.value().complete);
    EXPECT_EQ(replay.value().frames.size(), k);
    EXPECT_EQ(replay.value().stopReason, "the file ends inside frame " + std::to_string(k + 1));

    content::RunResult played;
    auto lines = play(replay.value(), "", nullptr, &played);
    EXPECT_EQ(played.frames, static_cast<long long>(k));
    EXPECT_EQ(played.replayStop, replay.value().stopReason);
    // What it printed before stopping is what the recorded run printed by then.
    ASSERT_GE(lines.size(), 2u);
    // The stop message is the last line but one. The line after it sums up a shorter run, so
    // neither of the two has a counterpart in the recording.
    EXPECT_EQ(lines[lines.size() - 2], "replay stopped: frames=" + std::to_string(k) +
                                           ": the file ends inside frame " + std::to_string(k + 1));
    // Written as i + 2 < size rather than i < size - 2, which keeps the unsigned arithmetic from
    // wrapping. With 5 lines, 0 to 2 are compared.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        EXPECT_EQ(lines[i], rec.lines[i]);
    }

    // Without its end record the frames all play, and the reason says so.
    std::string noEnd(bytes.value().begin(), bytes.value().end() - 9);
    // Only the 9 bytes of the end record are missing here, so no frame is lost and the replay is
    // still readable, merely not complete.
    auto open = ReplayReader::parse(noEnd, "open.bin");
    ASSERT_TRUE(open);
    EXPECT_EQ(open.value().frames.size(), frames);
    EXPECT_FALSE(open.value().complete);
    EXPECT_NE(open.value().stopReason.find("without its end record"), std::string::npos);
}

TEST(ReplayTest, AReplayOfChangedLevelsOrAnotherVersionIsRefused) {
    Recording rec;
    auto replay = ReplayReader::read(rec.file);
    ASSERT_TRUE(replay);

    // A trailing newline means nothing to JSON, so the refusal shows that the bytes of the files
    // are compared and not the levels read from them.
    rec.folder.write("levels/level_02.json", kLevel + "\n");
    std::string error;
    EXPECT_TRUE(play(replay.value(), "", &error).empty());
    EXPECT_NE(error.find("recorded with other level files than those of " + rec.levels),
              std::string::npos)
        << error;
    // A level added counts as a change too.
    rec.folder.write("levels/level_02.json", kLevel);
    // The second level has its old text back by now, so the added file is the only difference
    // left.
    rec.folder.write("levels/level_03.json", kLevel);
    EXPECT_NE(ReplayPlayer::refusal(replay.value(), ""), "");
    // With the old set of files restored the replay is accepted again, although level_02.json has
    // been rewritten twice: its content counts, not its time of writing.
    std::filesystem::remove(rec.folder / "levels/level_03.json");
    EXPECT_EQ(ReplayPlayer::refusal(replay.value(), ""), "");

    // A copy with only the version altered. The level files match at this point, so the refusal
    // can come from nothing else.
    Replay other = replay.value();
    other.header.version = "0.0.1-other";
    EXPECT_EQ(ReplayPlayer::refusal(other, ""),
              std::string("recorded by tidelines 0.0.1-other, this is tidelines ") +
                  TIDELINES_VERSION + ", which may play the same input differently");
}

TEST(ReplayTest, AReplayOfTheFormatBeforeTheLevelFileIsStillRead) {
    Recording rec;
    auto bytes = platform::FileStore::readBinary(rec.file);
    ASSERT_TRUE(bytes);
    auto now = ReplayReader::read(rec.file);
    ASSERT_TRUE(now);
    EXPECT_EQ(now.value().header.levelFile, "");
    // Format 2: the same header without the level file's (empty) name.
    std::string old(bytes.value().begin(), bytes.value().end());
    // The format number follows the 8 bytes of magic with its lowest byte first, so changing byte
    // 8 alone turns it into 2.
    old[8] = '\x02';
    // Offset of the level file's name, summed over what precedes it: the fixed-size fields, and
    // each string with the 4 bytes of its length. A field added to the header before this point
    // has to be added here too.
    const std::size_t end = 8 + 4 + 4 + std::string(TIDELINES_VERSION).size() + 8 + 4 +
                            now.value().header.levelsDigest.size() + 4 +
                            now.value().header.levelsDir.size() + 4 +
                            now.value().header.scene.size() + 4 + 4 + 4 + 1;
    // Guards the sum above: an empty name is stored as a length of zero and nothing else. If the
    // offset were off, the erase would cut into other fields and the test would fail less clearly.
    ASSERT_EQ(old.substr(end, 4), std::string(4, '\0'));
    old.erase(end, 4);
    auto read = ReplayReader::parse(old, "old.bin");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().frames.size(), now.value().frames.size());
    EXPECT_TRUE(read.value().complete);
    EXPECT_EQ(play(read.value(), ""), rec.lines);
}

TEST(ReplayTest, FilesThatAreNoReplayAreRefusedWithTheirName) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    std::string magic = "TDLREPLY";
    // Strings with zero bytes are given an explicit length, as a plain literal would end at the
    // first zero. In the cut header the 11 bytes are 4 of format, 4 of a length of 5, and only 3
    // of the 5 characters promised. Its literal is split because "\0" followed by the digit 0
    // would be read as one octal escape.
    for (const Case& c : {Case{"empty", "", "x.bin: not a tidelines replay"},
                          Case{"other bytes", "PK\x03\x04 a zip", "x.bin: not a tidelines replay"},
                          Case{"other format", magic + std::string("\x07\0\0\0", 4),
                               "x.bin: replay format 7, this program reads formats 2 to 3"},
                          Case{"header cut",
                               magic + std::string("\x02\0\0\0\x05\0\0\0"
                                                   "0.1",
                                                   11),
                               "x.bin: the header is cut short or damaged"},
                          Case{"no format", magic + "\x01", "x.bin: the header is cut short"}}) {
        auto r = ReplayReader::parse(c.bytes, "x.bin");
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error(), c.error) << c.what;
    }
    auto missing = ReplayReader::read("/nonexistent/run.bin");
    ASSERT_FALSE(missing);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free.
    EXPECT_EQ(missing.error().rfind("/nonexistent/run.bin: cannot be read", 0), 0u);
}

TEST(ReplayTest, ARecordingThatCannotBeWrittenSaysWhere) {
    TempFolder data;
    content::RunOptions o;
    o.frames = 5;
    o.scene = "Main";
    o.dataDir = data.str();
    o.record = "/nonexistent-dir/run.bin";
    // The run itself must still succeed, which run() expects; the failed recording is reported
    // beside its result.
    content::RunResult result;
    run(o, &result);
    EXPECT_EQ(result.recordError.rfind("/nonexistent-dir/run.bin: cannot be written", 0), 0u)
        << result.recordError;
}

TEST(ReplayTest, TheScreenSizeIsRecordedWhenItChanges) {
    TempFolder folder;
    const std::string path = folder / "sizes.bin";
    {
        platform::World world;
        content::ReplayRecorder recorder(world, path, content::ReplayHeader{});
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        platform::PointerState pointer;
        pointer.down = pointer.held = true;
        pointer.position = {10.0f, 20.0f};
        recorder.frame({1.0 / 60.0, pointer, 720, 1280});
        recorder.frame({1.0 / 30.0, {}, 720, 1280});
        // The only change of size after the first frame. The sizes read back below show that it
        // takes effect with this very frame.
        recorder.frame({0.25, {}, 1280, 720});
        recorder.finish();
    }
    auto replay = ReplayReader::read(path);
    ASSERT_TRUE(replay) << replay.error();
    ASSERT_TRUE(replay.value().complete);
    const auto& f = replay.value().frames;
    ASSERT_EQ(f.size(), 3u);
    // Exact equality is intended: a delta rounded on its way through the file would let a playback
    // drift away from its recording.
    EXPECT_EQ(f[0].delta, 1.0 / 60.0);
    EXPECT_TRUE(f[0].pointer.down && f[0].pointer.held && !f[0].pointer.up);
    EXPECT_EQ(f[0].pointer.position, platform::Vec2(10.0f, 20.0f));
    EXPECT_EQ(f[1].delta, 1.0 / 30.0);
    // This frame has the same size as the one before it, so the reader has to carry the last
    // recorded size forward for every frame to know its own.
    EXPECT_EQ(f[1].screenWidth, 720);
    EXPECT_EQ(f[1].screenHeight, 1280);
    EXPECT_EQ(f[2].screenWidth, 1280);
    EXPECT_EQ(f[2].screenHeight, 720);
}
