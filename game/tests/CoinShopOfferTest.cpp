// The coin shop's free packs and the free-item offers: the icon on a screen and the popup every
// fifth level from level 3.
#include <gtest/gtest.h>

#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {
namespace {

// The accessors look the popup or icon up through ui() on each call, so a test uses them only
// after LaunchToMenu or PlayLevel has run.
class CoinShopOfferTest : public MetaTest {
protected:
    ShopCoinPopup& CoinShop() { return Must(ui().shopCoinPopup.Get()); }
    ShopUnlockPopup& Offer() { return Must(ui().shopUnlockPopup.Get()); }
    ShopUnlockItem& Icon() { return Must(ui().gamePlay->unlockRandomItem.Get()); }
};

TEST_F(CoinShopOfferTest, EachFreePackGivesFiftyCoinsAndTheCloseWaitsForTheFlight) {
    // The balance is stored before the launch, so the game starts with 10 coins and the two packs
    // must bring it to 60 and then 110.
    LocalStorage::SetCoin(10);
    LaunchToMenu();
    ui().coinContainer->ShowCoinPopup();
    world->StepSeconds(0.6);
    ASSERT_TRUE(CoinShop().gameObject()->activeSelf());
    for (int pack = 1; pack <= 2; ++pack) {
        // An ad is made ready again for each pack, before the tap that asks for it; RewardAd then
        // completes it.
        SetRewardedReady();
        TapUi("ShopCoinPopup/Container/Panel/FreePack");
        RewardAd();
        // The stored balance already holds the whole 50 while the coins are still flying, so the
        // animation does not decide when the player is paid.
        EXPECT_EQ(LocalStorage::Coin(), 10 + 50 * pack);
        EXPECT_TRUE(ui().IsFlyingCoin);
        // The close is ignored while coins fly.
        TapUi("ShopCoinPopup/Container/Panel/BtnClose");
        EXPECT_TRUE(CoinShop().gameObject()->activeSelf());
        // Waiting for the flight to end, for at most 5 s, keeps the passes apart. Without it the
        // second pack would be tapped during the first flight, and the final close below would be
        // ignored.
        ASSERT_TRUE(world->StepUntil([&] { return !ui().IsFlyingCoin; }, 5.0));
    }
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 2);
    TapUi("ShopCoinPopup/Container/Panel/BtnClose");
    EXPECT_FALSE(CoinShop().gameObject()->activeSelf());
    // Over the menu the counter stays.
    EXPECT_TRUE(ui().coinContainer->gameObject()->activeSelf());
}

TEST_F(CoinShopOfferTest, OpeningTheOpenCoinShopChangesNothing) {
    LaunchToMenu();
    CoinShop().OnOpen();
    world->StepSeconds(0.6);
    EXPECT_EQ(CoinShop()._container->alpha, 1.0f);
    // No time passes between this second open and the check, so a fade that started over would
    // show up as an alpha below 1.
    CoinShop().OnOpen();
    EXPECT_EQ(CoinShop()._container->alpha, 1.0f);
}

TEST_F(CoinShopOfferTest, TheMenuAdComesBackOnlyWhenNoOtherPopupCoversTheMenu) {
    LaunchToMenu();
    sdk::NativeAdHolder* ad = world->scene().FindObjectOfType<sdk::NativeAdHolder>(true);
    ui().mainMenu->nativeAd = ad;
    // If the scene brings no ad holder, one is created under the menu's container, so that there
    // is an ad to watch in either case.
    if (!ad) {
        engine::SceneObject* holder = world->Create("MenuAd", ui().mainMenu->container.Get());
        ui().mainMenu->nativeAd = holder->AddComponent<sdk::NativeAdHolder>();
    }
    sdk::NativeAdHolder& menuAd = *ui().mainMenu->nativeAd;
    ui().dailyPopup->OnOpen();
    EXPECT_FALSE(menuAd.IsShown());
    // The coin shop opens and closes on top of the daily popup. Its close must leave the ad
    // hidden, because the daily popup still covers the menu; only closing that one brings the ad
    // back.
    CoinShop().OnOpen();
    CoinShop().OnClose();
    EXPECT_FALSE(menuAd.IsShown());
    ui().dailyPopup->OnClose();
    EXPECT_TRUE(menuAd.IsShown());
    // With no other popup open, closing the coin shop alone is enough to show the ad again.
    CoinShop().OnOpen();
    CoinShop().OnClose();
    EXPECT_TRUE(menuAd.IsShown());
}

