#include "game/SoundController/PlaySoundOnEnable.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void PlaySoundOnEnable::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void PlaySoundOnEnable::OnEnable() {
    // The delayed call is not cancelled by a switch-off; it holds a Ref so that it does nothing
    // once the source is gone.
    engine::Ref<engine::AudioSource> source = audioSource;
    TaskUtil::Delay(_delay, [source] {
        SoundController* sound = SoundController::Instance.Get();
        engine::AudioSource* s = source.Get();
        if (!s || !sound || !sound->isReady || !sound->isSoundEnable) return;
        s->Play();
    });
}

void PlaySoundOnEnable::OnDisable() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void PlaySoundOnEnable::Describe(engine::TypeBuilder<PlaySoundOnEnable>& t) {
    t.Field("audioSource", &PlaySoundOnEnable::audioSource);
    t.Field("_delay", &PlaySoundOnEnable::_delay);
}

}  // namespace game
