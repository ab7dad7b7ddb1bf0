// Checking a replay against this program and its levels, then playing it in
// a throwaway data folder that holds the recorded progress.
#include "content/ReplayPlayer.h"

#include "content/Levels.h"
#include "content/ReplayReader.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/storage/DataDirectory.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace content {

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

std::string ReplayPlayer::refusal(const Replay& replay, const std::string& levelsDir) {
    const ReplayHeader& h = replay.header;
    if (h.version != TIDELINES_VERSION) {
        return fmt::format("recorded by tidelines {}, this is tidelines {}, which may play the "
                           "same input differently",
                           h.version, TIDELINES_VERSION);
    }
    std::string folder = folderFor(replay, levelsDir);
    std::string digest = Levels::digest(folder);
    if (digest != h.levelsDigest) {
        return fmt::format("recorded with other level files than those of {} (digest {}, now "
                           "{})",
                           folder, h.levelsDigest, digest);
    }
    return {};
}

std::optional<RunResult> ReplayPlayer::play(const Replay& replay, const std::string& levelsDir,
                                            std::FILE* out, std::string* error) {
    std::string refused = refusal(replay, levelsDir);
    if (!refused.empty()) {
        if (error != nullptr) {
            *error = refused;
        }
        return std::nullopt;
    }
    // mkdtemp replaces the six X characters in place, so this must be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidelines-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        if (error != nullptr) {
            *error = "cannot make a folder for the playback's progress in " +
                     std::filesystem::temp_directory_path().string();
        }
        return std::nullopt;
    }
    const ReplayHeader& h = replay.header;
    RunOptions o;
    o.dataDir = pattern;
    o.levelsDir = folderFor(replay, levelsDir);
    o.seed = h.seed;
    o.scene = h.scene;
    o.timeScale = h.timeScale;
    // Only the address is stored, so the replay has to stay alive until runHeadless returns.
    o.replay = &replay;
    // The progress the recorded run started from, where the playback reads it.
    platform::DataDirectory::setOverride(o.dataDir);
    // The override and the file name come before the save, and the save before the run, which
    // starts from it.
    SaveSystem::setFileName(Levels::progressFileName(o.levelsDir));
    SaveSystem::SavePlayer(Data{h.idLevel, h.playerLevel, h.randomLevels});
    auto result = runHeadless(o, out);
    // With an error_code, a failed removal is not thrown and the run's result is still returned.
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return result;
}

} // namespace content
