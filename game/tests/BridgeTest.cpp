/*
 * Checks the bridge through which the game reaches ads, analytics, attribution and store links.
 * Some tests follow the life of the single instance: found or created on first use, kept across
 * loads, and refused once destroyed. Others make a call on the bridge and then look for its effect
 * in the log, the managers or the simulated SDKs. Many effects arrive only in a later frame, so
 * the world is stepped between a call and its check.
 */
#include "BridgeFixture.hpp"
#include "engine/Application.hpp"
#include "sdk/BannerNetwork.hpp"

using namespace game_test;
using game::Bridge;

namespace {

// The full error line that Bridge::Instance() logs with each refusal.
const char* kRefusal =
    "[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create again - returning "
    "null.";

TEST_F(BridgeTest, LevelNumbersAreWrittenWithTwoDigits) {
    struct Case {
        bool hint;
        int level;
        const char* line;
        const char* event;
    };
    // The levels 9 and 10 sit on either side of the padding: 9 becomes "09", while 10 already has
    // two digits and stays as it is.
    const Case cases[] = {
        {false, 7, "Load Level 07", "LevelLoaded_07"},  {false, 1, "Load Level 01", "LevelLoaded_01"},
        {false, 9, "Load Level 09", "LevelLoaded_09"},  {false, 10, "Load Level 10", "LevelLoaded_10"},
        {false, 80, "Load Level 80", "LevelLoaded_80"}, {true, 5, "Hint Level 05", "Hint_05"},
        {true, 12, "Hint Level 12", "Hint_12"},         {true, 80, "Hint Level 80", "Hint_80"},
    };
    std::vector<std::string> sent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Emptied for each case, so the comparison below sees only the line of this call.
        world->log().Clear();
        c.hint ? Bridge::Instance()->SendEventShowHint(c.level)
               : Bridge::Instance()->SendEventLoadLevel(c.level);
        EXPECT_EQ(world->log().Lines(), std::vector<std::string>{c.line});
        sent.push_back(c.event);
    }
    // The analytics events go through the services manager, which sends them in order once its
    // services have started.
    world->Step();
    // A frame has passed and still nothing was sent, because the services are waiting for the
    // dependency answer given next.
    EXPECT_TRUE(sdk::Analytics::Instance().Events().empty());
    ASSERT_EQ(sdk::Dependencies::Instance().Answer(sdk::DependencyStatus::Available), 1);
    world->Step(2);
    std::vector<std::string> received;
    for (const auto& e : sdk::Analytics::Instance().Events()) received.push_back(e.name);
    // Compares the whole list, so a lost, doubled or reordered event fails even though all eight
    // were held back together.
    EXPECT_EQ(received, sent);
}

TEST_F(BridgeTest, WithoutOneInTheSceneTheFirstUseCreatesABridgeThatSurvivesLoads) {
    Bridge* bridge = Bridge::Instance();
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->gameObject()->name(), "Bridge");
    EXPECT_TRUE(bridge->gameObject()->keepAcrossLoads());
    // A second call must return the same object, and the scene must hold just one.
    EXPECT_EQ(Bridge::Instance(), bridge);
    EXPECT_EQ(world->scene().FindObjectsOfType<Bridge>().size(), 1u);
}

TEST_F(BridgeTest, TheSceneBridgeIsFoundAndASecondOneDestroysItselfQuietly) {
    engine::SceneObject* first =
        world->InstantiateJson(R"({"name": "Services", "components": [{"type": "Bridge"}]})");
    ASSERT_TRUE(first);
    Bridge* registered = first->GetComponent<Bridge>();
    // Using the instance that came with the scene means no extra object is created beside it.
    EXPECT_EQ(Bridge::Instance(), registered);
    engine::SceneObject* second = world->Create("Second");
    second->AddComponent<Bridge>();
    // The duplicate is marked at once but stays in the scene until the step below removes it.
    EXPECT_TRUE(second->IsDestroying());
    world->Step();
    EXPECT_FALSE(world->scene().Find("Second"));
    // The duplicate's removal must not unregister the first bridge, or later calls would be
    // refused.
    EXPECT_EQ(Bridge::Instance(), registered);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(BridgeTest, OnceTheRegisteredBridgeIsDestroyedEveryCallRefusesWithAnError) {
    Bridge* bridge = Bridge::Instance();
    world->scene().Destroy(bridge->gameObject());
    world->Step();
    // Taken after the destroyed bridge has left, so a replacement created by a later call would
    // raise the count.
    const size_t objects = world->scene().ObjectCount();
    // Calls three times because the refusal is repeated: each call returns null and logs its own
    // line, not just the first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bridge::Instance(), nullptr);
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error), (std::vector<std::string>(3, kRefusal)));
    EXPECT_EQ(world->scene().ObjectCount(), objects);
}

