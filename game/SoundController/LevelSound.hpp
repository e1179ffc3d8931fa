#pragma once
// A level's own win and lose clips, played on the level's source when the sound controller is
// ready and the sound switch is on.
#include "engine/Assets.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelSound final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::AssetPtr<engine::AudioClip> winSound;
    engine::AssetPtr<engine::AudioClip> loseSound;

    void PlayWinSound();
    void PlayLoseSound();
    void PlaySound(engine::AssetPtr<engine::AudioClip> clip);

    static void Describe(engine::TypeBuilder<LevelSound>& t);
};

}  // namespace game
