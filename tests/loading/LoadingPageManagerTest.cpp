// The loading page: the dots cycle every 0.8 s, the load starts at the first tick
// only, the slider follows its progress, and the loaded scene replaces the page.
#include "loading/LoadingPageManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace platform;
using loading::LoadingPageManager;

namespace {

// At this length the page's 0.8 s tick spans about 48 frames, and a scene built in 180 steps takes
// about three seconds if each frame runs one step.
constexpr double kFrame = 1.0 / 60.0;

// Drives a headless world frame by frame. The "Loading" builder copies type, sceneName and
// sceneIndex into the page, so a test must set them before it calls scenes.load("Loading"). The
// references captured there let the test watch the page and its widgets, and they turn false once
// the scene change destroys them.
class LoadingPageTest : public ::testing::Test {
protected:
    LoadingPageTest() {
        // Registration order fixes the build indices: Loading is 0, Slow is 1 and Quick is 2. The
        // by-index test depends on this, so a new scene belongs after these three.
        scenes.add("Loading", [this](World& w) {
            auto& canvas = UiBuilder::canvas(w, "Loading Canvas");
            auto& page = canvas.object().addComponent<LoadingPageManager>();
            auto& label = UiBuilder::placed(canvas.transform(), "Caption", {0.5f, 0.5f},
                                            {0.0f, 100.0f}, {600.0f, 80.0f});
            // The page's fields are filled only after addComponent has returned, so nothing that
            // runs inside that call can use them.
            page._textLoading = &label.object().addComponent<Text>();
            auto& bar = UiBuilder::placed(canvas.transform(), "Slider", {0.5f, 0.5f},
                                          {0.0f, -100.0f}, {600.0f, 40.0f});
            auto& fill = UiBuilder::stretched(bar.transform(), "Fill");
            auto& slider = bar.object().addComponent<Slider>();
            slider.setFillRect(&fill);
            slider.setInteractable(false);
            page._loadingSlider = &slider;
            text = page._textLoading;
            bar_ = page._loadingSlider;
            page._type = type;
            page._sceneName = sceneName;
            page._sceneIndex = sceneIndex;
            pageRef = &page;
        });
        // Builds in 180 steps: three seconds of frames at 60 per second.
        std::vector<SceneManager::Step> slow;
        for (int i = 0; i < 180; ++i) {
            // The index is captured by value because the step outlives this loop. Step 0 alone
            // counts the load and creates an object; the other 179 are empty and just take up
            // time, so slowLoads counts loads and not steps.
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
        // Sums of 1/60 are rounded, so the clock can land a hair below t. Without the 1e-9 the
        // loop would then run one frame too many.
        while (world.time().time() + 1e-9 < t) {
            frame();
        }
    }

    // Members are initialised in declaration order, and both loop and scenes refer to world, so
    // world has to come first.
    World world;
    FrameLoop loop{world};
    SceneManager& scenes = world.system<SceneManager>();
    LoadingPageManager::Type type = LoadingPageManager::Type::byName;
    std::string sceneName = "Slow";
    int sceneIndex = 0;
    std::string caption() const { return text ? text->text() : std::string(); }
    // The -1 stands for a slider that is gone and lies outside the 0 to 1 range of a real progress
    // value.
    float progress() const { return bar_ ? bar_->value() : -1.0f; }

    Ref<LoadingPageManager> pageRef;
    Ref<Text> text;
    Ref<Slider> bar_;
    int slowLoads = 0;
    int quickLoads = 0;
};

} // namespace

TEST_F(LoadingPageTest, NoLoadDuringTheFirstTick) {
    scenes.load("Loading");
    frame();
    EXPECT_EQ(caption(), "LOADING .");
    // 0.75 s is just short of the tick at 0.8 s, so neither the second dot nor the first step of
    // "Slow" may have appeared yet.
    runUntil(0.75);
    EXPECT_EQ(caption(), "LOADING .");
    EXPECT_EQ(slowLoads, 0);
    EXPECT_EQ(scenes.activeSceneName(), "Loading");
}

TEST_F(LoadingPageTest, AThreeSecondLoadCyclesTheDotsAndRaisesTheSlider) {
    scenes.load("Loading");
    frame();
    std::vector<std::string> captions;
    std::vector<float> values;
    // The page reference turns false when the loaded scene takes over, which ends the loop; the 10
    // s limit ends it if that never happens. Sampling before the frame means each sample comes
    // from a live page.
    while (pageRef && world.time().time() < 10.0) {
        if (captions.empty() || captions.back() != caption()) {
            captions.push_back(caption());
        }
        values.push_back(progress());
        frame();
    }
    EXPECT_FALSE(pageRef) << "the loaded scene replaced the page";
    EXPECT_EQ(scenes.activeSceneName(), "Slow");
    EXPECT_EQ(slowLoads, 1) << "exactly one load of the configured scene";
    // 0.8 s, then 3 s of loading: five ticks in all.
    const std::vector<std::string> expected = {"LOADING .", "LOADING ..", "LOADING ...",
                                               "LOADING .", "LOADING ..", "LOADING ..."};
    // Captions change at about 0.8, 1.6, 2.4 and 3.2 s, and the load that began at 0.8 s ends near
    // 3.8 s. That gives five captions with the first one; the sixth would need the tick at 4.0 s,
    // so only five are compared.
    ASSERT_GE(captions.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + 5),
              std::vector<std::string>(expected.begin(), expected.begin() + 5));
    for (std::size_t i = 1; i < values.size(); ++i) {
        ASSERT_GE(values[i], values[i - 1]) << "the slider never goes back";
    }
    EXPECT_GT(values.back(), 0.8f);
    EXPECT_LE(values.back(), 1.0f);
}

TEST_F(LoadingPageTest, ThePageDotsOnWhileALongLoadRuns) {
    // A thousand steps last over 16 s at one per frame, while this test stops near 6.4 s, so the
    // page is still there each time pageRef is used.
    scenes.add("Endless", std::vector<SceneManager::Step>(1000, [](World&) {}));
    sceneName = "Endless";
    scenes.load("Loading");
    std::set<std::int32_t> points;
    // Starting 0.01 s past a tick keeps the later samples, one tick apart, just after a caption
    // change and not on it.
    runUntil(0.81);
    for (int tick = 0; tick < 7; ++tick) {
        points.insert(pageRef->pointNumber());
        ASSERT_EQ(caption(), "LOADING " + std::string(pageRef->pointNumber() + 1, '.'));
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
    // In each row the setting that should be ignored points to "Slow", so using the wrong one
    // would show in the counters. The value 7 matches no enumerator and is handled like byName.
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
        // "Loading" must be the active scene as soon as this returns; otherwise the loop below
        // would end before its first frame, with the previous case's scene still active.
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
    // Three seconds is well past the first tick, when the load of the unknown name is tried.
    runUntil(3.0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(scenes.activeSceneName(), "Loading");
    EXPECT_TRUE(pageRef);
}
