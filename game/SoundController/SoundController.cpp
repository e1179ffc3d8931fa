/*
 * Drives two audio sources, one for the current music piece and one for effects.
 * PlayBackgroundSound and StopBackgroundSound hand the actual switch to IEFadeInSound as a
 * callback that runs at silence, and coFadeBackgroundSound holds that fade so a newer request can
 * replace it. The win and lose popups also lower the music for a while, through two separate
 * coroutines that write the same source volume. Awake loads the stored switches that the later
 * calls check.
 */
#include "game/SoundController/SoundController.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

void SoundController::Awake() {
    if (!Instance) {
        Instance = this;
        scene()->DontDestroyOnLoad(gameObject());
    } else {
        scene()->Destroy(gameObject());
        return;
    }
    isSoundEnable = LocalStorage::IsSoundEnable();
    isMusicEnable = LocalStorage::IsMusicEnable();
}

void SoundController::Start() {
    volSound = 1.0f;
    if (engine::AudioSource* music = backgroundAudioSource.Get()) music->volume = 1.0f;
}

void SoundController::OnDestroy() {
    // A duplicate is destroyed too, and without this check it would clear the Instance of the
    // controller that stays.
    if (Instance.Get() == this) Instance = nullptr;
}

void SoundController::SetSoundEnable(bool value) {
    isSoundEnable = value;
    LocalStorage::SetIsSoundEnable(value);
}

// Does not touch the playing music: UpdateSoundBackground has to be called afterwards to start or
// fade out the piece.
void SoundController::SetMusicEnable(bool value) {
    isMusicEnable = value;
    LocalStorage::SetIsMusicEnable(value);
}

SoundController::Clip SoundController::RandomClip(const ClipList& list) {
    // An empty list has nothing to draw from: it plays nothing rather than reading past the end.
    if (list.empty()) return nullptr;
    // The clamp keeps the index in the list whichever way Range treats its upper bound: with 3
    // clips, a drawn 3 would become 2.
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void SoundController::PlayBackgroundSound(const ClipList& listBg) {
    if (!isReady || !isMusicEnable) return;
    engine::AudioSource* music = backgroundAudioSource.Get();
    if (!music) return;
    // A source without a clip has nothing to fade out, so the first piece starts at once.
    if (!music->clip) {
        music->clip = RandomClip(listBg);
        music->Play();
        return;
    }
    // Two of these fades must not write the volume together. Stopping the old one before its
    // midpoint also drops its callback, so the newest request wins.
    if (coFadeBackgroundSound) StopCoroutine(coFadeBackgroundSound);
    coFadeBackgroundSound = {};
    // The list is copied: the switch runs a second later, and callers may pass temporaries.
    engine::Ref<engine::AudioSource> source = backgroundAudioSource;
    ClipList pieces = listBg;
    coFadeBackgroundSound = StartCoroutine(IEFadeInSound(source, 2.0f, [source, pieces] {
        if (engine::AudioSource* s = source.Get()) {
            s->clip = RandomClip(pieces);
            s->Play();
        }
    }));
}

// Checks neither isReady nor the music switch, so it still works after music was turned off. If
// PlayBackgroundSound is accepted within the first second, it finds the clip still set, cancels
// this stop and cross-fades instead.
void SoundController::StopBackgroundSound() {
    if (coFadeBackgroundSound) StopCoroutine(coFadeBackgroundSound);
    coFadeBackgroundSound = {};
    engine::Ref<engine::AudioSource> source = backgroundAudioSource;
    coFadeBackgroundSound = StartCoroutine(IEFadeInSound(source, 2.0f, [source] {
        if (engine::AudioSource* s = source.Get()) {
            s->Stop();
            // With the clip cleared, the next PlayBackgroundSound starts its piece at once; the
            // fade's second half brings the volume back up.
            s->clip = nullptr;
        }
    }));
}

// With a duration of 2, half is 1 s: at t = 0.25 the volume is 0.75 of volSound on the way down
// and 0.25 on the way up. A zero duration skips both loops, so nothing is divided by zero.
engine::Routine SoundController::IEFadeInSound(engine::Ref<engine::AudioSource> source, float duration,
                                               Callback callback) {
    const float half = duration * 0.5f;
    float t = 0.0f;
    while (t < half) {
        t += engine::Time::deltaTime;
        // The source is looked up on each step because it may be destroyed between frames.
        if (engine::AudioSource* s = source.Get()) s->volume = volSound * (1.0f - std::min(1.0f, t / half));
        co_await engine::NextFrame{};
    }
    if (engine::AudioSource* s = source.Get()) s->volume = 0.0f;
    // Runs at volume 0, so the change of piece is not heard as a cut.
    if (callback) callback();
    t = 0.0f;
    while (t < half) {
        t += engine::Time::deltaTime;
        if (engine::AudioSource* s = source.Get()) s->volume = volSound * std::min(1.0f, t / half);
        co_await engine::NextFrame{};
    }
    if (engine::AudioSource* s = source.Get()) s->volume = 1.0f;
}

void SoundController::UpdateSoundBackground() {
    engine::Log::Info("update sound bg");
    if (!isReady) return;
    if (isMusicEnable) {
        PlayBackgroundSound(listMusicMainMenu);
    } else {
        StopBackgroundSound();
    }
}

void SoundController::PlayAudioClip(const Clip& audio) {
    if (!isReady || !audio || !isSoundEnable) return;
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(audio, volSound);
}

void SoundController::PlayRandomAudioClip(const ClipList& listAudioClip) {
    if (!isReady || !isSoundEnable) return;
    Clip clip = RandomClip(listAudioClip);
    if (!clip) return;
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, volSound);
}

