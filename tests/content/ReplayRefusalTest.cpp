// Replays from outside that the program must not trust: a speed that is no
// number (or a huge one), a start scene it lacks, a file far too large, bytes
// that would reach the terminal raw, frames with no finite time. Each is
// refused or stopped with the field named. Also what the recorder and the
// playback leave on disk: an owner-only file, no folder of a killed playback.
#include "content/Levels.h"
#include "content/Program.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "content/ReplayRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"

#include "BrowserSkip.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using content::ReplayHeader;
using content::ReplayReader;

namespace {

// Version and levels digest match the running program, so a test that alters one field knows that
// field is the cause of a refusal.
ReplayHeader playableHeader() {
    ReplayHeader h;
    h.version = TIDELINES_VERSION;
    h.levelsDigest = content::Levels::digest(content::Levels::defaultFolder());
    h.scene = "Menu";
    return h;
}

// A replay of the given header and frames, written by the recorder.
void writeReplay(const std::string& path, const ReplayHeader& header,
                 const std::vector<content::ReplayFrame>& frames) {
    // The function returns void because ASSERT_TRUE needs that. A failed assertion leaves only
    // this helper, and the calling test carries on to its own checks.
    platform::World world;
    content::ReplayRecorder recorder(world, path, header);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    for (const auto& f : frames) {
        recorder.frame(f);
    }
    recorder.finish();
}

// What a caller of the program would see: its exit status and what it wrote to stderr.
struct Outcome {
    int status;
    std::string err;
};

// Runs the real command line inside the test process, so refusals are checked as the user meets
// them and not just at the reader.
Outcome replayThroughTheProgram(const std::string& path, const std::string& dataDir) {
    std::vector<std::string> args{"tidelines", "--data-dir", dataDir, "--replay", path};
    // Holds pointers into the strings of args, so args must stay alive and unchanged until the
    // program returns.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    int status = content::runProgram(static_cast<int>(argv.size()), argv.data());
    (void)::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    // The override is static state that outlives the run, so it is put back before it can reach a
    // later test.
    platform::DataDirectory::setOverride("");
    return {status, err};
}

// This is the peak of the whole process and does not fall when memory is freed, so a difference of
// two readings shows only growth beyond the earlier peak. Linux counts it in kilobytes.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(ReplayRefusalTest, ASpeedThatIsNoFiniteNumberInRangeIsRefusedNamingTheField) {
    SKIP_IN_BROWSER("no stdout capture");
    TempFolder folder;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float scale;
        const char* shown;
    };
    // NaN needs a case of its own because it compares false with both ends of a range. 1e30 is
    // finite but far out, while -0.5 and 100.5 lie just beyond the two ends.
    for (const Case& c : {Case{nan, "nan"}, Case{inf, "inf"}, Case{-inf, "-inf"},
                          Case{1e30f, "1e+30"}, Case{-0.5f, "-0.5"}, Case{100.5f, "100.5"}}) {
        SCOPED_TRACE(c.shown);
        ReplayHeader h = playableHeader();
        h.timeScale = c.scale;
        const std::string path = folder / "speed.bin";
        writeReplay(path, h, {{1.0 / 60.0, {}, 1080, 1920}});
        auto read = ReplayReader::read(path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), path + ": header field 'timeScale' is " + c.shown +
                                    ", not a speed from 0 to 100");
        // The same file goes through the program as well, which must exit with 1 and name the
        // field on stderr.
        Outcome o = replayThroughTheProgram(path, folder / "data");
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find("header field 'timeScale'"), std::string::npos) << o.err;
    }
    // Both ends of the range belong to it, so 0 and 100 must be read. The three values are exact
    // in binary, which allows plain equality.
    for (float taken : {0.0f, 0.25f, 100.0f}) {
        ReplayHeader h = playableHeader();
        h.timeScale = taken;
        writeReplay(folder / "fine.bin", h, {{1.0 / 60.0, {}, 1080, 1920}});
        auto read = ReplayReader::read(folder / "fine.bin");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value().header.timeScale, taken);
    }
}

TEST(ReplayRefusalTest, AStartSceneThisProgramLacksIsRefusedNamingTheFieldAndTheScene) {
    SKIP_IN_BROWSER("no stdout capture");
    TempFolder folder;
    struct Case {
        std::string scene;
        std::string reason;
    };
    // The second name carries an escape sequence that clears a terminal and a line break. The
    // message must show them as the visible text \x1B and \x0A.
    for (const Case& c :
         {Case{"", "header field 'scene' is empty"},
          Case{"Harbour\x1b[2J\n",
               "header field 'scene' names no scene of this program: \"Harbour\\x1B[2J\\x0A\""}}) {
        SCOPED_TRACE(c.reason);
        ReplayHeader h = playableHeader();
        h.scene = c.scene;
        const std::string path = folder / "scene.bin";
        writeReplay(path, h, {{1.0 / 60.0, {}, 1080, 1920}});
        auto read = ReplayReader::read(path);
        // Unlike a bad speed, an unknown scene does not stop the reader; it is the player's
        // refusal() that rejects it.
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(content::ReplayPlayer::refusal(read.value(), ""), c.reason);
        Outcome o = replayThroughTheProgram(path, folder / "data");
        EXPECT_EQ(o.status, 1);
        // Compares the whole of stderr, so one extra line or one raw control byte would fail.
        EXPECT_EQ(o.err, "tidelines: --replay " + path + ": refused: " + c.reason + "\n");
    }
}

