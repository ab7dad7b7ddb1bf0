// The battle's feedback in the real game scene: each battle event (a meeting,
// an arrival, a hit, a capture, a level rise, a refused drawing, a cut and an
// empty swipe) gives its effect and its sound cue once, and a quiet battle
// gives none; the refusal's word by the finger; the badge's feeding arrow; the
// first level's hint until the first line, stored, and never for the bot.
#include "content/Bot.h"
#include "content/DataAssets.h"
#include "content/Levels.h"
#include "content/MainScene.h"
#include "data/PlayerSettings.h"
#include "game/BattleFeedback.h"
#include "game/BoatID.h"
#include "game/CounterFeedback.h"
#include "game/FirstLineHint.h"
#include "game/FlowFixture.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/LineID.h"
#include "game/PoolManager.h"
#include "game/RingEffect.h"
#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/SoundBoard.h"
#include "game/StreamData.h"
#include "platform/app/AppActivity.h"
#include "platform/audio/Audio.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace flowtest;
using platform::Vec2;
using platform::Vec3;

namespace {

// Ships that never grow: 0 and 1 the player's (30 and 5 boats), 2 gray with 5, 3 gray and empty.
content::LevelFile quietLevel() {
    content::LevelFile level;
    level.path = "feedback_test.json";
    level.name = "feedback test";
    // Each row gives place, side, starting boats, most boats and income. The income of 0 keeps the
    // counts still, so a change seen later comes from the test's own action. A ship's index in the
    // tests is its row here.
    level.ships = {{Vec3(-7.0f, 0.0f, -4.0f), 0, 30, 65, 0.0f},
                   {Vec3(7.0f, 0.0f, -4.0f), 0, 5, 65, 0.0f},
                   {Vec3(0.0f, 0.0f, 9.0f), 2, 5, 65, 0.0f},
                   {Vec3(0.0f, 0.0f, -16.0f), 2, 0, 65, 0.0f}};
    return level;
}

// Builds the real battle scene around a level and drives it frame by frame. A test calls play()
// first: the three pointers are null before it, and boat(), shipPos() and screenOf() need the
// loaded ships, pool and camera.
class FeedbackTest : public FlowTest {
public:
    // The world's pointer reads from a scripted source, so a test's presses and drags go through
    // the same input path as a finger's.
    FeedbackTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {}
    // A derived destructor runs before its base's, so the assets are reset while the fixture's
    // world still stands.
    ~FeedbackTest() override { content::resetMainAssets(); }

