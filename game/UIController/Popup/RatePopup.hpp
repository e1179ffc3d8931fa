#pragma once
// The five-star rate prompt. Four or five stars reveal the rate button, which stores the rated
// flag and opens the app's store page; one to three stars close the prompt 0.3 s later. The
// close button appears a second after opening. The offer check is the screen controller's
// (UIController::CheckRatePopup).
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RatePopup final : public engine::Behaviour {
public:
    // Scaled in on opening; at zero after a close.
    engine::Ref<engine::SceneObject> _container;
    engine::Ref<engine::SceneObject> _btnX;
    // The five stars in order; five empty entries until the scene fills them.
    std::vector<engine::Ref<engine::Image>> _starButtons = std::vector<engine::Ref<engine::Image>>(5);
    engine::AssetPtr<engine::Sprite> _starOn;
    engine::AssetPtr<engine::Sprite> _starOff;
    engine::Ref<engine::SceneObject> _btnRate;

    void OnOpen();
    void Show();
    void SetUp();
    void OnStarClicked(engine::Image* star);
    void OnRateButtonClick();
    void OnClose();

    static void Describe(engine::TypeBuilder<RatePopup>& t);
};

}  // namespace game
