/*
 * Plays one main clip and overlapping one-shots per source, tracking each as a clip with a start
 * time. Nothing is asked back from the backend: what still sounds is worked out from the scaled
 * game time and the clip's length. A pause stores its moment, and resuming moves the start times
 * forward by the time held. Commands leave through Send, which also notes the volume last sent, so
 * that the audio system's pass sends only changes.
 */
#include "engine/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/AudioBackend.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace engine {

double AudioSource::Now() const {
    return paused_ ? pausedAt_ : Time::timeAsDouble;
}

bool AudioSource::Sounds(const Voice& v, bool looping, double now) const {
    // A clip without length never sounds, even looped, which also keeps time() from taking a
    // remainder by zero. A 2 s clip started at 10 sounds until just before 12.
    if (!v.clip || v.clip->length <= 0) return false;
    return looping || now - v.started < static_cast<double>(v.clip->length);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    double now = Time::timeAsDouble;
    // Assigning another clip while one plays ends it, as on the device.
    if (playing_ && clip == main_.clip && Sounds(main_, loop, now)) return true;
    return oneShotsPlaying() > 0;
}

float AudioSource::time() const {
    if (!playing_ || clip != main_.clip) return 0;
    double now = Now();
    if (!Sounds(main_, loop, now)) return 0;
    double t = now - main_.started;
    // A looped 2 s clip started at 10 is at 1 when the time is 15.
    if (loop) t = std::fmod(t, static_cast<double>(main_.clip->length));
    return static_cast<float>(t);
}

int AudioSource::oneShotsPlaying() const {
    if (paused_) return 0;
    double now = Time::timeAsDouble;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const Voice& v) { return Sounds(v, false, now); }));
}

bool AudioSource::Sounding() const {
    // A paused source stays on the audio system's watch list, so a volume change during the pause
    // is still sent.
    if (paused_) return true;
    double now = Time::timeAsDouble;
    if (playing_ && Sounds(main_, loop, now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return Sounds(v, false, now); });
}

void AudioSource::SendVolumeIfChanged() {
    if (Effective() == sentVolume_) return;
    Send(AudioCommand::SetVolume, nullptr, volume, loop);
}

void AudioSource::Send(AudioCommand command, const AudioClip* c, float vol, bool looped, float scale) {
    Engine* e = Engine::Current();
    // Without a current engine nothing is sent and sentVolume_ stays as it was.
    if (!e) return;
    AudioSystem& audio = e->Get<AudioSystem>();
    sentVolume_ = Effective();
    // Only a start can make a silent source sound, so only the two starting commands register it.
    if (command == AudioCommand::Play || command == AudioCommand::PlayOneShot) audio.Watch(*this);
    audio.Submit(AudioEvent{.command = command,
                            .source = name(),
                            .clip = c ? c->name() : std::string(),
                            .volume = mute ? 0.0f : vol,
                            .loop = looped,
                            .time = Time::timeAsDouble,
                            .sourceId = id(),
                            .scale = scale,
                            .clipPath = c ? c->path() : std::string(),
                            .clipLength = c ? c->length : 0.0f});
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + name());
        return;
    }
    if (paused_) {
        // One-shots held by a pause go on with the new start.
        double held = Time::timeAsDouble - pausedAt_;
        // Paused at 5 and started again at 8, a one-shot begun at 4 now counts from 7: it has
        // still played 1 s.
        for (Voice& v : oneShots_) v.started += held;
        paused_ = false;
    }
    playing_ = true;
    // Play on a source that is already playing starts the clip again from its beginning.
    main_ = Voice{clip, Time::timeAsDouble};
    Send(AudioCommand::Play, clip.get(), volume, loop);
}

void AudioSource::Stop() {
    // Must be worked out before the state below is cleared. Now() gives the pause moment on a
    // paused source, so held sounds count too; a source with nothing sounding sends no Stop.
    double now = Now();
    bool sounding = (playing_ && clip == main_.clip && Sounds(main_, loop, now)) ||
                    std::any_of(oneShots_.begin(), oneShots_.end(),
                                [&](const Voice& v) { return Sounds(v, false, now); });
    playing_ = false;
    paused_ = false;
    main_ = Voice{};
    oneShots_.clear();
    if (sounding) Send(AudioCommand::Stop, nullptr, volume, false);
}

void AudioSource::Pause() {
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    pausedAt_ = Time::timeAsDouble;
    Send(AudioCommand::Pause, nullptr, volume, false);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    double held = Time::timeAsDouble - pausedAt_;
    main_.started += held;
    for (Voice& v : oneShots_) v.started += held;
    paused_ = false;
    Send(AudioCommand::UnPause, nullptr, volume, false);
}

void AudioSource::PlayOneShot(AssetPtr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot without a clip on " + name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + name());
        return;
    }
    double now = Time::timeAsDouble;
    std::erase_if(oneShots_, [&](const Voice& v) { return !Sounds(v, false, now); });
    // A one-shot on a paused source starts paused with it.
    oneShots_.push_back(Voice{oneShot, paused_ ? pausedAt_ : now});
    // The event's volume already includes the scale, which is also passed separately: volume 0.5
    // with scale 0.5 sends 0.25 and 0.5.
    Send(AudioCommand::PlayOneShot, oneShot.get(), volume * volumeScale, false, volumeScale);
}

void AudioSource::OnDisable() {
    // Stops rather than pauses, so enabling the source again does not resume the old sounds.
    Stop();
}

}  // namespace engine
