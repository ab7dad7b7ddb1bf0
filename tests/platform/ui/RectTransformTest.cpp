// Rectangles of UI elements on a canvas at two screen sizes; canvas scaling;
// world positions in screen pixels; outside moves of the Transform; relayout
// when the screen changes; the ship-counter placement on a panel.
#include "UiFixture.h"

#include "platform/core/SceneObject.h"

#include <cmath>
#include <string>

using namespace platform;
using uitest::expectRect;
using uitest::expectVec;

namespace {

class RectTransformTest : public uitest::UiFixture {
protected:
    // A canvas with a full-screen panel, at the given screen size.
    RectTransform& panelAt(int width, int height) {
        // The screen size comes first because the tests read rectangles straight after this call,
        // without running a frame.
        setScreen(width, height);
        canvas = &UiBuilder::canvas(world, "Canvas");
        return UiBuilder::stretched(canvas->transform(), "Panel");
    }
    // Null until panelAt has run; tests that build their own canvas leave it so.
    Canvas* canvas = nullptr;
};

// One element placed in a full-screen panel. Along each axis the size is the anchor span times the
// panel size plus sizeDelta; the pivot lands at its fraction of the anchor span, shifted by
// position.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Expected rectangle in canvas units on 1080 x 1920 (scale 1) and on
    // 720 x 1600 (scale 2/3, so the canvas is 1080 x 2400).
    Rect onTall, onTaller;
};

// Rectangles are x, y, width, height from the bottom-left corner, with y growing upward. Traced
// for the left half on 1080 x 1920: the width is 0.5 * 1080 = 540, the pivot is at 0.25 * 1080 +
// 10 = 280, so x is 280 - 270 = 10. A new row needs both rectangles worked out by hand this way.
const LayoutCase kCases[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 200},
     {490, 860, 100, 200},
     {490, 1100, 100, 200}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {10, 20, 100, 50},
     {10, 20, 100, 50}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {970, 1850, 100, 50},
     {970, 2330, 100, 50}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -60},
     {20, 30, 1040, 1860},
     {20, 30, 1040, 2340}},
    {"bottom strip",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 100},
     {0, 80},
     {0, 100, 1080, 80},
     {0, 100, 1080, 80}},
    {"pivot top-left at the centre",
     {.5f, .5f},
     {.5f, .5f},
     {0, 1},
     {0, 0},
     {200, 100},
     {540, 860, 200, 100},
     {540, 1100, 200, 100}},
    {"left half, shifted",
     {0, .25f},
     {.5f, .75f},
     {.5f, .5f},
     {10, 0},
     {0, 0},
     {10, 480, 540, 960},
     {10, 600, 540, 1200}},
};

// Turns a rectangle in canvas units into screen pixels, origin and size alike.
Rect scaled(const Rect& r, float s) {
    return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
}

TEST_F(RectTransformTest, AnchorPivotSizeTableAtTwoScreenSizes) {
    struct Screen {
        int width, height;
        float scale;
        bool taller;
    };
    for (const Screen screen :
         {Screen{1080, 1920, 1.0f, false}, Screen{720, 1600, 2.0f / 3.0f, true}}) {
        // Each screen size gets a world of its own, so its canvas is built at that size and never
        // sees a change of screen.
        World fresh;
        fresh.screen().width = screen.width;
        fresh.screen().height = screen.height;
        Canvas& c = UiBuilder::canvas(fresh, "Canvas");
        RectTransform& panel = UiBuilder::stretched(c.transform(), "Panel");
        for (const LayoutCase& k : kCases) {
            SCOPED_TRACE(std::string(k.name) + " on " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            RectTransform& r = UiBuilder::element(panel.transform(), k.name, k.anchorMin,
                                                  k.anchorMax, k.position, k.sizeDelta, k.pivot);
            const Rect want = screen.taller ? k.onTaller : k.onTall;
            // The centred row on the taller screen: 490, 1100, 100, 200 times 2/3 is about 326.7,
            // 733.3, 66.7, 133.3 in pixels.
            expectRect(r.screenRect(), scaled(want, screen.scale));
            // Its own rectangle is in canvas units, around its pivot.
            expectVec(r.size(), want.size());
            // With the pivot at the top-right corner, {1, 1}, and a size of 100 x 50, the lower
            // corner is at {-100, -50}.
            expectVec(r.rect().min(), -k.pivot * want.size());
            // The Transform sits at the pivot, in screen pixels.
            expectVec(Vec2(r.transform().position()),
                      (want.min() + k.pivot * want.size()) * screen.scale);
        }
    }
}

TEST_F(RectTransformTest, CanvasScaleMatchesWidthHeightOrABlend) {
    struct Case {
        float match;
        float scale;
    };
    // Against the 1080 x 1920 reference the width ratio is 0.5 and the height ratio 1, so the two
    // ends of the match range give different scales.
    setScreen(540, 1920);
    Canvas& c = UiBuilder::canvas(world, "Canvas");
    // A new canvas matches the short side, as the next test asserts; this is turned off so that
    // the match value decides the scale.
    c.setMatchShortSide(false);
    // The blend is geometric: halfway between 0.5 and 1 lies sqrt(0.5), about 0.707, and not the
    // average 0.75.
    for (const Case k : {Case{0.0f, 0.5f}, Case{1.0f, 1.0f}, Case{0.5f, std::sqrt(0.5f)}}) {
        SCOPED_TRACE(k.match);
        c.setMatchWidthOrHeight(k.match);
        EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-5f);
        // Size times scale gives the screen back whatever the match: 1080 x 3840 units at scale
        // 0.5, 540 x 1920 at scale 1.
        expectVec(c.size(), Vec2(540.0f, 1920.0f) / k.scale);
        expectRect(c.rectTransform().screenRect(), Rect{0, 0, 540, 1920});
    }
}

