// Resolution of the data directory and its creation on first use.
#include "platform/storage/DataDirectory.h"

#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Utf8.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

std::string& overrideStorage() {
    static std::string value;
    return value;
}

// The directory whose failure has been said already (path() and check() share it).
std::string& reportedStorage() {
    static std::string value;
    return value;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Absolute, with "." and ".." folded and no trailing slash.
std::string normalised(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        absolute = path;
    }
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    return {};
}

} // namespace

void DataDirectory::setOverride(std::string directory) {
    overrideStorage() = std::move(directory);
}

const std::string& DataDirectory::overridePath() {
    return overrideStorage();
}

std::string DataDirectory::resolve() {
    if (!overrideStorage().empty()) {
        return normalised(overrideStorage());
    }
    if (std::string own = environment(kEnvironmentVariable); !own.empty()) {
        return normalised(own);
    }
    // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        return normalised(xdg + "/" + kFolderName);
    }
    if (std::string home = homeDirectory(); !home.empty()) {
        return normalised(home + "/.local/share/" + kFolderName);
    }
    std::string fallback = normalised(std::string(kFolderName) + "-data");
    Log::warning("no home directory is known; keeping data in '{}'", fallback);
    return fallback;
}

std::string DataDirectory::path() {
    // Checked on every call (one stat) so a folder removed while the game runs comes
    // back; a failure is logged once per directory, not on every save.
    std::string& reported = reportedStorage();
    std::string directory = resolve();
    if (!FileStore::directoryExists(directory)) {
        Status made = FileStore::createDirectory(directory, Report::Silent);
        if (!made && reported != directory) {
            Log::error("the data directory is not available: {}", made.error());
            reported = directory;
        } else if (made) {
            reported.clear();
        }
    }
    return directory;
}

Status DataDirectory::check() {
    std::string directory = resolve();
    auto unusable = [&](const std::string& why) {
        reportedStorage() = directory;
        return Status::failure(
            Utf8::escapeForLine("the data folder '" + directory + "' cannot be used: " + why));
    };
    if (!FileStore::directoryExists(directory)) {
        if (Status made = FileStore::createDirectory(directory, Report::Silent); !made) {
            return unusable(made.error());
        }
    }
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        return unusable(std::generic_category().message(errno));
    }
    return Status::success();
}

void DataDirectory::persist() {
#ifdef __EMSCRIPTEN__
    // The page mounts the folder and defines the copy (web/pre.js); under
    // node there is neither.
    EM_ASM({
        if (Module["persistData"]) {
            Module["persistData"]();
        }
    });
#endif
}

} // namespace platform
