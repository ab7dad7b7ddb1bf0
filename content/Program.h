// The tidelines program: options, start scene, headless or window run.
#pragma once

#include "content/BotStyle.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {
class World;
}

namespace content {

struct Replay;

int runProgram(int argc, char** argv);

// "WxH" (each 1..16384) as a width and a height; none for anything else.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

// One run as the options describe it (headless ones are also used by the benchmarks).
struct RunOptions {
    bool bot = false;
    // How the bot weighs its choices (the solver draws one per play).
    BotStyle botStyle;
    // Game seconds after which the bot gives a level up and restarts it.
    double botGiveUpSeconds = 600.0;
    long long frames = 0; // 0: no limit
    int levels = 0;       // 0: no limit
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string scene = "Loading";
    float timeScale = 1.0f;
    // The screen in pixels: headless, the screen the scenes lay out on
    // (0: the default 1080 x 1920); in the window, its first size in points.
    int screenWidth = 0;
    int screenHeight = 0;
    // Writes the last frame to this PNG: headless, drawn once offscreen when
    // the run ends (empty: no drawing at all); in the window, its last frame.
    std::string screenshot;
    // Where the mixer's output goes instead of a sound device (empty: none).
    std::string audioWav;
    // A folder of level files played instead of the authored ones; its
    // progress is kept apart from the authored levels' progress.
    std::string levelsDir;
    // Writes a replay of the run to this file (empty: none). Without a seed
    // the run draws one, so that the replay can repeat it.
    std::string record;
    // The recording is of this one level file of the folder played (a
    // solution): its header names the file and carries that file's digest.
    std::string recordLevelFile;
    // Plays these recorded frames instead of the pointer and the fixed frame
    // time (ReplayPlayer sets it up); the bot, frames and levels are unused.
    const Replay* replay = nullptr;
    // Called after every frame, after the report and the bot (measurements).
    std::function<void(platform::World&)> afterFrame;
};

struct RunResult {
    // The window could not be opened or drawn in: the reason.
    std::string windowError;
    // The recording could not be opened or written: "<path>: <reason>".
    std::string recordError;
    std::string audioError;
    // A replay cut short: where it stopped and why.
    std::string replayStop;
    int won = 0;
    int lost = 0;
    long long frames = 0;
    double gameTime = 0.0;
    double wallTime = 0.0;
    // Game seconds from its level's start to the last result.
    double lastResultSeconds = 0.0;
    // Asked for a screenshot and could not draw or write it (logged with the path).
    bool screenshotFailed = false;
};

// Prints the report lines to out. None when the start scene does not exist.
std::optional<RunResult> runHeadless(const RunOptions& options, std::FILE* out);
// The same in a window (real frame time, the window's pointer unless the bot
// plays, Esc to pause, F3 for the frame-time overlay) until it is closed or
// the frames or levels are reached. The replay is not used.
std::optional<RunResult> runWindowed(const RunOptions& options, std::FILE* out);

} // namespace content
