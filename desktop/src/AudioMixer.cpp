/*
 * Turns the engine's audio events into SDL2_mixer channel calls. Submit handles each event: a play
 * command gets its sound from SoundFor, a channel from PlayOn, and leaves a Voice under that
 * channel's number. Stop, pause and volume commands later find a source's channels through those
 * voices. Loaded sounds stay cached until the backend is destroyed, because voices point into the
 * cache. A backend must be opened before it does anything, and a process-wide flag lets one be
 * open at a time.
 */
#include "desktop/AudioMixer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "desktop/AudioPlaceholder.hpp"
#include "desktop/Sdl.hpp"
#include "engine/Log.hpp"

namespace desktop {
namespace {

// SDL2_mixer has one device per process.
bool mixerInUse = false;

constexpr int kPoolChannels = 16;  // to start with; grows when every one sounds
constexpr int kMaxChannels = 128;

}  // namespace

std::shared_ptr<SdlMixerBackend> OpenMixerAudio(const std::string& contentDir, std::string& error) {
    // The constructor is private and open to this friend function, so std::make_shared could not
    // call it.
    std::shared_ptr<SdlMixerBackend> backend(new SdlMixerBackend(contentDir));
    // When opening fails the backend is destroyed here with open_ still false, so its destructor
    // leaves alone a mixer that another backend holds.
    if (!backend->Open(error)) return nullptr;
    return backend;
}

std::shared_ptr<SdlMixerBackend> InstallMixerAudio(engine::Engine& engine, const std::string& contentDir) {
    std::string error;
    std::shared_ptr<SdlMixerBackend> backend = OpenMixerAudio(contentDir, error);
    if (!backend) {
        engine::Log::Warning("Sound is off: " + error);
        return nullptr;
    }
    engine.Get<engine::AudioSystem>().SetBackend(backend);
    return backend;
}

SdlMixerBackend::SdlMixerBackend(std::string contentDir) : contentDir_(std::move(contentDir)) {}

bool SdlMixerBackend::Open(std::string& error) {
    if (mixerInUse) {
        error = "the audio mixer is already open in this game";
        return false;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("no audio device ({})", Sdl().SDL_GetError());
        return false;
    }
    if (Sdl().Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = fmt::format("no audio device ({})", Sdl().Mix_GetError());
        // The destructor skips a backend that never opened, so the audio subsystem started above
        // has to be released here.
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The flags let the device open at another rate or channel count than the 44100 and 2 asked
    // for. Placeholders and clip lengths are worked out from these actual values.
    Sdl().Mix_QuerySpec(&frequency_, &format, &outputChannels_);
    Sdl().Mix_AllocateChannels(kLoopChannels + kPoolChannels);
    // Channels the mixer itself picks (-1) never take the music's.
    Sdl().Mix_ReserveChannels(kLoopChannels);
    mixerInUse = true;
    open_ = true;
    return true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Channels stop before their chunks are freed. A placeholder's sample memory goes later still,
    // with sounds_, after the mixer has closed.
    Sdl().Mix_HaltChannel(-1);
    for (auto& [path, sound] : sounds_)
        if (sound->chunk) Sdl().Mix_FreeChunk(sound->chunk);
    Sdl().Mix_CloseAudio();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerInUse = false;
}

int SdlMixerBackend::MixVolume(float volume) {
    // Written as a negated test so that NaN gives 0 as well. Above zero, 0.5 becomes 64, and 1.7
    // is capped to 128.
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(1.0f, volume) * MIX_MAX_VOLUME));
}

