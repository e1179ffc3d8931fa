#pragma once
// The flying-coin effect: up to eight coin sprites, cloned from `coinFlyObj`, fly one after
// another from where a reward appears to `targetTrans` (the coin counter's icon), each bumping
// `storeSth` as it lands. The in-flight list is shared: a collection completes once it is
// empty, so overlapping collections complete after the sprites of both have landed.
#include <functional>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class FlyViewManager : public engine::Behaviour {
public:
    using Receive = std::function<void(double n)>;

    engine::Ref<engine::Camera> TargetCamera;
    engine::Ref<ObjFly> coinFlyObj;
    engine::Ref<engine::Text> storeSth;
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> flyObjParent;
    engine::Ref<engine::Transform> storeObjParent;
    std::vector<engine::Ref<ObjFly>> listFlyObj;
    // The worth still in flight.
    double coinFake = 0.0;

    // Spacing between launches and the most sprites one collection shows.
    static constexpr float spacing = 0.03f;
    static constexpr int maxSprites = 8;
    static constexpr float flightDuration = 0.5f;

    void SetTargetTran(engine::Transform* trans) { targetTrans = trans; }
    Receive OnReceive();

    virtual void Collect(double n, engine::Vector3 position, Callback callBack);
    void CollectInCenter(double n, Callback callBack);
    void CollectFromMousePosition(double n, Callback callBack);
    engine::Vector3 CenterUIPos() const;
    engine::Vector3 MouseUIPos() const;

    ObjFly* GenerateFlyObj(engine::Vector3 position);
    void AddFlyObjToList(ObjFly* obj);
    void RemoveFlyObjToList(ObjFly* obj);
    void ZoomIcon();

    static void Describe(engine::TypeBuilder<FlyViewManager>& t);

private:
    engine::Routine CollectRoutine(double n, engine::Vector3 position, Callback callBack);
    engine::Routine LaunchRoutine(double worth, engine::Vector3 position, int index);
};

}  // namespace game
