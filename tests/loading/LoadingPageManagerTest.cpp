// The loading page: the dots cycle every 0.8 s, the load starts at the first tick
// only, the slider follows its progress, and the loaded scene replaces the page.
#include "loading/LoadingPageManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace platform;
using loading::LoadingPageManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LoadingPageTest : public ::testing::Test {
protected:
    LoadingPageTest() {
        scenes.add("Loading", [this](World& w) {
            auto& page = w.create("Loading Page").addComponent<LoadingPageManager>();
            page._type = type;
            page._sceneName = sceneName;
            page._sceneIndex = sceneIndex;
            pageRef = &page;
        });
        // Builds in 180 steps: three seconds of frames at 60 per second.
        std::vector<SceneManager::Step> slow;
        for (int i = 0; i < 180; ++i) {
            slow.push_back([this, i](World& w) {
                if (i == 0) {
                    ++slowLoads;
                    w.create("Slow");
                }
            });
        }
        scenes.add("Slow", std::move(slow));
        scenes.add("Quick", [this](World& w) {
            ++quickLoads;
            w.create("Quick");
        });
    }

    void frame() { loop.runFrame(kFrame); }
    // Frames until the game time reaches t (at least).
    void runUntil(double t) {
        while (world.time().time() + 1e-9 < t) {
            frame();
        }
    }

    World world;
    FrameLoop loop{world};
    SceneManager& scenes = world.system<SceneManager>();
    LoadingPageManager::Type type = LoadingPageManager::Type::byName;
    std::string sceneName = "Slow";
    int sceneIndex = 0;
    Ref<LoadingPageManager> pageRef;
    int slowLoads = 0;
    int quickLoads = 0;
};

} // namespace

TEST_F(LoadingPageTest, NoLoadDuringTheFirstTick) {
    scenes.load("Loading");
    frame();
    EXPECT_EQ(pageRef->caption(), "LOADING .");
    runUntil(0.75);
    EXPECT_EQ(pageRef->caption(), "LOADING .");
    EXPECT_EQ(slowLoads, 0);
    EXPECT_EQ(scenes.activeSceneName(), "Loading");
}

TEST_F(LoadingPageTest, AThreeSecondLoadCyclesTheDotsAndRaisesTheSlider) {
    scenes.load("Loading");
    frame();
    std::vector<std::string> captions;
    std::vector<float> progress;
    while (pageRef && world.time().time() < 10.0) {
        if (captions.empty() || captions.back() != pageRef->caption()) {
            captions.push_back(pageRef->caption());
        }
        progress.push_back(pageRef->progress());
        frame();
    }
    EXPECT_FALSE(pageRef) << "the loaded scene replaced the page";
    EXPECT_EQ(scenes.activeSceneName(), "Slow");
    EXPECT_EQ(slowLoads, 1) << "exactly one load of the configured scene";
    // 0.8 s, then 3 s of loading: five ticks in all.
    const std::vector<std::string> expected = {"LOADING .", "LOADING ..", "LOADING ...",
                                               "LOADING .", "LOADING ..", "LOADING ..."};
    ASSERT_GE(captions.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + 5),
              std::vector<std::string>(expected.begin(), expected.begin() + 5));
    for (std::size_t i = 1; i < progress.size(); ++i) {
        ASSERT_GE(progress[i], progress[i - 1]) << "the slider never goes back";
    }
    EXPECT_GT(progress.back(), 0.8f);
    EXPECT_LE(progress.back(), 1.0f);
}

TEST_F(LoadingPageTest, ThePageDotsOnWhileALongLoadRuns) {
    scenes.add("Endless", std::vector<SceneManager::Step>(1000, [](World&) {}));
    sceneName = "Endless";
    scenes.load("Loading");
    std::set<std::int32_t> points;
    runUntil(0.81);
    for (int tick = 0; tick < 7; ++tick) {
        points.insert(pageRef->pointNumber());
        ASSERT_EQ(pageRef->caption(), "LOADING " + std::string(pageRef->pointNumber() + 1, '.'));
        runUntil(world.time().time() + LoadingPageManager::kTickSeconds);
    }
    EXPECT_EQ(points, (std::set<std::int32_t>{0, 1, 2}));
}

TEST_F(LoadingPageTest, ByIndexLoadsTheSceneAtThatBuildIndexAndByNameTheNamedOne) {
    struct Case {
        LoadingPageManager::Type type;
        const char* name;
        int index;
        const char* loaded;
    };
    const std::vector<Case> cases = {
        {LoadingPageManager::Type::byIndex, "Slow", 2, "Quick"},
        {LoadingPageManager::Type::byName, "Quick", 1, "Quick"},
        {static_cast<LoadingPageManager::Type>(7), "Quick", 1, "Quick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        type = c.type;
        sceneName = c.name;
        sceneIndex = c.index;
        quickLoads = 0;
        slowLoads = 0;
        scenes.load("Loading");
        const double begun = world.time().time();
        while (scenes.activeSceneName() == "Loading" && world.time().time() < begun + 5.0) {
            frame();
        }
        EXPECT_EQ(scenes.activeSceneName(), c.loaded);
        EXPECT_EQ(quickLoads, 1);
        EXPECT_EQ(slowLoads, 0);
    }
}

TEST_F(LoadingPageTest, AnUnknownSceneIsLoggedAndThePageStays) {
    sceneName = "Nowhere";
    LogCapture log;
    scenes.load("Loading");
    runUntil(3.0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(scenes.activeSceneName(), "Loading");
    EXPECT_TRUE(pageRef);
}
