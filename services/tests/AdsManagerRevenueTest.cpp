// Native-ad revenue reported straight to the manager by the holders of the level and screens.
#include <fmt/format.h>

#include "ServicesFixture.hpp"
#include "engine/SceneObject.hpp"

using namespace services_test;

namespace {

class AdsManagerRevenueTest : public ServicesTest {};

TEST_F(AdsManagerRevenueTest, ANativePaidEventGoesToAttributionInSinglePrecisionDollars) {
    AdsScene s = CreateAdsScene();
    engine::SceneObject* holderObject = world->InstantiateJson(
        R"({"name": "Native", "components": [{"type": "NativeAdHolder", "adUnitId": "n1"}]})");
    ASSERT_TRUE(holderObject);
    auto* holder = holderObject->GetComponent<sdk::NativeAdHolder>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->adUnitId, "n1");
    TORVEXA::AdsManager* manager = s.manager;
    // The test itself connects the holder to the manager. The lambda keeps a plain pointer, so the
    // manager must still exist when Pay raises the event.
    holder->OnAdPaid.Subscribe(
        [manager](const sdk::AdValue& v) { manager->ImmersiveAdsHandleAdPaidEvent(v); });

    // The order matters: the fetch creates the request that FillFetch answers, and the payment is
    // made on the filled ad.
    holder->Fetch();
    ASSERT_TRUE(sdk::NativeAds::Instance().FillFetch(*holder));
    ASSERT_TRUE(sdk::NativeAds::Instance().Pay(*holder, sdk::AdValue{1234567, "EUR"}));

    // The amount is in millionths: 1234567 becomes about 1.23456705 in single precision, not
    // 1.234567. Widening to double keeps that rounding, so the exact comparisons below fail if the
    // manager divides in double precision.
    const double expected = static_cast<double>(1234567.0f / 1000000.0f);
    ASSERT_NE(expected, 1.234567);  // the single-precision step is visible
    const auto& records = sdk::Attribution::Instance().AdRevenues();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].source, "admob_sdk");
    EXPECT_EQ(records[0].revenue, expected);
    EXPECT_EQ(records[0].currency, "EUR");
    EXPECT_EQ(records[0].adRevenueNetwork, "");
    const auto& events = sdk::Attribution::Instance().Events();
    // One paid event yields two reports, a revenue record and an attribution event, and both must
    // carry the same amount and currency.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventToken, "imp01");
    EXPECT_EQ(events[0].revenue, expected);
    EXPECT_EQ(events[0].currency, "EUR");
    EXPECT_TRUE(Logged(fmt::format("Track Immersive Ad Revenue: {} - ", expected)));
}

}  // namespace
