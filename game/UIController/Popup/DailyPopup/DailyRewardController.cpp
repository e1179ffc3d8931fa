/*
 * Decides which reward day is available from two stored values, the last claimed day and the time
 * of that claim. CheckReward loads them and refreshes the items, ClaimPrize writes them, and the
 * other queries rely on what these two left behind.
 */
#include "game/UIController/Popup/DailyPopup/DailyRewardController.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardItem.hpp"
#include "game/UIController/Popup/DailyPopup/DayStamp.hpp"

namespace game {

void DailyRewardController::UpdateAll() {
    for (const engine::Ref<DailyRewardItem>& ref : rewards)
        if (DailyRewardItem* item = ref.Get()) item->UpdateUI();
}

void DailyRewardController::CheckReward(bool /*isRunOnUpdate*/) {
    const std::string stored = engine::Prefs::GetString(LAST_REWARD_TIME, "");
    lastReward = engine::Prefs::GetInt(LAST_REWARD, 0);
    if (stored.empty()) {
        availableReward = 1;
    } else {
        const std::optional<engine::DateTime> parsed = DayStamp::Parse(stored);
        if (!parsed) {
            engine::Log::Error(fmt::format(
                "DailyRewardController: the stored \"{}\" \"{}\" is no date; the reward check ends",
                LAST_REWARD_TIME, stored));
            // Leaves before UpdateAll, so the items and availableReward stay as they were.
            return;
        }
        lastRewardTime = *parsed;
        const double hours = DayStamp::HoursSince(lastRewardTime);
        engine::Log::Info(fmt::format(" Last claim was {} hours ago.", static_cast<int64_t>(hours)));
        // Only full days count: 23.9 hours truncates to 0 and opens no new day, 24 hours gives 1
        // and does. A stamp in the future, as after the clock is set back, gives negative hours
        // and opens none either.
        if (std::trunc(std::fabs(hours) / 24.0) < 1.0 || hours <= 0.0) {
            availableReward = lastReward;
        } else if (lastReward == static_cast<int>(rewards.size())) {
            // The track starts over after its last day: with 7 rewards, a last claim of 7 makes
            // day 1 available. This changes only the field; the stored day stays 7 until the next
            // claim.
            lastReward = 0;
            availableReward = 1;
        } else {
            availableReward = lastReward + 1;
            engine::Log::Info(
                fmt::format(" Available Reward {} Last Reward {}", availableReward, lastReward));
        }
    }
    UpdateAll();
}

bool DailyRewardController::ClaimPrize() {
    if (availableReward <= 0) {
        engine::Log::Error("Error! The player is trying to claim the same reward twice.");
        return false;
    }
    // Looked up for the log only; a missing item does not stop the claim from being stored.
    const DailyRewardItem* claimed = GetReward(availableReward);
    engine::Log::Info(fmt::format(" Reward [{} (DailyRewardItem)] Claimed!",
                                  claimed ? claimed->gameObject()->name() : std::string("none")));
    engine::Prefs::SetInt(LAST_REWARD, availableReward);
    engine::Prefs::SetString(LAST_REWARD_TIME, DayStamp::Today());
    lastReward = engine::Prefs::GetInt(LAST_REWARD, 0);
    UpdateAll();
    return true;
}

bool DailyRewardController::ShowHideNotification() {
    for (const engine::Ref<DailyRewardItem>& ref : rewards)
        if (const DailyRewardItem* item = ref.Get(); item && item->CanClaim()) return true;
    return false;
}

void DailyRewardController::ClaimWhenClose() {
    for (const engine::Ref<DailyRewardItem>& ref : rewards)
        if (DailyRewardItem* item = ref.Get(); item && item->CanClaim()) item->ClaimPrize();
}

DailyRewardItem* DailyRewardController::GetReward(int day) {
    // Days count from 1, so day 1 is rewards[0]; day 0 or one past the list gives null.
    if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
    return rewards[static_cast<size_t>(day - 1)].Get();
}

engine::TimeSpan DailyRewardController::GetTimeDifference() {
    // Time left until 24 hours after the last claim: 4 hours when 20 have passed, negative once it
    // is over. It uses the time loaded by CheckReward, which has to run first.
    return lastRewardTime.AddHours(24) - engine::Clock::Current().Now();
}

// Clears the stored values only; the fields change at the next CheckReward, which then finds no
// stamp and offers day 1.
void DailyRewardController::Reset() {
    engine::Prefs::DeleteKey(LAST_REWARD);
    engine::Prefs::DeleteKey(LAST_REWARD_TIME);
}

void DailyRewardController::Describe(engine::TypeBuilder<DailyRewardController>& t) {
    t.Field("rewards", &DailyRewardController::rewards);
    t.Method("ClaimWhenClose", &DailyRewardController::ClaimWhenClose);
    t.Method("Reset", &DailyRewardController::Reset);
}

}  // namespace game
