#pragma once
// The free-item offer on a screen. Placeholder until the offers are built: drawing a random item only counts
// the draws.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopUnlockItem final : public engine::Behaviour {
public:
    int draws = 0;

    void TryGetRandomItem();

    static void Describe(engine::TypeBuilder<ShopUnlockItem>& t);
};

}  // namespace game
