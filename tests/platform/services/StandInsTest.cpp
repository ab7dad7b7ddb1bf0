// The stand-in SDKs behave as the game relies on, can be made to fail, and
// journal and log every call as "<sdk>: <operation> <arguments>"; the journal is bounded.
#include "platform/core/Log.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Lines = std::vector<std::string>;

class StandInsTest : public ::testing::Test {
protected:
    StandInsTest() : s(Services::installStandIns()) {}
    LogCapture log;
    Services::StandIns s;
};

TEST_F(StandInsTest, EveryCallIsOneInfoLogLineMatchingTheJournal) {
    s.social->activateApp();
    s.ads->validateIntegration();
    s.analytics->initialize();
    s.analytics->progressionEvent(Analytics::ProgressionStatus::Start, "Level_1");
    Lines expected{"social: activate app", "ads: validate integration", "analytics: initialize",
                   "analytics: progression start Level_1"};
    EXPECT_EQ(s.journal->lines(), expected);
    ASSERT_EQ(log.lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.lines()[i].level, LogLevel::Info);
        EXPECT_EQ(log.lines()[i].text, expected[i]);
    }
    // Filtered by the name before the colon, with the order kept.
    EXPECT_EQ(s.journal->lines("analytics"),
              (Lines{"analytics: initialize", "analytics: progression start Level_1"}));
    EXPECT_EQ(s.journal->count("social: activate app"), 1u);
    // Lines are matched whole: this is only the start of a recorded line.
    EXPECT_FALSE(s.journal->contains("social: activate"));
}

TEST_F(StandInsTest, SocialInitialisationCompletesAndCallsBackOnce) {
    int calls = 0;
    EXPECT_FALSE(s.social->isInitialized());
    s.social->initialize([&] { ++calls; });
    // Nothing holds the initialisation, so the callback has run before initialize() returned.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.social->isInitialized());
    // Asking is recorded too, with the answer given at that moment.
    EXPECT_EQ(s.journal->lines(), (Lines{"social: is initialized -> false", "social: initialize",
                                         "social: is initialized -> true"}));
}

TEST_F(StandInsTest, HeldSocialInitialisationCompletesWhenReleased) {
    // Makes initialize() keep its callback instead of running it; the first
    // completeInitialization() runs it and returns true, the next finds nothing waiting and
    // returns false.
    s.social->holdInitialization(true);
    int calls = 0;
    s.social->initialize([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.social->initializedState());
    EXPECT_TRUE(s.social->completeInitialization());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.social->initializedState());
    EXPECT_FALSE(s.social->completeInitialization()) << "the callback runs once";
    EXPECT_EQ(calls, 1);
}

TEST_F(StandInsTest, SocialEventsAndSwitchAreRecorded) {
    // No value and no parameters: the line ends after the event name, while the purchase below
    // adds both.
    s.social->logAppEvent(SocialSdk::kActivatedAppEvent, std::nullopt, {});
    s.social->logAppEvent("purchase", 2.5f, {{"item", "boat"}});
    s.social->setAdvertiserIdCollectionEnabled(true);
    EXPECT_EQ(s.journal->lines(), (Lines{"social: log app event activated_app",
                                         "social: log app event purchase value 2.5 item=boat",
                                         "social: advertiser id collection on"}));
    EXPECT_EQ(s.social->appEvents(), (Lines{"activated_app", "purchase"}));
    EXPECT_TRUE(s.social->advertiserIdCollection());
}

struct BannerCase {
    AdsMediation::BannerSize size;
    AdsMediation::BannerPosition position;
    const char* line;
};

TEST_F(StandInsTest, BannerLineNamesPositionAndAnyNonStandardSize) {
    const std::vector<BannerCase> cases = {
        {AdsMediation::BannerSize::Standard, AdsMediation::BannerPosition::Bottom,
         "ads: load banner bottom"},
        {AdsMediation::BannerSize::Standard, AdsMediation::BannerPosition::Top,
         "ads: load banner top"},
        {AdsMediation::BannerSize::Large, AdsMediation::BannerPosition::Top,
         "ads: load banner large top"},
    };
    for (const auto& c : cases) {
        s.journal->clear();
        s.ads->loadBanner(c.size, c.position);
        EXPECT_EQ(s.journal->lines(), (Lines{c.line}));
        EXPECT_EQ(s.ads->bannerPosition(), c.position);
    }
    // Fixes the numeric values as well, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(AdsMediation::BannerPosition::Top), 1);
    EXPECT_EQ(static_cast<int>(AdsMediation::BannerPosition::Bottom), 2);
}

