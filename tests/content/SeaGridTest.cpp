// The sea's grid follows the screen: 64 cells on the reference phone whatever
// its orientation, coarser on small screens, at most twice as fine on 4K, and
// it changes with the screen's size.
#include "content/SeaGrid.h"
#include "ProgramRun.h"
#include "data/SaverFixture.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

using testrun::ProgramRun;

namespace {

std::string waterModel(platform::World& world) {
    for (auto* mesh : world.findAll<platform::MeshRenderer>()) {
        if (mesh->object().name() == "Water") {
            return mesh->mesh;
        }
    }
    return "no water";
}

} // namespace

TEST(SeaGridTest, CellsFollowTheScreensLongSide) {
    struct Case {
        int width, height, cells;
    };
    const Case cases[] = {{1080, 1920, 64}, {1920, 1080, 64}, {1080, 2340, 80},  {720, 1280, 40},
                          {320, 480, 16},   {100, 100, 16},   {3840, 2160, 128}, {7680, 4320, 128}};
    for (const Case& c : cases) {
        EXPECT_EQ(content::SeaGrid::cellsFor(c.width, c.height), c.cells)
            << c.width << "x" << c.height;
    }
}

TEST(SeaGridTest, TheWaterTakesTheGridOfItsScreenAndFollowsAResize) {
    savertest::TempDataDir dir;
    platform::LogCapture quiet;
    ProgramRun run;
    run.world.screen().width = 720;
    run.world.screen().height = 1280;
    run.scenes().load("Menu");
    run.frames(2);
    EXPECT_EQ(waterModel(run.world), "Sea Grid 40");
    run.world.screen().width = 1920;
    run.world.screen().height = 1080;
    run.frames(2);
    EXPECT_EQ(waterModel(run.world), "Sea Grid 64");
}
