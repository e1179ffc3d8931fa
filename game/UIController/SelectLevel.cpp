#include "game/UIController/SelectLevel.hpp"

#include "engine/Registry.hpp"

namespace game {

void SelectLevel::OnOpen(bool /*scrollToFirst*/, bool /*firstOpen*/) {
    showing = true;
    if (container) container->SetActive(true);
}

void SelectLevel::OnClose() {
    showing = false;
    BaseUI::OnClose();
}

void SelectLevel::Describe(engine::TypeBuilder<SelectLevel>& t) {
    t.Field("showing", &SelectLevel::showing);
}

}  // namespace game
