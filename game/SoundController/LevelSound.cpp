/*
 * Plays a level's win or lose clip through one shared check of the sound controller's state, so
 * both entry points go silent under the same conditions.
 */
#include "game/SoundController/LevelSound.hpp"

#include "engine/Registry.hpp"
#include "game/SoundController/SoundController.hpp"

namespace game {

void LevelSound::PlayWinSound() {
    PlaySound(winSound);
}
void LevelSound::PlayLoseSound() {
    PlaySound(loseSound);
}

// Without a controller, a clip or a source nothing plays. The clip plays at full volume, not
// scaled by the controller's volSound.
void LevelSound::PlaySound(engine::AssetPtr<engine::AudioClip> clip) {
    SoundController* sound = SoundController::Instance.Get();
    if (!sound || !sound->isReady || !sound->isSoundEnable || !clip) return;
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, 1.0f);
}

void LevelSound::Describe(engine::TypeBuilder<LevelSound>& t) {
    t.Field("audioSource", &LevelSound::audioSource);
    t.Field("winSound", &LevelSound::winSound);
    t.Field("loseSound", &LevelSound::loseSound);
    t.Method("PlayWinSound", &LevelSound::PlayWinSound);
    t.Method("PlayLoseSound", &LevelSound::PlayLoseSound);
    t.Method("PlaySound", &LevelSound::PlaySound);
}

}  // namespace game
