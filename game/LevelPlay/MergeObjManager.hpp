#pragma once
// Counts merges up to a number: mergeCompleted is raised each time a Merge brings the count to
// exactly numberOfMerges. Detach counts down (below 0 too); ResetMerge starts over.
#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MergeObjManager final : public engine::Behaviour {
public:
    int numberOfMerges = 0;
    int counter = 0;
    engine::Event<> mergeCompleted;

    void Merge();
    void Detach();
    void ResetMerge();

    static void Describe(engine::TypeBuilder<MergeObjManager>& t);
};

}  // namespace game
