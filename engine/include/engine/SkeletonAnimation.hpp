#pragma once
// Components that play a skeleton: SkeletonAnimation in the world, SkeletonGraphic under a
// canvas. Both build their skeleton and animation state from `skeletonData` when they awake
// (or when first asked, if the data is assigned later), then advance the state in their own
// Update by the scaled frame time × timeScale, so animations stop advancing while the
// component is disabled or its object inactive.
//
//   anim->state()->SetAnimation(0, "idle", true);
//   anim->skeleton()->color.a = 0.5f;
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/Skeleton.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class SkeletonComponent : public Behaviour {
public:
    AssetPtr<SkeletonData> skeletonData;  // "skeletonData": "Hand" (Skeletons/Hand.json)
    std::string initialSkinName;          // empty: the default skin
    std::string AnimationName;            // set on track 0 when the skeleton is built, if not empty
    bool loop = false;                    // looping of AnimationName
    float timeScale = 1;

    // Null while no skeleton data is assigned.
    Skeleton* skeleton();
    AnimationState* state();
    bool valid() const { return skeleton_ != nullptr; }

    // Builds the skeleton and state from `skeletonData`; with overwrite, rebuilds them.
    void Initialize(bool overwrite = false);

    void Awake() override;
    void Update() override;

    // "skeletonData", "initialSkinName", "AnimationName", "loop", "timeScale", inherited by both
    // components.
    static void Describe(TypeBuilder<SkeletonComponent>& t);

protected:
    SkeletonComponent() = default;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    AssetPtr<SkeletonData> builtFrom_;
};

class SkeletonAnimation final : public SkeletonComponent {};

// The canvas variant: the same skeleton and state, drawn in the interface.
class SkeletonGraphic final : public SkeletonComponent {};

}  // namespace engine
