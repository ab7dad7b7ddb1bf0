// Pause causes over GameManager's pause: several causes combine, the game
// runs again only when all have ended and then at the speed it had before
// the first; a cause begun after the level has ended holds nothing.
#include "FlowFixture.h"

#include "game/PauseCauses.h"

#include <vector>

namespace flowtest {
namespace {

// The held causes are static, so they are cleared on both sides of each test. Otherwise a cause
// left held by one test would still count in the next, and ending the last cause there would not
// resume the game.
class PauseCausesTest : public FlowTest {
protected:
    PauseCausesTest() { PauseCauses::clear(); }
    ~PauseCausesTest() override { PauseCauses::clear(); }
};

TEST_F(PauseCausesTest, CausesCombineAndTheLastToEndRestoresTheSpeedBeforeTheFirst) {
    // One change of a cause: on begins it, off ends it, and paused is the state expected after the
    // step, with all the causes still held taken into account.
    struct Step {
        const char* name;
        PauseCause cause;
        bool on;
        bool paused;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"key, focus lost, focus back, key",
         {{"key", PauseCause::Key, true, true},
          {"focus lost", PauseCause::Focus, true, true},
          {"focus back", PauseCause::Focus, false, true},
          {"key again", PauseCause::Key, false, false}}},
        {"focus lost, key, key, focus back",
         {{"focus lost", PauseCause::Focus, true, true},
          {"key", PauseCause::Key, true, true},
          {"key again", PauseCause::Key, false, true},
          {"focus back", PauseCause::Focus, false, false}}},
        {"minimised with focus lost, restored in the other order",
         {{"focus lost", PauseCause::Focus, true, true},
          {"minimised", PauseCause::Minimised, true, true},
          {"focus back", PauseCause::Focus, false, true},
          {"restored", PauseCause::Minimised, false, false}}},
        {"one cause begun twice ends once",
         {{"background", PauseCause::Background, true, true},
          {"background again", PauseCause::Background, true, true},
          {"foreground", PauseCause::Background, false, false}}},
        {"ending a cause never begun changes nothing",
         {{"focus back", PauseCause::Focus, false, false},
          {"key", PauseCause::Key, true, true},
          {"focus back", PauseCause::Focus, false, true},
          {"key again", PauseCause::Key, false, false}}},
    };
    build(2);
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with no cause held, so the next one starts from a running game. The speed
        // of 0.5 differs from the default 1.0, so resuming at a fixed speed would fail.
        world.time().setTimeScale(0.5f);
        for (const auto& s : c.steps) {
            SCOPED_TRACE(s.name);
            PauseCauses::set(s.cause, s.on);
            EXPECT_EQ(PauseCauses::paused(), s.paused);
            EXPECT_EQ(GameManager::isPaused(), s.paused);
            // The speed comes back only with the last cause to end. In the first case the scale is
            // 0 after key, focus lost and focus back, and returns to 0.5 when the key is pressed
            // again.
            EXPECT_EQ(world.time().timeScale(), s.paused ? 0.0f : 0.5f);
        }
    }
}

TEST_F(PauseCausesTest, ToggleAnswersWhetherTheCauseIsHeld) {
    build(2);
    frame();
    // The answer is the state after the call: true when the toggle began the cause, false when it
    // ended it.
    EXPECT_TRUE(PauseCauses::toggle(PauseCause::Key));
    EXPECT_TRUE(PauseCauses::has(PauseCause::Key));
    EXPECT_FALSE(PauseCauses::has(PauseCause::Focus));
    // At scale 0 a frame adds nothing to game time, so the comparison after the next frame can be
    // exact.
    const double frozen = world.time().time();
    frame();
    EXPECT_EQ(world.time().time(), frozen);
    EXPECT_FALSE(PauseCauses::toggle(PauseCause::Key));
    EXPECT_FALSE(PauseCauses::paused());
    frame();
    EXPECT_GT(world.time().time(), frozen);
}

TEST_F(PauseCausesTest, AFinishedLevelIsNotPausedAndItsCausesAreNotHeld) {
    build(2);
    frame();
    scene.manager->MakeWin();
    world.time().setTimeScale(0.75f);
    // Begin and toggle both answer false on a finished level and store nothing. The scale of 0.75
    // shows that the game was not touched either.
    EXPECT_FALSE(PauseCauses::begin(PauseCause::Focus));
    EXPECT_FALSE(PauseCauses::toggle(PauseCause::Key));
    EXPECT_FALSE(PauseCauses::paused());
    EXPECT_EQ(world.time().timeScale(), 0.75f);
    // Ending a cause that was refused must not continue the game, since that would replace 0.75
    // with the remembered scale.
    PauseCauses::end(PauseCause::Focus);
    EXPECT_EQ(world.time().timeScale(), 0.75f);
    // The next level pauses on the first press, not the second.
    scene.manager->StartGame();
    // Had the key been stored during the finished level, this toggle would end it and answer
    // false, leaving the new level running.
    EXPECT_TRUE(PauseCauses::toggle(PauseCause::Key));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
}

TEST_F(PauseCausesTest, CausesAreDroppedOnceTheGameIsContinuedElsewhere) {
    build(2);
    frame();
    PauseCauses::begin(PauseCause::Key);
    PauseCauses::begin(PauseCause::Focus);
    // This continue bypasses PauseCauses while two causes are held. Both must count as ended from
    // then on, or they would claim a pause that the game no longer has.
    GameManager::ContinueGame();
    EXPECT_FALSE(PauseCauses::paused());
    EXPECT_FALSE(PauseCauses::has(PauseCause::Key));
    // A fresh pause starts from the running speed.
    world.time().setTimeScale(2.0f);
    PauseCauses::begin(PauseCause::Focus);
    // Ending the focus cause alone is enough to resume, which shows that the key cause from before
    // is not held any more. The speed of 2.0 shows that the scale was remembered anew.
    PauseCauses::end(PauseCause::Focus);
    EXPECT_EQ(world.time().timeScale(), 2.0f);
}

TEST_F(PauseCausesTest, AGameAlreadySlowedResumesAtItsSpeedBeforeTheSlowDown) {
    build(2);
    frame();
    // Slowing down already remembers 1.0. The cause then sets the scale to 0 without replacing
    // that value, so ending it gives 1.0 and not the slowed 0.0001.
    GameManager::PauseSlow01();
    PauseCauses::begin(PauseCause::Key);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    PauseCauses::end(PauseCause::Key);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

} // namespace
} // namespace flowtest
