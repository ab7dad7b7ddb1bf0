// The screens laid out over a table of screen sizes (the phone ratios 9:16,
// 9:19.5, 3:4 and 16:9 in both orientations, the smallest and the largest):
// in the battle every ship lies inside the screen with its counter just above
// it, also after a resize; on every screen each button lies inside the screen,
// no two overlap, and the F3 box overlaps none.
#include "ProgramRun.h"
#include "content/FrameOverlay.h"
#include "data/PlayerSettings.h"
#include "data/SaverFixture.h"
#include "game/Data.h"
#include "game/SaveSystem.h"
#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "management/FrameTimeOverlay.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testrun::ProgramRun;

namespace {

struct Size {
    int width;
    int height;
};

const Size kSizes[] = {{1080, 1920}, {540, 960},   {1080, 2340}, {768, 1024}, {320, 480},
                       {1920, 1080}, {1280, 720},  {2340, 1080}, {1024, 768}, {480, 320},
                       {3840, 2160}, {2160, 3840}, {800, 600},   {400, 900}};

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool inside(const platform::Rect& r, const Size& s) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= static_cast<float>(s.width) + 0.5f &&
           r.y + r.height <= static_cast<float>(s.height) + 0.5f;
}

platform::Rect rectOf(const platform::Component& c) {
    return c.object().getComponent<platform::RectTransform>()->screenRect();
}

// Every shown button inside the screen and clear of the others.
void expectButtonsLaidOut(platform::World& world, const Size& s) {
    const std::vector<platform::Button*> buttons = world.findAll<platform::Button>();
    EXPECT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const platform::Rect a = rectOf(*buttons[i]);
        EXPECT_TRUE(inside(a, s)) << buttons[i]->object().name() << " at " << a.x << "," << a.y
                                  << " " << a.width << "x" << a.height;
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(overlap(a, rectOf(*buttons[j])))
                << buttons[i]->object().name() << " and " << buttons[j]->object().name();
        }
    }
}

// The F3 box, shown, covers no button.
void expectOverlayClear(ProgramRun& run) {
    platform::World& world = run.world;
    auto* overlay = world.findFirst<management::FrameTimeOverlay>();
    ASSERT_NE(overlay, nullptr);
    overlay->_settings->setShowFrameRate(true);
    run.frames(1);
    ASSERT_TRUE(overlay->shown());
    const platform::Rect box = rectOf(*overlay->_panel->getComponent<platform::RectTransform>());
    for (const platform::Button* b : world.findAll<platform::Button>()) {
        EXPECT_FALSE(overlap(box, rectOf(*b))) << "the F3 box covers " << b->object().name();
    }
}

// Each counter sits on its ship: centred over the ship's point on the screen,
// above it, where the counter puts itself, and inside the screen.
void expectCountersOnShips(const Size& s) {
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto& ships = *StreamData::shipIDs;
    const auto& counters = *StreamData::shipCounters;
    ASSERT_FALSE(ships.empty());
    ASSERT_EQ(counters.size(), ships.size());
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const ShipID* ship = ships[i].get();
        const ShipCounter* counter = counters[i].get();
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(counter, nullptr);
        const platform::Vec3 p = ship->transform().position();
        const platform::Vec3 hull = camera->worldToScreenPoint(p);
        for (platform::Vec3 d : {platform::Vec3(1.5f, 0, 0), platform::Vec3(-1.5f, 0, 0),
                                 platform::Vec3(0, 0, 1.5f), platform::Vec3(0, 0, -1.5f)}) {
            const platform::Vec3 edge = camera->worldToScreenPoint(p + d);
            EXPECT_TRUE(edge.x >= 0.0f && edge.x <= static_cast<float>(s.width) && edge.y >= 0.0f &&
                        edge.y <= static_cast<float>(s.height))
                << "ship " << i << " leaves the screen at " << edge.x << "," << edge.y;
        }
        const platform::Rect badge = rectOf(*counter);
        const float scale =
            counter->object().getComponent<platform::RectTransform>()->canvas()->scaleFactor();
        const float lifted = std::max(
            camera->worldToScreenPoint(p + platform::Vec3(0, ShipCounter::kHeightAboveShip, 0)).y,
            hull.y + ShipCounter::kMinLift * scale);
        EXPECT_NEAR(badge.center().x, hull.x, 3.0f) << "counter " << i;
        EXPECT_NEAR(badge.center().y, lifted, 3.0f) << "counter " << i;
        EXPECT_GT(badge.center().y, hull.y) << "counter " << i << " is not above its ship";
        EXPECT_TRUE(inside(badge, s)) << "counter " << i;
    }
}

class LayoutTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // The last level: the most ships, spread the widest.
        Data d;
        d.idLevel = 29;
        d.playerLevel = 30;
        ASSERT_TRUE(SaveSystem::SavePlayer(d));
    }
    void screen(ProgramRun& run, const Size& s) {
        run.world.screen().width = s.width;
        run.world.screen().height = s.height;
    }

    savertest::TempDataDir dir;
    platform::LogCapture quiet;
};

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

} // namespace

TEST_P(LayoutTest, TheBattleShowsEveryShipWithItsCounterOnItAndAfterAResize) {
    const Size s = GetParam();
    ProgramRun run;
    screen(run, s);
    content::addFrameOverlay(run.world);
    run.scenes().load("Main");
    run.frames(3);
    expectCountersOnShips(s);
    expectButtonsLaidOut(run.world, s);
    expectOverlayClear(run);

    // Turned on its side mid-battle: the camera frames again, the counters follow.
    const Size turned{s.height, s.width};
    screen(run, turned);
    run.frames(2);
    expectCountersOnShips(turned);
    expectButtonsLaidOut(run.world, turned);
}

TEST_P(LayoutTest, EveryScreenAroundTheBattleKeepsItsButtonsInsideAndApart) {
    const Size s = GetParam();
    ProgramRun run;
    screen(run, s);
    content::addFrameOverlay(run.world);
    for (const char* scene : {"Menu", "Levels", "Settings", "Store", "Playground", "Defence"}) {
        SCOPED_TRACE(scene);
        run.scenes().load(scene);
        run.frames(2);
        expectButtonsLaidOut(run.world, s);
        expectOverlayClear(run);
    }
    // The end panels and the pause board.
    run.scenes().load("Main");
    run.frames(2);
    ASSERT_TRUE(run.tap("Pause Button"));
    expectButtonsLaidOut(run.world, s);
}