void SoundController::PlayWinPopup() {
    ControlBGM(3.0f);
    PlayRandomAudioClip(listSoundWinPopup);
}

void SoundController::PlayLosePopup() {
    ControlBGM(3.0f);
    PlayRandomAudioClip(listSoundLosePopup);
}

// Both coroutines start now. With a delay of 3 the music falls during the first second, stays
// silent until 3 s and is back at about 4 s. Keep the delay at 1 or more, or the two overlap and
// write opposing volumes.
void SoundController::ControlBGM(float delay) {
    StartCoroutine(VolumeDown());
    StartCoroutine(VolumeUp(delay));
}

// The ramp lasts one second, so t serves as the fraction itself: at t = 0.4 the volume is 0.6 of
// volSound.
engine::Routine SoundController::VolumeDown() {
    float t = 0.0f;
    do {
        t += engine::Time::deltaTime;
        if (engine::AudioSource* s = backgroundAudioSource.Get())
            s->volume = volSound * (1.0f - std::min(1.0f, t));
        co_await engine::NextFrame{};
    } while (t < 1.0f);
}

engine::Routine SoundController::VolumeUp(float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    float t = 0.0f;
    do {
        t += engine::Time::deltaTime;
        if (engine::AudioSource* s = backgroundAudioSource.Get()) s->volume = volSound * std::min(1.0f, t);
        co_await engine::NextFrame{};
    } while (t < 1.0f);
}

void SoundController::PlaySoundWin() {
    PlayRandomAudioClip(winSound);
}
void SoundController::PlaySoundLose() {
    PlayRandomAudioClip(loseSound);
}

void SoundController::StopCurrentSound() {
    if (!isSoundEnable) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void SoundController::StopAudioClip() {
    if (!isReady || !isSoundEnable) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

// Sets the music volume directly, without a fade; a fade that is running overwrites it on its next
// step.
void SoundController::SoundBackground() {
    if (engine::AudioSource* music = backgroundAudioSource.Get()) music->volume = volSound;
}

void SoundController::UpdateVolume() {
    volSound = 1.0f;
    SoundBackground();
}

void SoundController::Describe(engine::TypeBuilder<SoundController>& t) {
    t.Field("backgroundAudioSource", &SoundController::backgroundAudioSource);
    t.Field("audioSource", &SoundController::audioSource);
    t.Field("listMusicMainMenu", &SoundController::listMusicMainMenu);
    t.Field("listMusicSelectLevel", &SoundController::listMusicSelectLevel);
    t.Field("listMusicGamePlay", &SoundController::listMusicGamePlay);
    t.Field("listMusicShopDecor", &SoundController::listMusicShopDecor);
    t.Field("listSoundWinPopup", &SoundController::listSoundWinPopup);
    t.Field("listSoundLosePopup", &SoundController::listSoundLosePopup);
    t.Field("mainButton", &SoundController::mainButton);
    t.Field("scrollPage", &SoundController::scrollPage);
    t.Field("collectFx", &SoundController::collectFx);
    t.Field("savPalPopup", &SoundController::savPalPopup);
    t.Field("unlockItemPopup", &SoundController::unlockItemPopup);
    t.Field("spinPopup", &SoundController::spinPopup);
    t.Field("spinButton", &SoundController::spinButton);
    t.Field("spinReward", &SoundController::spinReward);
    t.Field("selectItem", &SoundController::selectItem);
    t.Field("coinFlyFx", &SoundController::coinFlyFx);
    t.Field("dragFx", &SoundController::dragFx);
    t.Field("winSound", &SoundController::winSound);
    t.Field("loseSound", &SoundController::loseSound);
    t.Field("volSound", &SoundController::volSound);
    t.Field("isSoundEnable", &SoundController::isSoundEnable);
    t.Field("isMusicEnable", &SoundController::isMusicEnable);
    t.Field("isReady", &SoundController::isReady);
    // Writing through these two properties runs the setters and so stores the value; the plain
    // isSoundEnable and isMusicEnable fields hold just the running state.
    t.Property("SoundEnable", &SoundController::SoundEnable, &SoundController::SetSoundEnable);
    t.Property("MusicEnable", &SoundController::MusicEnable, &SoundController::SetMusicEnable);
    t.Method("UpdateSoundBackground", &SoundController::UpdateSoundBackground);
    t.Method("StopBackgroundSound", &SoundController::StopBackgroundSound);
    t.Method("PlayWinPopup", &SoundController::PlayWinPopup);
    t.Method("PlayLosePopup", &SoundController::PlayLosePopup);
    t.Method("PlaySoundWin", &SoundController::PlaySoundWin);
    t.Method("PlaySoundLose", &SoundController::PlaySoundLose);
    t.Method("StopCurrentSound", &SoundController::StopCurrentSound);
    t.Method("StopAudioClip", &SoundController::StopAudioClip);
    t.Method("SoundBackground", &SoundController::SoundBackground);
    t.Method("UpdateVolume", &SoundController::UpdateVolume);
}

}  // namespace game
