#include "engine/AudioBackend.hpp"

#include <fmt/format.h>

namespace engine {

const char* ToString(AudioCommand command) {
    switch (command) {
        case AudioCommand::Play:
            return "Play";
        case AudioCommand::PlayOneShot:
            return "PlayOneShot";
        case AudioCommand::Stop:
            return "Stop";
        case AudioCommand::Pause:
            return "Pause";
        case AudioCommand::UnPause:
            return "UnPause";
    }
    return "?";
}

int RecordingAudioBackend::Count(AudioCommand command) const {
    int n = 0;
    for (const AudioEvent& e : events_) n += e.command == command ? 1 : 0;
    return n;
}

std::vector<std::string> RecordingAudioBackend::Lines() const {
    std::vector<std::string> out;
    for (const AudioEvent& e : events_) {
        std::string line = fmt::format("{} {}", ToString(e.command), e.source);
        if (!e.clip.empty()) line += fmt::format(" {} {:g}", e.clip, e.volume);
        out.push_back(std::move(line));
    }
    return out;
}

AudioSystem::AudioSystem(Engine& /*engine*/) {}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
}

RecordingAudioBackend& AudioSystem::Record() {
    auto rec = std::make_shared<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *rec;
    backend_ = std::move(rec);
    return ref;
}

}  // namespace engine
