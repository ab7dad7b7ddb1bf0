// The real scenes drawn offscreen, checked by pixel statistics where things
// project to: the sea, the sides' colours at their ships, a boat on its line,
// the caption's text, the win panel and the menu's play button.
#include "drawn/DrawnScene.h"

#include "content/MainCanvas.h"
#include "content/MenuScene.h"
#include "game/BoatID.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/PoolManager.h"
#include "game/RingEffect.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "management/MainCanvasManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace drawn {
namespace {

using platform::Vec2;
using platform::Vec3;

// The authored colours as drawn: the player's blue, the red side's red; the sea
// is never as blue or as red as either.
bool playerBlue(Pixel p) {
    return p.b > 0.7f && p.r < 0.5f && p.b > p.g + 0.2f;
}
bool sideRed(Pixel p) {
    return p.r > 0.55f && p.g < 0.4f && p.b < 0.4f;
}
bool sea(Pixel p) {
    return p.b > p.r + 0.25f && p.b > p.g + 0.05f && p.b < 0.7f && p.r < 0.2f;
}
bool whiteText(Pixel p) {
    return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
}

const Vec3 kPlayerAt(-5.0f, 0.0f, -7.0f);
const Vec3 kRedAt(5.0f, 0.0f, 5.0f);
const Vec3 kGrayAt(-5.0f, 0.0f, 6.0f);

std::vector<content::LevelShip> threeShips() {
    return {{kPlayerAt, 0, 30, 65, 0.0f}, {kRedAt, 1, 30, 65, 0.0f}, {kGrayAt, 2, 10, 65, 0.0f}};
}

TEST_F(DrawnScene, SeaAwayFromShipsAndSidesAtTheirShips) {
    playLevel(threeShips());
    ASSERT_TRUE(GameManager::isPlaying());
    // The counters sit over their ships in the side's colour: hide them to see the hulls.
    for (auto* canvas : world.findAll<platform::Canvas>()) {
        canvas->setEnabled(false);
    }
    redraw();
    const Vec2 player = screenOf(kPlayerAt);
    const Vec2 red = screenOf(kRedAt);
    // The sea: a corner patch far from every ship, and the middle of the board.
    EXPECT_GT(share(around(screenOf(Vec3(7.0f, 0.0f, -9.0f)), 40), sea), 0.95);
    EXPECT_GT(share(around(screenOf(Vec3(0.0f, 0.0f, -1.0f)), 40), sea), 0.95);
    // Each ship shows its own side's colour and not the other's.
    EXPECT_GT(share(around(player, 30), playerBlue), 0.15);
    EXPECT_EQ(share(around(player, 30), sideRed), 0.0);
    EXPECT_GT(share(around(red, 30), sideRed), 0.15);
    EXPECT_EQ(share(around(red, 30), playerBlue), 0.0);
    // The neutral ship is neither.
    EXPECT_EQ(share(around(screenOf(kGrayAt), 30), playerBlue), 0.0);
    EXPECT_EQ(share(around(screenOf(kGrayAt), 30), sideRed), 0.0);
}

TEST_F(DrawnScene, BoatInFlightIsDrawnOnItsLine) {
    playLevel(threeShips());
    GameCore* core = world.findFirst<GameCore>();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->CanAddLine(0, 2));
    core->AddLine(0, 2);
    // The first wave leaves at once; let its boat get well clear of the ship.
    platform::SceneObject* boat = nullptr;
    for (int i = 0; i < 240 && boat == nullptr; ++i) {
        frames(1);
        for (const auto& side : (*PoolManager::SI)->pool) {
            for (const auto& b : side) {
                if (b && b->activeInHierarchy() &&
                    glm::distance(b->transform().position(), kPlayerAt) > 4.0f) {
                    boat = b.get();
                }
            }
        }
    }
    ASSERT_NE(boat, nullptr) << "no boat left the ship";
    for (auto* canvas : world.findAll<platform::Canvas>()) {
        canvas->setEnabled(false);
    }
    const Vec2 p = screenOf(boat->transform().position());
    // On the line between the two ships, on the screen too.
    const Vec2 a = screenOf(kPlayerAt);
    const Vec2 b = screenOf(kGrayAt);
    const Vec2 ab = b - a;
    const float t = glm::dot(p - a, ab) / glm::dot(ab, ab);
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(t, 1.0f);
    EXPECT_LT(glm::length(a + ab * t - p), 12.0f);

