// The battle's steady state allocates nothing: once the lines are laid and the
// boats stream, frames run without touching the heap. This binary counts every
// operator new, so it holds only this test. TIDELINES_TRACE_ALLOCATIONS=1 prints
// a backtrace for each allocation in the counted frames. The same battle drawn
// offscreen (GLES 3.0 on Mesa) allocates nothing either, nor with its sound
// mixed into a WAV capture (the patter of arrivals, the sea); nor do routines
// started, finished and stopped by deactivation, frame after frame.
#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/PoolManager.h"
#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Pixels.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "BrowserSkip.h"
#include "steady/AllocationCounter.h"

namespace {

// Runs the steady battle, drawn offscreen when asked, and checks its frames allocate nothing.
void steadyBattle(bool drawn, bool sound = false) {
    platform::Log::setQuiet(true);
    // A folder of its own: other runs of the tests may be going at the same time.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidelines-steady-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    platform::DataDirectory::setOverride(dir.string());
    content::resetMainAssets();

    // Three player ships streaming round a triangle, one gray ship aside: the
    // level is neither won nor lost.
    content::LevelFile level;
    level.name = "Steady";
    const platform::Vec3 at[] = {{-6, 0, -6}, {6, 0, -6}, {0, 0, 6}, {0, 0, -14}};
    for (int i = 0; i < 4; ++i) {
        content::LevelShip ship;
        ship.position = at[i];
        ship.side = i == 3 ? 2 : 0;
        ship.startCount = 30;
        ship.maxCount = 65;
        level.ships.push_back(ship);
    }
    {
        platform::World world;
        // The battle draws from its own world's source: seeded, its frames repeat.
        world.random().setSeed(11);
        platform::FrameLoop loop(world);
        platform::OffscreenContext gl;
        if (drawn) {
            // A quarter of the pixels: what is allocated does not depend on the size.
            world.screen().width = 540;
            world.screen().height = 960;
            ASSERT_TRUE(gl.create(world.screen().width, world.screen().height)) << gl.error();
            ASSERT_TRUE(world.system<platform::Renderer>().start(gl.backend()));
        }
        if (sound) {
            ASSERT_TRUE(world.system<platform::Audio>().captureWav((dir / "steady.wav").string()));
        }
        world.system<platform::SceneManager>().add("Steady", [&](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{level});
        });
        world.system<platform::SceneManager>().load("Steady");
        loop.runFrame(1.0 / 60.0);
        ASSERT_TRUE(GameManager::isPlaying());
        GameCore* core = world.findFirst<GameCore>();
        ASSERT_NE(core, nullptr);
        for (auto [from, to] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}}) {
            ASSERT_TRUE(core->CanAddLine(from, to)) << from << " -> " << to;
            core->AddLine(from, to);
        }
        // Long enough for every pooled boat to have flown and arrived once.
        for (int i = 0; i < 1200; ++i) {
            loop.runFrame(1.0 / 60.0);
        }
        const long before = gAllocations.load();
        gTrace = std::getenv("TIDELINES_TRACE_ALLOCATIONS") != nullptr;
        // Boats in flight, counted without allocating.
        long boatFrames = 0;
        for (int i = 0; i < 600; ++i) {
            loop.runFrame(1.0 / 60.0);
            for (const auto& side : (*PoolManager::SI)->pool) {
                for (const auto& boat : side) {
                    boatFrames += boat && boat->activeInHierarchy() ? 1 : 0;
                }
            }
        }
        gTrace = false;

        const long during = gAllocations.load() - before;
        EXPECT_TRUE(GameManager::isPlaying());
        EXPECT_GT(boatFrames, 600) << "boats were in flight";
        EXPECT_EQ(during, 0) << "heap allocations in 600 frames of a steady battle"
                             << (drawn ? ", drawn" : "") << (sound ? ", with sound" : "");
        if (sound) {
            auto& audio = world.system<platform::Audio>();
            EXPECT_GT(audio.played(audio.find("arrival")), 10) << "the arrivals were heard";
            EXPECT_TRUE(audio.finishCapture());
            EXPECT_GT(std::filesystem::file_size(dir / "steady.wav"), 44u * 1000u);
        }
        if (drawn) {
            const auto stats = world.system<platform::Renderer>().stats();
            EXPECT_GT(stats.drawCalls, 0);
            EXPECT_GT(stats.instances, 0);
            world.system<platform::Renderer>().stop();
        }
    }
    platform::DataDirectory::setOverride("");
    std::filesystem::remove_all(dir);
}

TEST(SteadyBattleTest, FramesAllocateNothingOnceTheBoatsStream) {
    steadyBattle(false);
}

TEST(SteadyBattleTest, DrawnFramesAllocateNothingOnceTheBoatsStream) {
    SKIP_IN_BROWSER(kNoGlInBrowser);
    steadyBattle(true);
}

TEST(SteadyBattleTest, FramesWithSoundAllocateNothingOnceTheBoatsStream) {
    steadyBattle(false, true);
}

} // namespace

namespace {

// Starts a short routine every frame, and a long one that its object's
// deactivation stops; half the objects go inactive and back every few frames.
class Blinker : public platform::Behaviour {
    PLATFORM_COMPONENT(Blinker)
public:
    int finished = 0;
    int stopped = 0;

    void onEnable() override { startRoutine(waitLong(this)); }
    void onFrame() override { startRoutine(twoFrames(this)); }

private:
    struct Mark {
        int* count;
        ~Mark() { ++*count; }
    };
    static platform::Routine twoFrames(Blinker* self) {
        co_await platform::NextFrame{};
        co_await platform::NextFrame{};
        ++self->finished;
    }
    static platform::Routine waitLong(Blinker* self) {
        Mark m{&self->stopped};
        co_await platform::WaitSeconds{100.0};
    }
};

} // namespace

TEST(SteadyRoutinesTest, StartingFinishingAndStoppingRoutinesAllocatesNothing) {
    platform::Application app;
    platform::World& world = app.world();
    std::vector<Blinker*> blinkers;
    for (int i = 0; i < 64; ++i) {
        blinkers.push_back(&world.create("blinker " + std::to_string(i)).addComponent<Blinker>());
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const bool off = i % 6 < 3;
            for (std::size_t b = 0; b < blinkers.size(); b += 2) {
                blinkers[b]->object().setActive(!off);
            }
            app.loop().runFrame(1.0 / 60.0);
        }
    };
    frames(60);
    const long before = gAllocations.load();
    gTrace = std::getenv("TIDELINES_TRACE_ALLOCATIONS") != nullptr;
    frames(600);
    gTrace = false;
    const long during = gAllocations.load() - before;
    EXPECT_GT(blinkers[1]->finished, 500) << "routines ran to their end";
    EXPECT_GT(blinkers[0]->stopped, 50) << "deactivation stopped routines";
    EXPECT_EQ(during, 0) << "heap allocations in 600 frames of starting and stopping routines";
}
