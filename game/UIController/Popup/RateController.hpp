#pragma once
// A second trigger of the rate prompt with its own level list (6, 16, 36); nothing in the game
// calls it. Its "HasRateKey" flag is set with the rated flag when the player goes to the store.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "game/UIController/Popup/RatePopup.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RateController final : public engine::Behaviour {
public:
    // Set to the component when it is created.
    static inline engine::Ref<RateController> Instance;
    engine::Ref<RatePopup> ratePopup;

    static constexpr const char* HasRateKey = "HasRateKey";
    static constexpr const char* RateLevelKey = "RateLevelKey";

    static bool HasRate();
    static void SetHasRate(bool value);
    static int RateLevel();
    static void SetRateLevel(int value);

    void Awake() override;
    void CheckRateStatus();
    // Opens the prompt 0.5 s later.
    void ShowRatePopup();

    static void Describe(engine::TypeBuilder<RateController>& t);
};

}  // namespace game
