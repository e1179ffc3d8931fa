#pragma once
// The lucky wheel popup: one rewarded advertisement gives one spin, a result panel shows the
// drawn reward, and the reward is granted as the panel comes up. The spin button ignores taps
// from the spin's request until the result panel closes, so an advertisement never gives two
// spins; a reopening clears that block (an advertisement that never rewarded leaves it set).
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Text.hpp"
#include "game/UIController/Popup/BasePopup.hpp"
#include "game/UIController/Popup/Spin/WheelPiece.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PickerWheel;
class RewardSpin;

class SpinPopup final : public BasePopup {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnSpin;
    engine::Ref<engine::SceneObject> panelResult;
    engine::Ref<engine::Image> panelResultBG;
    engine::Ref<engine::SceneObject> resultItem;
    engine::Ref<engine::Image> resultItemImage;
    engine::Ref<engine::Text> resultItemAmount;
    engine::Ref<PickerWheel> pickerWheel;
    engine::Ref<engine::SceneObject> currentResultContainer;
    engine::Ref<RewardSpin> currentRewardSpin;

    static constexpr float buttonDuration = 0.25f;
    static constexpr float resultDuration = 0.5f;

    // True from an accepted spin tap until the result panel closes.
    bool IsSpinRequested() const { return spinRequested_; }

    // The popup's own opening and closing run the base's with their completions.
    using BasePopup::OnClose;
    using BasePopup::OnOpen;
    void OnOpen();
    void OnClose();
    void OnClickSpin();
    void OnClickClose();
    void OnSpinComplete(WheelPiece piece);
    void ResetPanelResult();
    void OnClosePanelResult();

    // The result panel's amount text for a reward.
    static std::string AmountText(const RewardSpin& reward);

    static void Describe(engine::TypeBuilder<SpinPopup>& t);

private:
    bool spinRequested_ = false;
};

}  // namespace game
