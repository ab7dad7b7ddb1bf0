// The player's hand through the scripted pointer: starting a drawing, the
// preview's snapping and colours, laying on release, and cutting the player's
// lines by a tap or a swipe anywhere along their visible body.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

using namespace battletest;

namespace {

// Drives the battle core through a scripted pointer, with targets given as water points that
// screenOf turns into pixels. Each helper queues a pointer action and then runs frames, because
// the core reacts to input when a frame runs, not when the pointer is set. The usual order is
// pressAt, one or more moveTo calls, then release. Tests afterwards read the core's drawing state,
// the preview and the lines the ships hold.
class BattleInputTest : public BattleTest {
protected:
    // Presses at a water point and holds it for one frame.
    void pressAt(Vec3 p) {
        pointer.press(screenOf(p));
        frame();
    }
    void moveTo(Vec3 p) {
        pointer.moveTo(screenOf(p));
        frame();
    }
    void release() {
        pointer.release();
        frame();
        frame(); // the idle frame that lays the line
    }
    // Press at `from`, move in steps to `to`, release there.
    void swipe(Vec3 from, Vec3 to, int steps = 12) {
        // The frame count goes three past the number of steps, so the swipe's end is processed
        // before a test looks at the lines.
        pointer.drag(screenOf(from), screenOf(to), steps);
        frames(steps + 3);
    }
    // Compares the material object itself, so any other material counts as not blue; the tests
    // read false as the red, refused state.
    bool previewBlue() { return core->lineRenderer->sharedMaterial() == blue; }
};

TEST_F(BattleInputTest, PressNearAPlayerShipStartsADrawing) {
    struct Case {
        Vec3 at;
        int startShip;
        const char* what;
    };
    // The first two points bracket the start radius between 3.9 and 4.05 units around ship 0. The
    // gray ship is hit dead centre, so its refusal comes from its side and not from distance. The
    // last point lies about 2.12 units from both ship 0 and ship 2, so distance cannot choose
    // between them and the index does.
    const Case cases[] = {
        {{-8 + 3.9f, 0, 0}, 0, "3.9 units away"},
        {{-8 + 4.05f, 0, 0}, -1, "beyond selShipDist"},
        {{8, 0, 0}, -1, "on a gray ship"},
        {{-9.5f, 0, 1.5f}, 0, "two player ships in reach: the lower index"},
    };
    start({{{-8, 0, 0}, ShipType::Player, 5},
           {{8, 0, 0}, ShipType::Gray, 5},
           {{-11, 0, 3}, ShipType::Player, 5}});
    for (const Case& c : cases) {
        pressAt(c.at);
        EXPECT_EQ(core->startShip, c.startShip) << c.what;
        EXPECT_EQ(core->lineStart, c.startShip != -1) << c.what;
        EXPECT_EQ(core->showLine, c.startShip != -1) << c.what;
        // Ends the gesture before the next case; a press still held would carry its start ship
        // over.
        release();
        EXPECT_FALSE(core->lineStart);
        EXPECT_EQ(core->startShip, -1);
    }
}

TEST_F(BattleInputTest, PressExactlyAtTheRadiusStartsNothing) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    // The ship stands exactly on the press's water point, so its distance is 0.
    const Vec2 at = screenOf(Vec3(-8, 0, 0));
    // Uses the core's own projection of the same pixel instead of the world point, since a round
    // trip through the screen could leave a small rounding error and the distance would no longer
    // be exactly 0.
    core->ships[0]->transform().setPosition(core->PosOnPlane(Vec3(at, 0.0f), core->waterPlane));
    // With distance 0 and radius 0 the comparison has to be strict to refuse the press; the 0.01
    // below shows that the same press works once the radius is larger.
    core->selShipDist = 0.0f;
    pointer.press(at);
    frame();
    EXPECT_FALSE(core->lineStart) << "a distance equal to the radius is outside it";
    release();
    core->selShipDist = 0.01f;
    pointer.press(at);
    frame();
    EXPECT_TRUE(core->lineStart);
    release();
}

