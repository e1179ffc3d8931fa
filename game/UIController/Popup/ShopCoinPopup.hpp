#pragma once
// The coin shop. Placeholder until the coin shop is built: opening switches its own object on.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopCoinPopup final : public engine::Behaviour {
public:
    void OnOpen();

    static void Describe(engine::TypeBuilder<ShopCoinPopup>& t);
};

}  // namespace game
