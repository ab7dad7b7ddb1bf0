// Checking a replay against this program and its levels, then playing it in
// a throwaway data folder that holds the recorded progress.
#include "content/ReplayPlayer.h"

#include "content/Levels.h"
#include "content/ReplayReader.h"
#include "content/Scenes.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Utf8.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace content {

namespace {
constexpr const char* kLockName = ".playing";
// Seconds a new playback may take between making its lock file and locking it.
constexpr double kSettingUpSeconds = 60.0;
} // namespace

// Turns a parsed replay into a headless run that repeats it. play first asks refusal, which
// compares the program version and then a digest of the level folder, so a mismatch ends before a
// folder is made. It then creates a temporary folder, saves the recorded progress there and hands
// runHeadless the recorded seed, scene, speed and frames. refusal and play both choose the levels
// through folderFor, so the folder checked is the folder played.
std::string ReplayPlayer::folderFor(const Replay& replay, const std::string& levelsDir) {
    if (!levelsDir.empty()) {
        return levelsDir;
    }
    return replay.header.levelsDir.empty() ? Levels::defaultFolder() : replay.header.levelsDir;
}

namespace {

// A replay of one level: that file must be there, at the recorded place in
// the list, unchanged.
std::string levelRefusal(const ReplayHeader& h, const std::string& folder) {
    // The header's texts are the file's bytes.
    auto shown = [](const std::string& text) { return platform::Utf8::escapeForLine(text); };
    std::vector<LevelFile> levels = Levels::loadFolder(folder);
    auto found = std::find_if(levels.begin(), levels.end(), [&](const LevelFile& l) {
        return std::filesystem::path(l.path).filename().string() == h.levelFile;
    });
    if (found == levels.end()) {
        return fmt::format("recorded on {}, which {} does not hold (or cannot read)",
                           shown(h.levelFile), shown(folder));
    }
    const auto index = static_cast<std::int32_t>(found - levels.begin());
    if (index != h.idLevel) {
        return fmt::format("recorded on {} as level index {}, which is now index {}",
                           shown(h.levelFile), h.idLevel, index);
    }
    std::string digest = Levels::fileDigest(found->path);
    if (digest != h.levelsDigest) {
        return fmt::format("recorded on another {} than the one in {} (digest {}, now {})",
                           shown(h.levelFile), shown(folder), shown(h.levelsDigest), digest);
    }
    return {};
}

} // namespace

std::string ReplayPlayer::refusal(const Replay& replay, const std::string& levelsDir) {
    const ReplayHeader& h = replay.header;
    // The header's texts are the file's bytes.
    auto shown = [](const std::string& text) { return platform::Utf8::escapeForLine(text); };
    if (h.version != TIDELINES_VERSION) {
        return fmt::format("recorded by tidelines {}, this is tidelines {}, which may play the "
                           "same input differently",
                           shown(h.version), TIDELINES_VERSION);
    }
    if (h.scene.empty()) {
        return "header field 'scene' is empty";
    }
    {
        platform::World names;
        registerScenes(names);
        if (!names.system<platform::SceneManager>().has(h.scene)) {
            return fmt::format("header field 'scene' names no scene of this program: \"{}\"",
                               shown(h.scene));
        }
    }
    std::string folder = folderFor(replay, levelsDir);
    if (!h.levelFile.empty()) {
        return levelRefusal(h, folder);
    }
    std::string digest = Levels::digest(folder);
    if (digest != h.levelsDigest) {
        return fmt::format("recorded with other level files than those of {} (digest {}, now "
                           "{})",
                           shown(folder), shown(h.levelsDigest), digest);
    }
    return {};
}

std::optional<RunResult> ReplayPlayer::play(const Replay& replay, const std::string& levelsDir,
                                            std::FILE* out, std::string* error,
                                            const std::string& audioWav) {
    std::string refused = refusal(replay, levelsDir);
    if (!refused.empty()) {
        if (error != nullptr) {
            *error = refused;
        }
        return std::nullopt;
    }
    std::error_code noTemp;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
    removeStaleFolders(temp);
    std::string pattern = (temp / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        if (error != nullptr) {
            *error = "cannot make a folder for the playback's progress in " +
                     platform::Utf8::escapeForLine(temp.string());
        }
        return std::nullopt;
    }
    // Held while the playback runs: a later playback leaves the folder alone
    // until the lock is free, which it is once this process has ended.
    const int lock = ::open((std::filesystem::path(pattern) / kLockName).c_str(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0) {
        ::flock(lock, LOCK_EX);
    }
    const ReplayHeader& h = replay.header;
    RunOptions o;
    o.dataDir = pattern;
    o.levelsDir = folderFor(replay, levelsDir);
    o.seed = h.seed;
    o.scene = h.scene;
    o.timeScale = h.timeScale;
    o.replay = &replay;
    o.audioWav = audioWav;
    // The progress the recorded run started from, where the playback reads it.
    platform::DataDirectory::setOverride(o.dataDir);
    SaveSystem::setFileName(Levels::progressFileName(o.levelsDir));
    SaveSystem::SavePlayer(Data{h.idLevel, h.playerLevel, h.randomLevels});
    auto result = runHeadless(o, out);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    if (lock >= 0) {
        ::close(lock);
    }
    if (!result && error != nullptr) {
        *error = fmt::format("the start scene \"{}\" cannot be loaded",
                             platform::Utf8::escapeForLine(h.scene));
    }
    return result;
}

void ReplayPlayer::removeStaleFolders(const std::filesystem::path& temp) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(temp, ec);
    if (ec) {
        return;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (!name.starts_with(kFolderPrefix) || name.size() != std::strlen(kFolderPrefix) + 6 ||
            !entry.is_directory(typeError) || entry.is_symlink(typeError)) {
            continue;
        }
        // Only a folder whose lock can be taken: its playback has ended.
        // Other users' folders cannot be opened and stay.
        const int lock =
            ::open((entry.path() / kLockName).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (lock < 0) {
            continue;
        }
        // A playback starting beside us makes its lock file a moment before it
        // takes the lock: a lock file that new is never a leftover.
        struct stat made {};
        const bool old = ::fstat(lock, &made) == 0 &&
                         std::difftime(std::time(nullptr), made.st_mtime) > kSettingUpSeconds;
        if (old && ::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            if (std::filesystem::remove_all(entry.path(), ignored) > 0) {
                platform::Log::info("removed the playback folder {} left by a replay that did "
                                    "not end",
                                    platform::Utf8::escapeForLine(entry.path().string()));
            }
        }
        ::close(lock);
    }
}

} // namespace content