TEST_F(StandInsTest, AppKeyIsNeverWrittenInTheClear) {
    const std::string key = "k3y-Secret-123";
    s.ads->init(key);
    s.ads->init("");
    EXPECT_EQ(s.journal->lines(), (Lines{"ads: init (app key given)", "ads: init (no app key)"}));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    }
    EXPECT_TRUE(s.ads->initialized());
}

TEST_F(StandInsTest, InterstitialIsReadyAfterLoadingAndShowingRaisesClosed) {
    int closed = 0;
    int failed = 0;
    s.ads->addInterstitialClosedHandler([&] { ++closed; });
    s.ads->addInterstitialShowFailedHandler([&](const AdsMediation::Error&) { ++failed; });
    // A load before init() leaves nothing ready, so it is repeated once init() has run.
    s.ads->loadInterstitial();
    EXPECT_FALSE(s.ads->isInterstitialReady()) << "nothing loads before init";
    s.ads->init("key");
    s.ads->loadInterstitial();
    EXPECT_TRUE(s.ads->isInterstitialReady());
    s.journal->clear();
    s.ads->showInterstitial();
    // The handlers run inside showInterstitial(); no frame or wait lies between.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(s.ads->interstitialsShown(), 1);
    EXPECT_FALSE(s.ads->isInterstitialReady()) << "a shown interstitial is spent";
    // The third line comes from the readiness check just above, made after the journal was
    // cleared.
    EXPECT_EQ(s.journal->lines(), (Lines{"ads: show interstitial", "ads: event interstitial closed",
                                         "ads: is interstitial ready -> false"}));
}

// loaded and failShows are the two causes of a failed show; description is the reason the handler
// and the journal must both give.
struct ShowFailureCase {
    const char* what;
    bool loaded;
    bool failShows;
    const char* description;
};

TEST_F(StandInsTest, ShowFailsWhenNothingIsLoadedOrWhenTold) {
    const std::vector<ShowFailureCase> cases = {
        {"nothing loaded", false, false, "no interstitial loaded"},
        {"told to fail", true, true, "show failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = Services::installStandIns();
        std::vector<AdsMediation::Error> errors;
        int closed = 0;
        fresh.ads->addInterstitialShowFailedHandler(
            [&](const AdsMediation::Error& e) { errors.push_back(e); });
        fresh.ads->addInterstitialClosedHandler([&] { ++closed; });
        fresh.ads->init("key");
        if (c.loaded) {
            fresh.ads->loadInterstitial();
        }
        // Set after loading: the second case has an interstitial loaded and fails for the switch
        // alone.
        fresh.ads->setFailShows(c.failShows);
        fresh.ads->showInterstitial();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, StandInAdsMediation::kShowFailedCode);
        EXPECT_EQ(errors[0].description, c.description);
        // A failed show reports to the failure handler only and does not count as shown.
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(fresh.ads->interstitialsShown(), 0);
        // 509 is written out here, so a changed kShowFailedCode has to be matched in this line.
        EXPECT_TRUE(fresh.journal->contains(
            std::string("ads: event interstitial show failed 509 ") + c.description));
    }
}

TEST_F(StandInsTest, FailedLoadLeavesNoInterstitialReady) {
    s.ads->init("key");
    s.ads->setFailLoads(true);
    s.ads->loadInterstitial();
    EXPECT_FALSE(s.ads->isInterstitialReady());
    // The failed attempt counts too: this is the number of loads asked for, not of those that
    // succeeded.
    EXPECT_EQ(s.ads->interstitialLoads(), 1);
    s.ads->setFailLoads(false);
    s.ads->loadInterstitial();
    EXPECT_TRUE(s.ads->isInterstitialReady());
}

