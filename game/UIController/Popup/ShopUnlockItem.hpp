#pragma once
// The free-item icon: a random locked shop item offered for a rewarded advertisement, on the
// in-level screen, the win screen and the daily rewards, drawn afresh at each opening. The
// wheel's skin piece uses one to hold the spin item it gives. The icon's object is shown exactly
// while it holds an item.
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopItem;

class ShopUnlockItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _icon;
    engine::Ref<ShopItem> _currentItem;

    // A locked item of the advertisement unlock type (or of the spin unlock type) on the icon.
    void TryGetRandomItem();
    void TryGetSpinItem();
    // The icon's button. An item taken elsewhere since the icon drew it is replaced by a fresh
    // draw (or the icon hides) and costs no advertisement.
    void OnItemClick();
    void OnUnlockItem();

    static void Describe(engine::TypeBuilder<ShopUnlockItem>& t);

private:
    void Hold(ShopItem* item);
};

}  // namespace game
