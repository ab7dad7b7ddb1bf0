// Service bootstrap: order, switches, the first manager winning across scene
// loads, the interstitial handlers and the app key kept out of every line.
#include "AppsFixture.h"

using namespace apptest;
using platform::AdsMediation;

namespace {

// GoogleTest constructs a new fixture object for each test, so worlds, journals and settings are
// not carried over. Tests change settings or analyticsTemplate before placeManager, because the
// manager's onCreate has already run when that call returns.
class AppsManagerTest : public AppsFixture {};

// Sits on the analytics template: notes, when its copy comes alive, whether the
// analytics SDK has been initialised yet.
class AnalyticsObjectProbe : public platform::Behaviour {
    PLATFORM_COMPONENT(AnalyticsObjectProbe)
public:
    void onCreate() override {
        auto analytics = platform::Services::standIns().analytics;
        sdkInitialisedAtCreation = analytics && analytics->initialized();
        created = true;
    }
    // Tells "onCreate never ran" apart from "ran before the SDK started", since both leave
    // sdkInitialisedAtCreation false.
    bool created = false;
    bool sdkInitialisedAtCreation = false;
};

// The sequence when the SDK starts uninitialised and completes at once. The last three lines
// depend on completion: with initialisation held back, the journal stops after "social:
// initialize".
const Lines kSocialLines = {"social: is initialized -> false", "social: initialize",
                            "social: activate app", "social: log app event activated_app",
                            "social: advertiser id collection on"};
// The handlers are added before init and the loads are requested after it. Whole vectors are
// compared, so a changed order fails just as a missing line does. The init line records that a key
// was given, not its value.
const Lines kAdsLines = {"ads: add interstitial show failed handler",
                         "ads: add interstitial closed handler",
                         "ads: validate integration",
                         "ads: init (app key given)",
                         "ads: load banner bottom",
                         "ads: load interstitial"};
const Lines kAnalyticsLines = {"analytics: initialize"};

// Joins the parts in argument order, so an expected journal fixes the order between services as
// well as the order within each one.
Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

TEST_F(AppsManagerTest, BringsUpSocialThenAdvertisingThenAnalytics) {
    // The agent is static and outlives any one fixture, so this also catches a manager left behind
    // by an earlier test in the same process.
    EXPECT_EQ(app::AppsManager::agent(), nullptr);
    auto& manager = placeManager();
    EXPECT_EQ(app::AppsManager::agent(), &manager);
    EXPECT_EQ(journal(), concat({kSocialLines, kAdsLines, kAnalyticsLines}));
    EXPECT_NE(manager.initSocialSdk(), nullptr);
    EXPECT_NE(manager.adsManager(), nullptr);
    EXPECT_NE(manager.initAnalytics(), nullptr);

    // The lines go to the log in the same form, at information level.
    for (const auto& line : journal()) {
        EXPECT_TRUE(log.contains(platform::LogLevel::Info, line)) << line;
    }
    // The authored key reached the SDK and no line shows it.
    EXPECT_EQ(sdk.ads->appKey(), "test-app-key-7f3a");
    // Searches every captured log line, not just the journal's, so a key printed by the manager's
    // own logging would fail here too.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("test-app-key-7f3a"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(sdk.ads->interstitialLoaded());
    EXPECT_EQ(sdk.ads->bannerPosition(), AdsMediation::BannerPosition::Bottom);
    EXPECT_EQ(sdk.ads->bannerSize(), AdsMediation::BannerSize::Standard);

    // The analytics object sits under the manager.
    ASSERT_EQ(manager.transform().childCount(), 1u);
    EXPECT_EQ(manager.transform().child(0).object().name(), "Analytics SDK");
}

TEST_F(AppsManagerTest, AnalyticsObjectIsInTheSceneBeforeTheSdkStarts) {
    // The probe goes on the template before the manager is placed, so the copy made during
    // onCreate already carries it and can record the SDK's state at that moment.
    analyticsTemplate->addComponent<AnalyticsObjectProbe>();
    settings->integrateSocialSdk = false;
    settings->integrateAdsMediation = false;
    auto& manager = placeManager();
    ASSERT_EQ(manager.transform().childCount(), 1u);
    auto* probe = manager.transform().child(0).object().getComponent<AnalyticsObjectProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->created);
    EXPECT_FALSE(probe->sdkInitialisedAtCreation);
    // Completes the proof: the SDK did start, so the false recorded by the probe means "not yet"
    // and not "never".
    EXPECT_TRUE(sdk.analytics->initialized());
}

