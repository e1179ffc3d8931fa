#pragma once
// A swap piece: it sits on an object with a draggable object, and level content binds its
// SwapPosition to the drop (for example the draggable's onDragComplete). Dropped over another
// piece, the two exchange their home places: this piece at once, the other in a 0.25 s local
// move; then each piece that sits over its own `target` reports it to the level's hint tracking
// and raises hitTrueTarget. Pieces know each other by the tag "SwapbleObj", which each gives
// its own object before its first frame.
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "game/LevelPlay/DragableObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SwapableObj final : public engine::Behaviour {
public:
    static constexpr const char* kTag = "SwapbleObj";

    engine::Ref<DragableObject> thisDrag;
    engine::Ref<DragableObject> otherDrag;
    engine::Ref<SwapableObj> otherSwap;
    engine::Ref<engine::SceneObject> target;
    bool isTarget = false;
    engine::Event<> hitTrueTarget;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void SwapPosition();
    // Reports this piece when it sits over its target.
    void Check();

    static void Describe(engine::TypeBuilder<SwapableObj>& t);
};

}  // namespace game
