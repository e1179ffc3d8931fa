#pragma once
// The music and interface sound. Instance is the first controller created.
//
// Placeholder until the sound layer is built: the music lists per screen, and playing a list
// only remembers which list was asked for (`playingList`); stopping an effect does nothing.
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SoundController final : public engine::Behaviour {
public:
    using ClipList = std::vector<engine::AssetPtr<engine::AudioClip>>;

    static inline engine::Ref<SoundController> Instance;

    ClipList listMusicMainMenu;
    ClipList listMusicSelectLevel;
    ClipList listMusicGamePlay;

    // The list last passed to PlayBackgroundSound, or null.
    const ClipList* playingList = nullptr;

    void Awake() override;

    void PlayBackgroundSound(const ClipList& listBg);
    void StopAudioClip();

    static void Describe(engine::TypeBuilder<SoundController>& t);
};

}  // namespace game
