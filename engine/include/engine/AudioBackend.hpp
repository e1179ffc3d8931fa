#pragma once
// Where audio sources send what they start and stop. The logical state (isPlaying, positions)
// lives in the sources; a backend only hears the commands, with the volume they start at, and
// SetVolume whenever a sounding source's volume or mute changed during a frame (fades write the
// volume field directly, so the audio system compares it once per frame, at the Audio slot).
// The default backend is silent; tests install the recording one and read its journal.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Ref.hpp"

namespace engine {

class AudioSource;

enum class AudioCommand { Play, PlayOneShot, Stop, Pause, UnPause, SetVolume };
const char* ToString(AudioCommand command);

struct AudioEvent {
    AudioCommand command;
    std::string source;  // the source's object name
    std::string clip;    // empty for Stop, Pause, UnPause and SetVolume
    // Effective: 0 when muted; for a one-shot, times its scale; for SetVolume, the source's
    // own volume, which a backend applies to the clip and to each one-shot times its scale.
    float volume = 0;
    bool loop = false;
    double time = 0;       // scaled game time of the command
    ObjectId sourceId{};   // tells apart sources whose objects share a name
    float scale = 1;       // a one-shot's volume scale
    std::string clipPath;  // the clip's resource path ("Audio/Sfx/Click"), where its files are
    float clipLength = 0;  // seconds, from the clip's metadata
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioEvent& event) = 0;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    void Submit(const AudioEvent& event) override { events_.push_back(event); }
    const std::vector<AudioEvent>& events() const { return events_; }
    int Count(AudioCommand command) const;
    // "Play Music theme 1" style lines, for compact assertions.
    std::vector<std::string> Lines() const;
    void Clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

// One per engine, created on first use; sources reach it through the current engine.
class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void SetBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    // Installs a fresh recording backend and returns it.
    RecordingAudioBackend& Record();
    void Submit(const AudioEvent& event) {
        if (backend_) backend_->Submit(event);
    }
    // A source that started something: its volume is watched until nothing of it sounds.
    void Watch(AudioSource& source);
    // Sends SetVolume for every watched source whose effective volume changed since it was
    // last sent; runs each frame at the Audio slot.
    void SyncVolumes();

private:
    Engine& engine_;
    int hook_ = 0;
    std::shared_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> watched_;
};

}  // namespace engine
