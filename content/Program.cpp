// The tidelines program: reads the options, sets up the world and runs it.
#include "content/Program.h"

#include "content/Bot.h"
#include "content/FrameOverlay.h"
#include "content/LevelChecker.h"
#include "content/Levels.h"
#include "content/LevelsReport.h"
#include "content/MainCanvas.h"
#include "content/MainScene.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "content/ReplayRecorder.h"
#include "content/RunReport.h"
#include "content/Scenes.h"
#include "content/Solver.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "platform/app/Application.h"
#include "platform/app/Screenshot.h"
#include "platform/app/Window.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Pointer.h"
#include "platform/input/ReplayPointer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Utf8.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace content {

namespace {

// Turns a command line into one finished job and an exit code. runProgram parses the options,
// hands subcommands to their own tools, and otherwise plays a replay file or calls runHeadless or
// runWindowed, which both go through run(). run() keeps its state in a heap Session, and its setup
// is ordered: storage folder, level folder and seed come before the scenes are registered, and
// screen, sound and recorder are ready before the first scene loads. The frames then go by one of
// three paths (recorded, windowed, headless), and a shared finish closure fills the RunResult that
// runProgram turns into messages.
struct Options : RunOptions {
    bool headless = false;
    std::string checkDir;
};

} // namespace

namespace {

// What a run needs while its frames go, on the heap: in the browser the
// frames come after run() has returned, from the page's animation frames.
struct Session {
    // Copies the options, since the closures made in run() refer to this copy and may be called
    // after the caller's own object is gone.
    explicit Session(const RunOptions& options) : o(options) {}

