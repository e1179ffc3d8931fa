#pragma once
// The speaker behind the engine's audio backend: SDL2_mixer plays what the audio sources ask for.
// Each source's clip gets a channel of its own (looping clips, the music, on channels kept for
// them), each one-shot a free channel; SetVolume reaches every channel of its source, so fades
// and the win dip are heard as the sound controller writes them. A clip is read from its file
// under the content folder (Audio/.../<Name>.wav or .ogg) or, without one, replaced by a generated
// placeholder of the clip's length. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.hpp"

struct Mix_Chunk;

namespace desktop {

// One playing channel as the mixer reports it (what tests and a curious developer read).
struct MixerChannel {
    int channel = -1;
    std::string source;  // the audio source's object name
    std::string clip;    // the clip's name
    int volume = 0;      // Mix_Volume, 0..128
    bool looping = false;
    bool paused = false;
    bool placeholder = false;  // a generated sound, not a file
    float seconds = 0;         // the length of what the channel plays
};

class SdlMixerBackend final : public engine::AudioBackend {
public:
    // Channels kept for looping clips, before the pool the one-shots draw from.
    static constexpr int kLoopChannels = 2;

    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void Submit(const engine::AudioEvent& event) override;

    // Every channel that plays now (paused ones included), read back from the mixer, in channel order.
    std::vector<MixerChannel> Channels() const;
    // The device's sample rate and channel count, as the mixer opened it.
    int frequency() const { return frequency_; }
    int outputChannels() const { return outputChannels_; }

private:
    friend std::shared_ptr<SdlMixerBackend> OpenMixerAudio(const std::string& contentDir, std::string& error);
    explicit SdlMixerBackend(std::string contentDir);
    bool Open(std::string& error);

    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> samples;  // a placeholder's own memory; the chunk points into it
        std::string clip;
        bool placeholder = false;
        float seconds = 0;
    };
    struct Voice {
        engine::ObjectId source{};
        std::string sourceName;
        const Sound* sound = nullptr;
        bool main = false;  // the source's clip, as opposed to a one-shot
        bool looping = false;
        float scale = 1;
    };

    const Sound* SoundFor(const engine::AudioEvent& event);
    int PlayOn(const Sound& sound, bool loop);
    void Halt(engine::ObjectId source, bool mainOnly);
    // The channels whose voice belongs to `source` and still plays.
    std::vector<int> ChannelsOf(engine::ObjectId source, bool mainOnly) const;
    static int MixVolume(float volume);

    std::string contentDir_;
    bool open_ = false;
    int frequency_ = 0;
    int outputChannels_ = 0;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;  // by clip path
    std::map<int, Voice> voices_;                           // by channel; a finished one is stale
    std::vector<engine::ObjectId> pausedSources_;
};

// Opens SDL audio and the mixer. nullptr, with `error` saying why, when no audio device opens or
// another mixer is open in this process; the game then runs silent.
std::shared_ptr<SdlMixerBackend> OpenMixerAudio(const std::string& contentDir, std::string& error);

// The desktop loop's one call, after the engine is made and before the scene loads: opens the
// mixer and makes it `engine`'s audio backend. Without a device it logs one warning ("Sound is
// off: ...") and the game plays on silently. The engine's audio system keeps the backend alive;
// the returned pointer is for reading it (nullptr when silent).
std::shared_ptr<SdlMixerBackend> InstallMixerAudio(engine::Engine& engine, const std::string& contentDir);

}  // namespace desktop