TEST_F(RectTransformTest, ShortSideScalingKeepsTheShortSidesShareInBothOrientations) {
    Canvas& c = UiBuilder::canvas(world, "Canvas");
    ASSERT_TRUE(c.matchShortSide());
    struct Case {
        int width;
        int height;
        float scale;
    };
    // The scale is the shorter side over 1080, whichever side that is: 1920 x 1080 gives 1, and
    // 320 x 480 gives about 0.296 with a canvas of 1080 x 1620 units.
    for (const Case k : {Case{540, 960, 0.5f}, Case{1920, 1080, 1.0f}, Case{3840, 2160, 2.0f},
                         Case{320, 480, 320.0f / 1080.0f}, Case{1080, 2340, 1.0f}}) {
        SCOPED_TRACE(k.width);
        setScreen(k.width, k.height);
        // One canvas goes through all the sizes and no frame runs here, so it has to be told to
        // take in the new screen before it is measured.
        c.refresh();
        EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-5f);
        // The tolerance is wider than for the scale because floats near 1080 are about 0.0001
        // apart.
        EXPECT_NEAR(std::min(c.size().x, c.size().y), 1080.0f, 1e-2f);
        expectRect(c.rectTransform().screenRect(),
                   Rect{0, 0, static_cast<float>(k.width), static_cast<float>(k.height)});
    }
}

TEST_F(RectTransformTest, ChildPlacedAtWorldPositionSitsAtThatPixel) {
    RectTransform& panel = panelAt(720, 1280);
    RectTransform& r = UiBuilder::placed(panel.transform(), "Dot", {0, 0}, {0, 0}, {10, 10});
    r.transform().setPosition(Vec3(300, 400, 0));
    expectVec(r.screenPosition(), {300, 400});
    // 720 px wide on a 1080-unit canvas: 1.5 canvas units per pixel.
    expectVec(r.anchoredPosition(), {450, 600});
    // Later layouts must keep the moved place and not pull the dot back to the {0, 0} it was built
    // with.
    frame(3);
    expectVec(r.screenPosition(), {300, 400});
    expectVec(r.anchoredPosition(), {450, 600});
}

TEST_F(RectTransformTest, ScreenChangeRelaysOutAtTheNextFrame) {
    RectTransform& panel = panelAt(1080, 1920);
    RectTransform& r = UiBuilder::element(panel.transform(), "Corner", {1, 1}, {1, 1}, {-10, -20},
                                          {100, 50}, {1, 1});
    // A frame at the old size first, so the next one has a finished layout to replace.
    frame();
    setScreen(720, 1600);
    frame();
    // The canvas is now 1080 x 2400 units: 1080 - 10 - 100 = 970 and 2400 - 20 - 50 = 2330, then
    // times 2/3 for pixels.
    expectRect(r.screenRect(), scaled(Rect{970, 2330, 100, 50}, 2.0f / 3.0f));
    expectVec(r.anchoredPosition(), {-10, -20});
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildrenAndKeepsTheirAnchoredPosition) {
    RectTransform& panel = panelAt(1080, 1920);
    RectTransform& box =
        UiBuilder::placed(panel.transform(), "Box", {.5f, .5f}, {0, 0}, {400, 400});
    RectTransform& corner =
        UiBuilder::element(box.transform(), "Corner", {1, 1}, {1, 1}, {-5, -5}, {10, 10}, {1, 1});
    // Box is centred on 540, 960, so its top-right corner is at 740, 1160. The inset of 5 and the
    // corner's own size of 10 leave 725, 1145.
    expectRect(corner.screenRect(), Rect{725, 1145, 10, 10});
    box.setSizeDelta({200, 200});
    // Box's corner moved to 640, 1060. No frame runs in between, so the new parent size must show
    // in the child at once.
    expectRect(corner.screenRect(), Rect{625, 1045, 10, 10});
    expectVec(corner.anchoredPosition(), {-5, -5});
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPositionAndUpdatesTheAnchoredPosition) {
    RectTransform& panel = panelAt(1080, 1920);
    RectTransform& left =
        UiBuilder::element(panel.transform(), "Left", {0, 0}, {.5f, 1}, {0, 0}, {0, 0});
    RectTransform& dot = UiBuilder::placed(panel.transform(), "Dot", {0, 0}, {800, 100}, {10, 10});
    // The new parent has a different size and pivot from the panel, so the anchored position has
    // to be worked out again from the place on screen.
    dot.transform().setParent(&left.transform());
    expectVec(dot.screenPosition(), {800, 100});
    // Left's bottom-left corner is the screen's; relative to Left's pivot the anchor is (-270,
    // -960).
    expectVec(dot.anchoredPosition(), {800, 100});
    left.setSizeDelta({-100, 0});
    // Left shrank by 100 around its centre: its bottom-left moved right by 50.
    expectVec(dot.screenPosition(), {850, 100});
}

