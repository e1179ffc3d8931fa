#pragma once
// The daily track's state. Stored: "LastReward", the day last claimed (1-based), and
// "LastRewardTime", the calendar day of that claim (its 00:00:01 in the round-trip form). Once
// per calendar day the next day of the track may be claimed; missed days do not reset it, and
// after the last day it starts again at day 1. The clock is the game's (engine::Clock).
#include <string>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DailyRewardItem;

class DailyRewardController final : public engine::Behaviour {
public:
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";

    engine::DateTime lastRewardTime;
    int availableReward = 0;
    int lastReward = 0;
    std::vector<engine::Ref<DailyRewardItem>> rewards;

    // Decides the claimable day and refreshes every day. An unreadable stored time ends the
    // check (logged) and changes nothing.
    void CheckReward(bool isRunOnUpdate);
    // Stores the claim of `availableReward`; false (logged, nothing stored) when there is none.
    bool ClaimPrize();
    bool ShowHideNotification();
    void ClaimWhenClose();
    DailyRewardItem* GetReward(int day);
    engine::TimeSpan GetTimeDifference();
    std::string GetLastRewardKey() const { return LAST_REWARD; }
    std::string GetLastRewardTimeKey() const { return LAST_REWARD_TIME; }
    void Reset();

    static void Describe(engine::TypeBuilder<DailyRewardController>& t);

private:
    void UpdateAll();
};

}  // namespace game
