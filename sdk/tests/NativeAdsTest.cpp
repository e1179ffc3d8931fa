/*
 * Drives native ad holders, components on scene objects, through the NativeAds registry, which
 * stands in for the ad server. A holder asks for an ad with Fetch, and the test answers with
 * FillFetch, FailFetch or Pay. Adding the component registers the holder, and destroying its
 * object takes it out again.
 */
#include "SdkFixture.hpp"
#include "engine/SceneObject.hpp"

using sdk::NativeAdHolder;
using sdk::NativeAds;
using sdk::UnitState;

using NativeAdsTest = SdkTest;

TEST_F(NativeAdsTest, HolderFetchesShowsHidesAndReportsPaidMicros) {
    auto* obj = world->Create("LevelNative");
    auto* holder = obj->AddComponent<NativeAdHolder>();
    auto& n = NativeAds::Instance();
    ASSERT_EQ(n.Holders().size(), 1u);
    EXPECT_EQ(n.Holders()[0].Get(), holder);

    std::vector<int64_t> paid;
    holder->OnAdPaid.Subscribe([&](const sdk::AdValue& v) {
        paid.push_back(v.value);
        EXPECT_EQ(v.currencyCode, "USD");
    });
    EXPECT_EQ(holder->State(), UnitState::Empty);
    EXPECT_FALSE(n.Pay(*holder, {100, "USD"})) << "nothing loaded, nothing to pay for";
    holder->Fetch();
    holder->Fetch();  // joins
    EXPECT_EQ(holder->State(), UnitState::Loading);
    ASSERT_TRUE(n.FillFetch(*holder));
    // The two fetches were joined into one request, so the first fill answers both and a second
    // has nothing left.
    EXPECT_FALSE(n.FillFetch(*holder));
    EXPECT_EQ(holder->State(), UnitState::Showing) << "a shown holder puts its ad on screen";
    holder->Hide();
    EXPECT_EQ(holder->State(), UnitState::Ready);
    holder->Show();
    ASSERT_TRUE(n.Pay(*holder, {2500, "USD"}));
    EXPECT_EQ(paid, (std::vector<int64_t>{2500}));

    // The journal lists this third Fetch too: joined calls are still written down.
    holder->Fetch();
    EXPECT_TRUE(holder->IsLoaded()) << "the old ad stays until the result";
    ASSERT_TRUE(n.FailFetch(*holder));
    EXPECT_FALSE(holder->IsLoaded());
    EXPECT_EQ(n.journal().Calls(), (std::vector<std::string>{"Fetch", "Fetch", "Hide", "Show", "Fetch"}));
    EXPECT_EQ(n.journal().Entries()[0].args, (std::vector<std::string>{"LevelNative", "native"}));
}

TEST_F(NativeAdsTest, DestroyedHoldersLeaveTheRegistry) {
    auto* a = world->Create("A")->AddComponent<NativeAdHolder>();
    world->Create("B")->AddComponent<NativeAdHolder>();
    a->Fetch();
    // Destroying takes effect in two stages: the registry skips the holder at once, and the step
    // finishes the removal.
    world->scene().Destroy(a->gameObject());
    EXPECT_EQ(NativeAds::Instance().Holders().size(), 1u) << "a destroying holder is not offered";
    world->Step();
    EXPECT_EQ(NativeAds::Instance().Holders().size(), 1u);
    // A's pending fetch went with it and B never asked, so nothing is filled.
    EXPECT_EQ(NativeAds::Instance().FillAllFetches(), 0);
}