TEST_F(BattleInputTest, PreviewFollowsSnapsAndLaysOnRelease) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    pressAt(shipPos(0));
    // This point is about 8.5 units from both ships, so nothing snaps and the end follows the
    // pointer. The preview's z scale is a tenth of its length, here about 0.85.
    moveTo(Vec3(0, 0, 3));
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(core->lineSnap);
    EXPECT_EQ(core->endShip, -1);
    EXPECT_TRUE(previewBlue()) << "the start ship can take a line";
    EXPECT_NEAR(core->endPos.x, 0.0f, 0.05f);
    EXPECT_NEAR(core->endPos.z, 3.0f, 0.05f);
    EXPECT_NEAR(preview->transform().localScale().z, 0.1f * glm::length(core->endPos - shipPos(0)),
                1e-4f);

    // The pointer stops 2.5 units short of ship 1, yet the end must equal the ship's position
    // exactly. The preview's centre then sits halfway between x = -8 and x = 8, at 0.
    moveTo(shipPos(1) + Vec3(-2, 0, 1.5f));
    EXPECT_TRUE(core->lineSnap);
    EXPECT_EQ(core->endShip, 1);
    EXPECT_EQ(core->endPos, shipPos(1)) << "snapped onto the ship";
    EXPECT_TRUE(previewBlue());
    EXPECT_NEAR(preview->transform().position().x, 0.0f, 1e-4f);

    moveTo(shipPos(0) + Vec3(1, 0, 0));
    EXPECT_FALSE(core->lineSnap) << "the start ship never snaps";

    // The pointer has to be back on the target before release, because the step above left the
    // preview unsnapped.
    moveTo(shipPos(1));
    release();
    EXPECT_FALSE(preview->activeSelf());
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0]->endShip, 1);
}

TEST_F(BattleInputTest, LeavingTheSnappedShipBeforeReleaseLaysNothing) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    pressAt(shipPos(0));
    moveTo(shipPos(1));
    ASSERT_TRUE(core->lineSnap);
    // Both flags are true here on purpose: if release went by a stale snap or a stale permission,
    // the later move into open water would still lay a line.
    ASSERT_TRUE(core->canMakeLine);
    moveTo(Vec3(0, 0, 9));
    EXPECT_FALSE(core->lineSnap);
    EXPECT_TRUE(previewBlue()) << "the free end is blue while a slot is left";
    release();
    EXPECT_TRUE(ship(0).lines.empty()) << "only a snapped preview is laid";
}

// The press point decides the gesture for the whole press.
TEST_F(BattleInputTest, ACutNeverDrawsAndADrawingNeverCuts) {
    start({{{-8, 0, 0}, ShipType::Player, 15, 65, 0.0f},
           {{8, 0, 0}, ShipType::Gray, 50},
           {{0, 0, 12}, ShipType::Gray, 50},
           {{0, 0, -12}, ShipType::Player, 15, 65, 0.0f}});
    // From open water over ship 0 and on to ship 2.
    pressAt(Vec3(-8, 0, -7));
    // The path passes right over ship 0, where a fresh press would start a drawing. The press
    // itself was 7 units away, outside the start radius, so the gesture stays a cut.
    for (const Vec3 p : {shipPos(0), Vec3(-4, 0, 6), shipPos(2)}) {
        moveTo(p);
        EXPECT_FALSE(core->lineStart);
        EXPECT_FALSE(preview->activeSelf());
    }
    release();
    EXPECT_TRUE(ship(0).lines.empty()) << "a cutting press never becomes a drawing";

    lay(3, 1);
    // Lets a physics step place the new line's collider; otherwise the drag could miss it and the
    // check below would prove nothing.
    frame();
    // From ship 0 across the player's own line 3 -> 1, onto ship 2.
    pressAt(shipPos(0));
    for (const Vec3 p : {Vec3(2, 0, -2), Vec3(4, 0, -8), Vec3(4, 0, 4), shipPos(2)}) {
        moveTo(p);
    }
    release();
    EXPECT_EQ(ship(3).lines.size(), 1u) << "a drawing does not cut";
    // Shows the drawing was really in progress, so the uncut line is not just the result of a lost
    // gesture.
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0]->endShip, 2);
}

