#pragma once
// The shop of hats and skins. Placeholder until the shop is built: the first and the regular set-up only
// count their calls; opening switches its own object on.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopPopup final : public engine::Behaviour {
public:
    int firstInits = 0;
    int setUps = 0;

    void FirtInit();
    void OnSetUp();
    void OnOpen();

    static void Describe(engine::TypeBuilder<ShopPopup>& t);
};

}  // namespace game
