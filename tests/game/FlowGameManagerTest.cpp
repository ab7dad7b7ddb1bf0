// GameManager: creation settings, the flags through start, win, loss and restart,
// the order of events against the level copy, pause and continue, teardown.
#include "game/FlowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flowtest;

namespace {

// A snapshot of the five state queries, so a test can compare a whole state in one expectation.
// The defaulted comparison checks all the members, so one wrong flag fails the test even when the
// others match.
struct Flags {
    bool started, win, lost, finished, playing;
    bool operator==(const Flags&) const = default;
};

Flags flags() {
    return {GameManager::isStarted(), GameManager::isWin(), GameManager::isLost(),
            GameManager::isGameFinished(), GameManager::isPlaying()};
}

// These four constants are the states the tests expect. Finished is true exactly when win or lost
// is, started stays true after the end, and playing is true only between the start and the result.
constexpr Flags kBefore{false, false, false, false, false};
constexpr Flags kPlaying{true, false, false, false, true};
constexpr Flags kWon{true, true, false, true, false};
constexpr Flags kLost{true, false, true, true, false};

// Records the game events with what a subscriber sees when they are raised.
class Recorder {
public:
    // The lists in GameDelegate are static while the handlers capture this recorder, so the
    // destructor has to take out what is added here. A handler left behind would call into a
    // destroyed object in a later test.
    Recorder() {
        GameDelegate::onStart.add(start_);
        GameDelegate::onWin.add(win_);
        GameDelegate::onLose.add(lose_);
    }
    ~Recorder() {
        GameDelegate::onStart.remove(start_);
        GameDelegate::onWin.remove(win_);
        GameDelegate::onLose.remove(lose_);
    }
    // A copy would carry handlers whose lambdas still point at the original recorder, and its
    // destructor would remove handlers it never added.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    struct Seen {
        std::string event;
        Flags flags;
        // The address of the level copy that was current during the event. Tests only compare it
        // with other addresses, so it may outlive the object it points to.
        platform::SceneObject* levelCopy;
    };
    std::vector<Seen> seen;

private:
    // The flags and the level copy are read inside the event, not afterwards, which is what lets a
    // test check the order of the manager's steps.
    void note(const char* e) {
        seen.push_back({e, flags(), management::LevelsManager::levelGO.get()});
    }
    // The handlers are members because the same object must be given to both add and remove: a
    // second handler built from an identical lambda does not compare equal. As members they also
    // exist before the constructor body subscribes them.
    GameDelegate::Handler start_{[this] { note("start"); }};
    GameDelegate::Handler win_{[this] { note("win"); }};
    GameDelegate::Handler lose_{[this] { note("lose"); }};
};

} // namespace

TEST_F(FlowTest, CreationSetsTimeScaleAndKeepsTheScreenAwake) {
    // Both values are moved away from the expected ones before the build, so the checks can only
    // pass if creating the scene sets them.
    world.time().setTimeScale(0.25f);
    world.screen().neverSleep = false;
    build(3);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_EQ(GameManager::defaultScale(), 1.0f);
    EXPECT_TRUE(world.screen().neverSleep);
    EXPECT_EQ(flags(), kBefore) << "nothing starts before the first frame";
    // Before the first frame the current level is the component on the template itself. With
    // nothing saved, the defaults select index 0.
    EXPECT_EQ(management::LevelsManager::currentLevel(),
              scene.levelTemplates[0]->getComponent<main::GameLevel>());
}

TEST_F(FlowTest, TheFirstFrameStartsTheSavedLevel) {
    // The record has to be on disk before build, because the progress is loaded while the scene is
    // being built. Index 2 is valid here since four levels are built.
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{2, 3, false}));
    build(4);
    frame();
    EXPECT_EQ(flags(), kPlaying);
    EXPECT_EQ(playedLevel(), 2);
    auto* copy = management::LevelsManager::levelGO.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->transform().position(), platform::Vec3(0.0f));
}

TEST_F(FlowTest, OnlyTheFirstResultCounts) {
    build(3);
    frame();
    Recorder r;
    scene.manager->MakeWin();
    // The first win has already set the finished flag, so this call and the loss after it raise no
    // event and save nothing. The progress goes from {0, 1} to {1, 2} once, not twice.
    scene.manager->MakeWin();
    scene.manager->MakeLost();
    EXPECT_EQ(flags(), kWon);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].event, "win");
    EXPECT_EQ(data->data(), (Data{1, 2, false})) << "the progress advanced once";

    // A new start clears the old result, so the next result counts again. The recorder then holds
    // win, start and lose in that order, which puts the loss at index 2.
    scene.manager->StartGame();
    scene.manager->MakeLost();
    scene.manager->MakeWin();
    EXPECT_EQ(flags(), kLost);
    ASSERT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(r.seen[2].event, "lose");
    EXPECT_EQ(data->data(), (Data{1, 2, false})) << "a loss leaves the progress";
}

