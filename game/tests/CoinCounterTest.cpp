/*
 * Checks how coin amounts are written and how a reward flies to the coin counter. A reward is
 * credited to storage at once, while the label catches up as the sprites land, so the tests watch
 * both. The flight tests step frame by frame and read the fly view manager's list and in-flight
 * amount. They first launch past the loading screen and, where they need the target, show the coin
 * container.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/testing/CaseTable.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/RatePopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/SelectLevelController/CellUI.hpp"
#include "game/UIController/SelectLevelController/CrossAdsCellView.hpp"
#include "game/UIController/SelectLevelController/RowCellView.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/ScreenFixture.hpp"

namespace game::testing {
namespace {

using CoinCounterTest = ScreenTest;

// Amounts below 10,000 and negative ones keep all digits with separators. Above that, decimals are
// cut and not rounded: 999999 gives 999.99K, not 1M, and 12345 gives 12.34K. A whole result drops
// its decimals, as in 10K, while 10500 keeps both as 10.50K.
TEST(FormatNumberTest, ShortFormWithTwoCutDecimals) {
    const std::pair<int64_t, const char*> cases[] = {
        {9999, "9,999"},       {-5, "-5"},         {-12345, "-12,345"}, {0, "0"},
        {10000, "10K"},        {12345, "12.34K"},  {10500, "10.50K"},   {10030, "10.03K"},
        {999999, "999.99K"},   {1000000, "1M"},    {1150000, "1.15M"},  {1234567, "1.23M"},
        {2147483647, "2.14B"}, {1000000000, "1B"},
    };
    for (auto [num, text] : cases) EXPECT_EQ(CoinContainer::FormatNumber(num), text) << num;
}

// Live coin sprites: active clones of the (switched-off) template.
int Sprites(UIController& ui) {
    int n = 0;
    // A landed sprite can remain a child until its destruction completes, so those being destroyed
    // are left out.
    for (engine::Transform* child : ui.flyViewManager->transform()->children())
        if (child->gameObject()->activeSelf() && !child->gameObject()->IsDestroying()) ++n;
    return n;
}

// One reward: the coins given, the most sprites seen at once, and the drop in the in-flight amount
// at each landing, in order.
struct RewardCase : engine::testing::NamedCase {
    int coins;
    int sprites;
    std::vector<double> worths;
};

class CoinRewardTest : public CoinCounterTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(CoinRewardTest, RewardsSplitIntoAtMostEightSpritesAndCreditAtOnce) {
    const RewardCase& c = GetParam();
    LaunchPastLoading();
    // A known start lets the stored total and the label be told apart while coins are in flight.
    LocalStorage::SetCoin(100);
    ui().coinContainer->Show();
    bool done = false;
    ui().StartFlyViewCoin({0, 0, 0}, c.coins, [&] { done = true; });
    EXPECT_TRUE(ui().IsFlyingCoin);
    EXPECT_EQ(LocalStorage::Coin(), 100 + c.coins);
    EXPECT_EQ(TextOf("CoinContainer/CoinText"), "100");
    // Landings, by the worth each takes off what is in flight.
    std::vector<double> landed;
    int most = 0;
    double inFlight = ui().flyViewManager->coinFake;
    double lastLanding = 0;
    // The time limit ends the loop if the callback never comes, and the assertion after it then
    // reports the failure.
    while (!done && engine::Time::timeAsDouble < 30) {
        world->Step();
        most = std::max(most, Sprites(ui()));
        const double now = ui().flyViewManager->coinFake;
        // The amount falls only when a sprite lands, so the size of the drop is that sprite's
        // worth.
        if (now < inFlight) {
            landed.push_back(inFlight - now);
            lastLanding = engine::Time::timeAsDouble;
        }
        inFlight = now;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(most, c.sprites);
    EXPECT_EQ(landed, c.worths);
    // The callback comes half a second after the last landing, give or take a frame or so.
    EXPECT_NEAR(engine::Time::timeAsDouble - lastLanding, 0.5, 0.03);
    EXPECT_FALSE(ui().IsFlyingCoin);
    EXPECT_EQ(TextOf("CoinContainer/CoinText"), std::to_string(100 + c.coins));
    EXPECT_EQ(Sprites(ui()), 0);
}

// Beyond eight coins the sprites share the amount and the last takes the remainder: 9 gives seven
// of 1 and one of 2. For 200 the landings add up to 25, while storage and the final label still
// receive the full 200.
INSTANTIATE_TEST_SUITE_P(Rewards, CoinRewardTest,
                         ::testing::Values(RewardCase{{"Coins5"}, 5, 5, {1, 1, 1, 1, 1}},
                                           RewardCase{{"Coins9"}, 9, 8, {1, 1, 1, 1, 1, 1, 1, 2}},
                                           RewardCase{{"Coins200"}, 200, 8, {3, 3, 3, 3, 3, 3, 3, 4}},
                                           RewardCase{{"Coins1"}, 1, 1, {1}}),
                         engine::testing::CaseName());

TEST_F(CoinCounterTest, NoCoinsFinishWithoutSprites) {
    LaunchPastLoading();
    bool done = false;
    ui().StartFlyViewCoin({0, 0, 0}, 0, [&] { done = true; });
    // Checks on both sides of half a second: not done at 0.45 s, done at 0.55 s. An empty reward
    // still waits instead of finishing inside the call.
    world->StepSeconds(0.45);
    EXPECT_FALSE(done);
    world->StepSeconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(ui().IsFlyingCoin);
}

TEST_F(CoinCounterTest, CoinsStartWhereTheRewardIs) {
    LaunchPastLoading();
    ui().coinContainer->Show();
    engine::Canvas& canvas = Must(ui().GetComponent<engine::Canvas>());
    // A reward in the bottom left corner of the screen.
    const engine::Vector3 corner = canvas.ScreenToWorldPoint({40, 60});
    ui().StartFlyViewCoin(corner, 3, nullptr);
    // Checked first, because the next line reads element 0.
    ASSERT_FALSE(ui().flyViewManager->listFlyObj.empty());
    ObjFly& first = Must(ui().flyViewManager->listFlyObj.at(0).Get());
    // The first layout of the fresh sprite keeps it where it was put.
    Must(first.GetComponent<engine::RectTransform>()).Refresh();
    const engine::Vector2 onScreen = canvas.WorldToScreenPoint(first.transform()->position());
    EXPECT_NEAR(onScreen.x, 40.0f, 0.5f);
    EXPECT_NEAR(onScreen.y, 60.0f, 0.5f);
    // Its first frame of flight starts from there, not from the centre of the screen.
    world->Step();
    const engine::Vector2 next = canvas.WorldToScreenPoint(first.transform()->position());
    EXPECT_LT(std::abs(next.x - 40.0f) + std::abs(next.y - 60.0f), 400.0f);
}

TEST_F(CoinCounterTest, AFlightEndsOnAMovingTarget) {
    LaunchPastLoading();
    ui().coinContainer->Show();
    engine::Transform& icon = *ui().coinContainer->_coinIcon;
    ui().StartFlyViewCoin({0, 0, 0}, 1, nullptr);
    world->Step();
    world->Step();
    ObjFly& sprite = Must(ui().flyViewManager->listFlyObj.at(0).Get());
    // The icon moves after the flight has begun, so the sprite can end there only if it follows
    // the target and does not keep the position from its start.
    icon.SetPosition({3, 4, icon.position().z});
    engine::Vector2 last;
    // The entry turns empty once the sprite is gone, so it is tested before the plain reference is
    // used again.
    while (ui().flyViewManager->listFlyObj.size() == 1 && ui().flyViewManager->listFlyObj[0]) {
        // Read before each step, because the step that lands the sprite also removes it; the last
        // value kept is its final position.
        last = sprite.Position();
        world->Step();
        if (engine::Time::timeAsDouble > 20) break;
    }
    EXPECT_NEAR(last.x, 3.0f, 1e-4);
    EXPECT_NEAR(last.y, 4.0f, 1e-4);
}

}  // namespace
}  // namespace game::testing
