/*
 * Runs an alpha fade on a sprite, at once or through a delayed call that leads to the same Run.
 * The delayed call holds a Ref and looks the object up again when it is due.
 */
#include "game/LevelPlay/FadeSprite.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void FadeSprite::Fade() {
    if (startDelay <= 0.0f) {
        Run();
        return;
    }
    engine::Ref<FadeSprite> self(this);
    TaskUtil::Delay(startDelay, [self] {
        if (FadeSprite* f = self.Get()) f->Run();
    });
}

void FadeSprite::Run() {
    engine::SpriteRenderer* renderer = sprite.Get();
    if (!renderer) return;
    // Set here and not in Fade, so during a delay the sprite keeps its current alpha and then
    // jumps to the start value. The end value and duration are also read at this moment.
    renderer->color.a = from;
    engine::DOFade(renderer, to, duration);
}

void FadeSprite::Describe(engine::TypeBuilder<FadeSprite>& t) {
    t.Field("sprite", &FadeSprite::sprite);
    t.Field("from", &FadeSprite::from);
    t.Field("to", &FadeSprite::to);
    t.Field("duration", &FadeSprite::duration);
    t.Field("startDelay", &FadeSprite::startDelay);
    t.Method("Fade", &FadeSprite::Fade);
}

}  // namespace game