TEST_F(BattleInputTest, RedPreviewLaysNothing) {
    struct Case {
        const char* what;
        int to;
    };
    start({{{-8, 0, 0}, ShipType::Player, 5},
           {{8, 0, 0}, ShipType::Gray, 5},
           {{-8, 0, -16}, ShipType::Player, 5},
           {{-8, 0, -8}, ShipType::Gray, 5},
           {{0, 0, 12}, ShipType::Gray, 5}});
    // A third ship in the way: red; the same drag with a clear path: blue.
    pressAt(shipPos(2));
    moveTo(shipPos(0));
    EXPECT_TRUE(core->lineSnap);
    EXPECT_FALSE(previewBlue()) << "ship 3 stands between 2 and 0";
    moveTo(shipPos(3));
    EXPECT_TRUE(previewBlue());
    // Returns to the blocked target, since releasing over ship 3 would lay the permitted line.
    moveTo(shipPos(0));
    release();
    EXPECT_TRUE(ship(2).lines.empty());

    // A ship at its one-line limit: red from the start.
    lay(0, 4);
    pressAt(shipPos(0));
    // A free end is red here too, because ship 0 has used its one slot. Ship 1 below has a clear
    // path, so its red also comes from the limit and not from sight.
    moveTo(Vec3(0, 0, -3));
    EXPECT_FALSE(core->lineSnap);
    EXPECT_FALSE(previewBlue());
    moveTo(shipPos(1));
    EXPECT_FALSE(previewBlue());
    release();
    EXPECT_EQ(ship(0).lines.size(), 1u);
}

TEST_F(BattleInputTest, ZeroLengthPreviewIsHidden) {
    start({{{0, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    // The ship stands exactly on the water point under the screen's centre.
    const Vec3 centre = core->PosOnPlane(Vec3(540, 960, 0), core->waterPlane);
    core->ships[0]->transform().setPosition(centre);
    pressAt(Vec3(1, 0, 0));
    moveTo(Vec3(1.5f, 0, 0));
    ASSERT_TRUE(preview->activeSelf());
    // Gives the raw pixel that was used to place the ship, so start and end match bit for bit.
    // Going through screenOf could leave a tiny length and a visible preview.
    pointer.moveTo(Vec2(540.0f, 960.0f));
    frame();
    ASSERT_EQ(core->endPos, core->startPos);
    EXPECT_FALSE(preview->activeSelf());
    release();
}

TEST_F(BattleInputTest, LineTakesTheStartShipsSideWhenLaid) {
    start({{{-8, 0, 0}, ShipType::Player, 0, 65, 0.0f},
           {{8, 0, 0}, ShipType::Gray, 5},
           {{0, 0, 12}, ShipType::Player, 5}});
    pressAt(shipPos(0));
    moveTo(shipPos(1));
    // Builds a red boat by hand, with its target equal to its position, and passes it straight to
    // ReceiveBoat so that no travel time is involved.
    platform::SceneObject& boat =
        pool->SpawnPool(ShipType::Red, Vec3(200, 0, 0), platform::kIdentity);
    auto* b = boat.getComponent<BoatID>();
    b->needPos = Vec3(200, 0, 0);
    b->type = ShipType::Red;
    b->spawnFrom = 2;
    b->spawnTo = 0;
    // The ship starts with 0, so this one boat turns it red while the drag is still held. The line
    // must take the side at release, not the side at the press.
    ship(0).ReceiveBoat(boat);
    frame();
    release();
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0]->type, ShipType::Red);
}

TEST_F(BattleInputTest, TapOnAPlayersLineCutsItButNotARedOne) {
    start({{{-8, 0, 0}, ShipType::Player, 15, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 15, 65, 0.0f},
           {{0, 0, 12}, ShipType::Gray, 50},
           {{0, 0, -12}, ShipType::Gray, 50}});
    lay(0, 2);
    lay(1, 3);
    frame(); // the physics step places the new colliders
    // Both midpoints are about 7.2 units from the ships at their ends, beyond the start radius, so
    // a press there is a cut and not a drawing.
    const Vec3 onPlayers = (shipPos(0) + shipPos(2)) * 0.5f;
    const Vec3 onRed = (shipPos(1) + shipPos(3)) * 0.5f;

    pressAt(onRed);
    release();
    EXPECT_EQ(ship(1).lines.size(), 1u) << "red lines are never cut";
    EXPECT_FALSE(cutMarker->activeSelf());

    // Taps about 0.25 units to the side of the centre line, which shows that the body can be hit
    // across its width.
    pressAt(onPlayers + Vec3(0.3f, 0, 0));
    release();
    EXPECT_TRUE(ship(0).lines.empty());
}

TEST_F(BattleInputTest, SwipeCutsAnywhereAlongTheVisibleBody) {
    start({{{-8, 0, 0}, ShipType::Player, 15, 65, 0.0f},
           {{8, 0, 0}, ShipType::Gray, 50},
           {{-8, 0, -12}, ShipType::Player, 15, 65, 0.0f}});
    // Near the target's end of a whole line.
    lay(0, 1);
    frame();
    swipe(Vec3(5, 0, 5), Vec3(5, 0, -5));
    EXPECT_TRUE(ship(0).lines.empty());
    // Near its own start.
    lay(2, 1);
    frame();
    // The press is about 4.12 units from ship 2, just outside the start radius; any closer and it
    // would begin a drawing. The swipe crosses the line at z = -9, 5 units from that ship.
    swipe(Vec3(-4, 0, -13), Vec3(-4, 0, -4));
    EXPECT_TRUE(ship(2).lines.empty());
}

TEST_F(BattleInputTest, SwipeOverTheReverseRedHalfLeavesThePlayersLine) {
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 14}, ShipType::Gray, 50}});
    LineID& mine = lay(0, 1);
    LineID& theirs = lay(1, 0);
    runFor(0.25);
    // Without the halving the player's body would still cover x = 4, and the first swipe would
    // rightly cut it.
    ASSERT_TRUE(mine.half);
    // The player's half covers x from -8 to 0 and the red half 0 to 8, so x = 4 meets red and x =
    // -4 meets the player's line.
    swipe(Vec3(4, 0, 5), Vec3(4, 0, -5));
    EXPECT_EQ(ship(0).lines.size(), 1u) << "only the red half shows there";
    EXPECT_EQ(ship(1).lines.size(), 1u);
    EXPECT_FALSE(theirs.needCut);
    swipe(Vec3(-4, 0, 5), Vec3(-4, 0, -5));
    EXPECT_TRUE(ship(0).lines.empty());
}