TEST_F(StandInsTest, RewardedVideoIsNeverAvailableUnlessMadeSo) {
    s.ads->init("key");
    EXPECT_FALSE(s.ads->isRewardedVideoAvailable());
    s.ads->showRewardedVideo();
    // The call goes into the journal but not into this count, which is why the end of the test
    // finds two show lines and one video shown.
    EXPECT_EQ(s.ads->rewardedVideosShown(), 0);
    s.ads->setRewardedVideoAvailable(true);
    EXPECT_TRUE(s.ads->isRewardedVideoAvailable());
    s.ads->showRewardedVideo();
    EXPECT_EQ(s.ads->rewardedVideosShown(), 1);
    EXPECT_TRUE(s.journal->contains("ads: is rewarded video available -> false"));
    EXPECT_TRUE(s.journal->contains("ads: is rewarded video available -> true"));
    EXPECT_EQ(s.journal->count("ads: show rewarded video"), 2u);
}

// A named object and method rather than a lambda: handlers bound to the same pair can be compared,
// which removal needs.
struct Counter {
    int hits = 0;
    void hit() { ++hits; }
};

TEST_F(StandInsTest, RemovingAHandlerDropsTheLastEqualOne) {
    Counter counter;
    auto handler = AdsMediation::Handler::bind(&counter, &Counter::hit);
    s.ads->addInterstitialClosedHandler(handler);
    s.ads->addInterstitialClosedHandler(handler);
    EXPECT_EQ(s.ads->closedHandlers(), 2u);
    // Bound anew: equal by object and method, not the same handler object. Only one of the two
    // registrations goes.
    s.ads->removeInterstitialClosedHandler(AdsMediation::Handler::bind(&counter, &Counter::hit));
    EXPECT_EQ(s.ads->closedHandlers(), 1u);
    s.ads->init("key");
    s.ads->loadInterstitial();
    s.ads->showInterstitial();
    EXPECT_EQ(counter.hits, 1);
    s.ads->removeInterstitialClosedHandler(handler);
    // The list is already empty by now; removing once more changes nothing.
    s.ads->removeInterstitialClosedHandler(handler);
    EXPECT_EQ(s.ads->closedHandlers(), 0u);
}

struct ProgressionCase {
    Analytics::ProgressionStatus status;
    const char* name;
    const char* line;
};

TEST_F(StandInsTest, ProgressionEventsAreKeptInOrder) {
    s.analytics->initialize();
    const std::vector<ProgressionCase> cases = {
        {Analytics::ProgressionStatus::Start, "Level_1", "analytics: progression start Level_1"},
        {Analytics::ProgressionStatus::Complete, "Level_1",
         "analytics: progression complete Level_1"},
        {Analytics::ProgressionStatus::Fail, "Level_12", "analytics: progression fail Level_12"},
    };
    for (const auto& c : cases) {
        s.analytics->progressionEvent(c.status, c.name);
        EXPECT_EQ(s.journal->lines().back(), c.line);
    }
    ASSERT_EQ(s.analytics->progressions().size(), 3u);
    EXPECT_EQ(s.analytics->progressions()[2],
              (StandInAnalytics::Progression{Analytics::ProgressionStatus::Fail, "Level_12"}));
}

TEST_F(StandInsTest, ProgressionBeforeInitialisationIsMarked) {
    // initialize() has not run: the event is recorded all the same, with the mark at the end of
    // the line.
    s.analytics->progressionEvent(Analytics::ProgressionStatus::Start, "Level_3");
    EXPECT_EQ(s.journal->lines(),
              (Lines{"analytics: progression start Level_3 (not initialised)"}));
}

