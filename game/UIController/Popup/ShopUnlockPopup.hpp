#pragma once
// The free-item offer. Placeholder until the offers are built: opening switches its own object
// on (the choice of an item, and whether to show one at all, come with the popup).
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopUnlockPopup final : public engine::Behaviour {
public:
    void OnOpen();

    static void Describe(engine::TypeBuilder<ShopUnlockPopup>& t);
};

}  // namespace game