    // Loads the level as the only one of a scene named "Feedback", waits for the battle to begin
    // and picks up the objects under test. It returns nothing because the ASSERT macros need a
    // void function.
    void play(const content::LevelFile& level) {
        auto& scenes = world.system<platform::SceneManager>();
        // The level is captured by value: the scene's builder is kept and runs again when a test
        // loads "Feedback" a second time, long after this parameter is gone.
        scenes.add("Feedback", [level](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{level});
        });
        scenes.load("Feedback");
        // The wait is bounded, so a battle that never starts fails the check below and does not
        // hang the run.
        for (int i = 0; i < 120 && !GameManager::isPlaying(); ++i) {
            frame();
        }
        ASSERT_TRUE(GameManager::isPlaying());
        // These belong to the scene just loaded. After another load they have to be looked up
        // anew.
        feedback = world.findFirst<BattleFeedback>();
        board = world.findFirst<SoundBoard>();
        core = world.findFirst<GameCore>();
        ASSERT_NE(feedback, nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(core, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    // Drops the depth of the projected point, leaving the screen position the pointer works in.
    static Vec2 screenOf(Vec3 p) {
        const Vec3 s = platform::Camera::main()->worldToScreenPoint(p);
        return Vec2(s.x, s.y);
    }
    Vec3 shipPos(int i) { return StreamData::ship(i)->transform().position(); }
    // A boat of the pool on a route, as a ship's wave sends it.
    BoatID& boat(ShipType side, int from, int to) {
        platform::SceneObject& o =
            (*PoolManager::SI)->SpawnPool(side, shipPos(from), platform::kIdentity);
        auto* b = o.getComponent<BoatID>();
        // The route is filled in by hand and the boat is then passed straight to a ship or to
        // another boat, so the tests need no frames of sailing and know exactly which event they
        // cause.
        b->type = side;
        b->spawnFrom = from;
        b->spawnTo = to;
        b->needPos = shipPos(to);
        return *b;
    }

    // A snapshot of running totals. Tests take one before and one after and look at the
    // difference, so whatever the start of the scene counted does not matter.
    struct Counts {
        // Sized by the enum's closing Count, so a new event kind joins the comparisons without a
        // change here.
        std::array<int, static_cast<std::size_t>(BattleEventKind::Count)> shown{};
        std::array<int, static_cast<std::size_t>(BattleEventKind::Count)> cued{};
        std::array<int, kSoundCueCount> played{};
    };
    // Reads the same event from two ends: the feedback's own tallies of effects and cues by kind,
    // and the audio system's tally of sounds really started, looked up by the board's id.
    Counts counts() {
        Counts c;
        auto& audio = world.system<platform::Audio>();
        for (std::size_t k = 0; k < c.shown.size(); ++k) {
            c.shown[k] = feedback->shown(static_cast<BattleEventKind>(k));
            c.cued[k] = feedback->cued(static_cast<BattleEventKind>(k));
        }
        for (std::size_t k = 0; k < kSoundCueCount; ++k) {
            c.played[k] = audio.played(board->id(static_cast<SoundCue>(k)));
        }
        return c;
    }

    platform::ScriptedPointer& pointer;
    BattleFeedback* feedback = nullptr;
    SoundBoard* board = nullptr;
    GameCore* core = nullptr;
};

// One row of the event table: the action, and the only kind and the only cue whose totals may move
// because of it.
struct EventCase {
    const char* name;
    BattleEventKind kind;
    SoundCue cue;
    // Set-up whose own events are not counted, then the action.
    std::function<void(FeedbackTest&)> setUp;
    std::function<void(FeedbackTest&)> act;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one FeedbackTest already has.
class FeedbackEventTest : public FeedbackTest, public ::testing::WithParamInterface<EventCase> {};

const EventCase kEventCases[] = {
    {"meeting", BattleEventKind::Meeting, SoundCue::Meeting, nullptr,
     [](FeedbackTest& t) {
         auto& f = t;
         // Two boats on opposite routes between ships 0 and 1. Each is told of the other, so one
         // meeting comes in as two calls and must still give one effect and one cue.
         BoatID& a = f.boat(ShipType::Player, 0, 1);
         BoatID& b = f.boat(ShipType::Player, 1, 0);
         a.MeetObject(b.object());
         b.MeetObject(a.object());
     }},
    {"arrival", BattleEventKind::Arrival, SoundCue::Arrival, nullptr,
     [](FeedbackTest& t) {
         auto& f = t;
         // Ship 1 is already the player's, so a player's boat counts as an arrival and not as a
         // hit.
         StreamData::ship(1)->ReceiveBoat(f.boat(ShipType::Player, 0, 1).object());
     }},
    {"hit", BattleEventKind::Hit, SoundCue::Hit, nullptr,
     [](FeedbackTest& t) {
         auto& f = t;
         // Gray ship 2 holds 5 boats, so a single enemy boat hurts it but cannot take it.
         StreamData::ship(2)->ReceiveBoat(f.boat(ShipType::Player, 0, 2).object());
     }},
    {"capture", BattleEventKind::Capture, SoundCue::Capture, nullptr,
     [](FeedbackTest& t) {
         auto& f = t;
         // Ship 3 holds no boats, so the first enemy boat takes it. The row also demands that no
         // hit or arrival is counted beside the capture.
         StreamData::ship(3)->ReceiveBoat(f.boat(ShipType::Player, 0, 3).object());
     }},
    {"level up", BattleEventKind::LevelUp, SoundCue::LevelUp, nullptr,
     [](FeedbackTest&) { StreamData::ship(1)->count = 10; }},
    {"refused line", BattleEventKind::LineRefused, SoundCue::LineRefused,
     [](FeedbackTest& t) {
         // Ship 1 may hold one line, and holds it.
         t.core->AddLine(1, 0);
     },
     [](FeedbackTest& t) {
         auto& f = t;
         // The finger goes from ship 1, whose one line is spent by the set-up, to ship 2, a target
         // it is not linked to. The lack of a free line is thus the reason for the refusal.
         f.pointer.drag(f.screenOf(f.shipPos(1)), f.screenOf(f.shipPos(2)), 12);
     }},
    {"cut", BattleEventKind::LineCut, SoundCue::LineCut,
     [](FeedbackTest& t) { t.core->AddLine(0, 1); },
     [](FeedbackTest& t) {
         auto& f = t;
         // Ships 0 and 1 stand at x -7 and 7 with z -4, so the middle is (0, 0, -4). The swipe
         // runs from z -1 to z -7 and crosses the line at a right angle, starting clear of both
         // ships.
         const Vec3 middle = (f.shipPos(0) + f.shipPos(1)) * 0.5f;
         f.pointer.drag(f.screenOf(middle + Vec3(0, 0, 3)), f.screenOf(middle - Vec3(0, 0, 3)), 16);
     }},
    {"empty cut", BattleEventKind::EmptyCut, SoundCue::EmptyCut, nullptr,
     [](FeedbackTest& t) {
         auto& f = t;
         // The swipe runs along z 4, between the ships at z -4 and the one at z 9, and no line has
         // been laid, so there is nothing to cut.
         f.pointer.drag(f.screenOf(Vec3(-3, 0, 4)), f.screenOf(Vec3(3, 0, 4)), 12);
     }},
};

TEST_P(FeedbackEventTest, EachEventGivesItsEffectAndItsCueOnce) {
    const EventCase& c = GetParam();
    play(quietLevel());
    if (c.setUp) {
        c.setUp(*this);
    }
    // Lets the set-up's own effects and sounds reach the totals before the first snapshot;
    // otherwise they would be counted as the action's.
    frames(3);
    const Counts before = counts();
    c.act(*this);
    // Gives a drag time to be played out, and a wrongly repeated effect or cue time to show.
    frames(30);
    const Counts after = counts();
    for (std::size_t k = 0; k < before.shown.size(); ++k) {
        // The other kinds are checked for 0, so an event that sets off a neighbour's feedback as
        // well fails here.
        const bool own = k == static_cast<std::size_t>(c.kind);
        EXPECT_EQ(after.shown[k] - before.shown[k], own ? 1 : 0) << "effects of event kind " << k;
        EXPECT_EQ(after.cued[k] - before.cued[k], own ? 1 : 0) << "cues of event kind " << k;
    }
    for (std::size_t k = 0; k < kSoundCueCount; ++k) {
        const bool own = k == static_cast<std::size_t>(c.cue);
        EXPECT_EQ(after.played[k] - before.played[k], own ? 1 : 0)
            << "starts of sound " << soundCueName(static_cast<SoundCue>(k));
    }
}

INSTANTIATE_TEST_SUITE_P(Events, FeedbackEventTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names in gtest take letters, digits and underscores, so
                             // "refused line" becomes "refused_line".
                             for (char& ch : n) {
                                 ch = ch == ' ' ? '_' : ch;
                             }
                             return n;
                         });

TEST_F(FeedbackTest, AQuietBattleShowsAndPlaysNothing) {
    play(quietLevel());
    const Counts before = counts();
    frames(240);
    // The totals are compared with the earlier ones and not with 0, since the scene may have
    // started sounds of its own.
    const Counts after = counts();
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_EQ(after.cued, before.cued);
    EXPECT_EQ(after.played, before.played);
}

TEST_F(FeedbackTest, ACaptureSpreadsARingInTheNewSidesColour) {
    play(quietLevel());
    StreamData::ship(3)->ReceiveBoat(boat(ShipType::Player, 0, 3).object());
    frame();
    RingEffect* ring = nullptr;
    for (RingEffect* r : world.findAll<RingEffect>()) {
        // Idle rings are found too, so only one that is playing is kept. With none playing, the
        // pointer stays null and the check below stops the test.
        ring = r->playing() ? r : ring;
    }
    ASSERT_NE(ring, nullptr) << "a ring plays after the capture";
    const float first = ring->radius();
    EXPECT_NEAR(glm::length(ring->transform().position() - shipPos(3)), 0.0f, 1e-3f);
    frames(10);
    EXPECT_GT(ring->radius(), first) << "it spreads";
    frames(60);
    EXPECT_FALSE(ring->playing()) << "and is gone within a second";
    EXPECT_FALSE(ring->object().activeSelf());
}

TEST_F(FeedbackTest, ARefusedDrawingSaysWhyByTheFinger) {
    play(quietLevel());
    core->AddLine(1, 0);
    frames(3);
    // Press and move are made singly, not as a drag, because the finger must still be down while
    // the word is checked.
    pointer.press(screenOf(shipPos(1)));
    frames(2);
    pointer.moveTo(screenOf(shipPos(2)));
    frames(4);
    ASSERT_TRUE(core->lineStart);
    ASSERT_FALSE(core->canMakeLine);
    const auto* word = feedback->refusalWord.get();
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(word->object().activeInHierarchy());
    EXPECT_EQ(word->text(), "NO FREE LINE");
    pointer.release();
    frames(90);
    EXPECT_FALSE(word->object().activeInHierarchy()) << "the word fades after the release";
    // The one line is the one laid at the start by AddLine.
    EXPECT_EQ(StreamData::ship(1)->lines.size(), 1u) << "the feedback changed nothing";
}

TEST_F(FeedbackTest, RefusalsAreNamedInTheRulesOrder) {
    play(quietLevel());
    core->AddLine(0, 1);
    frames(2);
    EXPECT_EQ(core->RefusalFor(0, 1), LineRefusal::AlreadyLinked) << "a second line to one target";
    // The way from 1 to 0 is closed by the line from 0 to 1, although ship 1 has not used its own
    // line yet.
    EXPECT_EQ(core->RefusalFor(1, 0), LineRefusal::AlreadyLinked) << "own ships hold one way";
    // Spends ship 1's only line, so that the next question, about a ship it is not linked to,
    // meets the lack of a line and no other reason.
    core->AddLine(1, 2);
    frames(2);
    EXPECT_EQ(core->RefusalFor(1, 3), LineRefusal::NoFreeLine);
    // Ship 0 also holds a line already, but with 30 boats it may have another.
    EXPECT_EQ(core->RefusalFor(0, 2), LineRefusal::None);
    EXPECT_EQ(core->RefusalFor(0, 0), LineRefusal::None) << "the start ship itself never snaps";
}

TEST_F(FeedbackTest, ABadgeShowsItsArrowWhileTheShipFeedsLines) {
    play(quietLevel());
    auto* badge = (*StreamData::shipCounters)[0]->object().getComponent<CounterFeedback>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->feeding());
    EXPECT_FALSE(badge->feedingArrow->activeSelf());
    core->AddLine(0, 2);
    frame();
    EXPECT_TRUE(badge->feeding());
    EXPECT_TRUE(badge->feedingArrow->activeSelf());
    // The count is taken after the line is laid, and the check asks only for more pops, so the
    // arrival need not be the sole cause of one.
    const int pops = badge->pops();
    StreamData::ship(0)->ReceiveBoat(boat(ShipType::Player, 1, 0).object());
    frame();
    EXPECT_GT(badge->pops(), pops) << "an arrival pops the badge";
    // The line is marked and not erased: the game removes it in its own frames, and the badge must
    // follow that.
    StreamData::ship(0)->lines.back()->needCut = true;
    frames(2);
    EXPECT_FALSE(badge->feedingArrow->activeSelf());
}

TEST_F(FeedbackTest, TheFirstLevelHintsUntilALineIsLaidAndNeverAgain) {
    play(quietLevel());
    auto* hint = world.findFirst<FirstLineHint>();
    ASSERT_NE(hint, nullptr);
    frame();
    EXPECT_TRUE(hint->showing());
    EXPECT_TRUE(hint->hand->activeSelf());
    EXPECT_TRUE(hint->caption->activeSelf());
    // A true drag and not AddLine, because the hint's hand lies in the scene and must let the
    // press through to the ship.
    pointer.drag(screenOf(shipPos(1)), screenOf(shipPos(2)), 12);
    frames(20);
    ASSERT_EQ(StreamData::ship(1)->lines.size(), 1u) << "the hint's hand takes no press";
    EXPECT_FALSE(hint->showing());
    EXPECT_TRUE(platform::PreferenceStore::shared().has(FirstLineHint::kDoneKey));

    // A new game scene on the first level: the stored answer holds.
    world.system<platform::SceneManager>().load("Feedback");
    frames(5);
    // The load built a new scene, so the hint is looked up again; the earlier pointer belonged to
    // the scene it replaced.
    hint = world.findFirst<FirstLineHint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->showing());
}

TEST_F(FeedbackTest, TheBotSeesNoHint) {
    // The bot exists before the scene is built, so the hint can already know of it in its first
    // frame.
    content::Bot bot(world, 1);
    play(quietLevel());
    auto* hint = world.findFirst<FirstLineHint>();
    ASSERT_NE(hint, nullptr);
    for (int i = 0; i < 60; ++i) {
        frame();
        bot.afterFrame();
        // Checked after every frame, so that even a brief flash of the hint fails.
        EXPECT_FALSE(hint->showing());
    }
}

TEST_F(FeedbackTest, TheSettingsTheFocusAndTheButtonsReachTheSound) {
    play(quietLevel());
    auto& audio = world.system<platform::Audio>();
    EXPECT_FALSE(audio.muted());
    EXPECT_TRUE(audio.looping(board->id(SoundCue::Sea))) << "the sea plays under the battle";

    // A change of the settings applies in the next frame.
    content::playerSettings()->setVolume(0.3f);
    frame();
    EXPECT_FLOAT_EQ(audio.volume(), 0.3f);
    content::playerSettings()->setSoundOn(false);
    frame();
    EXPECT_TRUE(audio.muted());
    // The level is what is heard and the volume is what is set. Muting brings the level to 0 and
    // leaves the volume alone, so 0.3 returns below without being set again.
    EXPECT_EQ(audio.level(), 0.0f);
    content::playerSettings()->setSoundOn(true);
    frame();
    EXPECT_FLOAT_EQ(audio.level(), 0.3f);

    // The window losing the focus mutes until it comes back.
    world.system<platform::AppActivity>().setFocused(false);
    frame();
    // The mute for lost focus is a state apart from the player's own sound switch, which stays on
    // here.
    EXPECT_TRUE(audio.focusMuted());
    EXPECT_EQ(audio.level(), 0.0f);
    world.system<platform::AppActivity>().setFocused(true);
    frame();
    EXPECT_FALSE(audio.focusMuted());

    // Every button pressed clicks.
    const int clicks = audio.played(board->id(SoundCue::Button));
    platform::Button* button = nullptr;
    for (platform::Button* b : world.findAll<platform::Button>()) {
        // Keeps the first button that can be pressed; once one is held, the later ones are passed
        // over.
        button = button == nullptr && b->interactable() ? b : button;
    }
    ASSERT_NE(button, nullptr);
    button->press();
    frame();
    EXPECT_EQ(audio.played(board->id(SoundCue::Button)), clicks + 1);
}

} // namespace