TEST_F(FlowTest, SubscribersSeeTheFlagsAlreadySetAndStartComesBeforeTheNewCopy) {
    build(3);
    frame();
    auto* first = management::LevelsManager::levelGO.get();
    Recorder r;
    // The win moves the saved index from 0 to 1, but the first copy stays current until StartGame
    // replaces it. That is why the start event still sees the first copy while the level played
    // afterwards is 1.
    scene.manager->MakeWin();
    scene.manager->StartGame();
    auto* second = management::LevelsManager::levelGO.get();
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[0].event, "win");
    EXPECT_EQ(r.seen[0].flags, kWon);
    EXPECT_EQ(r.seen[1].event, "start");
    EXPECT_EQ(r.seen[1].flags, kPlaying);
    EXPECT_EQ(r.seen[1].levelCopy, first) << "onStart is raised before the new copy exists";
    EXPECT_NE(second, first);
    EXPECT_EQ(playedLevel(), 1) << "the start re-selects the level from the advanced progress";

    // The old copy stays until the end of the frame, then leaves.
    platform::Ref<platform::SceneObject> old(first);
    // The reference turns false once its object is gone, which the raw pointer could not show.
    // Right after the restart the old copy is only marked for destruction, so both checks hold
    // until the next frame.
    EXPECT_TRUE(old);
    EXPECT_TRUE(old->destroyPending());
    frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(management::LevelsManager::levelGO.get(), second);
}

TEST_F(FlowTest, PauseSlowAndContinue) {
    build(2);
    frame();
    // One row of the script: the call to make, then the time scale and the remembered scale
    // expected after it. Plain function pointers are enough because the pause calls are static.
    struct Step {
        const char* name;
        void (*op)();
        float scale;
        float remembered;
    };
    // A pause while paused keeps the first pause's scale, so continuing
    // never leaves the game frozen.
    const std::vector<Step> steps = {
        {"continue without pause", GameManager::ContinueGame, 1.0f, 1.0f},
        {"slow", GameManager::PauseSlow01, 0.0001f, 1.0f},
        {"continue", GameManager::ContinueGame, 1.0f, 1.0f},
        {"pause", GameManager::PauseGame, 0.0f, 1.0f},
        {"pause again", GameManager::PauseGame, 0.0f, 1.0f},
        {"continue", GameManager::ContinueGame, 1.0f, 1.0f},
        {"slow", GameManager::PauseSlow01, 0.0001f, 1.0f},
        {"pause while slowed", GameManager::PauseGame, 0.0f, 1.0f},
        {"slow while paused", GameManager::PauseSlow01, 0.0001f, 1.0f},
        {"continue", GameManager::ContinueGame, 1.0f, 1.0f},
        {"continue again", GameManager::ContinueGame, 1.0f, 1.0f},
    };
    // The rows run in order and each starts from the state the last one left, so reordering them
    // changes their meaning. For example, slow sets 0.0001 and remembers 1.0, the pause on top
    // sets 0 but keeps 1.0, and continue therefore returns to 1.0, not to 0.0001.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.op();
        EXPECT_EQ(world.time().timeScale(), s.scale);
        EXPECT_EQ(GameManager::defaultScale(), s.remembered);
    }
}

TEST_F(FlowTest, TwoPausesInARowContinueAtTheSpeedBeforeTheFirst) {
    build(2);
    frame();
    // A speed other than 1.0 tells a real restore from a plain reset. If the second pause
    // remembered the current scale, it would store 0 and continuing would leave the game frozen.
    world.time().setTimeScale(0.5f);
    GameManager::PauseGame();
    GameManager::PauseGame();
    EXPECT_TRUE(GameManager::isPaused());
    GameManager::ContinueGame();
    EXPECT_FALSE(GameManager::isPaused());
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    // The game runs again: game time advances.
    const double before = world.time().time();
    frame();
    EXPECT_GT(world.time().time(), before);
}

