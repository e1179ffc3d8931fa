#pragma once
// Dresses the skeletal character on its own object in the current hat or skin: shortly after
// every enabling (a newly shown level or room) and on every change event. Each listener applies
// one look (`_dataType`); a character wearing both carries two. The event carries no data: the
// current ids are read from the store when the listener reacts.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "game/UIController/Popup/Shop/ShopDataType.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopEventListener final : public engine::Behaviour {
public:
    ShopDataType _dataType = ShopDataType::Hat;
    engine::Ref<engine::SkeletonAnimation> _skeltonAnimation;

    // After an enabling, on scaled game time.
    static constexpr float hatDelay = 0.015f;
    static constexpr float skinDelay = 0.01f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateHat();
    void UpdateSkin();
    void UpdateData(ShopDataType type);

    static void Describe(engine::TypeBuilder<ShopEventListener>& t);
};

}  // namespace game
