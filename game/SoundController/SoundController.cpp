#include "game/SoundController/SoundController.hpp"

#include "engine/Registry.hpp"

namespace game {

void SoundController::Awake() {
    if (!Instance) Instance = this;
}

void SoundController::PlayBackgroundSound(const ClipList& listBg) {
    playingList = &listBg;
}

void SoundController::StopAudioClip() {}

void SoundController::Describe(engine::TypeBuilder<SoundController>& t) {
    t.Field("listMusicMainMenu", &SoundController::listMusicMainMenu);
    t.Field("listMusicSelectLevel", &SoundController::listMusicSelectLevel);
    t.Field("listMusicGamePlay", &SoundController::listMusicGamePlay);
}

}  // namespace game