// Constructs the advertising part directly, without a manager. A null manager must leave both the
// journal and the SDK's handler list untouched.
TEST_F(AppsManagerTest, AdvertisingWithoutAManagerDoesNothing) {
    app::InitAdsMediation ads(nullptr);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(sdk.ads->showFailedHandlers(), 0u);
}

// With a switch off, its service object is not created at all, so the accessors return null. The
// empty journal also rules out a mere "is initialized" query to the social SDK.
TEST_F(AppsManagerTest, AllSwitchesOffSetsTheAgentAndNothingElse) {
    settings->integrateSocialSdk = false;
    settings->integrateAdsMediation = false;
    settings->integrateAnalytics = false;
    auto& manager = placeManager();
    EXPECT_EQ(app::AppsManager::agent(), &manager);
    EXPECT_EQ(manager.initSocialSdk(), nullptr);
    EXPECT_EQ(manager.adsManager(), nullptr);
    EXPECT_EQ(manager.initAnalytics(), nullptr);
    EXPECT_EQ(manager.transform().childCount(), 0u);
    EXPECT_TRUE(journal().empty());

    auto& events = placeEvents();
    events.OnStart(1);
    events.OnWin(-1, 1);
    events.OnLose(1);
    EXPECT_TRUE(journal().empty()) << "no progression event with analytics off";
}

TEST_F(AppsManagerTest, SecondManagerInALaterSceneInitialisesNothingAndRemovesItself) {
    auto& scenes = world.system<platform::SceneManager>();
    app::AppsManager* first = nullptr;
    app::AppsManager* second = nullptr;
    auto place = [this](app::AppsManager*& out) {
        // The capture of out refers to the caller's first or second, which is written when the
        // scene loads, long after place has returned. Both variables must therefore be declared
        // outside the lambda and outlive the loads.
        return [this, &out](platform::World& w) {
            auto& m = w.create("AppsManager").addComponent<app::AppsManager>();
            m._appSettings = settings;
            m._analyticsTemplate = analyticsTemplate;
            out = &m;
        };
    };
    scenes.add("Menu", place(first));
    scenes.add("Main", place(second));

    ASSERT_TRUE(scenes.load("Menu"));
    frame();
    const Lines once = journal();
    EXPECT_EQ(once, concat({kSocialLines, kAdsLines, kAnalyticsLines}));
    // Tracks whether the object is still alive. The ASSERT on it after the second load ends the
    // test before the raw pointer first is dereferenced, should the manager have been destroyed.
    platform::Ref<app::AppsManager> firstRef = first;

    ASSERT_TRUE(scenes.load("Main"));
    frame();
    EXPECT_EQ(journal(), once) << "the second manager brought up nothing";
    ASSERT_TRUE(firstRef) << "the first manager survived the scene load";
    EXPECT_EQ(app::AppsManager::agent(), first);
    EXPECT_EQ(first->transform().childCount(), 1u) << "the analytics object came along";
    EXPECT_EQ(world.findAll<app::AppsManager>().size(), 1u) << "the second one removed itself";
    EXPECT_NE(second, first);

    // And the services still work through the first one.
    ASSERT_TRUE(scenes.load("Menu"));
    frame();
    EXPECT_EQ(world.findAll<app::AppsManager>().size(), 1u);
    EXPECT_EQ(sdk.analytics->initializations(), 1);
}

