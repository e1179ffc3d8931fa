#pragma once
// The dormant daily-quest panel: counters of today's wins, passed levels, hints and trophy
// points, reset once per calendar day ("LastQuestTime", the day stamp of the daily track). No
// operation of the game calls its check or its counters; they stand for the scene to use.
#include <vector>

#include "engine/Clock.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "game/UIController/Popup/DailyQuest/DailyQuestItemView.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DailyQuestController final : public engine::Behaviour {
public:
    static constexpr const char* LAST_QUEST_TIME = "LastQuestTime";
    static constexpr const char* AmountWinLevelKey = "QuestAmountWinLevel";
    static constexpr const char* AmountPassLevelKey = "QuestAmountPassLevel";
    static constexpr const char* AmountUseHintKey = "QuestAmountUseHint";
    static constexpr const char* TrophyPointEarnedKey = "QuestTrophyPointEarned";
    static constexpr const char* TrophyPointClaimKey = "QuestTrophyPointClaim";

    engine::Ref<engine::Image> _trophyFillImage;
    std::vector<engine::Ref<DailyQuestItemView>> quests;
    std::vector<engine::Ref<DailyQuestTrophy>> trophies;
    engine::DateTime lastTime;

    static bool IsLoginToGame() { return true; }
    static int AmountWinLevel();
    static int AmountPassLevel();
    static int AmountUseHint();
    static int TrophyPointEarned();
    static int TrophyPointClaim();

    // The daily reset and the refresh; an unreadable stored day is logged and reset to today.
    void CheckReward();
    void ResetDailyVariable();
    void UpdateTrophy();
    void TriggerQuestAmount(DailyQuestType type);

    static void Describe(engine::TypeBuilder<DailyQuestController>& t);

private:
    void UpdateQuests();
};

}  // namespace game
