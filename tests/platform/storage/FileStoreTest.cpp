// Whole-file reads and writes: content kept exactly, failures named and logged, and a
// write stopped before its rename leaving the old file as it was.
#include "platform/storage/FileStore.h"

#include "BrowserSkip.h"
#include "TempDirectory.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using storagetest::TempDirectory;

namespace {

// Runs FileStore against real files in a new TempDirectory for each test, then checks the outcome
// through FileStore's own reads and, where that would prove too little, straight from the disk
// with stat or a folder listing. Listings come back in no fixed order, so tests that compare them
// sort first. Interrupted writes are staged with the before-rename hook, which is set by a static
// call and so outlives the test body unless cleared. Tests that look at the log create their
// LogCapture before the calls under test, and match the returned error against what was logged.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class FileStoreTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT_ has ended the test early. Without it a hook that captures a test's
    // locals by reference could still be installed when the next test writes.
    void TearDown() override { FileStore::setBeforeRenameHook({}); }
    TempDirectory dir;
};

} // namespace

TEST_F(FileStoreTest, TextAndBinaryComeBackExactly) {
    // The explicit length keeps the NUL in the middle: 9 + 10 + 1 + 4 characters, plus the
    // literal's own terminator, make 25. The text therefore holds two NUL bytes and 100025 bytes
    // in all, and a read or write that stopped at a NUL would come back short.
    std::string text = std::string("line one\nline two\r\n\0tail", 25) + std::string(100000, 'x');
    ASSERT_TRUE(FileStore::writeText(dir / "a.txt", text));
    EXPECT_EQ(FileStore::readText(dir / "a.txt").value(), text);

    // Zeros at both ends and values above 0x7f would expose a stop at NUL or a text conversion.
    std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff, 0x80, 0};
    ASSERT_TRUE(FileStore::writeBinary(dir / "b.bin", bytes));
    EXPECT_EQ(FileStore::readBinary(dir / "b.bin").value(), bytes);

    // A rewrite replaces the whole content, also with something shorter or empty.
    ASSERT_TRUE(FileStore::writeText(dir / "a.txt", "short"));
    EXPECT_EQ(FileStore::readText(dir / "a.txt").value(), "short");
    ASSERT_TRUE(FileStore::writeBinary(dir / "b.bin", {}));
    EXPECT_TRUE(FileStore::readBinary(dir / "b.bin").value().empty());

    // Nothing but the two files is left behind.
    auto names = namesIn(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.bin"}));
}

