#pragma once
// The level grid. Placeholder until the grid is built: its own opening shows the container
// without making the grid the current screen; closing hides it.
#include "game/UIController/BaseUI.hpp"

namespace game {

class SelectLevel final : public BaseUI {
public:
    bool showing = false;

    using BaseUI::OnOpen;
    void OnOpen(bool scrollToFirst, bool firstOpen);
    void OnClose() override;

    static void Describe(engine::TypeBuilder<SelectLevel>& t);
};

}  // namespace game