TEST_F(FlowTest, ANewGameManagerStartsUnpaused) {
    build(2);
    frame();
    GameManager::PauseGame();
    // The game is still paused when its manager goes. The state is read through static functions,
    // so it could carry over into the next scene unless it is reset. The frame after these calls
    // carries out the destruction before the second build.
    world.destroy(&scene.manager->object());
    world.destroy(&scene.canvas->object());
    frame();
    build(2);
    frame();
    EXPECT_FALSE(GameManager::isPaused());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    // A pause and a continue on the new manager show that the remembered scale is fresh too. A
    // leftover value would come back here instead of 1.0.
    GameManager::PauseGame();
    GameManager::ContinueGame();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(FlowTest, PauseAfterTheEndDoesNothingButContinueStillRestores) {
    build(2);
    frame();
    world.time().setTimeScale(0.5f);
    GameManager::PauseGame();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    scene.manager->MakeLost();
    // Three different speeds keep the causes apart: 0.5 was remembered by the pause, 0 was set by
    // it, and 0.75 is set by hand after the loss. Both pause calls leave 0.75 alone, and they also
    // leave the remembered 0.5, which continue then restores.
    world.time().setTimeScale(0.75f);
    GameManager::PauseGame();
    GameManager::PauseSlow01();
    EXPECT_EQ(world.time().timeScale(), 0.75f);
    GameManager::ContinueGame();
    EXPECT_EQ(world.time().timeScale(), 0.5f);
}

TEST_F(FlowTest, TearingTheSceneDownResetsTheFlags) {
    build(2);
    frame();
    scene.manager->MakeWin();
    EXPECT_EQ(flags(), kWon);
    // Destruction takes effect in the frame that follows. The flags can still be read afterwards
    // because the queries are static and need no manager.
    world.destroy(&scene.manager->object());
    frame();
    EXPECT_EQ(flags(), kBefore);
}

TEST_F(FlowTest, ValidateFindsTheManagersAndMovesItsObjectLast) {
    build(2);
    auto& parent = world.create("Managers");
    scene.manager->object().transform().setParent(&parent.transform());
    world.create("Pool", parent.transform());
    world.create("Events", parent.transform());
    ASSERT_EQ(scene.manager->object().transform().siblingIndex(), 0);
    // Both references are emptied so that Validate has to find the managers in the scene again.
    scene.manager->_levelsManager.reset();
    scene.manager->_mainCanvasManager.reset();
    scene.manager->Validate();
    EXPECT_EQ(scene.manager->levelsManager(), scene.levels);
    EXPECT_EQ(scene.manager->mainCanvasManager(), scene.canvas);
    // The parent has three children, so the last index is 2. The manager moves there from 0,
    // behind Pool and Events.
    EXPECT_EQ(scene.manager->object().transform().siblingIndex(), 2);
}

TEST(FlowDelegateTest, EventsCallTheirSubscribersInOrderAndRemoveTheLastEqualOne) {
    std::vector<int> calls;
    GameDelegate::Handler a{[&] { calls.push_back(1); }};
    GameDelegate::Handler b{[&] { calls.push_back(2); }};
    GameDelegate::InvokeOnWin(); // no subscriber: nothing happens
    GameDelegate::onWin.add(a);
    GameDelegate::onWin.add(b);
    GameDelegate::onWin.add(a);
    GameDelegate::InvokeOnWin();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // Removal searches from the end, so the list a, b, a becomes a, b. Taking the first match
    // would leave b, a and the calls would come out as 2, 1.
    GameDelegate::onWin.remove(a);
    // This handler does the same as a but was built separately, so it equals nothing in the list
    // and the call removes nothing.
    GameDelegate::onWin.remove(GameDelegate::Handler{[&] { calls.push_back(1); }});
    calls.clear();
    GameDelegate::InvokeOnWin();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    GameDelegate::InvokeOnStart();
    GameDelegate::InvokeOnLose();
    EXPECT_EQ(calls.size(), 2u) << "each event has its own list";
    // The handlers refer to the local vector, so the static list has to be empty before the test
    // returns.
    GameDelegate::onWin.remove(a);
    GameDelegate::onWin.remove(b);
    EXPECT_EQ(GameDelegate::onWin.size(), 0u);
}

TEST(FlowDelegateTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    int late = 0;
    GameDelegate::Handler lateHandler{[&] { ++late; }};
    // The list grows while it is being raised. The raise calls only the handlers that were there
    // when it began, so the late one is not reached until the second raise.
    GameDelegate::Handler adder{[&] { GameDelegate::onStart.add(lateHandler); }};
    GameDelegate::onStart.add(adder);
    GameDelegate::InvokeOnStart();
    EXPECT_EQ(late, 0);
    // The adder has to go before the second raise. Otherwise it would add the late handler again,
    // and the single remove at the end would leave one entry in the list.
    GameDelegate::onStart.remove(adder);
    GameDelegate::InvokeOnStart();
    EXPECT_EQ(late, 1);
    GameDelegate::onStart.remove(lateHandler);
    EXPECT_EQ(GameDelegate::onStart.size(), 0u);
}