TEST_F(RectTransformTest, LocalScaleScalesAroundThePivot) {
    RectTransform& panel = panelAt(1080, 1920);
    RectTransform& r =
        UiBuilder::placed(panel.transform(), "Pulse", {.5f, .5f}, {0, 0}, {100, 100});
    RectTransform& child = UiBuilder::placed(r.transform(), "Child", {1, 1}, {0, 0}, {0, 0});
    r.setLocalScale(Vec3(1.2f, 1.2f, 1.0f));
    // The pivot stays at 540, 960 while 100 grows to 120, so the lower corner is 60 away on each
    // axis. The child on the top-right corner is carried out to 600, 1020.
    expectRect(r.screenRect(), Rect{480, 900, 120, 120});
    expectVec(child.screenPosition(), {600, 1020});
    // The scale is not an outside move: the anchored position stays.
    expectVec(r.anchoredPosition(), {0, 0});
}

TEST_F(RectTransformTest, CounterCopiedOntoThePanelSitsAtTheViewportPoint) {
    // The ship counter: a template anchored at the panel's bottom-left corner,
    // copied under the panel, moved to p in world and given p as anchored position.
    RectTransform& panel = panelAt(720, 1600);
    SceneObject& counter = world.createTemplate("Counter");
    RectTransform& tr = counter.addComponent<RectTransform>();
    tr.setAnchors({0, 0}, {0, 0});
    tr.setSizeDelta({80, 80});
    const Vec2 viewport(0.5f, 0.25f);
    // The panel measures 1080 x 2400 canvas units here, so p is {540, 600}.
    const Vec2 p = viewport * panel.size();
    SceneObject& copy = world.instantiate(counter, panel.transform());
    copy.transform().setPosition(Vec3(p, 0.0f));
    // This call has to come last. The world position took p as pixels, 540, 600; as an anchored
    // position the same p is in canvas units and lands on 360, 400, the viewport point.
    copy.getComponent<RectTransform>()->setAnchoredPosition(p);
    expectVec(copy.getComponent<RectTransform>()->screenPosition(), viewport * Vec2(720, 1600));
}

TEST_F(RectTransformTest, CopiedHierarchyKeepsItsAnchoredPositions) {
    RectTransform& panel = panelAt(1080, 1920);
    SceneObject& tmpl = world.createTemplate("Badge");
    RectTransform& badge = tmpl.addComponent<RectTransform>();
    badge.setSizeDelta({100, 60});
    badge.setAnchors({0, 0}, {0, 0});
    badge.setAnchoredPosition({100, 50});
    SceneObject& dotObject = world.create("Dot", tmpl.transform());
    RectTransform& dot = dotObject.addComponent<RectTransform>();
    // The dot keeps its default anchors, which fall on the badge's pivot; that is why its screen
    // position below is the plain sum of both anchored positions. At 1080 x 1920 a canvas unit is
    // one pixel.
    dot.setAnchoredPosition({-25, 15});
    SceneObject& copy = world.instantiate(tmpl, panel.transform());
    RectTransform* copiedDot = copy.transform().child(0).object().getComponent<RectTransform>();
    ASSERT_NE(copiedDot, nullptr);
    // The copy takes its authored place in the panel: 100, 50 from its bottom-left corner.
    expectVec(copy.getComponent<RectTransform>()->anchoredPosition(), {100, 50});
    expectVec(copy.getComponent<RectTransform>()->screenPosition(), {100, 50});
    expectVec(copiedDot->anchoredPosition(), {-25, 15});
    expectVec(copiedDot->screenPosition(), Vec2(100, 50) + Vec2(-25, 15));
}

// There is no canvas above these elements, so nothing scales or anchors them: anchored position
// and screen position are the same numbers.
TEST_F(RectTransformTest, ElementOutsideAUiTreeStaysWhereItWasPut) {
    SceneObject& tmpl = world.createTemplate("Loose");
    tmpl.addComponent<RectTransform>();
    SceneObject& copy = world.instantiate(tmpl, Vec3(300, 200, 0), kIdentity);
    expectVec(copy.getComponent<RectTransform>()->screenPosition(), {300, 200});
    SceneObject& fresh = world.create("Fresh");
    fresh.transform().setPosition(Vec3(40, 30, 0));
    // The component is added after the move, and must take over the position it finds instead of
    // resetting it.
    RectTransform& r = fresh.addComponent<RectTransform>();
    expectVec(r.screenPosition(), {40, 30});
    expectVec(r.anchoredPosition(), {40, 30});
}

} // namespace
