// The canvas raycaster: stacked elements topmost first, inactive objects,
// disabled graphics, non-targets and elements of other canvases left out.
#include "UiFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Holds one canvas with a full-screen panel. The panel has no graphic, so it does not show up in
// the answers and the tests name just the elements they add.
class RaycasterTest : public uitest::UiFixture {
protected:
    RaycasterTest() {
        canvas = &UiBuilder::canvas(world, "Canvas");
        panel = &UiBuilder::stretched(canvas->transform(), "Panel");
    }

    // Reduces the hits to object names and keeps their order, so one comparison checks both which
    // elements were hit and how they are stacked.
    std::vector<std::string> namesAt(const GraphicRaycaster& r, Vec2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : r.raycast(point)) {
            names.push_back(hit.object()->name());
        }
        return names;
    }
    std::vector<std::string> namesAt(Vec2 point) {
        // Dereferenced without a check: this relies on UiBuilder::canvas giving the canvas a
        // GraphicRaycaster.
        return namesAt(*canvas->object().getComponent<GraphicRaycaster>(), point);
    }
    // Asks the UI system for the hits over all canvases, where namesAt asks a single raycaster.
    // Needed to check the order between canvases.
    std::vector<std::string> allAt(Vec2 point) {
        std::vector<RaycastResult> hits;
        world.system<UiSystem>().raycastAll(point, hits);
        std::vector<std::string> names;
        for (const RaycastResult& hit : hits) {
            names.push_back(hit.object()->name());
        }
        return names;
    }

    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(RaycasterTest, StackedElementsAnswerTopmostFirst) {
    // Horizontally Back covers 340 to 740, Child 490 to 590 and Front 540 to 640. So x = 560 lies
    // in all three, 500 in Child and Back, and 400 in Back alone.
    Image& back = image(panel->transform(), "Back", {.5f, .5f}, {0, 0}, {400, 400});
    image(back.transform(), "Child", {.5f, .5f}, {0, 0}, {100, 100});
    image(panel->transform(), "Front", {.5f, .5f}, {50, 0}, {100, 100});
    // A later sibling is drawn over an earlier one and its children; a child over its parent.
    EXPECT_EQ(namesAt({560, 960}), (Names{"Front", "Child", "Back"}));
    EXPECT_EQ(namesAt({500, 960}), (Names{"Child", "Back"}));
    EXPECT_EQ(namesAt({400, 960}), (Names{"Back"}));
    EXPECT_EQ(namesAt({10, 10}), Names{});
    // Reordering the siblings reorders the answer.
    back.transform().setAsLastSibling();
    // Child moves up together with its parent, so both now come before Front. No frame runs in
    // between: the order must be current at the time of the query.
    EXPECT_EQ(namesAt({560, 960}), (Names{"Child", "Back", "Front"}));
}

TEST_F(RaycasterTest, EdgesAreHalfOpen) {
    // The position is the centre, so Left covers x 0 to 100 and Right 100 to 200.
    image(panel->transform(), "Left", {0, 0}, {50, 50}, {100, 100});
    image(panel->transform(), "Right", {0, 0}, {150, 50}, {100, 100});
    // They share the edge x = 100: only the right one holds it.
    EXPECT_EQ(namesAt({100, 50}), (Names{"Right"}));
    // The lower edges are included, so the screen's corner pixel belongs to Left.
    EXPECT_EQ(namesAt({0, 0}), (Names{"Left"}));
    EXPECT_EQ(namesAt({250, 50}), Names{});
}