TEST(ReplayRefusalTest, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const std::string path = folder / "huge.bin";
    {
        std::ofstream out(path, std::ios::binary);
        // A proper opening mark, so the refusal has to come from the size and not from the file
        // being no replay.
        out << "TDLREPLY";
    }
    // Sparse: 300 MiB on paper, nothing on the disk.
    constexpr std::uintmax_t kSize = 300u * 1024u * 1024u;
    std::filesystem::resize_file(path, kSize);
    // Taken just before the read, so that memory used by earlier tests is not counted.
    const long before = peakKilobytes();
    auto read = ReplayReader::read(path);
    const long grown = peakKilobytes() - before;
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().rfind(path + ": cannot be read: ", 0), 0u) << read.error();
    EXPECT_NE(read.error().find("more than the " + std::to_string(ReplayHeader::kMaxFileBytes) +
                                " allowed"),
              std::string::npos)
        << read.error();
    // The file is 307200 kilobytes long and the allowance is 16384, so a reader that loaded it
    // before checking the size would stand out.
    EXPECT_LT(grown, 16 * 1024) << "kilobytes";
}

TEST(ReplayRefusalTest, BytesOfTheFileReachTheMessagesEscaped) {
    TempFolder folder;
    const std::string odd = folder / "run\n\x1b[31m.bin";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is read.
    std::ofstream(odd, std::ios::binary) << "not a replay";
    auto read = ReplayReader::read(odd);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), folder.str() + "/run\\x0A\\x1B[31m.bin: not a tidelines replay");

    ReplayHeader h = playableHeader();
    h.version = "9.9\x1b]0;owned\x07";
    // No frames are needed: the header alone is readable, and the version is judged afterwards by
    // refusal().
    writeReplay(folder / "version.bin", h, {});
    auto other = ReplayReader::read(folder / "version.bin");
    ASSERT_TRUE(other) << other.error();
    EXPECT_EQ(content::ReplayPlayer::refusal(other.value(), ""),
              std::string("recorded by tidelines 9.9\\x1B]0;owned\\x07, this is tidelines ") +
                  TIDELINES_VERSION + ", which may play the same input differently");
}

TEST(ReplayRefusalTest, AFrameWithoutAFiniteTimeOrPositionEndsTheFramesNamingTheField) {
    TempFolder folder;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    platform::PointerState away;
    away.position = {inf, 3.0f};
    struct Case {
        content::ReplayFrame bad;
        std::string reason;
    };
    // NaN and a negative delta share one message, since both break the same rule. The third case
    // has a valid delta and an infinite pointer x.
    for (const Case& c : {Case{{nan, {}, 1080, 1920},
                               "frame 3: field 'delta' is not a finite number of seconds, "
                               "0 or more"},
                          Case{{-1.0, {}, 1080, 1920},
                               "frame 3: field 'delta' is not a finite number of "
                               "seconds, 0 or more"},
                          Case{{1.0 / 60.0, away, 1080, 1920},
                               "frame 3: field 'pointer' is not a finite number"}}) {
        SCOPED_TRACE(c.reason);
        const content::ReplayFrame good{1.0 / 60.0, {}, 1080, 1920};
        // The bad frame is third of four. Reading must keep the two before it and must not resume
        // at the good one after it, hence two frames and complete being false. Messages count
        // frames from 1.
        writeReplay(folder / "frames.bin", playableHeader(), {good, good, c.bad, good});
        auto read = ReplayReader::read(folder / "frames.bin");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value().frames.size(), 2u);
        EXPECT_FALSE(read.value().complete);
        EXPECT_EQ(read.value().stopReason, c.reason);
    }
}

TEST(ReplayRefusalTest, ARecordingIsOwnerOnlyWhateverTheUmask) {
    TempFolder folder;
    // With a mask of 0 nothing is taken away from the mode a file is created with, so 0600 can
    // only come from the recorder. The old mask is restored before the first assertion, because a
    // failing ASSERT would leave the test early.
    const mode_t old = ::umask(0);
    content::RunOptions o;
    o.frames = 3;
    o.scene = "Menu";
    o.dataDir = folder / "data";
    o.record = folder / "run.bin";
    std::FILE* out = std::tmpfile();
    auto result = content::runHeadless(o, out);
    std::fclose(out);
    ::umask(old);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->recordError.empty()) << result->recordError;
    struct stat info {};
    ASSERT_EQ(::stat(o.record.c_str(), &info), 0);
    // Masks off the file type bits and keeps the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(ReplayReader::read(o.record));
}

