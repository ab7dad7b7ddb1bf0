// The preference store: values survive a reopen, keys and values are data and never
// SQL, and a damaged file is kept aside while a fresh store takes its place.
#include "platform/storage/PreferenceStore.h"

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using storagetest::TempDirectory;

namespace {

// Opens PreferenceStore on real SQLite files in a temporary folder and checks what comes back
// through its public calls. Each test gets a new fixture, so it begins in an empty folder. Tests
// that care about the file itself end one store's scope before they read or change the bytes or
// open a second store on the same path, so later reads show what reached the disk. The damage
// table feeds files broken in different ways through one shared set of checks, and the last tests
// cover the in-memory fallback and the shared store.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // This is also the path the shared store must pick once the data directory is overridden with
    // this folder.
    std::string file() const { return dir / PreferenceStore::kFileName; }
    // Outlives the stores local to a test body, so those are closed before the folder is deleted.
    TempDirectory dir;
};

// Keys and values that would change a statement if they were ever spliced into SQL.
const std::vector<std::pair<std::string, std::string>> kAwkward = {
    {"engine.coin.Data", R"({"coins":120})"},
    {"store.DataMain Store", R"({"index":2,"products":[{"name":"it's","price":5}]})"},
    {"'; DROP TABLE preferences; --", "value'); DELETE FROM preferences; --"},
    {"quote\"double", "x' OR '1'='1"},
    {"%_wild*", "?1 ?2 :name @p $v"},
    {std::string("nul\0inside", 10), std::string("value\0with\0nuls", 15)},
    {"", "the empty key"},
    {"empty value", ""},
    {"unicode \xe2\x9b\xb5", "\xf0\x9f\x8c\x8a waves"},
};

// A valid database whose preferences table lacks our columns.
void sqliteWithOtherTable(const std::string& f) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
    // EXPECT rather than ASSERT, so that a failure here still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE preferences (name TEXT); "
                           "INSERT INTO preferences VALUES ('kept')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    {
        // Destroyed at the end of this block, so the second store has to find the values in the
        // file.
        PreferenceStore store(file());
        EXPECT_TRUE(store.persistent());
        for (const auto& [key, value] : kAwkward) {
            ASSERT_TRUE(store.set(key, value)) << key;
        }
        ASSERT_TRUE(store.set("replaced", "first"));
        // Writing an existing key again must replace its value: after the reopen "second" is
        // expected.
        ASSERT_TRUE(store.set("replaced", "second"));
        ASSERT_TRUE(store.set("deleted", "soon gone"));
        ASSERT_TRUE(store.remove("deleted"));
    }
    PreferenceStore store(file());
    for (const auto& [key, value] : kAwkward) {
        EXPECT_TRUE(store.has(key)) << key;
        // get returns an optional, so the key stored with an empty value must yield an empty
        // string and not nullopt.
        EXPECT_EQ(store.get(key), value) << key;
    }
    EXPECT_EQ(store.get("replaced"), "second");
    EXPECT_FALSE(store.has("deleted"));
    EXPECT_EQ(store.get("deleted"), std::nullopt);
    // A key that only matches by SQL pattern or prefix is another key.
    EXPECT_FALSE(store.has("%"));
    // What "nul\0inside" would become if the key were cut at its first NUL. The stored key is 10
    // bytes long, so this one must be absent.
    EXPECT_FALSE(store.has("nul"));
    EXPECT_FALSE(store.has("engine.coin.Dat"));
}

TEST_F(PreferenceStoreTest, ATransactionStoresItsWritesTogetherOrNotAtAll) {
    {
        PreferenceStore store(file());
        ASSERT_TRUE(store.set("coins", "5000"));
        {
            PreferenceStore::Transaction both(store);
            ASSERT_TRUE(store.set("product", "owned"));
            {
                // Joins the outer one: its commit stores nothing yet.
                PreferenceStore::Transaction inner(store);
                ASSERT_TRUE(store.set("coins", "2000"));
                EXPECT_TRUE(inner.commit());
            }
            // A second store on the file, as another instance of the game
            // would open it now: it waits for nothing, is not taken for
            // damaged and sees none of the change yet.
            LogCapture log;
            PreferenceStore other(file());
            EXPECT_TRUE(other.persistent());
            EXPECT_FALSE(log.contains("damaged")) << log.lines().front().text;
            EXPECT_EQ(other.get("coins"), "5000");
            EXPECT_FALSE(other.has("product"));
            EXPECT_TRUE(both.commit());
        }
        EXPECT_EQ(store.get("coins"), "2000");
        {
            PreferenceStore::Transaction dropped(store);
            ASSERT_TRUE(store.set("coins", "0"));
            ASSERT_TRUE(store.remove("product"));
            // Ends without a commit: rolled back.
        }
        EXPECT_EQ(store.get("coins"), "2000");
        EXPECT_EQ(store.get("product"), "owned");
    }
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.get("coins"), "2000");
    EXPECT_EQ(reopened.get("product"), "owned");
}

