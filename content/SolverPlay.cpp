// A solver play is an ordinary headless bot run of one level: the game
// scene started directly on a saved progress that points at the level.
#include "content/SolverPlay.h"

#include "content/Levels.h"
#include "content/Program.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/storage/DataDirectory.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace content {

namespace {

// splitmix64: spreads (seed, level, play) over the whole 64-bit range.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A play's throwaway progress goes to memory where the system offers it:
// every save syncs to the disk, which costs more than a short play.
std::filesystem::path playsFolder() {
    static const std::filesystem::path folder = [] {
        const char* shm = "/dev/shm";
        std::error_code ec;
        if (std::filesystem::is_directory(shm, ec) && ::access(shm, W_OK | X_OK) == 0) {
            return std::filesystem::path(shm);
        }
        return std::filesystem::temp_directory_path();
    }();
    return folder;
}

} // namespace

SolverPlay SolverPlay::make(std::uint64_t searchSeed, int levelIndex, long long index) {
    SolverPlay play;
    play.index = index;
    if (index < kBotSeeds) {
        play.seed = static_cast<std::uint64_t>(index + 1);
        return play;
    }
    std::uint64_t h = mix(mix(mix(searchSeed) ^ static_cast<std::uint64_t>(levelIndex)) ^
                          static_cast<std::uint64_t>(index));
    play.seed = h;
    platform::Random random(mix(h));
    play.style = BotStyle::drawn(random);
    return play;
}

SolverPlay::Outcome SolverPlay::run(const std::string& folder, int levelIndex,
                                    const std::string& levelFile,
                                    const std::string& recordPath) const {
    Outcome out;
    std::string data = (playsFolder() / "tidelines-solve-XXXXXX").string();
    if (::mkdtemp(data.data()) == nullptr) {
        return out;
    }
    platform::DataDirectory::setOverride(data);
    SaveSystem::setFileName(Levels::progressFileName(folder));
    SaveSystem::SavePlayer(Data{levelIndex, levelIndex + 1, false});
    RunOptions o;
    o.bot = true;
    o.botStyle = style;
    o.levels = 1;
    o.seed = seed;
    o.scene = "Main";
    o.dataDir = data;
    // The built-in levels are named by no path, so that a solution plays
    // from any checkout of them.
    o.levelsDir = Levels::isDefaultFolder(folder) ? std::string() : folder;
    // The level starts in the first frame of the scene.
    o.frames = static_cast<long long>(std::lround(kStallSeconds * 60.0));
    o.record = recordPath;
    o.recordLevelFile = recordPath.empty() ? std::string() : levelFile;
    std::FILE* sink = std::tmpfile();
    auto result = runHeadless(o, sink != nullptr ? sink : stdout);
    if (sink != nullptr) {
        std::fclose(sink);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (!result || !result->recordError.empty()) {
        return out;
    }
    out.frames = result->frames;
    if (result->won > 0) {
        out.result = Outcome::Won;
        out.seconds = result->lastResultSeconds;
    } else if (result->lost > 0) {
        out.result = Outcome::Lost;
        out.seconds = result->lastResultSeconds;
    } else {
        out.result = Outcome::Stalled;
        out.seconds = result->gameTime;
    }
    return out;
}

} // namespace content
