// The daily track over the game's clock: one day of the track per calendar day, the badge, the
// looks of the days, and what a claim pays.
#include <gtest/gtest.h>

#include "engine/Prefs.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardController.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardItem.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Builds a local time in March 2026. The offset matters only to the daylight-saving case, which
// moves from 60 to 120 minutes overnight.
DateTime Local(int day, int hour, int minute, int second = 0, int offsetMinutes = 0) {
    return DateTime::FromCivil(2026, 3, day, hour, minute, second, 0, DateTimeKind::Local, offsetMinutes);
}

class DailyRewardTest : public MetaTest {
protected:
    DailyPopup& Popup() { return Must(ui().dailyPopup.Get()); }
    DailyRewardController& Track() { return Must(Popup().DailyRewardController.Get()); }
    // Days are numbered from 1, as in the stored value and in the names of the buttons, so loops
    // run from 1 to Days() inclusive.
    DailyRewardItem& Day(int d) { return Must(Track().GetReward(d)); }
    int Days() { return static_cast<int>(Track().rewards.size()); }
    // The days that may be claimed now, after the popup's check at `now`.
    std::vector<int> ClaimableAt(DateTime now) {
        // The clock has to be set before the check, which works out today's day from it.
        world->clock().Set(now);
        Popup().CheckReward();
        // All claimable days are collected, not just the first, so a check that opens two days at
        // once fails the comparison.
        std::vector<int> out;
        for (int d = 1; d <= Days(); ++d)
            if (Day(d).CanClaim()) out.push_back(d);
        return out;
    }
    bool Badge() { return Popup()._btnNotification->activeSelf(); }
    // A claim through the day's button, the popup open.
    void Claim(int d) {
        // Opening and waiting 0.6 s lets the popup settle before the tap. The day must be
        // claimable by then, because the button of another day does not take taps.
        Popup().OnOpen();
        world->StepSeconds(0.6);
        TapUi("DailyPopup/Container/Panel/Days/Day_" + std::to_string(d));
    }
    // The stored state of a player who claimed day `day` on the calendar day of `when`.
    static void StoreClaim(int day, DateTime when) {
        // Writes the two keys a real claim leaves behind. The time of day is dropped: a claim on
        // 10 March at 23:59 is stored as 00:00:01 of 10 March.
        engine::Prefs::SetInt(DailyRewardController::LAST_REWARD, day);
        engine::Prefs::SetString(
            DailyRewardController::LAST_REWARD_TIME,
            engine::FormatRoundTrip(DateTime::FromCivil(when.Year(), when.Month(), when.Day(), 0, 0, 1)));
    }
};

TEST_F(DailyRewardTest, OnTheFirstLaunchDayOneIsClaimableAndTheBadgeShows) {
    LaunchToMenu();
    // No check is called here, so the launch to the menu must have run it already.
    EXPECT_EQ(Track().availableReward, 1);
    EXPECT_TRUE(Day(1).CanClaim());
    EXPECT_TRUE(Badge());
    EXPECT_TRUE(world->log().Contains("Check reward notification True"));
    EXPECT_TRUE(Day(1)._availableClaimObj->activeSelf());
    EXPECT_TRUE(Day(1)._button->interactable);
    for (int d = 2; d <= Days(); ++d) {
        EXPECT_TRUE(Day(d)._unavailableClaimObj->activeSelf()) << d;
        EXPECT_FALSE(Day(d)._button->interactable) << d;
    }
}

