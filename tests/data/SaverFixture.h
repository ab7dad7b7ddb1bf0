// Shared pieces of the saving tests: a private data directory per test (the
// shared preference store follows it and is closed afterwards), and what was
// stored, read back without going through the saver.
#pragma once

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace savertest {

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidelines-saver-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "cannot create a temporary data directory";
        path_ = pattern;
        platform::DataDirectory::setOverride(path_);
    }
    ~TempDataDir() {
        platform::PreferenceStore::closeShared();
        platform::DataDirectory::setOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }
    std::string dataFolder() const { return path_ + "/data/"; }

private:
    std::string path_;
};

// The preference entry as stored, or none.
inline std::optional<std::string> stored(const std::string& key) {
    return platform::PreferenceStore::shared().get(key);
}

// The whole file, or none.
inline std::optional<std::string> fileText(const std::string& path) {
    auto read = platform::FileStore::readText(path, platform::FileStore::kNoLimit,
                                              platform::Report::Silent);
    if (!read) {
        return std::nullopt;
    }
    return read.value();
}

// The warnings that start with "Error: ".
inline int errorWarnings(const platform::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) {
        if (line.level == platform::LogLevel::Warning && line.text.rfind("Error: ", 0) == 0) {
            ++n;
        }
    }
    return n;
}

} // namespace savertest