    RunOptions o;
    // Members are destroyed in reverse order, so the recorder, bot and report, which were given
    // this app's world, go before the app does. Keep them declared below it.
    platform::Application app;
    platform::Window window;
    // Optional because the report is built in place only once the world is set up; the session
    // itself is created earlier.
    std::optional<RunReport> report;
    std::unique_ptr<Bot> bot;
    std::unique_ptr<ReplayRecorder> recorder;
    RunResult r;
    std::chrono::steady_clock::time_point wallStart;
    // Holds the end-of-run closure inside the session it refers to, so both last equally long.
    std::function<void(long long)> finish;
};

// Returns an empty optional only for an unknown scene name. Other failures come back as a
// RunResult with windowError, audioError or recordError filled, so callers must look at both.
std::optional<RunResult> run(const RunOptions& options, std::FILE* out, bool windowed) {
    auto session = std::make_unique<Session>(options);
    const RunOptions& o = session->o;
    // Before anything is stored: the scenes' data assets read the progress file.
    platform::DataDirectory::setOverride(o.dataDir);
    // Said once, here, rather than only as a warning at every save.
    if (platform::Status usable = platform::DataDirectory::check(); !usable) {
        platform::Log::error("{}; the game plays without saving", usable.error());
    }
    // The folder is set first because the progress file's name is derived from Levels::folder() on
    // the next line. The recorder's header reads the same folder and the same progress file
    // further down.
    Levels::setFolder(o.levelsDir);
    SaveSystem::setFileName(Levels::progressFileName(Levels::folder()));
    // A given seed wins. Without one, and without a recording, the optional stays empty and the
    // world's random source is left as it was built.
    std::optional<std::uint64_t> seed = o.seed;
    if (!seed && !o.record.empty()) {
        // A replay needs the seed the run used.
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    }
    platform::Application& app = session->app;
    platform::World& world = app.world();
    if (seed) {
        // Done before the scenes are registered and loaded, so whatever they draw from this source
        // already follows the seed.
        world.random().setSeed(*seed);
    }
    world.time().setRunSpeed(o.timeScale);
    registerScenes(world);
    auto& scenes = world.system<platform::SceneManager>();
    if (!scenes.has(o.scene)) {
        return std::nullopt;
    }
    // The window draws every frame; a headless run draws only for a screenshot,
    // once the run is over.
    platform::Window& window = session->window;
    auto& renderer = world.system<platform::Renderer>();
    if (windowed) {
        platform::Window::Options size;
        // Both sides must be positive to count; otherwise the window keeps the default size of its
        // Options.
        if (o.screenWidth > 0 && o.screenHeight > 0) {
            size.width = o.screenWidth;
            size.height = o.screenHeight;
        }
        if (!window.open(size)) {
            RunResult failed;
            failed.windowError = window.error();
            return failed;
        }
        // The screen takes the drawable's size before the first scene lays out.
        window.pumpEvents(world);
        if (!renderer.start(window.backend())) {
            RunResult failed;
            failed.windowError = "no OpenGL ES 3.0 drawing in the window";
            return failed;
        }
        // Reached only with a window, so headless runs and replays play without the overlay.
        addFrameOverlay(world);
    }
    // The sound goes to the file when one is named, else to the window's
    // device; a headless run opens none.
    auto& audio = world.system<platform::Audio>();
    if (!o.audioWav.empty()) {
        // Naming a file takes the place of the device even in a windowed run. On failure the
        // renderer is stopped whether or not it was started, since a headless run also comes
        // through here.
        if (!audio.captureWav(o.audioWav)) {
            RunResult failed;
            failed.audioError = audio.error();
            renderer.stop();
            return failed;
        }
    } else if (windowed) {
        audio.openDevice(window.audioDevice());
    }
    // A new run reads the progress again, as a new process would.
    resetMainAssets();
    // A recording starts its levels at 1x, as its replay will.
    setStartSpeedFromSettings(o.record.empty() && o.replay == nullptr);
    // A replay passes 0 rather than the level limit, because its length is set by the recorded
    // frames. The callback lets the report stop the app's own frame loops; it holds the app by
    // reference, which lives in the session.
    RunReport& report = session->report.emplace(world, out, o.replay != nullptr ? 0 : o.levels,
                                                [&app] { app.stop(); });
    std::unique_ptr<Bot>& bot = session->bot;
    // A replay brings its own pointer for each frame, so no bot is made to compete with it. The
    // bot is seeded from the option, or with 1, and not from a seed drawn above for a recording.
    if (o.bot && o.replay == nullptr) {
        bot = std::make_unique<Bot>(world, o.seed.value_or(1), o.botStyle);
        bot->setGiveUpSeconds(o.botGiveUpSeconds);
    }
    std::unique_ptr<ReplayRecorder>& recorder = session->recorder;
    RunResult& r = session->r;
    if (!o.record.empty()) {
        ReplayHeader header;
        header.version = TIDELINES_VERSION;
        // The seed always holds a value here: the draw above fills it whenever a recording is
        // asked for without one.
        header.seed = *seed;
        // Stored as an absolute path, so the header does not depend on the folder the program was
        // started from. Empty stays empty and stands for no folder given.
        header.levelsDir = o.levelsDir.empty() ? std::string() : Levels::absolute(o.levelsDir);
        header.levelsDigest = Levels::digest(Levels::folder());
        // When a single level file is named, the digest covers that file alone and replaces the
        // one of the whole folder.
        if (!o.recordLevelFile.empty()) {
            header.levelFile = o.recordLevelFile;
            header.levelsDigest = Levels::fileDigest(
                (std::filesystem::path(Levels::folder()) / o.recordLevelFile).string());
        }
        header.scene = o.scene;
        header.timeScale = o.timeScale;
        // The progress the run starts from, as the game is about to read it.
        Data progress;
        // Must run before the scene loads and after the file name and data folder are set, or the
        // header would describe a different progress than the one the run starts from.
        SaveSystem::LoadPlayer(progress);
        header.idLevel = progress.idLevel;
        header.playerLevel = progress.playerLevel;
        header.randomLevels = progress.randomLevels;
        recorder = std::make_unique<ReplayRecorder>(world, o.record, header);
        // A recording that cannot be started ends the run before any frame is played, with the
        // reason in the result.
        if (!recorder->ok()) {
            r.recordError = recorder->error();
            renderer.stop();
            return r;
        }
    }
    // The captured names are references to objects inside the session, so the hook still works
    // when frames come after run() has returned. The report sees each frame first, then the bot,
    // then the caller's own hook. The replay loop below makes its calls itself.
    app.setAfterFrame([&report, &bot, &o, &world] {
        report.afterFrame();
        if (bot) {
            bot->afterFrame();
        }
        if (o.afterFrame) {
            o.afterFrame(world);
        }
    });
    // Headless only, as a window takes its size from the drawable. A replay's recorded size is
    // applied after this and so overrides it.
    if (!windowed && o.screenWidth > 0 && o.screenHeight > 0) {
        world.screen().width = o.screenWidth;
        world.screen().height = o.screenHeight;
    }
    if (o.replay != nullptr && !o.replay->frames.empty()) {
        // The recorded screen, before the first scene lays its canvas out.
        world.screen().width = o.replay->frames.front().screenWidth;
        world.screen().height = o.replay->frames.front().screenHeight;
    }
    auto& wallStart = session->wallStart;
    // Started just before the scene loads, so the measured wall time includes loading but not the
    // setup above.
    wallStart = std::chrono::steady_clock::now();
    scenes.load(o.scene);
    // The end of the run: its summary, the picture and the results (in the
    // browser called from the page's last frame).
    auto& finish = session->finish;
    // The windowed flag is a parameter that dies with run(), so it is captured by value.
    // Everything else captured is a reference to something the session owns, directly or through
    // its world.
    finish = [&, windowed](long long ran) {
        if (recorder) {
            // Finishing comes before the error is read, so a failure while closing the recording
            // also reaches the result.
            recorder->finish();
            r.recordError = recorder->error();
        }
        // Called on every run, with or without a capture; false is what carries an audio error
        // into the result.
        if (!audio.finishCapture()) {
            r.audioError = audio.error();
        }
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        report.printSummary(wall.count());
        platform::Log::info("ran {} frames", ran);
        r.won = report.won();
        r.lost = report.lost();
        r.frames = world.time().frameCount();
        r.gameTime = world.time().time();
        r.wallTime = wall.count();
        r.lastResultSeconds = report.lastResultSeconds();
        if (windowed) {
            if (!o.screenshot.empty()) {
                // With a window the app was given the path and writes the picture during its run,
                // so only the outcome is asked for here.
                r.screenshotFailed = !app.screenshotWritten();
                if (!r.screenshotFailed) {
                    platform::Log::info("screenshot written to {}", o.screenshot);
                }
            }
            renderer.stop();
        } else if (!o.screenshot.empty()) {
            // Only the last frame is wanted: it is drawn once the run is over, in an
            // offscreen context made for it, so a long run costs no more with a
            // picture than without (and without one no GL context is made at all).
            platform::OffscreenContext offscreen;
            // The renderer is started only if the context could be made, at the size the screen
            // has at the end of the run.
            const bool drawing = offscreen.create(world.screen().width, world.screen().height) &&
                                 renderer.start(offscreen.backend());
            if (drawing) {
                renderer.draw();
            } else {
                platform::Log::error("screenshot {}: no offscreen OpenGL ES 3.0 drawing",
                                     o.screenshot);
            }
            // Nothing is written when nothing was drawn. The write has to come before the renderer
            // stops, and the offscreen context outlives both because it is destroyed at the end of
            // this block.
            r.screenshotFailed = !drawing || !platform::Screenshot::write(renderer, o.screenshot);
            if (!r.screenshotFailed) {
                platform::Log::info("screenshot written to {}", o.screenshot);
            }
            renderer.stop();
        }
    };
    long long ran = 0;
    if (o.replay != nullptr) {
        // The recorded frames, each with its own time and pointer.
        auto& source = world.system<platform::Pointer>().useSource<platform::ReplayPointer>();
        for (const ReplayFrame& frame : o.replay->frames) {
            // Pointer and screen size are set before the frame runs, so the frame sees the values
            // recorded for it and not those of the frame before.
            source.setNext(frame.pointer);
            world.screen().width = frame.screenWidth;
            world.screen().height = frame.screenHeight;
            app.loop().runFrame(frame.delta);
            ++ran;
            report.afterFrame();
            if (o.afterFrame) {
                o.afterFrame(world);
            }
        }
        // The frames that could be read have been played by now; a replay that breaks off early
        // differs only in carrying its reason, both printed and in the result.
        if (!o.replay->complete) {
            r.replayStop = o.replay->stopReason;
            std::fprintf(out, "replay stopped: frames=%lld: %s\n", ran,
                         o.replay->stopReason.c_str());
        }
    } else if (windowed) {
        platform::Application::Options run;
        run.frames = o.frames;
        run.screenshot = o.screenshot;
        // In the browser the frames run after this call, which does not come
        // back: the session stays for the page's life.
        app.setWhenEnded(finish);
#ifdef __EMSCRIPTEN__
        session.release();
#endif
        ran = app.runWindowed(run, window);
    } else {
        platform::Application::Options run;
        run.frames = o.frames;
        ran = app.runHeadless(run);
    }
    finish(ran);
    // Here r is a reference into the session, so this copies the result out before the session is
    // destroyed.
    return r;
}

} // namespace

