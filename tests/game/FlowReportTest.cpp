// The progression reports GameManager sends through EventsManager: named by the
// player level, the completion before the progress advances and before onWin.
#include "game/FlowFixture.h"

#include "app/AppsManager.h"
#include "app/AppsSettings.h"
#include "app/EventsManager.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flowtest;

namespace {

// Extends the scene with the services and a reporter whose output can be read back from a journal.
// The services object is made in the constructor, before a test builds the game scene.
class FlowReportTest : public FlowTest {
protected:
    FlowReportTest() {
        journal = platform::Services::installStandIns().journal;
        auto apps = std::make_shared<app::AppsSettings>();
        apps->integrateSocialSdk = false;
        apps->integrateAdsMediation = false;
        // The batch stays open until the end of the constructor, so the settings are assigned to
        // the new component while it is still in force.
        platform::World::HookBatch batch(world);
        auto& services = world.create("Apps Manager");
        services.addComponent<app::AppsManager>()._appSettings = apps;
    }

    void buildWithReports(int levels) {
        build(levels);
        auto& reporter = world.create("Events Manager");
        scene.manager->_eventsManager = &reporter.addComponent<app::EventsManager>();
        // Drops whatever was written during the build, so the lists compared later begin with the
        // first frame.
        journal->clear();
    }
    // Keeps only the progression lines in the order they were written, so other analytics lines do
    // not disturb the comparisons.
    std::vector<std::string> progressions() const {
        std::vector<std::string> out;
        for (const auto& line : journal->lines("analytics")) {
            if (line.find("progression") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    std::shared_ptr<platform::ServiceJournal> journal;
};

} // namespace

TEST_F(FlowReportTest, StartWinNextLoseAndReplayAreReportedByPlayerLevel) {
    buildWithReports(3);
    std::size_t reportsAtWin = 0;
    // Counts the reports at the moment of the event. Two means that the start and the completion
    // of the first level had both been sent by then.
    GameDelegate::Handler atWin{[&] { reportsAtWin = progressions().size(); }};
    GameDelegate::onWin.add(atWin);

    frame();
    scene.manager->MakeWin();
    EXPECT_EQ(data->playerLevel(), 2);
    EXPECT_EQ(reportsAtWin, 2u) << "the completion is sent before onWin is raised";
    // Next plays the level the win advanced to, while Replay after the loss starts the same one
    // again, so the second level is started twice. The completion still carries the first level's
    // number, although the player level is 2 once MakeWin returns.
    scene.canvas->Next();
    scene.manager->MakeLost();
    scene.canvas->Replay();
    // The handler refers to a local counter, so it must leave the static list before the test
    // ends.
    GameDelegate::onWin.remove(atWin);

    EXPECT_EQ(progressions(), (std::vector<std::string>{
                                  "analytics: progression start Level_1",
                                  "analytics: progression complete Level_1",
                                  "analytics: progression start Level_2",
                                  "analytics: progression fail Level_2",
                                  "analytics: progression start Level_2",
                              }));
}

TEST_F(FlowReportTest, ARepeatedResultIsReportedOnce) {
    buildWithReports(2);
    frame();
    scene.manager->MakeLost();
    // The level is already finished here, so neither this loss nor the win after it sends a
    // report.
    scene.manager->MakeLost();
    scene.manager->MakeWin();
    EXPECT_EQ(progressions(), (std::vector<std::string>{
                                  "analytics: progression start Level_1",
                                  "analytics: progression fail Level_1",
                              }));
}
