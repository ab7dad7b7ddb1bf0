// One UI order for drawing and pressing: for a table of layouts, the element a
// press hits at a point is the one the painter drew last there (read from the
// recording back end's UI quads, each element in a colour of its own).
#include "platform/app/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Each Layout describes one arrangement of elements, a point, and the name of the element expected
// on top there. The test builds it under a panel, runs one frame into a RecordingBackend, and asks
// two independent sources about the point: UiSystem's raycast and the recorded quads. The raycast
// yields an object and the quads only a colour, so element() gives each image its own red value to
// link the two. The screen is 1080 x 1920, which puts the centre of the panel at (540, 960). No GL
// context is needed, so nothing is skipped in the browser.
struct Layout {
    const char* name;
    // Builds the layout under a full-screen panel of a root canvas of order 0.
    std::function<void(World&, Transform& panel)> build;
    Vec2 point;
    // The element drawn last and hit at the point ("" for none).
    const char* top;
};

// Shared by all layouts and never reset. It is raised before use, so red starts at 1/64 and cannot
// be mistaken for the -1 of drawnLastAt. The layouts below make 19 elements in all, which keeps
// red under 1; more than 64 would push it past that.
int nextColour = 0;

Image& element(Transform& parent, const char* name, Vec2 position, Vec2 size) {
    // The anchor is the parent's centre, so a position of {0, 0} centres the element on its
    // parent.
    auto& r = UiBuilder::placed(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = r.object().addComponent<Image>();
    // A colour of its own: the red channel names it.
    image.setColor(Color(static_cast<float>(++nextColour) / 64.0f, 0.5f, 0.25f, 1.0f));
    return image;
}

// A canvas inside another one, with a sort order and a raycaster of its own. Elements are put
// under the returned transform, not under the parent.
Transform& nestedCanvas(World& world, Transform& parent, const char* name, int sortOrder) {
    SceneObject& o = world.create(name, parent);
    o.addComponent<RectTransform>();
    o.addComponent<Canvas>().setSortOrder(sortOrder);
    o.addComponent<GraphicRaycaster>();
    return o.transform();
}

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line from a
// to b the point lies, and zero means on it. For a (0, 0), b (4, 0) and p (1, 2) it is 8.
float cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside means that no two sides disagree on the sign, so either winding works and a point on an
// edge counts as inside. For (0, 0), (4, 0), (0, 4) the point (1, 1) gives 4, 8, 4 and is inside;
// (3, 3) gives 12, -8, 12 and is not.
bool inTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    const float d1 = cross(a, b, p);
    const float d2 = cross(b, c, p);
    const float d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The red channel of the last quad drawn over the point, or -1.
float drawnLastAt(const FramePacket& packet, Vec2 p) {
    float found = -1.0f;
    // Six vertices make a quad of two triangles. Writing the bound as i + 5 < size also holds for
    // an empty list, where size - 5 would wrap round.
    for (std::size_t i = 0; i + 5 < packet.ui.size(); i += 6) {
        const auto* v = &packet.ui[i];
        auto at = [&](int k) { return Vec2(v[k].x, v[k].y); };
        if (inTriangle(at(0), at(1), at(2), p) || inTriangle(at(3), at(4), at(5), p)) {
            // No early exit: a later quad overwrites an earlier one, just as it paints over it.
            found = v[0].r;
        }
    }
    return found;
}

class UiOrderTest : public ::testing::TestWithParam<Layout> {};

TEST_P(UiOrderTest, TheElementHitIsTheOneDrawnLastThere) {
    World world;
    FrameLoop loop{world};
    world.screen().width = 1080;
    world.screen().height = 1920;
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the
    // object where it is, so the reference holds as long as the renderer keeps its back end.
    RecordingBackend& recording = *backend;
    ASSERT_TRUE(world.system<Renderer>().start(std::move(backend)));
    Canvas& canvas = UiBuilder::canvas(world, "Canvas");
    RectTransform& panel = UiBuilder::stretched(canvas.transform(), "Panel");
    GetParam().build(world, panel.transform());
    // The frame has to come after build and before both questions, since it records the packet
    // that drawnLastAt reads.
    loop.runFrame(1.0 / 60.0);

    std::vector<RaycastResult> hits;
    world.system<UiSystem>().raycastAll(GetParam().point, hits);
    const std::string top = GetParam().top;
    if (top.empty()) {
        EXPECT_TRUE(hits.empty());
        return;
    }
    // Stops here when nothing was hit, since front() on an empty vector is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object()->name(), top);
    const float drawn = drawnLastAt(recording.last(), GetParam().point);
    EXPECT_FLOAT_EQ(drawn, hits.front().graphic->color().r)
        << "the hit element is not the one drawn on top";
    world.system<Renderer>().stop();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UiOrderTest,
    ::testing::Values(Layout{"overlapping_siblings",
                             [](World&, Transform& panel) {
                                 element(panel, "First", {0, 0}, {300, 300});
                                 // First covers x 390 to 690 and Second 490 to 790, so both lie
                                 // under x = 640 and the later sibling wins.
                                 element(panel, "Second", {100, 0}, {300, 300});
                             },
                             {640, 960},
                             "Second"},
                      Layout{"a_child_over_a_later_sibling_s_parent",
                             [](World&, Transform& panel) {
                                 Image& back = element(panel, "Back", {0, 0}, {400, 400});
                                 element(back.transform(), "Child", {0, 0}, {100, 100});
                                 // Front covers x 640 to 740 and does not reach the point at 540.
                                 // There only Back and its Child compete, and a child is drawn
                                 // over its parent.
                                 element(panel, "Front", {150, 0}, {100, 100});
                             },
                             {540, 960},
                             "Child"},
                      // The fault this order mends: a nested canvas of a higher sort order
                      // placed before a sibling image was drawn under the image but took the press.
                      Layout{"nested_canvas_of_higher_order_placed_first",
                             [](World& world, Transform& panel) {
                                 Transform& nested = nestedCanvas(world, panel, "Nested", 5);
                                 element(nested, "Inner", {0, 0}, {200, 200});
                                 element(panel, "Sibling", {0, 0}, {400, 400});
                             },
                             {540, 960},
                             "Inner"},
                      Layout{"nested_canvas_of_equal_order_keeps_its_place",
                             [](World& world, Transform& panel) {
                                 // Order 0 equals the root canvas's, so the place among siblings
                                 // decides, and Sibling comes later.
                                 Transform& nested = nestedCanvas(world, panel, "Nested", 0);
                                 element(nested, "Inner", {0, 0}, {200, 200});
                                 element(panel, "Sibling", {0, 0}, {400, 400});
                             },
                             {540, 960},
                             "Sibling"},
                      Layout{"nested_canvas_of_lower_order_goes_under",
                             [](World& world, Transform& panel) {
                                 element(panel, "Sibling", {0, 0}, {400, 400});
                                 // Made last, so by place alone it would be on top; the order of
                                 // -3 puts it under all the same.
                                 Transform& nested = nestedCanvas(world, panel, "Nested", -3);
                                 element(nested, "Inner", {0, 0}, {200, 200});
                             },
                             {540, 960},
                             "Sibling"},
                      Layout{"a_root_canvas_of_higher_order_made_first",
                             [](World& world, Transform& panel) {
                                 // Creation order and sort order disagree on purpose: Over is made
                                 // before Later, and Low is added last of all but belongs to the
                                 // root canvas of order 0.
                                 Canvas& over = UiBuilder::canvas(world, "Over", 2);
                                 element(over.transform(), "High", {0, 0}, {200, 200});
                                 Canvas& later = UiBuilder::canvas(world, "Later", 1);
                                 element(later.transform(), "Middle", {0, 0}, {300, 300});
                                 element(panel, "Low", {0, 0}, {400, 400});
                             },
                             {540, 960},
                             "High"},
                      // Turned 45 degrees: a point inside its drawn diamond but outside its
                      // unturned square hits it; a corner of the unturned square does not.
                      Layout{"rotated_element_inside_its_diamond",
                             [](World&, Transform& panel) {
                                 // Under reaches 250 from the centre, so both elements compete at
                                 // the point. The turned square's half diagonal is about 141, so
                                 // 130 straight along y is inside it, though the unturned square
                                 // ends at 100.
                                 element(panel, "Under", {0, 0}, {500, 500});
                                 Image& turned = element(panel, "Turned", {0, 0}, {200, 200});
                                 turned.transform().setLocalRotation(
                                     glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)));
                             },
                             {540, 960 + 130},
                             "Turned"},
                      Layout{"rotated_element_not_at_its_unturned_corner",
                             [](World&, Transform& panel) {
                                 // At 95 along both axes the point is inside the unturned square
                                 // of half side 100. The diamond holds only points whose two
                                 // distances add up to at most about 141, and here they make 190.
                                 element(panel, "Under", {0, 0}, {500, 500});
                                 Image& turned = element(panel, "Turned", {0, 0}, {200, 200});
                                 turned.transform().setLocalRotation(
                                     glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)));
                             },
                             {540 + 95, 960 + 95},
                             "Under"},
                      Layout{"nothing_there",
                             [](World&, Transform& panel) {
                                 // Lone covers only x 490 to 590 and y 910 to 1010. The panel does
                                 // cover (50, 50), so this also checks that a bare panel takes no
                                 // press.
                                 element(panel, "Lone", {0, 0}, {100, 100});
                             },
                             {50, 50},
                             ""}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