// The callback means a granted reward, so a request that cannot be served leaves it uncalled
// instead of reporting a failure through it.
TEST_F(BridgeTest, ARewardedRequestWithNoAdAnywhereNeverCompletes) {
    StartedAds();
    bool completed = false;
    Bridge::Instance()->ShowRewardedAd([&] { completed = true; });
    EXPECT_TRUE(Logged("Show Rewarded Ad"));
    world->StepSeconds(2.0);
    EXPECT_TRUE(Logged("Rewarded Ad is not ready"));
    EXPECT_FALSE(completed);
}

TEST_F(BridgeTest, AdRequestsReachTheManager) {
    TORVEXA::AdsManager* ads = StartedAds();
    ASSERT_TRUE(ads);
    auto& a = sdk::MediationA::Instance();
    const std::string interstitial = ads->max->interstitialAdUnitId;
    const std::string rewarded = ads->max->rewardedAdUnitId;
    const std::string first = ads->max->firstInterstitialID;
    // The simulated network has an ad only after it is filled, so each unit is loaded before the
    // bridge is asked about it.
    ASSERT_TRUE(a.FillInterstitial(interstitial));
    ASSERT_TRUE(a.FillInterstitial(first));
    ASSERT_TRUE(a.FillRewarded(rewarded));
    Bridge* bridge = Bridge::Instance();
    EXPECT_TRUE(bridge->IsInterstitialAdReady());
    EXPECT_TRUE(bridge->IsRewardedAdReady());

    int rewards = 0;
    bridge->ShowInterstitialAd(true);
    EXPECT_TRUE(Logged("Show Interstitial Ad"));
    world->Step();
    // The first interstitial has a unit id of its own, so the journal tells which of the two
    // requests was forwarded.
    EXPECT_EQ(a.journal().Count("ShowInterstitial", {interstitial, "", ""}), 1);
    ASSERT_TRUE(a.PlayThroughInterstitial(interstitial));  // one full-screen ad at a time
    bridge->ShowFirstInterstitialAd();
    EXPECT_TRUE(Logged("Show First Interstitial Ad"));
    world->Step();
    EXPECT_EQ(a.journal().Count("ShowInterstitial", {first, "", ""}), 1);
    ASSERT_TRUE(a.PlayThroughInterstitial(first));
    bridge->ShowRewardedAd([&] { ++rewards; });
    world->Step();
    // The reward comes from playing the ad through; showing it alone does not raise the count
    // checked below.
    ASSERT_TRUE(a.PlayThroughRewarded(rewarded));
    world->Step();
    EXPECT_EQ(rewards, 1);

    ASSERT_TRUE(a.FillBanner(ads->max->bannerAdUnitId));
    auto& banners = sdk::BannerNetwork::Instance();
    ASSERT_TRUE(banners.CompleteInit());
    ASSERT_TRUE(banners.FillNextBanner());  // the collapsible banner shows
    bridge->ShowNormalBannerAd();
    // The two banner kinds replace each other: showing the normal one hides the collapsible one,
    // and the later call does the reverse.
    EXPECT_TRUE(ads->max->IsShowingBannerAd());
    EXPECT_TRUE(Logged("Hiding Admob banner view."));
    world->StepSeconds(1.1);
    bridge->ShowCollapsibleBannerAd();
    EXPECT_FALSE(ads->max->IsShowingBannerAd());
    EXPECT_TRUE(Logged("Showing banner view."));
}