TEST_F(CoinShopOfferTest, TheOfferComesEveryFifthLevelFromThreeAndNotWhenNothingIsLeft) {
    PlayLevel(3);
    gc().CheckShowUnlockPopup(3);
    world->StepSeconds(0.6);
    ASSERT_TRUE(UnlockOfferOpen());
    // The item is kept in a local, so the same one can be checked after the popup has closed.
    ShopItem* offered = Offer().item.Get();
    ASSERT_TRUE(offered);
    EXPECT_EQ(Offer().itemImg->sprite, offered->itemSpr());
    // The decline button is invisible for 2.5 s, then grows in.
    EXPECT_EQ(Offer().btnLoseIt->transform()->localScale().x, 0.0f);
    // This is 0.6 + 2.3 = 2.9 s after the check and the scale is still 0, so the 2.5 s are not
    // counted from the call itself. At 3.7 s the button has its full size.
    world->StepSeconds(2.3);
    EXPECT_EQ(Offer().btnLoseIt->transform()->localScale().x, 0.0f);
    world->StepSeconds(0.8);
    EXPECT_NEAR(Offer().btnLoseIt->transform()->localScale().x, 1.0f, 1e-4);
    // Taking it costs one advertisement.
    SetRewardedReady();
    TapUi("ShopUnlockPopup/Container/Panel/BtnGetIt");
    // The event is recorded at the tap, before the ad has paid out; the unlock and the close are
    // checked after the reward.
    EXPECT_EQ(AnalyticsEvents("Item_Reward_Popup"), 1);
    RewardAd();
    EXPECT_TRUE(offered->isUnlocked());
    EXPECT_FALSE(UnlockOfferOpen());

    // With every video item owned the offer does not open.
    OwnAll(ShopItemUnlockType::Video);
    // Level 8 is 3 + 5 and would bring an offer, so here it is the lack of locked video items that
    // keeps the popup shut.
    gc().CheckShowUnlockPopup(8);
    world->StepSeconds(0.6);
    EXPECT_FALSE(UnlockOfferOpen());
    // Level 9 lies outside the series 3, 8, 13.
    gc().CheckShowUnlockPopup(9);
    world->StepSeconds(0.6);
    EXPECT_FALSE(UnlockOfferOpen());
}

TEST_F(CoinShopOfferTest, DecliningTheOfferClosesItAtOnce) {
    PlayLevel(8);
    gc().CheckShowUnlockPopup(8);
    // The 3.7 s match the 0.6 + 2.3 + 0.8 s of the test above: the decline button must have grown
    // in before it can be tapped.
    world->StepSeconds(3.7);
    ASSERT_TRUE(UnlockOfferOpen());
    TapUi("ShopUnlockPopup/Container/Panel/BtnLoseIt");
    EXPECT_FALSE(UnlockOfferOpen());
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
}

