// The tidelines program: reads the options, sets up the world and runs it.
#include "content/Program.h"

#include "content/Scenes.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace content {

namespace {

struct Options {
    bool headless = false;
    bool bot = false;
    long long frames = 0;
    int levels = 0;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string scene = "Loading";
    std::string screenshot;
    float timeScale = 1.0f;
};

} // namespace

int runProgram(int argc, char** argv) {
    CLI::App cli{"Tidelines: a naval strategy game of ships, lines and boats."};
    cli.set_version_flag("--version", std::string("tidelines ") + TIDELINES_VERSION);
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time of 1/60 s");
    cli.add_flag("--bot", o.bot, "A built-in player plays through the pointer");
    cli.add_option("--levels", o.levels, "Stop after N level results")->check(CLI::Range(1LL, 1000000000000LL));
    cli.add_option("--seed", o.seed, "Seed of the shared random source");
    cli.add_option("--data-dir", o.dataDir, "Folder of the progress file and the preferences");
    cli.add_option("--scene", o.scene, "Start scene")->capture_default_str();
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000000LL));
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to FILE.png");
    cli.add_option("--time-scale", o.timeScale, "Initial time scale")
        ->check(CLI::Range(0.0f, 100.0f));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tidelines: %s\n\n%s", e.what(), cli.help().c_str());
        return 2;
    }

    if (!o.headless) {
        std::fprintf(stderr, "tidelines: the window is not available in this build yet; "
                             "run with --headless\n");
        return 1;
    }

    platform::Application app;
    platform::World& world = app.world();
    if (o.seed) {
        platform::Random::shared().setSeed(*o.seed);
    }
    world.time().setTimeScale(o.timeScale);
    registerScenes(world);
    auto& scenes = world.system<platform::SceneManager>();
    if (!scenes.has(o.scene)) {
        std::fprintf(stderr, "tidelines: --scene: there is no scene \"%s\"\n\n%s", o.scene.c_str(),
                     cli.help().c_str());
        return 2;
    }
    scenes.load(o.scene);
    platform::Application::Options run;
    run.frames = o.frames;
    long long ran = app.runHeadless(run);
    platform::Log::info("ran {} frames", ran);
    return 0;
}

} // namespace content
