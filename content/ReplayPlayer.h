// Plays a replay back (--replay FILE): the same program version and level
// files as the recording, the recorded seed, start scene, speed and saved
// progress, and every recorded frame's time and pointer. The saved progress
// lives in a folder of its own for the playback, so a replay never touches
// the player's progress. It prints the same report lines as the recorded run.
#pragma once

#include "content/Program.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace content {

struct Replay;

class ReplayPlayer {
public:
    // Why the replay cannot be played here (another program version, a start
    // scene this program lacks, the level files changed), or empty. levelsDir: the folder to play,
    // empty for the recorded one.
    static std::string refusal(const Replay& replay, const std::string& levelsDir);
    // Plays it headless, the report on out; none (error set) when refused.
    // A replay cut short plays up to its last whole frame and prints a line
    // saying where it stopped.
    // audioWav: where the sound of the playback goes (empty: nowhere).
    static std::optional<RunResult> play(const Replay& replay, const std::string& levelsDir,
                                         std::FILE* out, std::string* error,
                                         const std::string& audioWav = {});
    // The folder a replay plays: the one given, else the recorded one, else
    // the built-in levels.
    static std::string folderFor(const Replay& replay, const std::string& levelsDir);

    // The playback folders are "<temp>/tidelines-replay-XXXXXX".
    static constexpr const char* kFolderPrefix = "tidelines-replay-";
    // Removes the playback folders in temp of playbacks that ended without
    // removing theirs (a killed replay); those of running playbacks stay.
    // Every playback does it first.
    static void removeStaleFolders(const std::filesystem::path& temp);
};

} // namespace content
