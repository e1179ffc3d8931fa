#pragma once
// The animated popup base: a dim background that fades in while the content scales up from
// nothing, and the reverse on closing, after which an interstitial is requested once the player
// has progressed past level 2. Nothing prevents reopening during the closing fade: the closing's
// delayed step still hides the content 0.125 s after the close.
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BasePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::SceneObject> container;
    // True from OnOpen until the closing background fade has ended.
    bool isActive = false;

    static constexpr float openDuration = 0.5f;
    static constexpr float closeContentDelay = 0.125f;
    static constexpr float closeDuration = 0.25f;

    // `onUpdate` runs on every step of the content's scale-in, `showComplete` when it ends.
    virtual void OnOpen(Callback showComplete, Callback onUpdate);
    // `nextAction` runs 0.125 s later, just before the content hides.
    virtual void OnClose(Callback nextAction);

    static void Describe(engine::TypeBuilder<BasePopup>& t);
};

}  // namespace game
