// Where the data directory is: the override, then $TIDELINES_DATA_DIR, then
// $XDG_DATA_HOME/tidelines, then ~/.local/share/tidelines; created on first use.
#include "platform/storage/DataDirectory.h"

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace platform;
using storagetest::TempDirectory;

namespace {

// Sets the variables the resolution reads for one test and puts the old ones back.
class Environment {
public:
    Environment() {
        // getenv returns a pointer into the environment that a later setenv may invalidate, so the
        // value is copied. An unset variable is kept as nullopt, apart from one set to an empty
        // text, so that the destructor can restore either state.
        for (std::size_t i = 0; i < kCount; ++i) {
            const char* value = std::getenv(kNames[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    // Runs also when a failed ASSERT leaves the test early. The override is process-wide like the
    // variables, so it is cleared here too and cannot reach the next test.
    ~Environment() {
        for (std::size_t i = 0; i < kCount; ++i) {
            set(kNames[i], saved_[i]);
        }
        DataDirectory::setOverride("");
    }
    // A copy would put the saved values back a second time, possibly in the middle of another
    // test.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // nullopt removes the variable, while an empty text leaves it set but empty. The table below
    // needs both states.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    static constexpr std::size_t kCount = 3;
    static constexpr const char* kNames[kCount] = {"TIDELINES_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved_[kCount];
};

} // namespace

TEST(DataDirectoryTest, ResolvesInTheDocumentedOrder) {
    Environment environment;
    TempDirectory root;
    struct Case {
        const char* what;
        std::optional<std::string> override, own, xdg, home;
        std::string expected;
    };
    const std::string r = root.path();
    // Each row gives a value or nullopt for every source, so a row that tests a later source has
    // the earlier ones out of the way.
    const Case cases[] = {
        {"the override wins", r + "/cli", r + "/env", r + "/xdg", r + "/home", r + "/cli"},
        {"then TIDELINES_DATA_DIR", std::nullopt, r + "/env", r + "/xdg", r + "/home", r + "/env"},
        {"then XDG_DATA_HOME", std::nullopt, std::nullopt, r + "/xdg", r + "/home",
         r + "/xdg/tidelines"},
        {"then HOME", std::nullopt, std::nullopt, std::nullopt, r + "/home",
         r + "/home/.local/share/tidelines"},
        {"empty values count as unset", "", "", "", r + "/home",
         r + "/home/.local/share/tidelines"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "relative", r + "/home",
         r + "/home/.local/share/tidelines"},
        {"dots and trailing slashes are folded", r + "/a/../cli/", std::nullopt, std::nullopt,
         r + "/home", r + "/cli"},
    };
    for (const Case& c : cases) {
        // Every source is set again in each round, so nothing from the row before is left to
        // decide the answer.
        DataDirectory::setOverride(c.override.value_or(""));
        Environment::set("TIDELINES_DATA_DIR", c.own);
        Environment::set("XDG_DATA_HOME", c.xdg);
        Environment::set("HOME", c.home);
        EXPECT_EQ(DataDirectory::resolve(), c.expected) << c.what;
    }
}

TEST(DataDirectoryTest, RelativeOverrideIsMadeAbsolute) {
    Environment environment;
    DataDirectory::setOverride("some/data");
    // The expected path is built from the working directory at run time, since that depends on
    // where the test is started. overridePath() still gives the text as it was set.
    std::string expected = (std::filesystem::current_path() / "some/data").string();
    EXPECT_EQ(DataDirectory::resolve(), expected);
    EXPECT_EQ(DataDirectory::overridePath(), "some/data");
}

TEST(DataDirectoryTest, PathCreatesTheDirectory) {
    Environment environment;
    TempDirectory root;
    // None of the three levels exists yet, so path() has to create the parents as well.
    const std::string wanted = root / "deep/er/data";
    Environment::set("TIDELINES_DATA_DIR", wanted);
    ASSERT_FALSE(FileStore::directoryExists(wanted));
    EXPECT_EQ(DataDirectory::path(), wanted);
    EXPECT_TRUE(FileStore::directoryExists(wanted));

    // Removed while running: the next answer creates it again.
    std::filesystem::remove_all(wanted);
    // Fails if path() trusts its earlier success instead of looking at the disk again.
    EXPECT_EQ(DataDirectory::path(), wanted);
    EXPECT_TRUE(FileStore::directoryExists(wanted));
}

TEST(DataDirectoryTest, UncreatableDirectoryIsLoggedAndStillAnswered) {
    Environment environment;
    TempDirectory root;
    // A regular file where a parent folder is needed makes creation fail even for root, which a
    // permission bit would not.
    ASSERT_TRUE(FileStore::writeText(root / "file", "in the way"));
    DataDirectory::setOverride(root / "file/data");
    // Started after the setup, so the captured lines come from path() alone.
    LogCapture log;
    EXPECT_EQ(DataDirectory::path(), root / "file/data");
    EXPECT_TRUE(log.contains(LogLevel::Error, root / "file/data"));
    EXPECT_EQ(FileStore::readText(root / "file").value(), "in the way");
}

// The check at start names the folder and the reason once; the first use after it
// adds no second line about the same folder. A usable folder passes.
TEST(DataDirectoryTest, CheckSaysOnceWhyTheFolderCannotBeUsed) {
    Environment environment;
    TempDirectory root;
    ASSERT_TRUE(FileStore::writeText(root / "file", "in the way"));
    DataDirectory::setOverride(root / "file/data");
    LogCapture log;
    Status usable = DataDirectory::check();
    ASSERT_FALSE(usable);
    // The / binds tighter than the +, so the full path is built before it is joined to the
    // message.
    EXPECT_NE(usable.error().find("the data folder '" + root / "file/data" + "' cannot be used"),
              std::string::npos)
        << usable.error();
    EXPECT_EQ(DataDirectory::path(), root / "file/data");
    EXPECT_TRUE(log.lines().empty()) << "check() only answers; path() adds nothing after it";

    // A different folder has to be checked afresh; the refusal of the first one must not stick.
    DataDirectory::setOverride(root / "fresh");
    EXPECT_TRUE(DataDirectory::check());
    EXPECT_TRUE(FileStore::directoryExists(root / "fresh"));
    EXPECT_TRUE(log.lines().empty());
}
