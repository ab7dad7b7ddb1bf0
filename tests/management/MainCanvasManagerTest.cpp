// The main canvas: the caption table, the panels following the game events, next
// and replay restarting in place, and no calls after the canvas is torn down.
#include "game/FlowFixture.h"

#include <gtest/gtest.h>

using namespace flowtest;

namespace {

// A snapshot of which of the three panels is switched on. Comparing all three flags together also
// catches two panels showing at once, which a check of only the expected panel would miss.
struct Panels {
    bool play, win, lose;
    bool operator==(const Panels&) const = default;
};

Panels panels(const FlowScene& s) {
    return {s.playPanel->activeSelf(), s.winPanel->activeSelf(), s.losePanel->activeSelf()};
}

} // namespace

TEST(MainCanvasCaptionTest, TwoDigitsUpToNineThenThePlainNumber) {
    struct Case {
        int level;
        const char* caption;
    };
    // The number is padded to at least two digits and never cut: 9 becomes 09, 10 already fills
    // the width, 123 takes three digits and 0 becomes 00.
    for (const Case c : {Case{1, "LEVEL 01"}, Case{9, "LEVEL 09"}, Case{10, "LEVEL 10"},
                         Case{123, "LEVEL 123"}, Case{0, "LEVEL 00"}}) {
        EXPECT_EQ(management::MainCanvasManager::captionFor(c.level), c.caption);
    }
}

TEST_F(FlowTest, PanelsFollowWinNextLoseAndReplay) {
    build(3);
    // The game starts in the first frame, not in build, so the play panel is checked only after
    // it.
    frame();
    EXPECT_EQ(panels(scene), (Panels{true, false, false}));
    scene.manager->MakeWin();
    EXPECT_EQ(panels(scene), (Panels{false, true, false}));
    // No frame runs from here to the end of the test, so Next, MakeLost and Replay must each
    // switch the panels before they return.
    scene.canvas->Next();
    EXPECT_EQ(panels(scene), (Panels{true, false, false}));
    EXPECT_TRUE(GameManager::isPlaying());
    scene.manager->MakeLost();
    EXPECT_EQ(panels(scene), (Panels{false, false, true}));
    scene.canvas->Replay();
    EXPECT_EQ(panels(scene), (Panels{true, false, false}));
    EXPECT_TRUE(GameManager::isPlaying());
}

TEST_F(FlowTest, NextPlaysTheFollowingLevelAndReplayTheSameOneFreshlyPlaced) {
    build(3);
    frame();
    auto* first = management::LevelsManager::levelGO.get();
    EXPECT_EQ(playedLevel(), 0);
    scene.manager->MakeWin();
    scene.canvas->Next();
    frame();
    // The played level counts from zero and the player level from one, so one win moves them from
    // 0 and 1 to 1 and 2.
    EXPECT_EQ(playedLevel(), 1);
    EXPECT_EQ(data->playerLevel(), 2);
    EXPECT_NE(management::LevelsManager::levelGO.get(), first);

    auto* beforeReplay = management::LevelsManager::levelGO.get();
    // A weak reference turns false once its object is destroyed, which tells a level that was
    // replaced from one that was merely reset in place.
    platform::Ref<platform::SceneObject> old(beforeReplay);
    scene.manager->MakeLost();
    scene.canvas->Replay();
    frame();
    // Losing and replaying advances neither number: they stay at the 1 and 2 that the win left.
    EXPECT_EQ(playedLevel(), 1);
    EXPECT_EQ(data->playerLevel(), 2);
    EXPECT_FALSE(old) << "the replayed level is a fresh copy";
    EXPECT_NE(management::LevelsManager::levelGO.get(), nullptr);
}

TEST_F(FlowTest, TheCaptionIsWrittenAtEveryStartFromThePlayerLevel) {
    // The save has to exist before build so that the flow starts from player level 9.
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{1, 9, false}));
    build(3);
    EXPECT_EQ(scene.caption->text(), "") << "written at the start, not at creation";
    frame();
    EXPECT_EQ(scene.caption->text(), "LEVEL 09");
    EXPECT_EQ(scene.canvas->caption(), "LEVEL 09");
    scene.manager->MakeWin();
    EXPECT_EQ(scene.caption->text(), "LEVEL 09") << "a win does not rewrite it";
    // A later subscriber of onStart already reads the new caption.
    std::string seen;
    GameDelegate::Handler reader{[&] { seen = scene.caption->text(); }};
    GameDelegate::onStart.add(reader);
    scene.canvas->Next();
    // The handler captures locals by reference while onStart outlives the test, so it must be
    // removed before they go out of scope.
    GameDelegate::onStart.remove(reader);
    EXPECT_EQ(seen, "LEVEL 10");
    EXPECT_EQ(scene.caption->text(), "LEVEL 10");
    // The caption says 10 while the level played out of three is index 2, so the caption follows
    // the player level and not the index.
    EXPECT_EQ(playedLevel(), 2);
    scene.manager->MakeLost();
    scene.canvas->Replay();
    EXPECT_EQ(scene.caption->text(), "LEVEL 10");
    EXPECT_EQ(playedLevel(), 2);
}

TEST_F(FlowTest, ValidateTakesTheGameManagerOfTheSameObject) {
    auto& o = world.createTemplate("canvas and manager"); // authoring: no hook runs
    auto& canvas = o.addComponent<management::MainCanvasManager>();
    auto& manager = o.addComponent<GameManager>();
    // No hook runs on a template, and the manager was added after the canvas, so the explicit call
    // is what lets the canvas find it.
    canvas.Validate();
    EXPECT_EQ(canvas._gameManager.get(), &manager);
}

TEST_F(FlowTest, ATornDownCanvasNoLongerHearsTheGameEvents) {
    // The subscriber lists are shared beyond this scene, so the test compares with the count found
    // here instead of zero. The one baseline serves all three events, which holds only while they
    // start with equally many subscribers.
    const auto before = GameDelegate::onStart.size();
    build(2);
    frame();
    EXPECT_EQ(GameDelegate::onStart.size(), before + 1);
    EXPECT_EQ(GameDelegate::onWin.size(), before + 1);
    world.destroy(&scene.canvas->object());
    // Destruction waits for the end of a frame, so the canvas gives up its subscriptions only
    // here.
    frame();
    EXPECT_EQ(GameDelegate::onStart.size(), before);
    EXPECT_EQ(GameDelegate::onWin.size(), before);
    EXPECT_EQ(GameDelegate::onLose.size(), before);
    GameDelegate::InvokeOnWin(); // reaches nothing destroyed
    scene.manager->MakeLost();
    SUCCEED();
}