const SdlMixerBackend::Sound* SdlMixerBackend::SoundFor(const engine::AudioEvent& event) {
    // Keyed by path where there is one, so clips of the same name in different folders stay apart.
    const std::string key = event.clipPath.empty() ? event.clip : event.clipPath;
    auto found = sounds_.find(key);
    if (found != sounds_.end()) return found->second.get();

    auto sound = std::make_unique<Sound>();
    sound->clip = event.clip;
    if (!event.clipPath.empty()) {
        // A .wav is preferred. If it exists but can not be decoded, the .ogg is still tried before
        // a placeholder is made.
        for (const char* ext : {".wav", ".ogg"}) {
            const std::string file = contentDir_ + "/" + event.clipPath + ext;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            // The final 1 has the mixer close the file stream itself, even when loading fails.
            sound->chunk = Sdl().Mix_LoadWAV_RW(Sdl().SDL_RWFromFile(file.c_str(), "rb"), 1);
            if (sound->chunk) break;
            engine::Log::Warning(
                fmt::format("Can not read the sound file '{}' ({}); a placeholder plays instead", file,
                            Sdl().Mix_GetError()));
        }
    }
    if (!sound->chunk) {
        // Made at the device's own rate and channel count, since Mix_QuickLoad_RAW plays the bytes
        // as they are, without converting them.
        sound->samples = PlaceholderSamples(event.clip, event.clipLength, frequency_, outputChannels_);
        sound->placeholder = true;
        if (!sound->samples.empty())
            sound->chunk =
                Sdl().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                        static_cast<Uint32>(sound->samples.size() * sizeof(std::int16_t)));
    }
    if (sound->chunk) {
        // The device format is signed 16-bit (no format change was allowed when opening).
        const double bytesPerSecond = static_cast<double>(frequency_) * outputChannels_ * 2;
        // At 44100 Hz in stereo a second takes 176400 bytes, so a chunk of 352800 bytes lasts 2
        // seconds.
        sound->seconds = static_cast<float>(sound->chunk->alen / bytesPerSecond);
    }
    const Sound* out = sound.get();
    // Moving the unique_ptr leaves the Sound at its address, so `out` and the pointers in voices
    // stay valid as the map grows. A sound without a chunk is cached too and is not tried again.
    sounds_.emplace(key, std::move(sound));
    return out;
}

std::vector<int> SdlMixerBackend::ChannelsOf(engine::ObjectId source, bool mainOnly) const {
    std::vector<int> out;
    // Mix_Playing also counts paused channels, so held voices are found, while a finished voice
    // still in the map is passed over.
    for (const auto& [channel, voice] : voices_)
        if (voice.source == source && (!mainOnly || voice.main) && Sdl().Mix_Playing(channel))
            out.push_back(channel);
    return out;
}

void SdlMixerBackend::Halt(engine::ObjectId source, bool mainOnly) {
    // ChannelsOf returns a separate list, which makes it possible to erase from voices_ during
    // this walk.
    for (int channel : ChannelsOf(source, mainOnly)) {
        Sdl().Mix_HaltChannel(channel);
        voices_.erase(channel);
    }
}

int SdlMixerBackend::PlayOn(const Sound& sound, bool loop) {
    std::erase_if(voices_, [](const auto& entry) { return !Sdl().Mix_Playing(entry.first); });
    auto freeIn = [&](int from, int to) {
        for (int channel = from; channel < to; ++channel)
            if (!Sdl().Mix_Playing(channel)) return channel;
        return -1;
    };
    int channel = loop ? freeIn(0, kLoopChannels) : -1;
    // A loop that finds both kept channels busy falls back to the pool; a one-shot looks only
    // here. Passing -1 to Mix_AllocateChannels reads the count without changing it.
    if (channel < 0) channel = freeIn(kLoopChannels, Sdl().Mix_AllocateChannels(-1));
    if (channel < 0) {
        const int count = Sdl().Mix_AllocateChannels(-1);
        if (count >= kMaxChannels) {
            engine::Log::Warning(
                fmt::format("Every one of the {} sound channels plays; {} is not heard", count, sound.clip));
            return -1;
        }
        // Starting from 18 channels, the count grows to 36, 72 and then 128. Channels number from
        // 0, so the old count is the index of the first new one.
        Sdl().Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
        channel = count;
    }
    // Silent until the caller sets its volume, so that no sample plays at the channel's last one.
    Sdl().Mix_Volume(channel, 0);
    if (Sdl().Mix_PlayChannel(channel, sound.chunk, loop ? -1 : 0) < 0) {
        engine::Log::Warning(fmt::format("Can not play {} ({})", sound.clip, Sdl().Mix_GetError()));
        return -1;
    }
    return channel;
}

