// The drawing stage: debug markers and overlay labels are collected per frame.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/render/DebugDraw.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Queues one sphere, one line and one label in every frame in which draw is set. Both hooks look
// at the flag, so clearing it leaves nothing to collect.
class Marker : public Behaviour {
    PLATFORM_COMPONENT(Marker)
public:
    bool draw = true;
    void onDrawDebug() override {
        if (draw) {
            world().system<DebugDraw>().sphere(transform().position(), 0.5f, Color(0, 1, 0, 1));
            world().system<DebugDraw>().line(Vec3(0.0f), transform().position(), Color(1));
        }
    }
    void onOverlayGui() override {
        if (draw) {
            DebugDraw::Label l;
            l.text = object().name();
            world().system<DebugDraw>().label(l);
        }
    }
};

TEST(DrawStageTest, HoldsExactlyTheLastFramesMarkersAndLabels) {
    World world;
    FrameLoop loop(world);
    auto& marker = world.create("buoy").addComponent<Marker>();
    marker.transform().setPosition(Vec3(1, 2, 3));
    auto& draw = world.system<DebugDraw>();

    loop.runFrame(1.0 / 60.0);
    // The second frame is the point of the test: markers that piled up would give two spheres here
    // instead of one.
    loop.runFrame(1.0 / 60.0);
    ASSERT_EQ(draw.spheres().size(), 1u) << "one frame's markers, not two";
    EXPECT_EQ(draw.spheres()[0].center, Vec3(1, 2, 3));
    ASSERT_EQ(draw.lines().size(), 1u);
    // The line runs from the origin to the marker, so its end is the position (1, 2, 3) set above.
    EXPECT_EQ(draw.lines()[0].to, Vec3(1, 2, 3));
    ASSERT_EQ(draw.labels().size(), 1u);
    EXPECT_EQ(draw.labels()[0].text, "buoy");

    marker.draw = false;
    loop.runFrame(1.0 / 60.0);
    // A frame that draws nothing must still drop the markers of the frame before.
    EXPECT_TRUE(draw.empty());
}

} // namespace