TEST_F(PreferenceStoreTest, MissingKeysAndDeletingThem) {
    PreferenceStore store(file());
    EXPECT_FALSE(store.has("never"));
    EXPECT_EQ(store.get("never"), std::nullopt);
    EXPECT_TRUE(store.remove("never")) << "deleting a missing key is not a failure";
    ASSERT_TRUE(store.set("k", "v"));
    ASSERT_TRUE(store.remove("k"));
    EXPECT_FALSE(store.has("k"));
}

TEST_F(PreferenceStoreTest, DamagedFilesAreKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        // Receives the path where the store will look and must leave a file there, because the
        // loop reads that file back before opening the store.
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& f) { ASSERT_TRUE(FileStore::writeText(f, "hello, not SQLite")); }},
        {"a cut-off database",
         [](const std::string& f) {
             {
                 PreferenceStore store(f);
                 // 400 values of 200 bytes make 80,000 bytes of content, so halving the file cuts
                 // into stored data.
                 for (int i = 0; i < 400; ++i) {
                     ASSERT_TRUE(store.set("key" + std::to_string(i), std::string(200, 'v')));
                 }
             }
             // Runs after the inner block has closed the store, so the size is that of the
             // finished file.
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"a wrong header page",
         [](const std::string& f) {
             { PreferenceStore store(f); }
             auto bytes = FileStore::readBinary(f).value();
             // An SQLite header is 100 bytes long and starts with a 16-byte signature. Starting at
             // 16 leaves the signature intact, so the file still looks like a database but its
             // settings are nonsense.
             for (std::size_t i = 16; i < 100 && i < bytes.size(); ++i) {
                 bytes[i] = 0xee;
             }
             ASSERT_TRUE(FileStore::writeBinary(f, bytes));
         }},
        {"a table of another shape", [](const std::string& f) { sqliteWithOtherTable(f); }},
        // Byte 18 is the file format's write version: above 2 SQLite reads the file
        // but will not write it, and every later set would fail.
        {"a file SQLite opens read-only",
         [](const std::string& f) {
             {
                 PreferenceStore store(f);
                 ASSERT_TRUE(store.set("before", "kept in the damaged copy"));
             }
             auto bytes = FileStore::readBinary(f).value();
             bytes[18] = 3;
             ASSERT_TRUE(FileStore::writeBinary(f, bytes));
         }},
    };
    for (const Case& c : cases) {
        // Every case uses the same file name, so a folder of its own keeps one case's ".damaged"
        // copy away from the next.
        TempDirectory own;
        const std::string f = own / PreferenceStore::kFileName;
        c.damage(f);
        // Must be read before the store opens, since opening puts a fresh database at this path.
        auto original = FileStore::readBinary(f).value();

        // Has to exist before the store, because the error is expected from the constructor.
        LogCapture log;
        PreferenceStore store(f);
        EXPECT_TRUE(log.contains(LogLevel::Error, f)) << c.what << ": not logged";
        EXPECT_TRUE(store.persistent()) << c.what;
        EXPECT_TRUE(store.set("after", "works")) << c.what;
        EXPECT_EQ(store.get("after"), "works") << c.what;
        // Nothing is lost: the damaged bytes are kept beside the new store.
        EXPECT_EQ(FileStore::readBinary(f + ".damaged").value(), original) << c.what;
    }
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeOpenedLivesInMemory) {
    LogCapture log;
    // Nobody creates the folder, and SQLite does not create missing directories, so the open
    // fails. The store must then report itself as not persistent yet still serve set and get.
    PreferenceStore store(dir / "missing-folder/prefs.sqlite");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "missing-folder/prefs.sqlite"));
    ASSERT_TRUE(store.set("k", "v"));
    EXPECT_EQ(store.get("k"), "v");
}

TEST_F(PreferenceStoreTest, SharedStoreFollowsTheDataDirectory) {
    TempDirectory other;
    // Set before the first call to shared(), so the test works in its own folder.
    DataDirectory::setOverride(dir.path());
    ASSERT_TRUE(PreferenceStore::shared().set("where", "first"));
    EXPECT_EQ(PreferenceStore::shared().path(), file());
    DataDirectory::setOverride(other.path());
    // The same call now answers from the other folder, where "where" was not written.
    EXPECT_FALSE(PreferenceStore::shared().has("where"));
    DataDirectory::setOverride(dir.path());
    EXPECT_EQ(PreferenceStore::shared().get("where"), "first");
    // Closes the shared store while both folders still exist; they are removed when the test ends.
    PreferenceStore::closeShared();
    DataDirectory::setOverride("");
    EXPECT_TRUE(FileStore::exists(file()));
}
