/*
 * Describes the media components to the type registry by name. Each Describe function pairs
 * strings with member pointers, and RegisterMediaTypes enters the component types under their
 * string names. Renaming a C++ member leaves the string as it is, so the two can be changed
 * separately.
 */
#include "engine/AudioSource.hpp"
#include "engine/Registry.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/VideoPlayer.hpp"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

void SkeletonComponent::Describe(TypeBuilder<SkeletonComponent>& t) {
    t.Field("skeletonData", &SkeletonComponent::skeletonData);
    t.Field("initialSkinName", &SkeletonComponent::initialSkinName);
    t.Field("AnimationName", &SkeletonComponent::AnimationName);
    t.Field("loop", &SkeletonComponent::loop);
    t.Field("timeScale", &SkeletonComponent::timeScale);
}

// The internal flags prepared_, playing_ and paused_ are not listed; they change through the
// methods named here.
void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("url", &VideoPlayer::url);
    t.Field("isLooping", &VideoPlayer::isLooping);
    t.Field("audioOutputMode", &VideoPlayer::audioOutputMode);
    t.Field("targetTexture", &VideoPlayer::targetTexture);
    t.Method("Prepare", &VideoPlayer::Prepare);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Pause", &VideoPlayer::Pause);
    t.Method("Stop", &VideoPlayer::Stop);
}

void RegisterMediaTypes(Registry& r) {
    r.Register<AudioSource, Behaviour>("AudioSource");
    r.Register<SkeletonComponent, Behaviour>("SkeletonComponent");
    // SkeletonAnimation and SkeletonGraphic name SkeletonComponent, not Behaviour, as their second
    // type, and are registered after it.
    r.Register<SkeletonAnimation, SkeletonComponent>("SkeletonAnimation");
    r.Register<SkeletonGraphic, SkeletonComponent>("SkeletonGraphic");
    r.Register<VideoPlayer, Behaviour>("VideoPlayer");
}

}  // namespace engine