std::optional<RunResult> runHeadless(const RunOptions& o, std::FILE* out) {
    return run(o, out, false);
}

// Works on a copy so that the replay can be cleared: recorded frames are played only without a
// window, and run() would otherwise choose them over the windowed loop.
std::optional<RunResult> runWindowed(const RunOptions& o, std::FILE* out) {
    RunOptions windowed = o;
    windowed.replay = nullptr;
    return run(windowed, out, true);
}

// Splits at the first "x" and needs digits on both sides: "1920x1080" gives 1920 and 1080, while
// "x1080", "1920x" and "1x2x3" give nothing, the last because "2x3" is not all digits. Empty text
// gives nothing too, which runProgram relies on when --size is left out.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return std::nullopt;
    }
    auto number = [](std::string_view digits) -> std::optional<int> {
        // Five digits give at most 99999, so the sum below cannot overflow an int. The limit
        // counts leading zeros: "00016" is 16, but "000016" is refused.
        if (digits.empty() || digits.size() > 5) {
            return std::nullopt;
        }
        int n = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9') {
                return std::nullopt;
            }
            // Builds the number from the left: "1080" goes 1, 10, 108, 1080.
            n = n * 10 + (ch - '0');
        }
        if (n < 1 || n > 16384) {
            return std::nullopt;
        }
        return n;
    };
    auto w = number(std::string_view(text).substr(0, x));
    auto h = number(std::string_view(text).substr(x + 1));
    if (!w || !h) {
        return std::nullopt;
    }
    return std::make_pair(*w, *h);
}