TEST_F(DailyRewardTest, TheTrackGivesOneDayPerCalendarDay) {
    LaunchToMenu();
    // Several cases have day 2 claimed and expect day 3, so the track needs at least three days.
    ASSERT_GE(Days(), 3);
    const int last = Days();
    // One stored state, the moment of the check and the days it should open. With lastClaimed at 0
    // both keys stay deleted and claimedOn is not used.
    struct Case {
        const char* name;
        int lastClaimed;  // 0: nothing stored
        DateTime claimedOn;
        DateTime now;
        std::vector<int> claimable;
    };
    // After a claim on the 10th the stamp is 00:00:01 of that day. On the 11th at 00:00:02 it lies
    // 24 hours and 1 second back and day 3 opens; at 00:00:00 it lies 23:59:59 back and nothing
    // does. The 24 days of the long absence still move the track by just one day.
    const Case cases[] = {
        {"first day", 0, {}, Local(10, 9, 0), {1}},
        {"same day", 2, Local(10, 8, 0), Local(10, 23, 59, 59), {}},
        {"claimed at 23:59, next day just after midnight", 2, Local(10, 23, 59), Local(11, 0, 0, 2), {3}},
        {"next day at 00:00:00", 2, Local(10, 23, 59), Local(11, 0, 0, 0), {}},
        {"after the last day the track starts again", last, Local(10, 12, 0), Local(11, 12, 0), {1}},
        {"clock set back before the claim", 2, Local(10, 12, 0), Local(8, 12, 0), {}},
        {"a long absence gives only the next day", 2, Local(1, 12, 0), Local(25, 12, 0), {3}},
        // Spring forward: the night has 23 hours, the local clock still moves a day.
        {"daylight-saving day", 2, Local(28, 22, 0, 0, 60), Local(29, 0, 0, 2, 120), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are deleted before each case, so no case sees the claim of the one before it.
        engine::Prefs::DeleteKey(DailyRewardController::LAST_REWARD);
        engine::Prefs::DeleteKey(DailyRewardController::LAST_REWARD_TIME);
        if (c.lastClaimed) StoreClaim(c.lastClaimed, c.claimedOn);
        EXPECT_EQ(ClaimableAt(c.now), c.claimable);
        // The badge shows exactly when some day can be claimed.
        EXPECT_EQ(Badge(), !c.claimable.empty());
    }
}

TEST_F(DailyRewardTest, AClaimPaysTheDayStoresItAndShowsTheTickUntilTheNextDay) {
    LocalStorage::SetCoin(0);
    LaunchToMenu();
    world->clock().Set(Local(10, 23, 59));
    const DailyRewardItem& one = Day(1);
    Claim(1);
    EXPECT_EQ(engine::Prefs::GetInt("LastReward", 0), 1);
    EXPECT_EQ(engine::Prefs::GetString("LastRewardTime", ""), "2026-03-10T00:00:01.0000000");
    // The expected pay is read from the day itself, so the test holds when the amounts in the
    // content change.
    EXPECT_EQ(LocalStorage::Coin(), one._coinAmount);
    EXPECT_EQ(LocalStorage::Hint(), one._hintAmount);
    EXPECT_TRUE(world->log().Contains(" Reward [Day_1 (DailyRewardItem)] Claimed!"));
    // Claimed today: the tick, no button, no badge.
    EXPECT_TRUE(Day(1)._tickClaimedObj->activeSelf());
    // A day claimed today keeps its available look under the tick; only the button is locked.
    EXPECT_TRUE(Day(1)._availableClaimObj->activeSelf());
    EXPECT_FALSE(Day(1)._button->interactable);
    TapUi("DailyPopup/Container/Panel/BtnClose");
    EXPECT_FALSE(Badge());
    // A second claim the same day pays nothing.
    Day(1).ClaimPrize();
    EXPECT_EQ(LocalStorage::Coin(), one._coinAmount);
    // The next calendar day, day 2 is claimable and day 1 is a past day.
    EXPECT_EQ(ClaimableAt(Local(11, 0, 0, 2)), (std::vector<int>{2}));
    EXPECT_TRUE(world->log().Contains(" Available Reward 2 Last Reward 1"));
    // A past day has none of the three looks: no tick, not available, not unavailable.
    EXPECT_FALSE(Day(1)._tickClaimedObj->activeSelf());
    EXPECT_FALSE(Day(1)._availableClaimObj->activeSelf());
    EXPECT_FALSE(Day(1)._unavailableClaimObj->activeSelf());
}

TEST_F(DailyRewardTest, AfterTheLastDayDayOneShowsClaimableWithoutATick) {
    LaunchToMenu();
    StoreClaim(Days(), Local(10, 12, 0));
    EXPECT_EQ(ClaimableAt(Local(11, 9, 0)), (std::vector<int>{1}));
    // The check turns the stored last day back to 0 when the track starts over, which is why no
    // day carries a tick.
    EXPECT_EQ(Track().lastReward, 0);
    for (int d = 1; d <= Days(); ++d) EXPECT_FALSE(Day(d)._tickClaimedObj->activeSelf()) << d;
}

TEST_F(DailyRewardTest, ARefusedClaimPaysNothing) {
    LocalStorage::SetCoin(0);
    // Launch is used because LaunchToMenu would already have run the reward check and made day 1
    // claimable.
    Launch();
    // Before any check nothing is claimable: the claim is refused and stores nothing.
    Day(1).ClaimPrize();
    EXPECT_TRUE(world->log().Contains("Error! The player is trying to claim the same reward twice."));
    EXPECT_FALSE(engine::Prefs::HasKey("LastReward"));
    EXPECT_EQ(LocalStorage::Coin(), 0);
    EXPECT_FALSE(Track().ClaimPrize());
    // A day that is not today's pays nothing either.
    Popup().CheckReward();
    // After the check day 1 is the available one, so day 2 must refuse even though a claim is
    // possible today.
    Day(2).ClaimPrize();
    EXPECT_EQ(LocalStorage::Hint(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("LastReward"));
}

TEST_F(DailyRewardTest, AnItemDayUnlocksAndEquipsItsDrawnItem) {
    LaunchToMenu();
    // Which day gives an item depends on the content, so the first one is searched for. It must
    // lie after day 1, because the day before it is stored as claimed below.
    int itemDay = 0;
    for (int d = 1; d <= Days(); ++d)
        if (Day(d)._rewardSkin) {
            itemDay = d;
            break;
        }
    ASSERT_GT(itemDay, 1);
    DailyRewardItem& day = Day(itemDay);
    // The item is drawn well before its day comes: it is there right after the launch.
    ShopItem* item = day._shopItem.Get();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->unlockType, ShopItemUnlockType::Video);
    EXPECT_TRUE(day._rewardSkinObj->activeSelf());
    EXPECT_EQ(day._skinImage->sprite, item->itemSpr());
    // The day before is claimed on the 10th and the clock moves to the 11th, which makes the item
    // day today's.
    StoreClaim(itemDay - 1, Local(10, 12, 0));
    world->clock().Set(Local(11, 12, 0));
    Claim(itemDay);
    EXPECT_TRUE(item->isUnlocked());
    // Hats are worn separately from all other item types, so the type decides which stored ID to
    // compare.
    EXPECT_EQ(item->itemType == "hat" ? LocalStorage::CurrentHatID() : LocalStorage::CurrentSkinID(),
              item->itemID);
    // The drawn item is kept for the run.
    Popup().CheckReward();
    EXPECT_EQ(day._shopItem.Get(), item);
}

TEST_F(DailyRewardTest, AnItemDayWithNoLockedItemLeftGivesNone) {
    LaunchToMenu();
    for (const auto& ref : Shop().allItems) ref->SaveItemStatus(1);
    // The launch has already drawn items, and a drawn item is kept. Clearing them makes the next
    // check draw again, now with nothing locked to draw from.
    for (const auto& ref : Track().rewards) ref->_shopItem = nullptr;
    Popup().CheckReward();
    for (const auto& ref : Track().rewards) {
        if (!ref->_rewardSkin) continue;
        EXPECT_FALSE(ref->_shopItem);
        EXPECT_FALSE(ref->_rewardSkinObj->activeSelf());
    }
}

TEST_F(DailyRewardTest, AnUnreadableStoredTimeEndsOnlyTheCheck) {
    // The text is a date, but not in the round-trip format that a claim stores.
    engine::Prefs::SetString("LastRewardTime", "5/1/2024 10:20:30 AM");
    engine::Prefs::SetInt("LastReward", 3);
    // The launch's finishing start goes on to the one-day no-ads expiry after the check.
    LocalStorage::SetRemoveAds1Day(true);
    LaunchToMenu();
    EXPECT_EQ(LogCount("is no date; the reward check ends"), 1);
    EXPECT_FALSE(LocalStorage::RemoveAds1Day());
    // The check leaves the unreadable text as it was, and no day opens, although day 3 is stored
    // as the last one.
    EXPECT_EQ(engine::Prefs::GetString("LastRewardTime", ""), "5/1/2024 10:20:30 AM");
    for (int d = 1; d <= Days(); ++d) EXPECT_FALSE(Day(d).CanClaim());
}

TEST_F(DailyRewardTest, TheResetDeletesBothKeys) {
    LaunchToMenu();
    StoreClaim(2, Local(10, 12, 0));
    Track().Reset();
    EXPECT_FALSE(engine::Prefs::HasKey("LastReward"));
    EXPECT_FALSE(engine::Prefs::HasKey("LastRewardTime"));
    EXPECT_EQ(Track().GetLastRewardKey(), "LastReward");
    EXPECT_EQ(Track().GetLastRewardTimeKey(), "LastRewardTime");
}

}  // namespace
}  // namespace game::testing
