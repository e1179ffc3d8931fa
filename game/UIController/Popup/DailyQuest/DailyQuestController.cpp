/*
 * Keeps the daily quest counters in the preferences and clears them when the stored day is over.
 * CheckReward is the entry point: it makes sure a readable day stamp exists, resets if a day has
 * passed, then redraws the quest rows and trophies. The counters live only in the preferences, so
 * the static getters work without a controller instance, while the claim flags are cleared through
 * the row and trophy objects.
 */
#include "game/UIController/Popup/DailyQuest/DailyQuestController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "game/UIController/Popup/DailyPopup/DayStamp.hpp"

namespace game {

int DailyQuestController::AmountWinLevel() {
    return engine::Prefs::GetInt(AmountWinLevelKey, 0);
}
int DailyQuestController::AmountPassLevel() {
    return engine::Prefs::GetInt(AmountPassLevelKey, 0);
}
int DailyQuestController::AmountUseHint() {
    return engine::Prefs::GetInt(AmountUseHintKey, 0);
}
int DailyQuestController::TrophyPointEarned() {
    return engine::Prefs::GetInt(TrophyPointEarnedKey, 0);
}
int DailyQuestController::TrophyPointClaim() {
    return engine::Prefs::GetInt(TrophyPointClaimKey, 0);
}

void DailyQuestController::CheckReward() {
    // On the first run today's stamp is written before the read below, so the normal path finds a
    // value to parse.
    if (!engine::Prefs::HasKey(LAST_QUEST_TIME)) {
        engine::Prefs::SetString(LAST_QUEST_TIME, DayStamp::Today());
        ResetDailyVariable();
    }
    std::optional<engine::DateTime> parsed = DayStamp::Parse(engine::Prefs::GetString(LAST_QUEST_TIME, ""));
    if (!parsed) {
        // Read as a day that has passed: a fresh day, stamped today.
        engine::Log::Error(
            "DailyQuestController: the stored \"LastQuestTime\" is no date; the quests start today");
        ResetDailyVariable();
        engine::Prefs::SetString(LAST_QUEST_TIME, DayStamp::Today());
        parsed = DayStamp::Parse(DayStamp::Today());
    }
    lastTime = *parsed;
    // The stamp is 00:00:01 of its day, so whole 24-hour steps match calendar days: at 23:00 about
    // 22.99 hours have passed and 22.99 / 24 truncates to 0, while at 01:00 the next day 24.99 /
    // 24 truncates to 1 and resets. The absolute value makes a clock set back by a day or more
    // reset as well.
    if (std::trunc(std::fabs(DayStamp::HoursSince(lastTime)) / 24.0) >= 1.0) {
        ResetDailyVariable();
        engine::Prefs::SetString(LAST_QUEST_TIME, DayStamp::Today());
    }
    UpdateQuests();
    UpdateTrophy();
}

void DailyQuestController::ResetDailyVariable() {
    for (const char* key :
         {AmountWinLevelKey, AmountPassLevelKey, AmountUseHintKey, TrophyPointEarnedKey, TrophyPointClaimKey})
        engine::Prefs::SetInt(key, 0);
    // Claim flags are stored under keys built by each row and trophy, so they are cleared through
    // the objects; an empty reference is skipped. Nothing is redrawn here, which CheckReward does
    // afterwards.
    for (const engine::Ref<DailyQuestItemView>& ref : quests)
        if (DailyQuestItemView* quest = ref.Get()) quest->ResetQuest();
    for (const engine::Ref<DailyQuestTrophy>& ref : trophies)
        if (DailyQuestTrophy* trophy = ref.Get()) trophy->ResetTrophy();
}

void DailyQuestController::UpdateTrophy() {
    for (const engine::Ref<DailyQuestTrophy>& ref : trophies)
        if (DailyQuestTrophy* trophy = ref.Get()) trophy->UpdateUI();
    // 100 points fill the bar: 40 points give 0.4, and 130 are held at 1. The cast comes before
    // the division to keep the fraction.
    if (engine::Image* fill = _trophyFillImage.Get())
        fill->fillAmount = std::clamp(static_cast<float>(TrophyPointEarned()) / 100.0f, 0.0f, 1.0f);
}

void DailyQuestController::TriggerQuestAmount(DailyQuestType type) {
    const char* key = nullptr;
    switch (type) {
        case DailyQuestType::PassTheLevel:
            key = AmountPassLevelKey;
            break;
        case DailyQuestType::UseTheHint:
            key = AmountUseHintKey;
            break;
        case DailyQuestType::WinTheGame:
            key = AmountWinLevelKey;
            break;
        // Logging in has no counter, so the key stays null and only the rows are refreshed.
        case DailyQuestType::LoginToTheGame:
            break;
    }
    // A counter not stored yet reads as 0, so its first event writes 1.
    if (key) engine::Prefs::SetInt(key, engine::Prefs::GetInt(key, 0) + 1);
    UpdateQuests();
}

void DailyQuestController::UpdateQuests() {
    for (const engine::Ref<DailyQuestItemView>& ref : quests)
        if (DailyQuestItemView* quest = ref.Get()) quest->UpdateUI();
}

void DailyQuestController::Describe(engine::TypeBuilder<DailyQuestController>& t) {
    t.Field("_trophyFillImage", &DailyQuestController::_trophyFillImage);
    t.Field("quests", &DailyQuestController::quests);
    t.Field("trophies", &DailyQuestController::trophies);
    t.Method("CheckReward", &DailyQuestController::CheckReward);
    t.Method("ResetDailyVariable", &DailyQuestController::ResetDailyVariable);
    t.Method("UpdateTrophy", &DailyQuestController::UpdateTrophy);
}

}  // namespace game
