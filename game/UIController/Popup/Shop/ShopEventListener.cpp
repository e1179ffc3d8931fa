/*
 * Keeps one look of a character, hat or skin, in step with the shop. Awake finds the skeleton and
 * subscribes to both change events; those events and a short delay after each enabling all end in
 * UpdateData, which applies the look this listener is set to. OnDestroy ends the subscriptions.
 */
#include "game/UIController/Popup/Shop/ShopEventListener.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void ShopEventListener::Awake() {
    _skeltonAnimation = GetComponent<engine::SkeletonAnimation>();
    // Subscribed here and not in OnEnable, so repeated hiding and showing doesn't add the
    // listeners again.
    EventDispacher::AddListener(EventName::On_Hat_Changed,
                                Callback::Bind(this, &ShopEventListener::UpdateHat));
    EventDispacher::AddListener(EventName::On_Skin_Changed,
                                Callback::Bind(this, &ShopEventListener::UpdateSkin));
}

void ShopEventListener::OnEnable() {
    // The delay belongs to no object: it holds a handle and does nothing once the listener is gone.
    engine::Ref<ShopEventListener> self(this);
    // The skin's delay is the shorter, 0.01 against 0.015 seconds, so on a character with two
    // listeners enabled together the skin falls due before the hat.
    TaskUtil::Delay(_dataType == ShopDataType::Hat ? hatDelay : skinDelay, [self] {
        if (ShopEventListener* listener = self.Get()) listener->UpdateData(listener->_dataType);
    });
}

void ShopEventListener::OnDestroy() {
    // Mirrors Awake: each event is paired with the same object and method as there, so the two
    // lists must change together.
    EventDispacher::RemoveListener(EventName::On_Hat_Changed,
                                   Callback::Bind(this, &ShopEventListener::UpdateHat));
    EventDispacher::RemoveListener(EventName::On_Skin_Changed,
                                   Callback::Bind(this, &ShopEventListener::UpdateSkin));
}

void ShopEventListener::UpdateHat() {
    engine::Log::Info("Update hat");
    UpdateData(ShopDataType::Hat);
}

void ShopEventListener::UpdateSkin() {
    engine::Log::Info("Update skin");
    UpdateData(ShopDataType::Skin);
}

void ShopEventListener::UpdateData(ShopDataType type) {
    // Both events reach each listener, so a skin listener drops a hat change here, before it looks
    // for the manager or skeleton.
    if (type != _dataType) return;
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    engine::SkeletonAnimation* anim = _skeltonAnimation.Get();
    engine::Skeleton* skeleton = anim ? anim->skeleton() : nullptr;
    // Without a manager or skeleton the look stays as it was until the next enabling or change
    // event tries again.
    if (!manager || !skeleton) {
        engine::Log::Error("ShopEventListener on " + gameObject()->name() +
                           ": no shop item manager or no skeleton to dress");
        return;
    }
    if (type == ShopDataType::Skin) {
        skeleton->SetSkin(manager->CurrentSkinName());
    } else {
        // A hat is one attachment in the manager's hat slot, while a skin is set on the skeleton
        // as a whole.
        skeleton->SetAttachment(manager->hatSlotName, manager->CurrentHatAttachment());
    }
}

void ShopEventListener::Describe(engine::TypeBuilder<ShopEventListener>& t) {
    t.Field("_dataType", &ShopEventListener::_dataType);
    t.Method("UpdateHat", &ShopEventListener::UpdateHat);
    t.Method("UpdateSkin", &ShopEventListener::UpdateSkin);
}

}  // namespace game
