#pragma once
// A logical audio source. Playback follows scaled game time (Time::timeAsDouble): the playing
// state and the position are worked out from the time of the command whenever they are read,
// so no per-frame step is needed and the result does not depend on update order. A source
// stops when it is disabled, its object is deactivated or it is destroyed (OnDisable).
#include <string>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"

namespace engine {

enum class AudioCommand;  // AudioBackend.hpp
template <class T>
class TypeBuilder;

class AudioSource : public Behaviour {
public:
    AssetPtr<AudioClip> clip;
    float volume = 1;  // 0..1; fades write it directly
    bool loop = false;
    bool mute = false;  // silences without stopping

    // Starts `clip` from its beginning (restarting it when it plays). Nothing without a clip;
    // a warning when the source is not active and enabled.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Freezes the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at volume × volumeScale, leaving `clip` as it is.
    void PlayOneShot(AssetPtr<AudioClip> oneShot, float volumeScale = 1.0f);

    // True while the clip (the one that Play started, still assigned) or a one-shot sounds;
    // false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position of the clip in seconds (wrapped when looping); 0 when it is not playing.
    float time() const;
    int oneShotsPlaying() const;
    // Something of the source sounds or is held by a pause (what a backend still plays).
    bool Sounding() const;

    // For the audio system, once per frame: tells the backend the effective volume (0 when
    // muted) when it differs from what the backend last heard.
    void SendVolumeIfChanged();

    void OnDisable() override;

    // "clip", "volume", "loop", "mute"; Play, Stop, Pause, UnPause.
    static void Describe(TypeBuilder<AudioSource>& t);

private:
    struct Voice {
        AssetPtr<AudioClip> clip;
        double started = 0;  // game time at which the voice's position was 0
    };
    bool Sounds(const Voice& v, bool looping, double now) const;
    double Now() const;
    void Send(AudioCommand command, const AudioClip* c, float vol, bool looped, float scale = 1.0f);
    float Effective() const { return mute ? 0.0f : volume; }

    bool playing_ = false;  // Play was called and nothing stopped it since
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pausedAt_ = 0;
    float sentVolume_ = 0;  // the effective volume the backend last heard
};

}  // namespace engine
