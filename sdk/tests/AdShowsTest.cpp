// The one shown-ad event: every network raises it once per full-screen ad played through, and
// not for a show that fails.
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SdkFixture.hpp"
#include "sdk/AdShows.hpp"

using namespace sdk;

namespace {

// One network and format under test: `show` takes the network from its start to a showing ad, and
// `expected` is the event that playing the ad through should raise.
struct Case {
    const char* name;
    // Loads and shows one ad; `play` false leaves it unplayed.
    std::function<void(bool play)> show;
    ShownAd expected;
};

// Starts the network first, because a load made before the start stays pending. The callback
// writes to the local `ad` through a reference, so the helper depends on FillLoad answering before
// it returns; without an answer the result is empty, which the callers check.
template <class Ad>
std::shared_ptr<Ad> LoadBanner(BannerNetwork::Format format) {
    auto& n = BannerNetwork::Instance();
    n.Initialize(nullptr);
    n.CompleteInit();
    std::shared_ptr<Ad> ad;
    Ad::Load("u", {}, [&](auto a, auto&) { ad = a; });
    n.FillLoad(format);
    return ad;
}

// Built on the first call and then kept, so the list is ready whenever the test suite below is
// instantiated during static initialisation.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"MediationA interstitial",
         [](bool play) {
             auto& a = MediationA::Instance();
             a.Initialize();
             a.CompleteInit();
             a.LoadInterstitial("i");
             a.FillInterstitial("i");
             // "Level" is the placement; the event is expected to name the ad unit "i" instead.
             a.ShowInterstitial("i", "Level", "");
             if (play) a.PlayThroughInterstitial("i");
         },
         {"MediationA", "Interstitial", "i"}},
        {"MediationA rewarded",
         [](bool play) {
             auto& a = MediationA::Instance();
             a.Initialize();
             a.CompleteInit();
             a.LoadRewardedAd("r");
             a.FillRewarded("r");
             a.ShowRewardedAd("r", "Hint", "");
             if (play) a.PlayThroughRewarded("r");
         },
         {"MediationA", "Rewarded", "r"}},
        {"MediationB rewarded",
         [](bool play) {
             auto& b = MediationB::Instance();
             b.SetManualLoadRewardedVideo(true);
             b.Init("k");
             b.CompleteInit();
             b.LoadRewardedVideo();
             b.FillLoad(MediationB::Kind::Rewarded);
             // No ad unit is passed to this network, so the expected unit is the placement "Skip".
             b.ShowRewardedVideo("Skip");
             if (play) b.PlayThrough(MediationB::Kind::Rewarded);
         },
         {"MediationB", "Rewarded", "Skip"}},
        {"BackupNetwork",
         [](bool play) {
             auto& n = BackupNetwork::Instance();
             n.Initialize("g", false, {});
             n.CompleteInit();
             n.Load("Interstitial_Android", {});
             n.FillLoad("Interstitial_Android");
             // This network is told just a placement id and no format, hence the empty format in
             // the expected event.
             n.Show("Interstitial_Android", {});
             if (play) n.PlayThrough("Interstitial_Android");
         },
         {"BackupNetwork", "", "Interstitial_Android"}},
        {"BannerNetwork app-open",
         [](bool play) {
             auto ad = LoadBanner<BannerNetwork::AppOpenAd>(BannerNetwork::Format::AppOpen);
             // A failed assertion leaves this lambda but not the test, which is marked as failed
             // and goes on to its own checks.
             ASSERT_TRUE(ad);
             ad->Show();
             if (play) BannerNetwork::Instance().PlayThrough();
         },
         {"BannerNetwork", "AppOpen", "u"}},
        {"BannerNetwork rewarded",
         [](bool play) {
             auto ad = LoadBanner<BannerNetwork::RewardedAd>(BannerNetwork::Format::Rewarded);
             ASSERT_TRUE(ad);
             ad->Show(nullptr);
             if (play) BannerNetwork::Instance().PlayThrough();
         },
         {"BannerNetwork", "Rewarded", "u"}},
    };
    return cases;
}

// Collects the shown-ad events of one case in `shown`.
class AdShowsTest : public SdkTest, public ::testing::WithParamInterface<Case> {
protected:
    std::vector<ShownAd> shown;
    int token = 0;
    void SetUp() override {
        SdkTest::SetUp();
        // The handler captures this fixture, so it is added after the base set-up and removed
        // before the base tear-down.
        token = AdShown().Subscribe([this](const ShownAd& ad) { shown.push_back(ad); });
    }
    void TearDown() override {
        AdShown().Unsubscribe(token);
        SdkTest::TearDown();
    }
};

TEST_P(AdShowsTest, AnAdPlayedThroughIsRaisedOnceWithItsNetworkFormatAndUnit) {
    GetParam().show(true);
    // Lets a second of frames pass so that a delayed event, or an unwanted second one, is counted
    // too.
    world->StepSeconds(1.0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].network, GetParam().expected.network);
    EXPECT_EQ(shown[0].format, GetParam().expected.format);
    EXPECT_EQ(shown[0].unit, GetParam().expected.unit);
}

// Here the ad is loaded and shown but not played, so an event raised by the show call itself would
// be caught.
TEST_P(AdShowsTest, AShowNotYetPlayedRaisesNothing) {
    GetParam().show(false);
    world->StepSeconds(1.0);
    EXPECT_TRUE(shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Networks, AdShowsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             // GoogleTest accepts no spaces or hyphens in a test name, so
                             // "BannerNetwork app-open" becomes "BannerNetworkappopen". The cast
                             // is needed because isalnum is undefined for negative char values.
                             std::erase_if(
                                 name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return name;
                         });

}  // namespace
