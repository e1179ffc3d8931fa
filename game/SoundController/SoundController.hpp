#pragma once
// The music and the interface effects. A scene singleton kept across scene loads: Instance is
// the first controller created, and a later one destroys its object at once.
//
// Music: one source, a list of pieces per screen, and a 2 s cross-fade (1 s down, the switch,
// 1 s up) on scaled time. Effects: one source for one-shots. Nothing plays while `isReady`
// (a scene setting) is off; effects also need the sound switch and music the music switch.
// Both switches are stored at once through LocalStorage ("SoundKey", "MusicKey").
#include <vector>

#include "engine/Assets.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SoundController final : public engine::Behaviour {
public:
    using ClipList = std::vector<engine::AssetPtr<engine::AudioClip>>;
    using Clip = engine::AssetPtr<engine::AudioClip>;

    static inline engine::Ref<SoundController> Instance;

    engine::Ref<engine::AudioSource> backgroundAudioSource;
    engine::Ref<engine::AudioSource> audioSource;
    ClipList listMusicMainMenu;
    ClipList listMusicSelectLevel;
    ClipList listMusicGamePlay;
    ClipList listMusicShopDecor;
    ClipList listSoundWinPopup;
    ClipList listSoundLosePopup;
    Clip mainButton;
    Clip scrollPage;
    Clip collectFx;
    Clip savPalPopup;
    Clip unlockItemPopup;
    Clip spinPopup;
    Clip spinButton;
    Clip spinReward;
    Clip selectItem;
    Clip coinFlyFx;
    Clip dragFx;
    ClipList winSound;
    ClipList loseSound;
    float volSound = 1.0f;
    bool isSoundEnable = true;
    bool isMusicEnable = true;
    bool isReady = false;
    engine::RoutineHandle coFadeBackgroundSound;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool SoundEnable() const { return isSoundEnable; }
    void SetSoundEnable(bool value);
    bool MusicEnable() const { return isMusicEnable; }
    void SetMusicEnable(bool value);

    void PlayBackgroundSound(const ClipList& listBg);
    void StopBackgroundSound();
    void UpdateSoundBackground();
    void PlayAudioClip(const Clip& audio);
    void PlayRandomAudioClip(const ClipList& listAudioClip);
    void PlayWinPopup();
    void PlayLosePopup();
    void ControlBGM(float delay);
    void PlaySoundWin();
    void PlaySoundLose();
    void StopCurrentSound();
    void StopAudioClip();
    void SoundBackground();
    void UpdateVolume();

    // Fades `source` down over half of `duration`, runs `callback`, and fades it back up over
    // the other half (one step per frame on scaled time); the volume ends at 1.
    engine::Routine IEFadeInSound(engine::Ref<engine::AudioSource> source, float duration, Callback callback);

    static void Describe(engine::TypeBuilder<SoundController>& t);

private:
    engine::Routine VolumeDown();
    engine::Routine VolumeUp(float delayTime);
    // A clip drawn uniformly from `list`; null for an empty list.
    static Clip RandomClip(const ClipList& list);
};

}  // namespace game