TEST_F(BridgeTest, TheOneDayRemovalIsForwardedWithErrorLevelLines) {
    TORVEXA::AdsManager* ads = StartedAds();
    ASSERT_TRUE(ads);
    Bridge::Instance()->SetNoAds();
    EXPECT_TRUE(ads->isNoAds);
    Bridge::Instance()->SetExpireNoAds1Day();
    // This call clears the flag that SetNoAds set, so ads are allowed again.
    EXPECT_FALSE(ads->isNoAds);
    // Both calls log at error level although nothing failed, so a test that expects no errors
    // cannot use them.
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"Set No Ads", "SetExpireNoAds1Day"}));
}

TEST_F(BridgeTest, TheNoticeIntervalAndTheAttributionEventComeFromTheServicesManager) {
    // Zero until the services manager holds a value; the bridge then reads it anew at each call,
    // as the 40 below shows.
    EXPECT_EQ(Bridge::Instance()->GetAdDurationPopup(), 0.0f);
    TORVEXA::ServicesManager::Instance()->AdDurationPopup = 40;
    EXPECT_EQ(Bridge::Instance()->GetAdDurationPopup(), 40.0f);
    Bridge::Instance()->SendEventToAdjust("tok9");
    Bridge::Instance()->SendEventToFirebase("Lucky_Spin");
    world->Step();
    const auto& tracked = sdk::Attribution::Instance().Events();
    ASSERT_EQ(tracked.size(), 1u) << "the attribution event goes out in the next frame";
    EXPECT_EQ(tracked[0].eventToken, "tok9");
    // The event carries only its token and no amount.
    EXPECT_FALSE(tracked[0].revenue);
    // The dependency answer is never given in this test, so the analytics event stays queued while
    // the attribution event has already gone.
    EXPECT_EQ(TORVEXA::ServicesManager::Instance()->LogEventFirebaseQueue.Size(), 1u)
        << "analytics waits for its services";
}

TEST_F(BridgeTest, LinksOpenTheStoreTermsAndPrivacyPages) {
    Bridge* bridge = Bridge::Instance();
    bridge->OpenRate();
    bridge->TermsOfService();
    bridge->PrivacyPolicy();
    const auto& opened = engine::Application::OpenedURLs();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "market://details?id=" + engine::Application::identifier);
    EXPECT_EQ(opened[1], bridge->termsOfServiceUrl);
    EXPECT_EQ(opened[2], bridge->privacyPolicyUrl);
    // The pages must also pass the application's own link check, not merely be requested.
    for (const auto& url : opened) EXPECT_TRUE(engine::Application::IsOpenableLink(url)) << url;
}

TEST_F(BridgeTest, AfterTheManagerHasGoneAdCallsDoNothingAndSayNoneIsReady) {
    TORVEXA::AdsManager* ads = StartedAds();
    // The manager had been registered, so asking for it now is refused instead of creating a new
    // one, and the bridge has to cope with getting none.
    world->scene().Destroy(ads->gameObject());
    world->Step();
    Bridge* bridge = Bridge::Instance();
    bool completed = false;
    bridge->ShowInterstitialAd(false);
    bridge->ShowRewardedAd([&] { completed = true; });
    bridge->ShowNormalBannerAd();
    bridge->SetNoAds();
    EXPECT_FALSE(bridge->IsInterstitialAdReady());
    EXPECT_FALSE(bridge->IsRewardedAdReady());
    world->Step(2);
    // As with an ad that is not ready, the reward callback stays uncalled.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(
        world->log().ContainsSubstring("[Singleton] Instance 'TORVEXA.AdsManager' already destroyed"));
}

TEST_F(BridgeTest, ItsQueueRunsEveryFrameIncludingWhatItsActionsQueue) {
    Bridge* bridge = Bridge::Instance();
    std::vector<int> ran;
    bridge->ExecuteOnMainThread.Push([&] {
        ran.push_back(1);
        // Pushed while the queue is being run, so this checks that the same frame also picks up
        // work added by its own actions.
        bridge->ExecuteOnMainThread.Push([&] { ran.push_back(2); });
    });
    // Pushing only stores the action; nothing runs before the next step.
    EXPECT_TRUE(ran.empty());
    world->Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
