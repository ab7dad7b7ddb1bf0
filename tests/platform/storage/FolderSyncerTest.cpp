// The folder syncer: writes answer with their content in place and flush waits
// for the folders' syncs; a folder that cannot be synced is a warning naming the
// file and the folder, said by flush on the caller's thread (only when asked to
// report); a folder removed meanwhile took its files with it and is no failure.
#include "platform/storage/FolderSyncer.h"

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using platform::FileStore;
using platform::FolderSyncer;
using platform::LogCapture;
using platform::LogLevel;
using storagetest::TempDirectory;

TEST(FolderSyncerTest, ManyWritesInSeveralFoldersReadBackWholeAndLeaveNoTemporary) {
    TempDirectory a;
    TempDirectory b;
    for (int round = 0; round < 20; ++round) {
        for (const TempDirectory* dir : {&a, &b}) {
            for (const char* name : {"one.data", "two.data"}) {
                ASSERT_TRUE(FileStore::writeText(*dir / name, std::to_string(round)));
                EXPECT_EQ(FileStore::readText(*dir / name).value(), std::to_string(round));
            }
        }
    }
    LogCapture log;
    FileStore::flush();
    EXPECT_TRUE(log.lines().empty());
    for (const TempDirectory* dir : {&a, &b}) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir->path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"one.data", "two.data"}));
    }
}

TEST(FolderSyncerTest, AFolderThatCannotBeSyncedIsAWarningSaidByFlush) {
    TempDirectory dir;
    ASSERT_TRUE(FileStore::writeText(dir / "plain", "not a folder"));
    FolderSyncer syncer;
    LogCapture log;
    syncer.post(dir / "plain", dir / "plain/player.data", true);
    syncer.post(dir / "plain", dir / "plain/player.data", false); // covered by the first
    syncer.flush();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("wrote '" + (dir / "plain/player.data") +
                                       "' but cannot sync its folder '" + (dir / "plain") + "'"),
              std::string::npos)
        << log.lines()[0].text;

    log.clear();
    syncer.post(dir / "plain", dir / "plain/quiet.data", false);
    syncer.flush();
    EXPECT_TRUE(log.lines().empty()) << "a silent write's folder is not reported";
}

TEST(FolderSyncerTest, AFolderRemovedBeforeItsSyncIsNoFailure) {
    std::string gone;
    {
        TempDirectory dir;
        gone = dir.path();
    }
    FolderSyncer syncer;
    LogCapture log;
    syncer.post(gone, gone + "/player.data", true);
    syncer.flush();
    EXPECT_TRUE(log.lines().empty());
}

TEST(FolderSyncerTest, FlushWithNothingAskedAnswersAtOnceAndASyncerEndsItsQueue) {
    FolderSyncer idle;
    idle.flush();
    TempDirectory dir;
    {
        FolderSyncer ending;
        for (int i = 0; i < 5; ++i) {
            ending.post(dir.path(), dir / "player.data", true);
        }
    } // the destructor waits for the queue
    SUCCEED();
}
