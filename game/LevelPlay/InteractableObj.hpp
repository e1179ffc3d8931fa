#pragma once
// The base of the level objects the player acts on.
//
// Placeholder until the interactable objects are built: the flag the level's wrong-object test
// reads and the two list events; no action list runs yet.
#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InteractableObj : public engine::Behaviour {
public:
    bool ignoreCheckHint = false;
    engine::Event<> beforeDoListActions;
    engine::Event<> actionsCompleted;

    static void Describe(engine::TypeBuilder<InteractableObj>& t);
};

}  // namespace game
