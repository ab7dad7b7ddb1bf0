// The game scene's pause as a player meets it: Esc or the back key shows the
// "PAUSED" board and freezes the battle, a second press resumes; focus loss,
// minimising and the background pause until they end, combined with the key;
// the board takes presses meant for the battle; a finished level is left alone.
#include "content/MainCanvas.h"
#include "content/MainScene.h"
#include "game/FlowFixture.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/PauseCauses.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "input/ScreenInputs.h"
#include "platform/app/AppActivity.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flowtest;
using platform::Key;
using platform::Vec2;
using platform::Vec3;

namespace {

// Runs each test in the full game scene with a scripted pointer in place of a real one. Input is
// queued through the keyboard, the activity or the pointer, and takes effect as frames are run.
class PauseBoardTest : public FlowTest {
protected:
    PauseBoardTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        // The causes are static and outlive a test's world, so they are cleared before the scene
        // is built and again in the destructor. Otherwise a test that ends paused would hand its
        // pause to the next one.
        PauseCauses::clear();
        auto& scenes = world.system<platform::SceneManager>();
        scenes.add("Main", [](platform::World& w) { content::buildMainScene(w); });
        scenes.load("Main");
        // Waits for play to begin, for at most 10 frames. Running out is not reported here, so a
        // test that needs a running battle has to assert it.
        for (int i = 0; i < 10 && !GameManager::isPlaying(); ++i) {
            frame();
        }
    }
    ~PauseBoardTest() override {
        PauseCauses::clear();
        content::resetMainAssets();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    // The press is seen during a frame, so one is run at once and callers can check the result
    // directly.
    void key(Key k) {
        world.system<platform::Keyboard>().press(k);
        frame();
    }
    platform::AppActivity& activity() { return world.system<platform::AppActivity>(); }
    // Finds the board by its caption and returns the caption's parent, so the text must stay a
    // child of the board and keep this exact wording. Null means no such text was found, which
    // boardShown takes as hidden.
    platform::SceneObject* board() {
        for (auto* t : world.findAll<platform::Text>()) {
            if (t->text() == "PAUSED") {
                return &t->object().transform().parent()->object();
            }
        }
        return nullptr;
    }
    bool boardShown() { return board() != nullptr; }
    // Advances the world by one frame to see whether game time moves, so calling it is not free of
    // effects. At a time scale of 0 the two readings are equal.
    bool running() {
        const double before = world.time().time();
        frame();
        return world.time().time() > before;
    }
    // Drops the depth, as the pointer works in two dimensions.
    static Vec2 screenOf(Vec3 p) {
        Vec3 s = platform::Camera::main()->worldToScreenPoint(p);
        return Vec2(s.x, s.y);
    }

    platform::ScriptedPointer& pointer;
};

TEST_F(PauseBoardTest, EscOrBackShowsTheBoardAndASecondPressResumes) {
    ASSERT_TRUE(GameManager::isPlaying());
    // Both keys are tried in the same scene, so the second round also shows that the first left
    // nothing paused.
    for (Key k : {Key::Escape, Key::Back}) {
        SCOPED_TRACE(k == Key::Escape ? "Esc" : "back");
        EXPECT_FALSE(boardShown());
        key(k);
        EXPECT_TRUE(boardShown());
        EXPECT_EQ(world.time().timeScale(), 0.0f);
        EXPECT_FALSE(running());
        key(k);
        EXPECT_FALSE(boardShown());
        EXPECT_TRUE(running());
        EXPECT_EQ(world.time().timeScale(), 1.0f);
    }
}

TEST_F(PauseBoardTest, FocusMinimisingAndBackgroundCombineWithTheKey) {
    enum What { Esc, Focused, Minimised, Background };
    struct Step {
        const char* name;
        What what;
        // Ignored for Esc, which toggles. Note the sense: false pauses for Focused, while true
        // pauses for Minimised and Background.
        bool value;
        bool paused;
    };
    // Each step starts from the state the one before left. The key's pause outlasts a focus loss
    // and return, and ends only with the second Esc. Later, restoring the window does not resume,
    // because the background still holds the pause until "foreground".
    const std::vector<Step> steps = {
        {"Esc", Esc, true, true},
        {"focus lost", Focused, false, true},
        {"focus back", Focused, true, true},
        {"Esc again", Esc, true, false},
        {"minimised", Minimised, true, true},
        {"background", Background, true, true},
        {"restored", Minimised, false, true},
        {"foreground", Background, false, false},
        {"focus lost", Focused, false, true},
        {"focus back", Focused, true, false},
    };
    world.time().setTimeScale(0.5f); // the speed the game had before the first pause
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        switch (s.what) {
        case Esc:
            world.system<platform::Keyboard>().press(Key::Escape);
            break;
        case Focused:
            activity().setFocused(s.value);
            break;
        case Minimised:
            activity().setMinimised(s.value);
            break;
        case Background:
            activity().setInBackground(s.value);
            break;
        }
        frame();
        EXPECT_EQ(boardShown(), s.paused);
        // Expecting 0.5 rather than 1 shows that resuming brings back the earlier speed instead of
        // a fixed one.
        EXPECT_EQ(world.time().timeScale(), s.paused ? 0.0f : 0.5f);
    }
}

