#pragma once
// The daily rewards. Placeholder until the daily track is built: the reward check only counts its calls;
// opening switches its own object on.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DailyPopup final : public engine::Behaviour {
public:
    int rewardChecks = 0;

    void CheckReward();
    void OnOpen();

    static void Describe(engine::TypeBuilder<DailyPopup>& t);
};

}  // namespace game
