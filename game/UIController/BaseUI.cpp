#include "game/UIController/BaseUI.hpp"

#include "engine/Registry.hpp"
#include "game/UIController/UIController.hpp"

namespace game {

void BaseUI::OnOpen() {
    if (auto* ui = UIController::Instance.Get()) ui->currentUI = this;
    if (container) container->SetActive(true);
}

void BaseUI::OnClose() {
    if (container) container->SetActive(false);
}

void BaseUI::Describe(engine::TypeBuilder<BaseUI>& t) {
    t.Field("container", &BaseUI::container);
    t.Method("OnOpen", &BaseUI::OnOpen);
    t.Method("OnClose", &BaseUI::OnClose);
}

}  // namespace game
