#pragma once
// Plays a local video file into a render texture. Decoding belongs to the front end; this
// component checks the file, keeps the playing state and raises the events. Preparing is
// synchronous: Prepare (or Play on an unprepared url) checks that the file exists and is not
// empty, then raises prepareCompleted, or errorReceived (and logs) without playing. Without a
// decoder the length of a file is unknown, so a non-looping video plays until stopped.
// Disabling the component or deactivating its object stops it.
#include <functional>
#include <string>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"

namespace engine {

enum class VideoAudioOutputMode { None, AudioSource, Direct };

template <class T>
class TypeBuilder;

class VideoPlayer : public Behaviour {
public:
    std::string url;  // a local path, optionally as a file:// URL
    bool isLooping = false;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::None;
    AssetPtr<RenderTexture> targetTexture;

    // Both run on the main thread, inside the call that prepared.
    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&, const std::string& message)> errorReceived;

    void Prepare();
    void Play();
    void Pause();
    void Stop();

    bool isPrepared() const { return prepared_ && preparedUrl_ == url; }
    bool isPlaying() const { return playing_ && isPrepared(); }
    bool isPaused() const { return paused_ && isPrepared(); }
    // The file that the front end should decode; empty until prepared.
    const std::string& preparedPath() const { return preparedPath_; }

    void OnDisable() override;

    // "url", "isLooping", "audioOutputMode" (0 none, 1 audio source, 2 direct), "targetTexture";
    // Prepare, Play, Pause, Stop.
    static void Describe(TypeBuilder<VideoPlayer>& t);

private:
    bool DoPrepare();
    void Fail(const std::string& message);

    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    std::string preparedUrl_;
    std::string preparedPath_;
};

}  // namespace engine
