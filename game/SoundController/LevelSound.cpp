#include "game/SoundController/LevelSound.hpp"

#include "engine/Registry.hpp"

namespace game {

void LevelSound::PlayWinSound() {}
void LevelSound::PlayLoseSound() {}

void LevelSound::Describe(engine::TypeBuilder<LevelSound>& t) {
    t.Method("PlayWinSound", &LevelSound::PlayWinSound);
    t.Method("PlayLoseSound", &LevelSound::PlayLoseSound);
}

}  // namespace game