TEST_F(RaycasterTest, InactiveDisabledAndNonTargetElementsAreNotAnswered) {
    // One way to take an element out of the answer. prepare is a plain function pointer, so the
    // lambdas in the table cannot capture; what they need comes in as arguments.
    struct Case {
        const char* name;
        void (*prepare)(Image& image, SceneObject& holder);
    };
    const Case cases[] = {
        {"inactive object", [](Image& i, SceneObject&) { i.object().setActive(false); }},
        {"inactive parent", [](Image&, SceneObject& holder) { holder.setActive(false); }},
        {"disabled graphic", [](Image& i, SceneObject&) { i.setEnabled(false); }},
        {"not a raycast target", [](Image& i, SceneObject&) { i.setRaycastTarget(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform& holder = UiBuilder::stretched(panel->transform(), "Holder");
        Image& i = image(holder.transform(), "Target", {.5f, .5f}, {0, 0}, {100, 100});
        // Checked before the change as well; otherwise a misplaced target would also give the
        // empty answer expected below.
        EXPECT_EQ(namesAt({540, 960}), (Names{"Target"}));
        k.prepare(i, holder.object());
        EXPECT_EQ(namesAt({540, 960}), Names{});
        // Takes Target away along with its parent, and a frame runs before the next case builds a
        // Holder of the same name.
        world.destroy(&holder.object());
        frame();
    }
}

TEST_F(RaycasterTest, AStackBelowANonTargetIsStillHit) {
    image(panel->transform(), "Below", {.5f, .5f}, {0, 0}, {100, 100});
    auto& label = UiBuilder::placed(panel->transform(), "Label", {.5f, .5f}, {0, 0}, {100, 100})
                      .object()
                      .addComponent<Text>("caption");
    // Label covers Below exactly and is drawn over it. As a non-target it is left out of the
    // answer and does not block what lies beneath.
    label.setRaycastTarget(false);
    EXPECT_EQ(namesAt({540, 960}), (Names{"Below"}));
}

TEST_F(RaycasterTest, OtherCanvasesAnswerTheirOwnElements) {
    image(panel->transform(), "Mine", {.5f, .5f}, {0, 0}, {100, 100});
    Canvas& other = UiBuilder::canvas(world, "Other", 5);
    image(other.transform(), "Theirs", {.5f, .5f}, {0, 0}, {100, 100});
    // A canvas nested in this one keeps its elements to itself.
    SceneObject& nestedObject = world.create("Nested", panel->transform());
    nestedObject.addComponent<RectTransform>();
    nestedObject.addComponent<Canvas>();
    // Added by hand because this canvas is assembled from a bare object and not by
    // UiBuilder::canvas. Inner sits below the panel in the hierarchy, yet the outer raycaster must
    // not answer it.
    auto& nestedRaycaster = nestedObject.addComponent<GraphicRaycaster>();
    image(nestedObject.transform(), "Inner", {.5f, .5f}, {0, 0}, {50, 50});

    EXPECT_EQ(namesAt({540, 960}), (Names{"Mine"}));
    EXPECT_EQ(namesAt(*other.object().getComponent<GraphicRaycaster>(), {540, 960}),
              (Names{"Theirs"}));
    EXPECT_EQ(namesAt(nestedRaycaster, {540, 960}), (Names{"Inner"}));
    // Over every canvas: the higher sort order on top; at equal order the
    // canvas enabled later (the nested one, drawn after its parent's elements).
    EXPECT_EQ(allAt({540, 960}), (Names{"Theirs", "Inner", "Mine"}));
    // Moves Other from the top (5) to the bottom. Inner stays ahead of Mine, as the order of those
    // two canvases has not changed.
    other.setSortOrder(-1);
    EXPECT_EQ(allAt({540, 960}), (Names{"Inner", "Mine", "Theirs"}));
}

TEST_F(RaycasterTest, EachCallAnswersANewList) {
    image(panel->transform(), "A", {.5f, .5f}, {0, 0}, {100, 100});
    const auto& raycaster = *canvas->object().getComponent<GraphicRaycaster>();
    std::vector<RaycastResult> first = raycaster.raycast(Vec2(540, 960));
    std::vector<RaycastResult> second = raycaster.raycast(Vec2(0, 0));
    // Checked after the second call: a result list shared between calls would have been emptied by
    // the miss at (0, 0).
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_FLOAT_EQ(first[0].screenPosition.x, 540.0f);
    // The append form adds to what the caller has.
    raycaster.raycast(Vec2(540, 960), first);
    // The same element is now listed twice: the append form neither clears the list nor drops
    // duplicates.
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(RaycasterTest, HitsFollowScaleAndScreenSize) {
    Image& pulse = image(panel->transform(), "Pulse", {.5f, .5f}, {0, 0}, {100, 100});
    // Unscaled, Pulse ends at 540 + 50 = 590, so 595 misses. Scaled by 1.2 about its centre it
    // ends at 600, and the same point hits.
    EXPECT_EQ(namesAt({595, 960}), Names{});
    pulse.transform().setLocalScale(Vec3(1.2f, 1.2f, 1.0f));
    EXPECT_EQ(namesAt({595, 960}), (Names{"Pulse"}));
    // The canvas scale becomes 540 / 1080 = 0.5, which halves the scaled width of 120 to 60 px.
    // Pulse then spans x 240 to 300, with 295 inside and 305 outside.
    setScreen(540, 960);
    frame();
    // Half the screen: the element is 60 px wide around (270, 480).
    EXPECT_EQ(namesAt({295, 480}), (Names{"Pulse"}));
    EXPECT_EQ(namesAt({305, 480}), Names{});
}

TEST_F(RaycasterTest, RoundedImagesAndLabelsAreTargetsToo) {
    auto& badge = UiBuilder::placed(panel->transform(), "Badge", {.5f, .5f}, {0, 0}, {80, 40})
                      .object()
                      .addComponent<RoundedImage>(Color(1, 0, 0, 1), 30.0f);
    // The requested radius is 30, but half the shorter side of 80 x 40 is 20, and the effective
    // radius is limited to that.
    EXPECT_FLOAT_EQ(badge.effectiveRadius(), 20.0f);
    // Same size as Badge and its child, so it is drawn on top and answers first. Nothing switches
    // the target flag on: a Text is a target by default.
    UiBuilder::placed(badge.transform(), "Count", {.5f, .5f}, {0, 0}, {80, 40})
        .object()
        .addComponent<Text>("12");
    EXPECT_EQ(namesAt({540, 960}), (Names{"Count", "Badge"}));
}

TEST_F(RaycasterTest, RotatedElementsAreHitWhereTheyAreDrawn) {
    // Before the turn it covers x 440 to 640 and y 935 to 985. The two points below tell the cases
    // apart: (540, 1050) is inside only after the turn, (630, 960) only before it.
    Image& bar = image(panel->transform(), "Bar", {.5f, .5f}, {0, 0}, {200, 50});
    // Turned a quarter about the view axis: 50 wide and 200 tall on the screen.
    bar.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    EXPECT_EQ(namesAt({540, 1050}), (Names{"Bar"}));
    EXPECT_EQ(namesAt({630, 960}), Names{});
    EXPECT_TRUE(bar.hits({540, 1050}));
    uitest::expectRect(bar.rectTransform().screenRect(), Rect{515, 860, 50, 200});
    // Turned edge-on to the screen: nothing to hit.
    bar.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    // Seen edge-on, the width collapses to practically nothing, so even the centre point must
    // miss.
    EXPECT_EQ(namesAt({540, 960}), Names{});
}

TEST_F(RaycasterTest, PointerRecordOfTheCurrentEventSystemDrivesARaycast) {
    EventSystem& events = UiBuilder::eventSystem(world);
    image(panel->transform(), "Blocker", {.5f, .5f}, {0, 0}, {100, 100});
    PointerEventData data(EventSystem::current());
    EXPECT_EQ(data.eventSystem, &events);
    // Filled in by hand: this raycast takes its point from the record, so no scripted pointer and
    // no frame are needed.
    data.position = Vec2(540, 960);
    std::vector<RaycastResult> results;
    canvas->object().getComponent<GraphicRaycaster>()->raycast(data, results);
    // Must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].object()->name(), "Blocker");
    // Asks the same question through the event system: true over Blocker, false where there is no
    // element.
    EXPECT_TRUE(events.isPointerOver({540, 960}));
    EXPECT_FALSE(events.isPointerOver({10, 10}));
}

} // namespace