TEST_F(FileStoreTest, NewFilesAreOwnerOnlyAndReplacedFilesKeepTheirMode) {
    ASSERT_TRUE(FileStore::writeText(dir / "new", "x"));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "new").c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The mode must differ from the 0600 of a new file. A write puts a new file in place by
    // rename, so a mode that was not carried over would show up here as 0600.
    ASSERT_EQ(::chmod((dir / "new").c_str(), 0644), 0);
    ASSERT_TRUE(FileStore::writeText(dir / "new", "y"));
    ASSERT_EQ(::stat((dir / "new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileStoreTest, WriteStoppedBeforeTheRenameLeavesTheOldFileIntact) {
    const std::string target = dir / "player.data";
    ASSERT_TRUE(FileStore::writeText(target, "old content"));

    std::string seenTemporary;
    // The hook is given the temporary file's path, and returning false ends the write before the
    // rename. It captures a local by reference, so it has to be cleared before this test returns.
    FileStore::setBeforeRenameHook([&](const std::string& temporary) {
        seenTemporary = temporary;
        return false; // the process "dies" here
    });
    Status status = FileStore::writeText(target, "new content that never lands");
    // Cleared at once, so that the later write in this test reaches its rename.
    FileStore::setBeforeRenameHook({});

    EXPECT_FALSE(status);
    // The temporary's name starts with a dot, so its path does not contain the target's path. Only
    // a message that names the real target passes.
    EXPECT_NE(status.error().find(target), std::string::npos) << status.error();
    EXPECT_EQ(FileStore::readText(target).value(), "old content");

    // The synced temporary file is there, complete, in the same folder, hidden, and
    // never under the real name.
    ASSERT_FALSE(seenTemporary.empty());
    // The folder matters because a rename replaces a file in one step only within a single file
    // system.
    EXPECT_EQ(std::filesystem::path(seenTemporary).parent_path(), dir.path());
    EXPECT_EQ(std::filesystem::path(seenTemporary).filename().string().front(), '.');
    EXPECT_NE(seenTemporary, target);
    EXPECT_EQ(FileStore::readText(seenTemporary).value(), "new content that never lands");

    // The next write succeeds and replaces the old content.
    ASSERT_TRUE(FileStore::writeText(target, "newer"));
    EXPECT_EQ(FileStore::readText(target).value(), "newer");
}

// Each case is held as a function and run only inside the loop, so that its failure happens while
// that case's LogCapture is listening.
TEST_F(FileStoreTest, FailuresNameThePathAndTheReasonAndAreLogged) {
    ASSERT_TRUE(FileStore::createDirectory(dir / "folder"));
    ASSERT_TRUE(FileStore::writeText(dir / "file", "x"));
    // One byte more than the limit of 99 used below, so the limit is tested right at its edge.
    ASSERT_TRUE(FileStore::writeText(dir / "big", std::string(100, 'b')));
    // Opening a FIFO that has no writer normally blocks, so a read that did not turn it away would
    // hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    struct Case {
        const char* what;
        std::function<std::string()> run; // the failure's message, empty on success
        std::string path;
        const char* reason;
    };
    auto readError = [](std::string path, std::size_t limit = FileStore::kNoLimit) {
        // Captures by value, because the returned function runs after readError and its parameters
        // are gone.
        return [path, limit] {
            auto r = FileStore::readText(path, limit);
            return r ? std::string() : r.error();
        };
    };
    auto statusError = [](std::function<Status()> f) {
        return [f] {
            Status s = f();
            return s ? std::string() : s.error();
        };
    };
    const Case cases[] = {
        {"read missing", readError(dir / "missing"), dir / "missing", "No such file"},
        {"read a folder", readError(dir / "folder"), dir / "folder", "it is a folder"},
#ifndef __EMSCRIPTEN__ // the browser build's files have no FIFOs
        {"read a fifo", readError(dir / "fifo"), dir / "fifo", "not a regular file"},
#endif
        {"read over the limit", readError(dir / "big", 99), dir / "big", "more than the 99"},
        {"read empty path", readError(""), "", "the path is empty"},
        {"write into a missing folder",
         statusError([&] { return FileStore::writeText(dir / "no/such/x", "x"); }),
         dir / "no/such/x", "cannot create a temporary file"},
        {"write over a folder",
         statusError([&] { return FileStore::writeText(dir / "folder", "x"); }), dir / "folder",
         "directory"},
        {"write a path with NUL",
         statusError([&] { return FileStore::writeText(std::string("a\0b", 3), "x"); }), "a",
         "NUL byte"},
        {"delete missing", statusError([&] { return FileStore::remove(dir / "missing"); }),
         dir / "missing", "No such file"},
        {"folder over a file",
         statusError([&] { return FileStore::createDirectory(dir / "file"); }), dir / "file",
         "cannot create the folder"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier case cannot satisfy this
        // one.
        LogCapture log;
        std::string error = c.run();
        ASSERT_FALSE(error.empty()) << c.what << " succeeded";
        // Only the opening quote is matched. This lets the NUL case expect just 'a, since its
        // message goes on with the escaped rest, and lets the empty path match a bare quote.
        EXPECT_NE(error.find("'" + c.path), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(log.contains(LogLevel::Warning, error)) << c.what << " was not logged";
    }
    // Nothing was changed by the failures.
    EXPECT_EQ(FileStore::readText(dir / "file").value(), "x");
    EXPECT_TRUE(FileStore::directoryExists(dir / "folder"));
}

TEST_F(FileStoreTest, PathsInFailuresAreEscaped) {
    // Three bytes need escaping here: the newline, the escape character and 0xff. The [2J between
    // them is printable and stays as it is.
    const std::string odd = dir / "no\nsuch\x1b[2J\xff";
    LogCapture log;
    auto read = FileStore::readText(odd);
    Status write = FileStore::writeText(odd + "/x", "x");
    Status nul = FileStore::remove(std::string("a\0b", 3));
    ASSERT_FALSE(read);
    ASSERT_FALSE(write);
    ASSERT_FALSE(nul);
    const std::string shown = dir / "no\\x0Asuch\\x1B[2J\\xFF";
    EXPECT_NE(read.error().find("'" + shown + "'"), std::string::npos) << read.error();
    EXPECT_NE(write.error().find("'" + shown + "/x'"), std::string::npos) << write.error();
    EXPECT_NE(nul.error().find("'a\\x00b'"), std::string::npos) << nul.error();
    ASSERT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) {
        // The length of 4 makes the NUL part of the searched set; without it the set would end
        // after 0xff.
        EXPECT_EQ(line.text.find_first_of(std::string("\n\x1b\xff\0", 4)), std::string::npos)
            << line.text;
    }
}

TEST_F(FileStoreTest, SilentFailuresAreReportedButNotLogged) {
    LogCapture log;
    // The report choice comes after the limit, so kNoLimit has to be spelled out to reach it.
    auto r = FileStore::readText(dir / "missing", FileStore::kNoLimit, Report::Silent);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, ExistsDeleteAndFolders) {
    const std::string file = dir / "f";
    const std::string nested = dir / "a/b/c";
    EXPECT_FALSE(FileStore::exists(file));
    ASSERT_TRUE(FileStore::writeText(file, "x"));
    EXPECT_TRUE(FileStore::exists(file));
    EXPECT_FALSE(FileStore::directoryExists(file));

    EXPECT_FALSE(FileStore::directoryExists(nested));
    // None of the three levels exists yet, so one call has to make a, a/b and a/b/c.
    ASSERT_TRUE(FileStore::createDirectory(nested));
    ASSERT_TRUE(FileStore::createDirectory(nested)) << "an existing folder is a success";
    EXPECT_TRUE(FileStore::directoryExists(nested));
    EXPECT_FALSE(FileStore::exists(nested)) << "a folder is not a file";

    ASSERT_TRUE(FileStore::remove(file));
    EXPECT_FALSE(FileStore::exists(file));
    EXPECT_FALSE(FileStore::exists(""));
    EXPECT_FALSE(FileStore::directoryExists(""));
}

// Each write killed between its temporary write and its rename leaves a temporary
// behind; the next write of that file removes the old ones, and leaves alone one
// that may belong to a write in progress and every other file's.
TEST_F(FileStoreTest, StaleTemporariesOfAFileAreRemovedByItsNextWrite) {
    // emscripten 3.1.6 under node sets other times than the asked ones.
    SKIP_IN_BROWSER("utimensat cannot back-date a file");
    const std::string target = dir / "player.data";
    FileStore::setBeforeRenameHook([](const std::string&) { return false; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(FileStore::writeText(target, "killed before the rename"));
    }
    FileStore::setBeforeRenameHook({});
    // Three entries show that each stopped write used its own name, that none reached the target,
    // and that the later writes spared the earlier temporaries, which were still new.
    ASSERT_EQ(namesIn(dir.path()).size(), 3u);

    // The ASSERT_ inside leaves only this lambda, which must return void for it to compile.
    const auto age = [&](const std::string& name, long seconds) {
        // The first entry is the access time and the second the modification time; both are set
        // the same.
        timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0) << name;
    };
    for (const std::string& name : namesIn(dir.path())) {
        age(name, 2 * FileStore::kStaleTemporarySeconds);
    }
    struct Kept {
        const char* name;
        long age;
    };
    // Each row breaks one condition for removal: the age, the file it belongs to, the
    // six-character ending (TOOLONG has seven) and the leading dot.
    const Kept kept[] = {
        {".player.data.tmp-Fresh1", 1},     // a live write's
        {".other.data.tmp-ABCDEF", 3600},   // another file's
        {".player.data.tmp-TOOLONG", 3600}, // not a name we make
        {"player.data.tmp-ABCDEF", 3600},   // not hidden: not ours
    };
    for (const Kept& k : kept) {
        ASSERT_TRUE(FileStore::writeText(dir / k.name, "x"));
        // Aged after writing, because the write itself gives the file a current time.
        age(k.name, k.age);
    }

    // This write does the cleaning: the three aged leftovers must go, leaving the target and the
    // four kept files.
    ASSERT_TRUE(FileStore::writeText(target, "saved"));
    std::vector<std::string> names = namesIn(dir.path());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"player.data"};
    for (const Kept& k : kept) {
        expected.push_back(k.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(FileStore::readText(target).value(), "saved");
}

// Folders made for the data are the owner's only, even under a umask that would
// leave them open to everyone; a folder that was there keeps its mode.
TEST_F(FileStoreTest, CreatedFoldersAreOwnerOnlyWhateverTheUmask) {
    ASSERT_TRUE(FileStore::createDirectory(dir / "open"));
    ASSERT_EQ(::chmod((dir / "open").c_str(), 0755), 0);
    // The umask belongs to the whole process. It is put back before the first ASSERT_ that
    // follows, since a failing one would return and leave it at 0 for later tests.
    const ::mode_t previous = ::umask(0);
    Status made = FileStore::createDirectory(dir / "open/a/b");
    // The trailing slash must not turn an existing folder into a failure.
    Status again = FileStore::createDirectory(dir / "open/a/b/");
    ::umask(previous);
    ASSERT_TRUE(made) << made.error();
    ASSERT_TRUE(again) << again.error();
    for (const char* folder : {"open/a", "open/a/b"}) {
        struct stat info {};
        ASSERT_EQ(::stat((dir / folder).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir / "open").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u) << "an existing folder is left as it is";

    ASSERT_TRUE(FileStore::writeText(dir / "file", "x"));
    Status blocked = FileStore::createDirectory(dir / "file/sub");
    EXPECT_FALSE(blocked);
    // The message has to name the folder that was asked for, not just the file standing in its
    // way.
    EXPECT_NE(blocked.error().find(dir / "file/sub"), std::string::npos) << blocked.error();
}