    // The boat's pixels: the frame with it against the same frame without it.
    redraw();
    std::vector<Pixel> with;
    const Box box = around(p, 24);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            with.push_back(at(x, y));
        }
    }
    auto* mesh = boat->getComponentInChildren<platform::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    mesh->setEnabled(false);
    redraw();
    int changed = 0;
    std::size_t k = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Pixel q = at(x, y);
            const Pixel o = with[k++];
            changed += std::fabs(q.r - o.r) + std::fabs(q.g - o.g) + std::fabs(q.b - o.b) > 0.15f;
        }
    }
    EXPECT_GT(changed, 40) << "the boat covers a patch of pixels where it is";
    mesh->setEnabled(true);
}

TEST_F(DrawnScene, CaptionHoldsTextAfterALevelStart) {
    playLevel(threeShips());
    auto* canvas = world.findFirst<management::MainCanvasManager>();
    ASSERT_NE(canvas, nullptr);
    platform::Text* caption = canvas->_textLevel.get();
    ASSERT_NE(caption, nullptr);
    ASSERT_FALSE(caption->text().empty());
    redraw();
    const Box box = boxOf(caption->rectTransform());
    ASSERT_GT(box.x1 - box.x0, 100);
    const double text = share(box, whiteText);
    EXPECT_GT(text, 0.03) << "the caption's letters";
    EXPECT_LT(text, 0.6) << "letters, not a filled box";
    // Nothing white just below the caption's rectangle: the text stays inside it.
    EXPECT_EQ(share(Box{box.x0, box.y0 - 60, box.x1, box.y0 - 10}, whiteText), 0.0);
}

TEST_F(DrawnScene, WinPanelCoversItsRectAfterAWin) {
    playLevel(threeShips());
    auto* canvas = world.findFirst<management::MainCanvasManager>();
    ASSERT_NE(canvas, nullptr);
    platform::SceneObject* panel = canvas->_winPanel.get();
    ASSERT_NE(panel, nullptr);
    redraw();
    // A patch of open sea inside where the panel will be.
    const Box patch = around(screenOf(Vec3(7.0f, 0.0f, -9.0f)), 30);
    const Pixel before = mean(patch);

    world.findFirst<GameManager>()->MakeWin();
    frames(3);
    ASSERT_TRUE(panel->activeInHierarchy());
    redraw();
    const Box box = boxOf(*panel->getComponent<platform::RectTransform>());
    EXPECT_LE(box.x0, 0);
    EXPECT_LE(box.y0, 0);
    EXPECT_GE(box.x1, world.screen().width);
    EXPECT_GE(box.y1, world.screen().height);
    // The shade dims everything under it.
    const Pixel after = mean(patch);
    EXPECT_LT(after.b, before.b * 0.6f);
    EXPECT_LT(after.g, before.g * 0.6f);
    // Its next button in its own colour, with its label.
    platform::Button* next = content::findNextButton(world);
    ASSERT_NE(next, nullptr);
    const Box button = boxOf(*next->object().getComponent<platform::RectTransform>());
    const Pixel centreLeft = mean(Box{button.x0 + 8, (button.y0 + button.y1) / 2 - 4,
                                      button.x0 + 24, (button.y0 + button.y1) / 2 + 4});
    EXPECT_NEAR(centreLeft.r, 0.16f, 0.05f);
    EXPECT_NEAR(centreLeft.g, 0.55f, 0.05f);
    EXPECT_NEAR(centreLeft.b, 0.95f, 0.05f);
    EXPECT_GT(share(button, whiteText), 0.02);
}

TEST_F(DrawnScene, MenuShowsItsPlayButton) {
    world.system<platform::SceneManager>().load("Menu");
    frames(3);
    platform::Button* play = content::findPlayButton(world);
    ASSERT_NE(play, nullptr);
    redraw();
    const Box box = boxOf(*play->object().getComponent<platform::RectTransform>());
    ASSERT_GT(box.x1 - box.x0, 200);
    const auto buttonBlue = [](Pixel p) {
        return std::fabs(p.r - 0.16f) < 0.05f && std::fabs(p.g - 0.55f) < 0.05f &&
               std::fabs(p.b - 0.95f) < 0.05f;
    };
    EXPECT_GT(share(box, buttonBlue), 0.6) << "the button's face";
    EXPECT_GT(share(box, whiteText), 0.02) << "its label";
    // Just outside it: the menu's background, not the button.
    EXPECT_EQ(share(Box{box.x0, box.y0 - 30, box.x1, box.y0 - 5}, buttonBlue), 0.0);
}

} // namespace
} // namespace drawn