TEST_F(PauseBoardTest, TheBoardsResumeButtonEndsTheKeyButNotTheFocusPause) {
    key(Key::Escape);
    platform::Button* resume = content::findResumeButton(world);
    ASSERT_NE(resume, nullptr);
    // Read while the board is up and kept for the second tap below, which relies on the board
    // appearing in the same place.
    const Vec2 at = resume->object().getComponent<platform::RectTransform>()->screenPosition();
    pointer.tap(at);
    frames(2);
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(running());
    // With the focus gone too, the button ends only the key's pause.
    key(Key::Escape);
    activity().setFocused(false);
    frame();
    pointer.tap(at);
    frames(2);
    // The tap removed the key's cause, but the lost focus still counts, so the board stays.
    EXPECT_TRUE(boardShown());
    activity().setFocused(true);
    frame();
    // The return of focus is enough to resume, with no further key or tap. This is what proves
    // that the tap above did end the key's part.
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(running());
}

TEST_F(PauseBoardTest, TheBoardTakesPressesMeantForTheBattle) {
    ShipID* player = StreamData::ship(0);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->currType, ShipType::Player);
    auto* core = world.findFirst<GameCore>();
    ASSERT_NE(core, nullptr);
    // Both drags use these same points, so the pause is the only difference between the one that
    // lays nothing and the one that lays a line.
    const Vec2 from = screenOf(core->ships[0]->transform().position());
    const Vec2 to = screenOf(core->ships[1]->transform().position());
    key(Key::Escape);
    pointer.drag(from, to, 8);
    frames(12);
    // Checked as well as the lines: the press must not reach the battle's input at all, nor be
    // left held for the moment of resuming.
    EXPECT_FALSE(input::ScreenInputs::_isClickedDown);
    EXPECT_TRUE(player->lines.empty()) << "a drag over the board lays nothing";
    key(Key::Escape);
    pointer.drag(from, to, 8);
    frames(12);
    EXPECT_EQ(player->lines.size(), 1u) << "the same drag lays a line once resumed";
}

TEST_F(PauseBoardTest, AFinishedLevelIsNotPausedAndTheNextLevelPausesOnTheFirstPress) {
    auto* game = world.findFirst<GameManager>();
    ASSERT_NE(game, nullptr);
    game->MakeWin();
    frame();
    key(Key::Escape);
    // Tried on top of the key, so neither cause may bring up the board once the level is won.
    activity().setFocused(false);
    frame();
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(running()) << "the win panel's animations keep their time";
    ASSERT_NE(content::findNextButton(world), nullptr);
    // Focus is given back before the next level starts, so the key is the only possible cause of
    // the pause checked below.
    activity().setFocused(true);
    frame();
    game->StartGame();
    frame();
    key(Key::Escape);
    // If the Esc pressed on the win panel had been remembered, this press would have cancelled it
    // and the board would stay hidden.
    EXPECT_TRUE(boardShown());
    EXPECT_FALSE(running());
}

} // namespace