TEST_F(BattleInputTest, CutMarkerTrailsTheSwipeAndHidesWhenIdle) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    auto* trail = cutMarker->getComponentInChildren<platform::TrailRenderer>(true);
    pointer.press(screenOf(Vec3(0, 0, 8)));
    frame();
    EXPECT_FALSE(cutMarker->activeSelf()) << "a press that does not move shows no marker";
    pointer.moveTo(screenOf(Vec3(0, 0, 4)));
    frame();
    EXPECT_TRUE(cutMarker->activeSelf());
    EXPECT_TRUE(trail->emitting);
    // A quarter of the way from the press point towards the finger.
    EXPECT_NEAR(cutMarker->transform().position().z, 8.0f - 0.25f * 4.0f, 0.05f);
    pointer.release();
    frames(2);
    EXPECT_FALSE(cutMarker->activeSelf());
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(preview->activeSelf());
}

TEST_F(BattleInputTest, WaterPointOnTheHorizonIsTheOrigin) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    // Looking level makes the centre ray parallel to the water, so there is no crossing point to
    // compute.
    camera->transform().setRotation(platform::math::lookRotation(Vec3(0, 0, 1)));
    const Vec3 p = core->PosOnPlane(Vec3(540, 960, 0), core->waterPlane);
    EXPECT_EQ(p, Vec3(0.0f));
    // Looking straight up, the ray's line meets the water at a negative distance. The up vector is
    // passed explicitly because the usual upward one would be parallel to the view.
    camera->transform().setRotation(platform::math::lookRotation(Vec3(0, 1, 0), Vec3(0, 0, 1)));
    EXPECT_EQ(core->PosOnPlane(Vec3(540, 960, 0), core->waterPlane), Vec3(0.0f))
        << "a water point behind the camera";
}

} // namespace