namespace drawn {
namespace {

float luminance(Pixel p) {
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

TEST_F(DrawnScene, ABoatInFlightStandsOutFromItsLine) {
    playLevel(threeShips());
    GameCore* core = world.findFirst<GameCore>();
    ASSERT_NE(core, nullptr);
    core->AddLine(0, 2);
    platform::SceneObject* boat = nullptr;
    for (int i = 0; i < 240 && boat == nullptr; ++i) {
        frames(1);
        for (const auto& b : (*PoolManager::SI)->pool[0]) {
            if (b && b->activeInHierarchy() &&
                glm::distance(b->transform().position(), kPlayerAt) > 5.0f) {
                boat = b.get();
            }
        }
    }
    ASSERT_NE(boat, nullptr) << "no boat left the ship";
    for (auto* canvas : world.findAll<platform::Canvas>()) {
        canvas->setEnabled(false);
    }
    redraw();
    // The line itself, two units ahead of the boat (the first boat: nothing is there).
    const Vec3 along = glm::normalize(kGrayAt - kPlayerAt);
    const Vec3 where = boat->transform().position();
    float lineBrightest = 0.0f;
    float lineDarkest = 1.0f;
    const Box lineBox = around(screenOf(where + along * 2.5f), 10);
    for (int y = lineBox.y0; y < lineBox.y1; ++y) {
        for (int x = lineBox.x0; x < lineBox.x1; ++x) {
            lineBrightest = std::max(lineBrightest, luminance(at(x, y)));
            lineDarkest = std::min(lineDarkest, luminance(at(x, y)));
        }
    }
    // At the boat: a light hull brighter than any dash, and a rim darker than the line and the sea.
    int lighter = 0;
    int darker = 0;
    const Box boatBox = around(screenOf(where), 16);
    for (int y = boatBox.y0; y < boatBox.y1; ++y) {
        for (int x = boatBox.x0; x < boatBox.x1; ++x) {
            const float l = luminance(at(x, y));
            lighter += l > lineBrightest + 0.1f ? 1 : 0;
            darker += l < lineDarkest - 0.05f ? 1 : 0;
        }
    }
    EXPECT_GT(lighter, 40) << "light hull pixels; the line's brightest is " << lineBrightest;
    EXPECT_GT(darker, 12) << "dark rim pixels; the line's darkest is " << lineDarkest;
}

TEST_F(DrawnScene, ACaptureRingAppearsAtTheCapturedShipInTheFramesAfter) {
    std::vector<content::LevelShip> ships = threeShips();
    ships[2].startCount = 0;
    playLevel(ships);
    for (auto* canvas : world.findAll<platform::Canvas>()) {
        canvas->setEnabled(false);
    }
    ShipID* gray = StreamData::ship(2);
    ASSERT_NE(gray, nullptr);
    // Where the ring's dots will be a few frames on, in the player's blue.
    auto ringShare = [this](float radius) {
        double sum = 0.0;
        for (int i = 0; i < 20; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
            const Vec3 p = kGrayAt + Vec3(radius * std::cos(a), 0.15f, radius * std::sin(a));
            sum += share(around(screenOf(p), 4), playerBlue);
        }
        return sum / 20.0;
    };
    redraw();
    const double before = ringShare(1.5f);
    platform::SceneObject& boat =
        (*PoolManager::SI)->SpawnPool(ShipType::Player, kPlayerAt, platform::kIdentity);
    auto* b = boat.getComponent<BoatID>();
    b->type = ShipType::Player;
    b->spawnFrom = 0;
    b->spawnTo = 2;
    b->needPos = kGrayAt;
    gray->ReceiveBoat(boat);
    frames(1);
    RingEffect* ring = nullptr;
    for (RingEffect* r : world.findAll<RingEffect>()) {
        ring = r->playing() ? r : ring;
    }
    ASSERT_NE(ring, nullptr);
    for (int i = 0; i < 6; ++i) {
        frames(1);
        redraw();
        const double now = ringShare(ring->radius());
        EXPECT_GT(now, 0.3) << "frame " << i << " after the capture, radius " << ring->radius();
    }
    EXPECT_LT(before, 0.05) << "no ring before the capture";
}

} // namespace
} // namespace drawn