TEST_F(CoinShopOfferTest, TheInLevelIconOffersALockedItemForAnAdvertisement) {
    PlayLevel(4);
    // Level 4 is not one of the popup's levels, yet the icon is up: it does not follow the
    // every-fifth-level rule.
    ASSERT_TRUE(Icon().gameObject()->activeSelf());
    ShopItem* offered = Icon()._currentItem.Get();
    ASSERT_TRUE(offered);
    EXPECT_EQ(Icon()._icon->sprite, offered->itemSpr());
    SetRewardedReady();
    Icon().OnItemClick();
    EXPECT_EQ(AnalyticsEvents("Item_Reward_GamePlay"), 1);
    RewardAd();
    EXPECT_TRUE(offered->isUnlocked());
    EXPECT_FALSE(Icon().gameObject()->activeSelf());
    // Once no locked item is left, the next opening hides the icon.
    OwnAll(ShopItemUnlockType::Video);
    ui().gamePlay->OnOpen();
    EXPECT_FALSE(Icon().gameObject()->activeSelf());
}

TEST_F(CoinShopOfferTest, TheWinScreenIconOffersALockedItemForAnAdvertisement) {
    PlayLevel(4);
    ShopUnlockItem& icon = Must(ui().win->unlockRandomItem.Get());
    // Wins the running level and waits until the win screen is current and readable. It is used
    // twice, and it returns nothing because ASSERT_TRUE needs a void function around it.
    const auto winLevel = [&] {
        ui().gamePlay->OnSavePalOpen();
        ASSERT_TRUE(world->StepUntil([&] { return IsCurrent(ui().win.Get()); }, 3.0));
        world->StepSeconds(1.2);  // the screen has faded in
    };
    winLevel();
    // This looks at the parents too, so the icon must really be on view, and not just switched on
    // inside a hidden screen.
    ASSERT_TRUE(icon.gameObject()->activeInHierarchy());
    ShopItem* offered = icon._currentItem.Get();
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->isNotUnlocked());
    EXPECT_EQ(Must(icon._icon.Get()).sprite, offered->itemSpr());
    SetRewardedReady();
    TapUi("Win/Container/UnlockRandomItem");
    EXPECT_EQ(AnalyticsEvents("Item_Reward_Win"), 1);
    // The level's icon and this one share the type ShopUnlockItem but report under different event
    // names, so a tap here must not count for the level.
    EXPECT_EQ(AnalyticsEvents("Item_Reward_GamePlay"), 0);
    RewardAd();
    EXPECT_TRUE(offered->isUnlocked());
    EXPECT_FALSE(icon.gameObject()->activeSelf());
    EXPECT_TRUE(IsCurrent(ui().win.Get()));  // the screen stays
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);

    // The next win draws afresh; with no locked item left the icon stays hidden.
    TapUi("Win/Container/BtnNext");
    ASSERT_TRUE(world->StepUntil([&] { return IsCurrent(ui().gamePlay.Get()); }, 3.0));
    // The items become owned after the win screen was left and before it opens again, so it is the
    // new opening that has to notice.
    OwnAll(ShopItemUnlockType::Video);
    winLevel();
    EXPECT_FALSE(icon.gameObject()->activeSelf());
}

TEST_F(CoinShopOfferTest, AnItemTakenElsewhereIsNotOfferedForAnAdvertisement) {
    PlayLevel(4);
    ShopItem* offered = Icon()._currentItem.Get();
    ASSERT_TRUE(offered);
    // The icon is not told about this unlock and still holds the item, so the click itself has to
    // look at the item's state again.
    offered->UnlockItem();  // won elsewhere meanwhile
    // An ad is ready, so the count of 0 below comes from the item's state and not from a missing
    // ad.
    SetRewardedReady();
    Icon().OnItemClick();
    world->StepSeconds(0.2);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
    // The icon offers another locked item instead.
    ASSERT_TRUE(Icon().gameObject()->activeSelf());
    EXPECT_NE(Icon()._currentItem.Get(), offered);
    EXPECT_TRUE(Icon()._currentItem->isNotUnlocked());
    // With nothing left it hides.
    OwnAll(ShopItemUnlockType::Video);
    Icon().OnItemClick();
    EXPECT_FALSE(Icon().gameObject()->activeSelf());
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
}

}  // namespace
}  // namespace game::testing