TEST(ServicesTest, RegistryHoldsStandInsUntilOthersAreInstalled) {
    auto first = Services::installStandIns();
    EXPECT_EQ(Services::social(), first.social);
    EXPECT_EQ(Services::ads(), first.ads);
    EXPECT_EQ(Services::analytics(), first.analytics);
    first.analytics->initialize();

    auto second = Services::installStandIns();
    // first still holds the old journal, so the new one cannot have got the same address by reuse.
    EXPECT_NE(second.journal, first.journal);
    EXPECT_TRUE(second.journal->empty()) << "fresh stand-ins start with an empty journal";
    EXPECT_FALSE(second.analytics->initialized());

    // No advertising SDK on this device: the game gets no agent.
    Services::install(second.social, nullptr, second.analytics);
    EXPECT_EQ(Services::ads(), nullptr);
    EXPECT_EQ(Services::standIns().ads, nullptr);
    EXPECT_EQ(Services::standIns().social, second.social);
    Services::installStandIns();
    EXPECT_NE(Services::ads(), nullptr);
}

} // namespace

namespace {

// A long session (thousands of levels) keeps only the last entries of the
// journal and of the analytics events, in order, and counts all of them.
TEST(ServiceJournalTest, KeepsTheLastEntriesInOrderAndCountsAll) {
    struct Case {
        std::size_t capacity;
        int recorded;
    };
    // Not full, just full, overflowing, room for one, and a capacity of 0, which behaves as 1.
    const Case cases[] = {{3, 2}, {3, 3}, {3, 10}, {1, 5}, {0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", " << c.recorded);
        LogCapture log;
        ServiceJournal journal(c.capacity);
        for (int i = 0; i < c.recorded; ++i) {
            journal.record("ads", "call " + std::to_string(i));
        }
        // For {3, 10}: min(max(3, 1), 10) = 3, so calls 7, 8 and 9 stay. For {0, 4}: min(1, 4) =
        // 1, so call 3 alone stays.
        const std::size_t kept =
            std::min<std::size_t>(std::max<std::size_t>(c.capacity, 1), c.recorded);
        Lines expected;
        for (int i = c.recorded - static_cast<int>(kept); i < c.recorded; ++i) {
            expected.push_back("ads: call " + std::to_string(i));
        }
        EXPECT_EQ(journal.lines(), expected);
        EXPECT_EQ(journal.size(), kept);
        EXPECT_EQ(journal.total(), static_cast<std::uint64_t>(c.recorded));
        // The oldest entry is the first to go: call 0 is found only if nothing was dropped.
        EXPECT_EQ(journal.count("ads: call 0"),
                  kept == static_cast<std::size_t>(c.recorded) ? 1u : 0u);
        EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(c.recorded))
            << "the log has every call";
        journal.clear();
        EXPECT_TRUE(journal.empty());
        // clear() resets the total as well as the lines, and the journal goes on recording
        // afterwards.
        EXPECT_EQ(journal.total(), 0u);
        journal.record("social", "after clear");
        EXPECT_EQ(journal.lines(), Lines{"social: after clear"});
    }
}

TEST(ServiceJournalTest, ALongSessionStaysBounded) {
    LogCapture log;
    auto s = Services::installStandIns();
    s.analytics->initialize();
    // Drops the line of initialize(), so that the total below is exactly two per level, 6000.
    s.journal->clear();
    const int levels = 3000;
    for (int level = 1; level <= levels; ++level) {
        std::string name = "Level_" + std::to_string(level);
        s.analytics->progressionEvent(Analytics::ProgressionStatus::Start, name);
        s.analytics->progressionEvent(Analytics::ProgressionStatus::Complete, name);
        // The capture keeps every line, so it is emptied at each level to stay small.
        log.clear();
    }
    // The size stops at the capacity while the total goes on counting; the analytics events below
    // follow the same rule with a limit of their own.
    EXPECT_EQ(s.journal->size(), ServiceJournal::kDefaultCapacity);
    EXPECT_EQ(s.journal->total(), 2u * levels);
    EXPECT_EQ(s.journal->lines().back(), "analytics: progression complete Level_3000");
    EXPECT_EQ(s.analytics->progressions().size(), StandInAnalytics::kKeptProgressions);
    EXPECT_EQ(s.analytics->progressionCount(), 2u * levels);
    EXPECT_EQ(s.analytics->progressions().back().name, "Level_3000");
}

} // namespace