// Returns 2 for a command line that cannot be used and 1 for a job that was accepted but failed.
// The levels-report, solve and check-levels jobs return their own codes.
int runProgram(int argc, char** argv) {
    CLI::App cli{"Tidelines: a naval strategy game of ships, lines and boats."};
    cli.set_version_flag("--version", std::string("tidelines ") + TIDELINES_VERSION);
    Options o;
    cli.add_flag("--headless", o.headless,
                 "Run without a window, with a fixed frame time of 1/60 s");
    cli.add_flag("--bot", o.bot, "A built-in player plays through the pointer");
    cli.add_option("--levels", o.levels, "Stop after N level results")
        ->check(CLI::Range(1LL, 1000000000000LL));
    cli.add_option("--seed", o.seed, "Seed of the shared random source");
    cli.add_option("--data-dir", o.dataDir, "Folder of the progress file and the preferences");
    cli.add_option("--scene", o.scene, "Start scene")->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after N frames")
        ->check(CLI::Range(1LL, 1000000000000LL));
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE.png");
    cli.add_option("--audio-wav", o.audioWav,
                   "Write what the sound would play to FILE.wav (instead of a sound device)");
    cli.add_option("--time-scale", o.timeScale,
                   "Game seconds per frame second, on top of the game's own time scale")
        ->check(CLI::Validator(
            [](std::string& text) {
                // CLI::Range lets NaN through (it fails every comparison).
                float scale = 0.0f;
                // CLI11 takes an empty string as accepted and anything else as the error text. The
                // cast is tested first because scale means nothing until it succeeds: "abc" stops
                // there, while "nan" gets through and is left to validTimeScale.
                if (!CLI::detail::lexical_cast(text, scale) ||
                    !ReplayHeader::validTimeScale(scale)) {
                    return fmt::format("Value {} is not a number from 0 to {}", text,
                                       ReplayHeader::kMaxTimeScale);
                }
                return std::string();
            },
            "FLOAT in [0 - 100]"));
    std::string sizeText;
    cli.add_option("--size", sizeText,
                   "Screen WxH in pixels (headless; default 1080x1920), or the window's first "
                   "size")
        ->check([](const std::string& text) {
            return parseSize(text) ? std::string()
                                   : std::string("expected WxH, e.g. 1920x1080 (1 to 16384 each)");
        });
    cli.add_option("--levels-dir", o.levelsDir,
                   "Play the level files of DIR instead of the built-in ones (progress kept "
                   "per folder)");
    // The folder may be left out, so an empty checkDir does not tell whether the option was given;
    // the count is asked for that below. The check-levels subcommand fills the same string.
    auto* checkFlag = cli.add_option("--check-levels", o.checkDir,
                                     "Check the level files of DIR (default: the built-in "
                                     "levels) and exit")
                          ->expected(0, 1);
    cli.add_option("--record", o.record,
                   "Write a replay of the run to FILE (seed, level files, frame times, pointer)");
    std::string replayPath;
    cli.add_option("--replay", replayPath,
                   "Play the replay FILE back and print the recorded run's lines")
        ->excludes("--record")
        ->excludes("--bot");
    auto* report = cli.add_subcommand("levels-report",
                                      "Play each level with the bot over several seeds and print a "
                                      "difficulty table");
    std::string reportDir;
    int reportSeeds = 8;
    report->add_option("dir", reportDir, "Folder of level files (default: the built-in levels)");
    report->add_option("--seeds", reportSeeds, "Seeds per level (1, 2, ... N)")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    // hardware_concurrency() may return 0 when the number is unknown, so at least one job is kept.
    int reportJobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::string parPath;
    report->add_option("--jobs", reportJobs, "Solver plays run side by side (default: the cores)")
        ->check(CLI::Range(1, 256));
    report->add_option("--par", parPath,
                       "Write the par times of the level map's stars to FILE (content/levels/"
                       "par_times.json for the built-in levels)");
    auto* solve = cli.add_subcommand(
        "solve", "Search each level for a winning play of the player's side and write each win "
                 "as a replay");
    Solver::Options solveOptions;
    std::string solveDir;
    solveOptions.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    solve->add_option("dir", solveDir, "Folder of level files (default: the built-in levels)");
    solve->add_option("--level", solveOptions.level, "Solve only the Nth level of the folder")
        ->check(CLI::Range(1, 100000));
    solve
        ->add_option("--budget", solveOptions.budget,
                     "Game seconds of play searched per level before it is given up")
        ->check(CLI::Range(1.0, 1.0e12))
        ->capture_default_str();
    solve->add_option("--jobs", solveOptions.jobs, "Plays run side by side (default: the cores)")
        ->check(CLI::Range(1, 256));
    solve->add_option("--out", solveOptions.out, "Folder the replays are written to")
        ->capture_default_str();
    solve->add_option("--seed", solveOptions.seed, "Seed of the search")->capture_default_str();
    auto* check = cli.add_subcommand("check-levels", "Check the level files of a folder and exit");
    check->add_option("dir", o.checkDir, "Folder of level files (default: the built-in levels)");
    try {
        // Help and version requests are thrown as kinds of ParseError, so their handlers must
        // stand before the general one, or asking for help would end as a usage error with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tidelines: %s\n\n%s", platform::Utf8::escapeForLine(e.what()).c_str(),
                     cli.help().c_str());
        return 2;
    }
    // The option's check has already refused malformed text, so an empty result here means --size
    // was not given and the sizes stay as they were.
    if (auto size = parseSize(sizeText)) {
        o.screenWidth = size->first;
        o.screenHeight = size->second;
    }
    // An empty folder would silently mean "not given" and put the data in the home folder.
    if (cli.count("--data-dir") > 0 && o.dataDir.empty()) {
        std::fprintf(stderr,
                     "tidelines: --data-dir: the folder must not be empty (leave the option out "
                     "for the default folder)\n\n%s",
                     cli.help().c_str());
        return 2;
    }

    // Subcommands are served before the checks on --levels-dir and --scene, which concern only a
    // played run.
    if (report->parsed()) {
        return LevelsReport::run(reportDir.empty() ? Levels::defaultFolder() : reportDir,
                                 reportSeeds, stdout, stderr, reportJobs, parPath);
    }
    if (solve->parsed()) {
        solveOptions.folder = solveDir.empty() ? Levels::defaultFolder() : solveDir;
        return Solver::run(solveOptions, stdout, stderr);
    }
    if (check->parsed() || checkFlag->count() > 0) {
        return LevelChecker::run(o.checkDir.empty() ? Levels::defaultFolder() : o.checkDir, stdout);
    }
    // Reads the folder once ahead of the run, so a folder without a readable level ends with a
    // message before a window opens.
    if (!o.levelsDir.empty() && Levels::loadFolder(o.levelsDir).empty()) {
        std::fprintf(stderr,
                     "tidelines: --levels-dir: no level could be read from \"%s\" (see "
                     "tidelines check-levels %s)\n",
                     platform::Utf8::escapeForLine(o.levelsDir).c_str(),
                     platform::Utf8::escapeForLine(o.levelsDir).c_str());
        return 1;
    }

    {
        // Only the names are needed to check --scene before the run starts.
        platform::World names;
        // This world exists only for the lookup and is gone at the end of the block; the run
        // registers the scenes again in its own.
        registerScenes(names);
        if (!names.system<platform::SceneManager>().has(o.scene)) {
            std::fprintf(stderr, "tidelines: --scene: there is no scene \"%s\"\n\n%s",
                         platform::Utf8::escapeForLine(o.scene).c_str(), cli.help().c_str());
            return 2;
        }
    }
    if (!replayPath.empty()) {
        const std::string shownPath = platform::Utf8::escapeForLine(replayPath);
        auto replay = ReplayReader::read(replayPath);
        if (!replay) {
            std::fprintf(stderr, "tidelines: --replay %s\n", replay.error().c_str());
            return 1;
        }
        std::string error;
        // Only the level folder and the sound file are passed on from the command line;
        // --headless, --scene or --seed have no effect on a replay. An empty result means the
        // replay was refused, with the reason in error.
        auto played = ReplayPlayer::play(replay.value(), o.levelsDir, stdout, &error, o.audioWav);
        if (!played) {
            std::fprintf(stderr, "tidelines: --replay %s: refused: %s\n", shownPath.c_str(),
                         error.c_str());
            return 1;
        }
        if (!played->audioError.empty()) {
            std::fprintf(stderr, "tidelines: --audio-wav %s\n", played->audioError.c_str());
            return 1;
        }
        // Breaking off early is reported on stderr but does not change the exit code, which stays
        // 0.
        if (!played->replayStop.empty()) {
            std::fprintf(stderr, "tidelines: --replay %s: played up to frame %lld: %s\n",
                         shownPath.c_str(), played->frames, played->replayStop.c_str());
        }
        return 0;
    }
    auto result = o.headless ? runHeadless(o, stdout) : runWindowed(o, stdout);
    // The result is empty only for an unknown scene, ruled out above, yet each test still guards
    // against it. The tests run in a fixed order and the first failure returns, so a run with both
    // a recording and a screenshot error names only the recording.
    if (result && !result->windowError.empty()) {
        std::fprintf(stderr,
                     "tidelines: cannot open the window: %s\n(run with --headless to play "
                     "without one)\n",
                     result->windowError.c_str());
        return 1;
    }
    if (result && !result->recordError.empty()) {
        std::fprintf(stderr, "tidelines: --record %s\n", result->recordError.c_str());
        return 1;
    }
    if (result && !result->audioError.empty()) {
        std::fprintf(stderr, "tidelines: --audio-wav %s\n", result->audioError.c_str());
        return 1;
    }
    if (result && result->screenshotFailed) {
        std::fprintf(stderr, "tidelines: --screenshot: could not write \"%s\"\n",
                     platform::Utf8::escapeForLine(o.screenshot).c_str());
        return 1;
    }
    return 0;
}

} // namespace content
