// The services at a launch of the shipped scene, with the outside services in their sandbox.
#include <fmt/format.h>

#include "engine/Application.hpp"
#include "game/tests/GameFixture.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/Utils/ServicesContentCheck.hpp"

namespace {

using game::testing::GameTest;

// Launches the game with the outside services replaced by their sandbox, and compares what reached
// the ad settings, analytics, push and attribution when everything works, when the dependency
// check fails and when only the remote fetch fails.
class ServicesLaunchTest : public GameTest {
protected:
    // The sandbox is enabled before Launch so that the services already meet it, with its chosen
    // failures, while they start.
    void LaunchSandbox(sdk::SandboxSettings settings = {}) {
        sdk::Sandbox::Enable(11, settings);
        Launch();
        world->StepSeconds(8);  // past the loading screen: the first launch goes into level 1
    }
    // Joins the receivers of the remote values into one string, so a single comparison shows which
    // of them differ. It dereferences the ads manager and the bridge, so it needs a launched game.
    std::string Applied() {
        TORVEXA::AdsManager& ads = *TORVEXA::AdsManager::Instance();
        return fmt::format("adduration={} timeout={} refresh={} full={} backup={} popup={}", ads.AdDuration,
                           ads.adTimeOut, ads.admob->bannerRefreshTime, ads.IsUseFullCollapsibleBanner,
                           static_cast<int>(ads.BackupAdNetwork),
                           game::Bridge::Instance()->GetAdDurationPopup());
    }
};

TEST_F(ServicesLaunchTest, TheShippedSceneWiresEveryServiceField) {
    Launch();
    EXPECT_EQ(TORVEXA::ServicesContentCheck::Check(world->scene()), std::vector<std::string>{});
}

// Against kUntouched, duration, refresh, backup and popup change, while timeout 30 and full=false
// read the same either way and so prove nothing about the fetch.
TEST_F(ServicesLaunchTest, ASandboxLaunchAppliesTheContentsRemoteValuesAndNamesEveryRevenueEvent) {
    LaunchSandbox();
    EXPECT_EQ(Applied(), "adduration=20 timeout=30 refresh=20 full=false backup=1 popup=45")
        << "the values of content/RemoteConfig.json";
    EXPECT_TRUE(world->log().Contains("Fetch completed successfully!"));
    EXPECT_TRUE(world->log().Contains("Init CrossAdsPrefab"));
    EXPECT_EQ(sdk::Analytics::Instance().Count("LevelLoaded_01"), 1)
        << "the first launch's level, sent once started";
    EXPECT_EQ(sdk::Push::Instance().Topics(), std::vector<std::string>{engine::Application::identifier});
    EXPECT_TRUE(sdk::Attribution::Instance().PushToken());

    // Gives the banner time to earn paid impressions; the check for an empty list keeps the loop
    // over the events from passing with nothing to look at.
    world->StepSeconds(30);
    const auto& events = sdk::Attribution::Instance().Events();
    ASSERT_FALSE(events.empty()) << "the banner's paid impressions reach attribution";
    for (const auto& e : events) EXPECT_EQ(e.eventToken, "k7q2vd");
    EXPECT_EQ(sdk::Attribution::Instance().RefusedEvents(), 0);
}

// What the receivers of the remote values hold before any remote value is applied.
constexpr const char* kUntouched = "adduration=0 timeout=30 refresh=15 full=false backup=0 popup=0";

// A failed dependency check stops both paths: no remote value is applied and the level event is
// never sent.
TEST_F(ServicesLaunchTest, ALaunchWithoutTheServicesKeepsTheStartingValues) {
    sdk::SandboxSettings noServices;
    noServices.failDependencyCheck = true;
    LaunchSandbox(noServices);
    EXPECT_EQ(Applied(), kUntouched);
    EXPECT_TRUE(world->log().Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_EQ(sdk::Analytics::Instance().Count("LevelLoaded_01"), 0) << "the game's events wait for good";
}

// Here only the fetch fails, so the receivers keep the same starting values as without the
// services, yet the level event still goes out once.
TEST_F(ServicesLaunchTest, ALaunchWithoutRemoteValuesKeepsTheStartingValuesAndSendsAnalytics) {
    sdk::SandboxSettings noFetch;
    noFetch.failFetch = true;
    LaunchSandbox(noFetch);
    EXPECT_EQ(Applied(), kUntouched);
    EXPECT_TRUE(world->log().Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(sdk::Analytics::Instance().Count("LevelLoaded_01"), 1)
        << "analytics runs without remote values";
}

}  // namespace
