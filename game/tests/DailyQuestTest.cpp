// The dormant daily-quest panel: its daily reset over the game's clock and its rows' looks.
#include <gtest/gtest.h>

#include "engine/Prefs.hpp"
#include "game/UIController/Popup/DailyQuest/DailyQuestController.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {
namespace {

using engine::DateTime;

class DailyQuestTest : public MetaTest {
protected:
    DailyQuestController& Quests() {
        return Must(world->scene().FindObjectOfType<DailyQuestController>(true));
    }
    // Sets the game's clock to a full hour of a day in April 2026, local time.
    void At(int day, int hour) {
        world->clock().Set(DateTime::FromCivil(2026, 4, day, hour, 0, 0, 0, engine::DateTimeKind::Local));
    }
};

TEST_F(DailyQuestTest, TheFirstCheckResetsAndLaterDaysResetAgain) {
    LaunchToMenu();
    DailyQuestController& quests = Quests();
    ASSERT_FALSE(quests.quests.empty());
    DailyQuestItemView& row = *quests.quests.front();
    // Nothing stored: everything reset and today stamped.
    engine::Prefs::SetInt("QuestAmountWinLevel", 4);
    // The counter of 4 and the claimed row are set up beforehand, so that the reset has something
    // visible to undo.
    row.SetIsClaim(true);
    At(10, 9);
    quests.CheckReward();
    // The stamp is one second past midnight of the current day, not the 09:00 at which the check
    // ran.
    EXPECT_EQ(engine::Prefs::GetString("LastQuestTime", ""), "2026-04-10T00:00:01.0000000");
    EXPECT_EQ(DailyQuestController::AmountWinLevel(), 0);
    EXPECT_FALSE(row.IsClaim());
    // The same day keeps the counters.
    quests.TriggerQuestAmount(DailyQuestType::WinTheGame);
    quests.TriggerQuestAmount(DailyQuestType::UseTheHint);
    quests.TriggerQuestAmount(DailyQuestType::LoginToTheGame);
    // It is 14 hours after the first check but still the 10th, so the check must leave the
    // counters alone.
    At(10, 23);
    quests.CheckReward();
    EXPECT_EQ(DailyQuestController::AmountWinLevel(), 1);
    EXPECT_EQ(DailyQuestController::AmountUseHint(), 1);
    // A later day resets and moves the stamp.
    At(11, 8);
    quests.CheckReward();
    EXPECT_EQ(DailyQuestController::AmountWinLevel(), 0);
    EXPECT_EQ(engine::Prefs::GetString("LastQuestTime", ""), "2026-04-11T00:00:01.0000000");
}

TEST_F(DailyQuestTest, ARowShowsGoToUntilItsTargetThenTheTickAfterAClaim) {
    LaunchToMenu();
    DailyQuestController& quests = Quests();
    At(10, 9);
    quests.CheckReward();
    DailyQuestItemView& row = *quests.quests.back();
    EXPECT_TRUE(row._btnGoto->activeSelf());
    EXPECT_FALSE(row._btnClaim->activeSelf());
    EXPECT_EQ(row._progressImage->fillAmount, 0.0f);
    // Sets the progress right at the row's target; the buttons change only once UpdateUI has run.
    row.earned = row._amount;
    row.UpdateUI();
    EXPECT_TRUE(row.CanClaim());
    EXPECT_TRUE(row._btnClaim->activeSelf());
    const int coins = LocalStorage::Coin();
    row.OnClaimButtonClick();
    EXPECT_TRUE(row._btnTick->activeSelf());
    EXPECT_EQ(row._progressImage->fillAmount, 1.0f);
    EXPECT_EQ(LocalStorage::Coin(), coins);  // a claim grants nothing
    // The claim is stored as 1 under a key made of DailyQuestID and the row's ID.
    EXPECT_EQ(engine::Prefs::GetInt("DailyQuestID" + std::to_string(row.ID), 0), 1);
    // Trophies never take taps; the bar follows the points earned.
    engine::Prefs::SetInt("QuestTrophyPointEarned", 150);
    quests.UpdateTrophy();
    EXPECT_EQ(quests._trophyFillImage->fillAmount, 1.0f);
    for (const auto& t : quests.trophies) EXPECT_FALSE(t->_button->interactable);
}

TEST_F(DailyQuestTest, AnUnreadableStampStartsAFreshDay) {
    // A stamp that cannot be read counts like a missing one: the counter goes from 3 to 0 and a
    // readable stamp replaces the text.
    engine::Prefs::SetString("LastQuestTime", "yesterday");
    engine::Prefs::SetInt("QuestAmountUseHint", 3);
    LaunchToMenu();
    Quests().CheckReward();
    EXPECT_EQ(DailyQuestController::AmountUseHint(), 0);
    EXPECT_NE(engine::Prefs::GetString("LastQuestTime", ""), "yesterday");
}

}  // namespace
}  // namespace game::testing
