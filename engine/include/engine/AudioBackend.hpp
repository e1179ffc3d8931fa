#pragma once
// Where audio sources send what they start and stop. The logical state (isPlaying, positions)
// lives in the sources; a backend only hears the commands, with the volume they start at.
// The default backend is silent; tests install the recording one and read its journal.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {

enum class AudioCommand { Play, PlayOneShot, Stop, Pause, UnPause };
const char* ToString(AudioCommand command);

struct AudioEvent {
    AudioCommand command;
    std::string source;  // the source's object name
    std::string clip;    // empty for Stop, Pause and UnPause
    float volume = 0;    // effective: 0 when muted, times the one-shot's scale
    bool loop = false;
    double time = 0;  // scaled game time of the command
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

    void SetBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    // Installs a fresh recording backend and returns it.
    RecordingAudioBackend& Record();
    void Submit(const AudioEvent& event) {
        if (backend_) backend_->Submit(event);
    }

private:
    std::shared_ptr<AudioBackend> backend_;
};

}  // namespace engine
