/*
 * Registers the sound components under the string names given here, each with Behaviour as its
 * base type; each registered type has its own Describe.
 */
#include "game/SoundController/LevelSound.hpp"
#include "game/SoundController/PlaySoundOnEnable.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

void RegisterSoundTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<SoundController, Behaviour>("SoundController");
    registry.Register<LevelSound, Behaviour>("LevelSound");
    registry.Register<PlaySoundOnEnable, Behaviour>("PlaySoundOnEnable");
}

}  // namespace game
