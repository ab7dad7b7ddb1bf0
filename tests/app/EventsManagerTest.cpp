// Progression events for level start, win and loss, and the advert at the end
// of a level.
#include "AppsFixture.h"

using namespace apptest;

namespace {

class EventsManagerTest : public AppsFixture {
protected:
    // The manager is up; the journal starts empty for the events under test.
    void bringUp() {
        // Bring-up writes to both the journal and the log, so the clears must come after it.
        // Settings a test wants changed have to be set before this call.
        placeManager();
        sdk.journal->clear();
        log.clear();
    }
    Lines analyticsLines() const { return sdk.journal->lines("analytics"); }
};

TEST_F(EventsManagerTest, ProgressionNamesAndStatusesFollowThePlayerLevel) {
    bringUp();
    auto& events = placeEvents();
    // A new player wins level 1, starts level 2, then loses at level 5 and replays it.
    events.OnStart(1);
    events.OnWin(0, 1);
    events.OnStart(2);
    events.OnLose(5);
    events.OnStart(5);
    // The event is named after the second argument: 3 and 12 give Level_12. The first argument
    // does not appear in the name, as OnWin(0, 1) giving Level_1 also shows.
    events.OnWin(3, 12);
    EXPECT_EQ(
        analyticsLines(),
        (Lines{"analytics: progression start Level_1", "analytics: progression complete Level_1",
               "analytics: progression start Level_2", "analytics: progression fail Level_5",
               "analytics: progression start Level_5",
               "analytics: progression complete Level_12"}));
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "analytics: progression start Level_1"));
    EXPECT_TRUE(sdk.journal->lines("ads").empty()) << "no advert unless asked";
}

TEST_F(EventsManagerTest, ProgressionNameIsLevelAndTheNumberWithoutPadding) {
    EXPECT_EQ(app::EventsManager::ProgressionName(1), "Level_1");
    EXPECT_EQ(app::EventsManager::ProgressionName(12), "Level_12");
    EXPECT_EQ(app::EventsManager::ProgressionName(100), "Level_100");
}

struct AdvertCase {
    const char* what;
    bool win;
    bool ready;
    Lines expected;
    int shown;
    // How many log lines starting with "InitAdsMediation:" the case expects: one when no
    // interstitial is ready, none when one is shown.
    std::size_t notReadyLogLines;
};

TEST_F(EventsManagerTest, LevelEndWithMakeAdsShowsAnInterstitialOnlyWhenReady) {
    const std::vector<AdvertCase> cases = {
        {"win, ready",
         true,
         true,
         {"analytics: progression complete Level_4", "ads: is interstitial ready -> true",
          "ads: show interstitial", "ads: event interstitial closed", "ads: load interstitial"},
         1,
         0},
        {"win, none ready",
         true,
         false,
         {"analytics: progression complete Level_4", "ads: is interstitial ready -> false"},
         0,
         1},
        {"loss, ready",
         false,
         true,
         {"analytics: progression fail Level_4", "ads: is interstitial ready -> true",
          "ads: show interstitial", "ads: event interstitial closed", "ads: load interstitial"},
         1,
         0},
    };
    // Placed before the manager, unlike in the other tests, so the events object must find the
    // agent when called and not when created.
    auto& events = placeEvents();
    bringUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sdk.journal->clear();
        log.clear();
        int shownBefore = sdk.ads->interstitialsShown();
        // Set for every case, because readiness carries over: the second case leaves it false, and
        // the third needs it true.
        sdk.ads->setInterstitialReady(c.ready);
        if (c.win) {
            events.OnWin(-1, 4, true);
        } else {
            events.OnLose(4, true);
        }
        EXPECT_EQ(journal(), c.expected);
        EXPECT_EQ(sdk.ads->interstitialsShown() - shownBefore, c.shown);
        std::size_t notReady = 0;
        for (const auto& line : log.lines()) {
            if (line.text.rfind("InitAdsMediation:", 0) == 0) {
                ++notReady;
                EXPECT_EQ(line.level, platform::LogLevel::Info);
            }
        }
        EXPECT_EQ(notReady, c.notReadyLogLines);
    }
}

// The advert at a level's end does not depend on the progression event: with analytics off, the
// win sends no analytics line but still shows one interstitial.
TEST_F(EventsManagerTest, AnalyticsOffStillHonoursMakeAds) {
    settings->integrateAnalytics = false;
    bringUp();
    auto& events = placeEvents();
    events.OnStart(1);
    events.OnWin(-1, 1, true);
    EXPECT_TRUE(analyticsLines().empty());
    EXPECT_EQ(sdk.journal->count("ads: show interstitial"), 1u);
}

TEST_F(EventsManagerTest, WithoutAnAppsManagerEveryCallDoesNothing) {
    // An ASSERT, because with an agent left from elsewhere the calls below would test something
    // else.
    ASSERT_EQ(app::AppsManager::agent(), nullptr);
    auto& events = placeEvents();
    events.OnStart(1);
    // Asks for an advert too, so the empty journal shows that not even the readiness query is made
    // without a manager.
    events.OnWin(-1, 1, true);
    events.OnLose(1, true);
    EXPECT_TRUE(journal().empty());
}

TEST_F(EventsManagerTest, RewardedVideoIsShownOnlyWhenAvailable) {
    bringUp();
    EXPECT_FALSE(app::InitAdsMediation::ShowRewardedVideo());
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "availability query answered false"));
    sdk.ads->setRewardedVideoAvailable(true);
    EXPECT_TRUE(app::InitAdsMediation::ShowRewardedVideo());
    EXPECT_EQ(sdk.ads->rewardedVideosShown(), 1);
}

} // namespace
