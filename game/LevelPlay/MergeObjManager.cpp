/*
 * Keeps a running count of merges and raises an event when a merge reaches the target.
 */
#include "game/LevelPlay/MergeObjManager.hpp"

#include "engine/Registry.hpp"

namespace game {

void MergeObjManager::Merge() {
    ++counter;
    // Tested for equality: with a target of 2, a third Merge raises nothing, and Detach never
    // raises the event, even when it lands on 2.
    if (counter == numberOfMerges) mergeCompleted.Invoke();
}
void MergeObjManager::Detach() {
    --counter;
}
void MergeObjManager::ResetMerge() {
    counter = 0;
}

void MergeObjManager::Describe(engine::TypeBuilder<MergeObjManager>& t) {
    t.Field("numberOfMerges", &MergeObjManager::numberOfMerges);
    t.Field("counter", &MergeObjManager::counter);
    t.Field("mergeCompleted", &MergeObjManager::mergeCompleted);
    t.Method("Merge", &MergeObjManager::Merge);
    t.Method("Detach", &MergeObjManager::Detach);
    t.Method("ResetMerge", &MergeObjManager::ResetMerge);
}

}  // namespace game
