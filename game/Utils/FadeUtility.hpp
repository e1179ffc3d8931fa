#pragma once
// Fades everything visible under an object: sprites, skeletons, interface images and lines.
#include "game/Utils/Callback.hpp"

namespace engine {
class SceneObject;
class SkeletonComponent;
}  // namespace engine

namespace game {

class FadeUtility {
public:
    // Sets the alpha of every visible part of `obj` and its active descendants to `startValue`
    // and fades it to `endValue` over `duration` (scaled time, default ease). Sprites and images
    // without a picture are left alone. `OnComplete` runs one frame step after the fades end.
    static void Fade(engine::SceneObject* obj, float startValue, float endValue, float duration,
                     Callback OnComplete);
    // The skeleton's tint alpha, keeping its colour.
    static void SetSkeletonAlpha(engine::SkeletonComponent* skeletonAnimation, float alpha);
};

}  // namespace game