TEST(ReplayRefusalTest, TheRecordingStopsBeforeTheFilePassesTheLimitAndStillPlays) {
    TempFolder folder;
    const std::string path = folder / "full.bin";
    platform::LogCapture log;
    {
        platform::World world;
        // The last argument lowers the size limit to 400 bytes, so a hundred small frames are
        // enough to reach it.
        content::ReplayRecorder recorder(world, path, playableHeader(), 400);
        ASSERT_TRUE(recorder.ok());
        for (int i = 0; i < 100; ++i) {
            recorder.frame({1.0 / 60.0, {}, 1080, 1920});
        }
        // Some frames must fit and some must be turned away; either extreme would mean the limit
        // was not what stopped the recording.
        EXPECT_LT(recorder.frames(), 100);
        EXPECT_GT(recorder.frames(), 0);
        recorder.finish();
    }
    // Checked outside the block, when the recorder is finished and destroyed and the file has its
    // final size.
    EXPECT_LE(std::filesystem::file_size(path), 400u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "a replay holds at most 400 bytes"));
    auto read = ReplayReader::read(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_GT(read.value().frames.size(), 0u);
}

TEST(ReplayRefusalTest, FoldersOfKilledPlaybacksAreRemovedAndRunningOnesKept) {
    SKIP_IN_BROWSER("flock does not lock under node");
    TempFolder temp;
    // Lock files are made old, as a killed playback's are, unless the folder is just starting.
    auto folderWith = [&](const std::string& name, bool lockFile, bool starting = false) {
        const std::string path = temp / name;
        std::filesystem::create_directories(path + "/data");
        std::ofstream(path + "/data/player.data") << "x";
        if (lockFile) {
            std::ofstream(path + "/.playing");
            if (!starting) {
                // Five minutes back sets an abandoned lock file apart from a fresh one, whose
                // playback may be about to take its lock.
                std::filesystem::last_write_time(path + "/.playing",
                                                 std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::minutes(5));
            }
        }
        return path;
    };
    const std::string killed = folderWith("tidelines-replay-Kil1ed", true);
    const std::string running = folderWith("tidelines-replay-Runnin", true);
    const std::string unknown = folderWith("tidelines-replay-NoLock", false);
    const std::string other = folderWith("tidelines-other-Kil1ed", true);
    // Made its lock file but has not taken the lock yet.
    const std::string starting = folderWith("tidelines-replay-Start1", true, true);
    const int held = ::open((running + "/.playing").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file, not to the process, so another open of the same path
    // conflicts with it even within this test. That lets one process play both the running
    // playback and the cleaner.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    content::ReplayPlayer::removeStaleFolders(temp.str());
    ::close(held);
    // Only the folder with the replay prefix and an old, unlocked lock file goes. The others stay
    // for one reason each: a held lock, no lock file, another prefix, a fresh lock file.
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(running + "/data/player.data"));
    EXPECT_TRUE(std::filesystem::exists(unknown));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::exists(starting + "/data/player.data"));

    // A playback looks first: with the lock free now, the other one goes too.
    const char* oldTemp = std::getenv("TMPDIR");
    // Copied because the text getenv points to may change once setenv is called; afterwards
    // oldTemp is only compared with null.
    const std::string kept = oldTemp != nullptr ? oldTemp : "";
    ::setenv("TMPDIR", temp.str().c_str(), 1);
    // A complete replay without frames: playing it does the folder work and ends at once.
    content::Replay empty;
    empty.header = playableHeader();
    empty.complete = true;
    std::FILE* out = std::tmpfile();
    std::string error;
    auto played = content::ReplayPlayer::play(empty, "", out, &error);
    std::fclose(out);
    // A variable that was not set before must be unset again, as an empty value is not the same as
    // none.
    if (oldTemp != nullptr) {
        ::setenv("TMPDIR", kept.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    platform::DataDirectory::setOverride("");
    EXPECT_TRUE(played) << error;
    EXPECT_FALSE(std::filesystem::exists(running));
    // Its own folder went with it: only the one without a lock and the starting one are left.
    EXPECT_TRUE(std::filesystem::exists(starting + "/data/player.data"));
    // Whatever else is left must not begin with the replay prefix, which also covers the folder
    // this playback made for itself.
    for (const auto& entry : std::filesystem::directory_iterator(temp.str())) {
        if (entry.path() != unknown && entry.path() != starting) {
            EXPECT_NE(entry.path().filename().string().rfind("tidelines-replay-", 0), 0u)
                << entry.path();
        }
    }
}