// The switch governs the subscriptions as well as the load: with no interstitial there is nothing
// to reload, so neither handler is added. Validation, init and the banner are unaffected.
TEST_F(AppsManagerTest, InterstitialsOffLoadNoneAndSubscribeNoHandler) {
    settings->integrateAds.useInterstitial = false;
    placeManager();
    EXPECT_EQ(sdk.journal->lines("ads"),
              (Lines{"ads: validate integration", "ads: init (app key given)",
                     "ads: load banner bottom"}));
    EXPECT_EQ(sdk.ads->showFailedHandlers(), 0u);
    EXPECT_EQ(sdk.ads->closedHandlers(), 0u);
    EXPECT_EQ(sdk.ads->interstitialLoads(), 0);
}

struct BannerCase {
    const char* what;
    bool useBanner;
    AdsMediation::BannerPosition position;
    Lines bannerLines;
};

// The "no banner" case still carries a Top position, which shows that useBanner decides before the
// position is looked at.
TEST_F(AppsManagerTest, BannerIsRequestedAtTheAuthoredPosition) {
    const std::vector<BannerCase> cases = {
        {"top", true, AdsMediation::BannerPosition::Top, {"ads: load banner top"}},
        {"bottom", true, AdsMediation::BannerPosition::Bottom, {"ads: load banner bottom"}},
        {"no banner", false, AdsMediation::BannerPosition::Top, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::World fresh;
        auto stand = platform::Services::installStandIns();
        // A copy of the settings, so one case's changes do not reach the next.
        auto s = std::make_shared<app::AppsSettings>(*settings);
        s->integrateAds.useBanner = c.useBanner;
        s->adsBannerPosition = c.position;
        s->integrateSocialSdk = false;
        s->integrateAnalytics = false;
        {
            // Hooks wait until the batch is destroyed, so _appSettings is set before onCreate
            // runs. The inner block must close before the journal is read, or the banner line
            // would not be there yet.
            platform::World::HookBatch batch(fresh);
            fresh.create("AppsManager").addComponent<app::AppsManager>()._appSettings = s;
        }
        Lines banner;
        for (const auto& line : stand.journal->lines("ads")) {
            // rfind with position 0 is a prefix test: "ads: load banner top" matches, while "ads:
            // load interstitial" does not.
            if (line.rfind("ads: load banner", 0) == 0) {
                banner.push_back(line);
            }
        }
        EXPECT_EQ(banner, c.bannerLines);
    }
}

// Compared with kSocialLines, the query answers true and the initialize line is absent, but the
// three steps that follow initialisation still run, in the same order.
TEST_F(AppsManagerTest, SocialSdkAlreadyInitialisedSendsTheEventsAtOnce) {
    sdk.social->setInitialized(true);
    settings->integrateAdsMediation = false;
    settings->integrateAnalytics = false;
    placeManager();
    EXPECT_EQ(journal(), (Lines{"social: is initialized -> true", "social: activate app",
                                "social: log app event activated_app",
                                "social: advertiser id collection on"}));
}

TEST_F(AppsManagerTest, SocialEventsWaitForInitialisationToComplete) {
    // Splits the request from its completion, so the test can look at the state between them.
    // Without the hold, the activation would already be in the journal when placeManager returns.
    sdk.social->holdInitialization(true);
    settings->integrateAdsMediation = false;
    settings->integrateAnalytics = false;
    placeManager();
    EXPECT_EQ(journal(), (Lines{"social: is initialized -> false", "social: initialize"}));
    EXPECT_EQ(sdk.social->activations(), 0);
    sdk.social->completeInitialization();
    EXPECT_EQ(sdk.social->activations(), 1);
    EXPECT_TRUE(sdk.social->advertiserIdCollection());
    EXPECT_EQ(sdk.social->appEvents(), (Lines{"activated_app"}));
}

TEST_F(AppsManagerTest, LateSocialCompletionAfterTheManagerIsGoneDoesNothing) {
    sdk.social->holdInitialization(true);
    {
        platform::World shortLived;
        // Declared after the world, so it is destroyed first: onCreate runs and requests
        // initialisation, and then the world goes, taking the manager with it. The completion
        // below arrives with no manager left.
        platform::World::HookBatch batch(shortLived);
        shortLived.create("AppsManager").addComponent<app::AppsManager>()._appSettings = settings;
    }
    EXPECT_TRUE(sdk.social->completeInitialization());
    EXPECT_EQ(sdk.social->activations(), 0);
}

TEST_F(AppsManagerTest, InterstitialIsReloadedAfterCloseAndAfterAFailedShow) {
    placeManager();
    sdk.journal->clear();
    EXPECT_TRUE(app::InitAdsMediation::ShowInterstitialAd());
    EXPECT_EQ(journal(), (Lines{"ads: is interstitial ready -> true", "ads: show interstitial",
                                "ads: event interstitial closed", "ads: load interstitial"}));
    EXPECT_TRUE(sdk.ads->interstitialLoaded());

    sdk.journal->clear();
    sdk.ads->setFailShows(true);
    // True means a ready interstitial was requested, not that it appeared. The failure is reported
    // through the handler, and the shown count therefore stays at 1 after two calls.
    EXPECT_TRUE(app::InitAdsMediation::ShowInterstitialAd()) << "the show was asked for";
    EXPECT_EQ(journal(), (Lines{"ads: is interstitial ready -> true", "ads: show interstitial",
                                "ads: event interstitial show failed 509 show failed",
                                "ads: load interstitial"}));
    EXPECT_TRUE(sdk.ads->interstitialLoaded()) << "a new interstitial is ready after the failure";
    EXPECT_EQ(sdk.ads->interstitialsShown(), 1);
}

// As the batch ends before the world, the manager is fully brought up and then torn down. The zero
// counts thus show removal of the two handlers that a normal start adds.
TEST_F(AppsManagerTest, HandlersLeaveTheSdkWithTheManager) {
    {
        platform::World shortLived;
        platform::World::HookBatch batch(shortLived);
        shortLived.create("AppsManager").addComponent<app::AppsManager>()._appSettings = settings;
    }
    EXPECT_EQ(sdk.ads->showFailedHandlers(), 0u);
    EXPECT_EQ(sdk.ads->closedHandlers(), 0u);
    EXPECT_EQ(app::AppsManager::agent(), nullptr);
}

TEST_F(AppsManagerTest, NoAdvertisingAgentMeansNoAdvertisingCalls) {
    platform::Services::install(sdk.social, nullptr, sdk.analytics);
    auto& manager = placeManager();
    // The advertising object exists even without an agent; it is the SDK calls that are skipped,
    // and both show functions return false.
    EXPECT_NE(manager.adsManager(), nullptr);
    EXPECT_TRUE(sdk.journal->lines("ads").empty());
    EXPECT_FALSE(app::InitAdsMediation::ShowInterstitialAd());
    EXPECT_FALSE(app::InitAdsMediation::ShowRewardedVideo());
    EXPECT_EQ(journal(), concat({kSocialLines, kAnalyticsLines}));
}

TEST_F(AppsManagerTest, MissingSettingsOrTemplateAreLoggedNotFatal) {
    auto& bare = placeManager(nullptr);
    EXPECT_EQ(app::AppsManager::agent(), &bare);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "_appSettings is not set"));
    EXPECT_TRUE(journal().empty());
    // The agent is set but has no settings here, so a win that also asks for an advert must cope
    // with that state and send nothing.
    placeEvents().OnWin(-1, 3, true);
    EXPECT_TRUE(journal().empty());
}

TEST_F(AppsManagerTest, MissingAnalyticsTemplateStillInitialisesAnalytics) {
    // placeManager reads this member when called, so clearing it beforehand places a manager
    // without a template.
    analyticsTemplate = nullptr;
    settings->integrateSocialSdk = false;
    settings->integrateAdsMediation = false;
    auto& manager = placeManager();
    EXPECT_EQ(journal(), kAnalyticsLines);
    EXPECT_EQ(manager.transform().childCount(), 0u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "_analyticsTemplate is not set"));
}

} // namespace
