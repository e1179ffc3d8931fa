/*
 * Passes audio events on to a backend and keeps the volumes of sounding sources up to date. A
 * source that starts a sound is put on a watch list; an engine hook in the audio slot then drops
 * the silent ones and lets the rest send a volume event if theirs has changed. The recording
 * backend counts its stored events by command or prints them as lines.
 */
#include "engine/AudioBackend.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/AudioSource.hpp"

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
        case AudioCommand::SetVolume:
            return "SetVolume";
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
        // A clip event prints as "Play door creak 0.5"; an event without a clip, such as "Stop
        // door", ends after the source name.
        if (!e.clip.empty()) line += fmt::format(" {} {:g}", e.clip, e.volume);
        if (e.command == AudioCommand::SetVolume) line += fmt::format(" {:g}", e.volume);
        out.push_back(std::move(line));
    }
    return out;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(HookSlot::Audio, "audio volumes", [this] { SyncVolumes(); });
}

AudioSystem::~AudioSystem() {
    // The hook captured this, so it must not outlive the system.
    engine_.RemoveHook(hook_);
}

void AudioSystem::Watch(AudioSource& source) {
    Ref<AudioSource> ref(&source);
    // A source is listed once however many sounds it starts, so one pass visits it once.
    if (std::find(watched_.begin(), watched_.end(), ref) == watched_.end()) watched_.push_back(ref);
}

void AudioSystem::SyncVolumes() {
    // What no longer sounds is forgotten first: a stopped source's backend has nothing to set.
    std::erase_if(watched_, [](const Ref<AudioSource>& r) {
        const AudioSource* s = r.Get();
        return !s || !s->Sounding();
    });
    for (size_t i = 0; i < watched_.size(); ++i)
        if (AudioSource* s = watched_[i].Get()) s->SendVolumeIfChanged();
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
}

RecordingAudioBackend& AudioSystem::Record() {
    auto rec = std::make_shared<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *rec;
    backend_ = std::move(rec);
    // The system owns the recorder: the reference is good only until the backend is replaced.
    return ref;
}

}  // namespace engine