void SdlMixerBackend::Submit(const engine::AudioEvent& event) {
    if (!open_) return;
    using engine::AudioCommand;
    // Read before the switch because Play removes the source from the list.
    const bool paused =
        std::find(pausedSources_.begin(), pausedSources_.end(), event.sourceId) != pausedSources_.end();
    switch (event.command) {
        case AudioCommand::Play:
        case AudioCommand::PlayOneShot: {
            const bool main = event.command == AudioCommand::Play;
            if (main) {
                Halt(event.sourceId, true);
                // A source's Play ends its pause: the held one-shots go on.
                if (paused) {
                    // The old main clip was halted just above, so resuming the source's channels
                    // can not bring it back.
                    for (int channel : ChannelsOf(event.sourceId, false)) Sdl().Mix_Resume(channel);
                    std::erase(pausedSources_, event.sourceId);
                }
            }
            const Sound* sound = SoundFor(event);
            // A clip with no file and no positive length has no chunk. A Play then still has
            // stopped the source's previous clip.
            if (!sound || !sound->chunk) return;
            const bool loop = main && event.loop;
            const int channel = PlayOn(*sound, loop);
            if (channel < 0) return;
            // A one-shot on a paused source starts paused with it.
            if (!main && paused) Sdl().Mix_Pause(channel);
            // The volume is raised after the pause, so a held one-shot makes no sound before it
            // stops.
            Sdl().Mix_Volume(channel, MixVolume(event.volume));
            // The one-shot's scale is kept so that a later SetVolume can apply it again; a main
            // clip uses 1.
            voices_[channel] =
                Voice{event.sourceId, event.source, sound, main, loop, main ? 1.0f : event.scale};
            return;
        }
        case AudioCommand::Stop:
            Halt(event.sourceId, false);
            std::erase(pausedSources_, event.sourceId);
            return;
        case AudioCommand::Pause:
            for (int channel : ChannelsOf(event.sourceId, false)) Sdl().Mix_Pause(channel);
            // Recorded even when nothing of the source plays, so that a one-shot sent later starts
            // held. The check keeps one entry per source.
            if (!paused) pausedSources_.push_back(event.sourceId);
            return;
        case AudioCommand::UnPause:
            for (int channel : ChannelsOf(event.sourceId, false)) Sdl().Mix_Resume(channel);
            std::erase(pausedSources_, event.sourceId);
            return;
        case AudioCommand::SetVolume:
            for (int channel : ChannelsOf(event.sourceId, false)) {
                const Voice& voice = voices_.at(channel);
                // A one-shot with scale 0.5 at a source volume of 0.5 is set to 0.25, which is 32
                // of 128.
                Sdl().Mix_Volume(channel, MixVolume(event.volume * voice.scale));
            }
            return;
    }
}

std::vector<MixerChannel> SdlMixerBackend::Channels() const {
    std::vector<MixerChannel> out;
    if (!open_) return out;
    for (const auto& [channel, voice] : voices_) {
        // Finished voices stay in the map until the next PlayOn clears them, so they are filtered
        // out here.
        if (!Sdl().Mix_Playing(channel)) continue;
        out.push_back(MixerChannel{.channel = channel,
                                   .source = voice.sourceName,
                                   .clip = voice.sound->clip,
                                   .volume = Sdl().Mix_Volume(channel, -1),
                                   .looping = voice.looping,
                                   .paused = Sdl().Mix_Paused(channel) != 0,
                                   .placeholder = voice.sound->placeholder,
                                   .seconds = voice.sound->seconds});
    }
    return out;
}

}  // namespace desktop
