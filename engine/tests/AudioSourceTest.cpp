/*
 * Plays clips on a simulated 60-frame world and checks what the sources report against what a
 * recording backend was told. No sound is needed: a clip is just a path and a length, and time
 * passes only when a test steps the world, so frame counts stand for exact durations. Each test
 * drives a source, steps, then reads its state and the recorded commands. Event indexes and
 * command counts depend on every earlier call in the same test, so an added Play or Stop shifts
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/AudioBackend.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Core.hpp"
#include "engine/TweenShortcuts.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Makes a clip with no samples; its length alone decides when playback ends. The recorded lines
// show the bare name, as in "Play Music theme 1", without the Audio/ prefix.
AssetPtr<AudioClip> Clip(const char* name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->SetPath(std::string("Audio/") + name);
    c->length = length;
    return c;
}

// Members initialise in the order they are declared, so world must stay first: the recorder, the
// object and the source are all taken from it. The lengths are whole frames at 60 per second:
// theme lasts 60 frames and click 15.
struct AudioSourceTest : ::testing::Test {
    engine::testing::TestWorld world{60.0f};
    RecordingAudioBackend& rec = world.engine().Get<AudioSystem>().Record();
    SceneObject* obj = world.Create("Music");
    AudioSource* src = obj->AddComponent<AudioSource>();
    AssetPtr<AudioClip> theme = Clip("theme", 1.0f);
    AssetPtr<AudioClip> click = Clip("click", 0.25f);
};

TEST_F(AudioSourceTest, IsPlayingEndsAtTheClipLengthOnScaledTime) {
    src->clip = theme;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    world.Step(59);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 59.0f / 60.0f, 1e-4);
    world.Step();
    EXPECT_FALSE(src->isPlaying()) << "a 1 s clip has ended after 60 frames of 1/60 s";
    EXPECT_EQ(src->time(), 0.0f);

    // At half speed the same clip lasts two seconds of frames.
    Time::timeScale = 0.5f;
    // Each frame now advances the clip by 1/120 s, so 119 frames reach about 0.992 s and the 120th
    // ends it.
    src->Play();
    world.Step(119);
    EXPECT_TRUE(src->isPlaying());
    world.Step();
    EXPECT_FALSE(src->isPlaying());
    // Paused game time holds the clip.
    Time::timeScale = 0.0f;
    src->Play();
    world.Step(600);
    EXPECT_TRUE(src->isPlaying());
    // One Play for each of the three runs above: full speed, half speed and held.
    EXPECT_EQ(rec.Count(AudioCommand::Play), 3);
    EXPECT_EQ(rec.Count(AudioCommand::Stop), 0) << "a clip that ends by itself is not a Stop";
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndWrapsItsPositionUntilStopped) {
    src->clip = theme;
    src->loop = true;
    src->Play();
    // 150 frames are 2.5 s, so the 1 s clip has wrapped twice and stands at 0.5 s.
    world.Step(150);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->clip, theme) << "Stop keeps the clip";
    // Comparing the whole list also proves that wrapping round sends the backend nothing.
    EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"Play Music theme 1", "Stop Music"}));
}

TEST_F(AudioSourceTest, OneShotLeavesTheClipAloneAndSoundsForItsOwnLength) {
    src->clip = theme;
    src->volume = 0.5f;
    src->PlayOneShot(click, 0.8f);
    EXPECT_EQ(src->clip, theme);
    EXPECT_TRUE(src->isPlaying()) << "a one-shot alone makes the source play";
    EXPECT_EQ(src->oneShotsPlaying(), 1);
    EXPECT_EQ(src->time(), 0.0f) << "the clip itself was not started";
    world.Step(15);
    EXPECT_FALSE(src->isPlaying());

    // Over a playing clip: the clip goes on after the one-shot ends.
    src->Play();
    // The theme is at 0.5 s here and at 0.75 s after the next 15 frames, so it outlasts both
    // one-shots.
    world.Step(30);
    src->PlayOneShot(click);
    // A second one-shot of the same clip overlaps the first instead of replacing it.
    src->PlayOneShot(click);
    EXPECT_EQ(src->oneShotsPlaying(), 2);
    world.Step(15);
    EXPECT_EQ(src->oneShotsPlaying(), 0);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip, theme);
    ASSERT_GE(rec.events().size(), 1u);
    EXPECT_EQ(rec.events()[0].command, AudioCommand::PlayOneShot);
    // 0.5 from the source times 0.8 from the call gives 0.4.
    EXPECT_FLOAT_EQ(rec.events()[0].volume, 0.4f) << "volume times the one-shot's scale";

    // Stop ends the one-shots too.
    src->PlayOneShot(click);
    src->Stop();
    EXPECT_EQ(src->oneShotsPlaying(), 0);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DeactivationDisablingAndDestructionStopTheSource) {
    src->clip = theme;
    src->loop = true;
    src->Play();
    // The clip and the one-shot sound together, yet deactivating the object counts as a single
    // Stop in the total below.
    src->PlayOneShot(click);
    obj->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    obj->SetActive(true);
    EXPECT_FALSE(src->isPlaying()) << "reactivation does not resume";

    src->Play();
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->SetEnabled(true);

    // The parent going inactive stops a child's source as well.
    SceneObject* parent = world.Create("Level");
    SceneObject* child = world.Create("Fx", parent);
    auto* fx = child->AddComponent<AudioSource>();
    fx->clip = theme;
    fx->Play();
    parent->SetActive(false);
    EXPECT_FALSE(fx->isPlaying());
    parent->SetActive(true);

    src->Play();
    world.scene().Destroy(obj);
    world.Step();
    // The four are the deactivated object, the disabled component, the child under the inactive
    // parent and the destroyed object.
    EXPECT_EQ(rec.Count(AudioCommand::Stop), 4) << "one Stop per playing source that went away";
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceWarnsAndPlaysNothing) {
    src->clip = theme;
    obj->SetActive(false);
    src->Play();
    src->PlayOneShot(click);
    // Reactivated before the check, so a refused Play is shown to be dropped, not kept for later.
    obj->SetActive(true);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(world.log().Count("Can not play a disabled audio source: Music"), 2);
    EXPECT_TRUE(rec.events().empty());

    src->clip = nullptr;
    src->Play();  // no clip: nothing, silently
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    src->clip = theme;
    src->Play();
    world.Step(30);
    src->PlayOneShot(click);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // Two seconds of frames would outlast both the clip and the one-shot if either still ran.
    world.Step(120);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->oneShotsPlaying(), 1) << "the one-shot was held too";
    // This makes 59 frames of the clip. The one-shot had its full 15 frames left and is over by
    // now, so the clip alone keeps the source playing.
    world.Step(29);
    EXPECT_TRUE(src->isPlaying());
    world.Step(1);
    EXPECT_FALSE(src->isPlaying()) << "30 frames before and 30 after the pause make the second";
    EXPECT_EQ(rec.Count(AudioCommand::Pause), 1);
    EXPECT_EQ(rec.Count(AudioCommand::UnPause), 1);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndAnotherClipEndsTheOldOne) {
    src->clip = theme;
    src->mute = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // The event carries the volume as heard, so mute shows as 0 while the source's own volume
    // field is left alone.
    EXPECT_EQ(rec.events().back().volume, 0.0f);
    src->mute = false;

    // Assigning a clip while one plays ends it; Play starts the new one.
    src->clip = click;
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(rec.Lines().back(), "Play Music click 1");
}

TEST_F(AudioSourceTest, AVolumeFadeDrivesTheVolumeWhileTheClipPlaysOn) {
    src->clip = theme;
    src->loop = true;
    src->Play();
    DOFade(src, 0.0f, 1.0f);
    world.Step(30);
    EXPECT_GT(src->volume, 0.0f);
    EXPECT_LT(src->volume, 1.0f);
    // 61 frames in all, one more than the fade's 60, so the tween is sure to have reached its end
    // value.
    world.Step(31);
    EXPECT_EQ(src->volume, 0.0f);
    EXPECT_TRUE(src->isPlaying()) << "a fade to silence does not stop the source";

    // The backend followed the fade: one SetVolume per frame that changed it, falling to 0.
    std::vector<float> heard;
    for (const AudioEvent& e : rec.events())
        if (e.command == AudioCommand::SetVolume) heard.push_back(e.volume);
    // The bounds leave room for frames in which the volume did not move; 61 is one event for each
    // stepped frame.
    ASSERT_GE(heard.size(), 55u);
    EXPECT_LE(heard.size(), 61u);
    // Read backwards, a falling sequence is ascending, and equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(heard.rbegin(), heard.rend())) << "a fade down only ever falls";
    EXPECT_EQ(heard.back(), 0.0f);
    EXPECT_EQ(rec.Lines().back(), "SetVolume Music 0");
}

TEST_F(AudioSourceTest, TheBackendHearsVolumeAndMuteChangesOnlyWhileSomethingSounds) {
    // Two objects of one name: the events tell them apart by their source id.
    SceneObject* other = world.Create("Music");
    auto* twin = other->AddComponent<AudioSource>();
    src->clip = theme;
    src->loop = true;
    src->Play();
    twin->PlayOneShot(click, 0.5f);
    world.Step();
    EXPECT_EQ(rec.Count(AudioCommand::SetVolume), 0) << "nothing changed";

    src->volume = 0.25f;
    src->volume = 0.5f;  // only where it stands at the frame's end is sent
    twin->mute = true;
    world.Step();
    // Three assignments give two events, one per source, because the two volume writes within one
    // frame merge into the last value.
    ASSERT_EQ(rec.Count(AudioCommand::SetVolume), 2);
    // Events 0 and 1 are the Play and the PlayOneShot above, so the volume changes start at index
    // 2.
    const AudioEvent& a = rec.events()[2];
    const AudioEvent& b = rec.events()[3];
    EXPECT_EQ(a.sourceId, src->id());
    EXPECT_FLOAT_EQ(a.volume, 0.5f);
    EXPECT_EQ(b.sourceId, twin->id());
    EXPECT_EQ(b.volume, 0.0f) << "muted";
    EXPECT_NE(a.sourceId, b.sourceId);
    EXPECT_FLOAT_EQ(rec.events()[1].scale, 0.5f) << "the one-shot carries its scale";

    // The one-shot has ended and the clip is stopped: later changes are not sent.
    world.Step(20);
    src->Stop();
    // Clears the earlier commands, the Stop included, so the empty check covers only the changes
    // that follow.
    rec.Clear();
    src->volume = 1.0f;
    twin->mute = false;
    world.Step(3);
    EXPECT_TRUE(rec.events().empty()) << ::testing::PrintToString(rec.Lines());

    // A paused source is still held by the backend, so it hears the change.
    src->Play();
    src->Pause();
    src->volume = 0.75f;
    world.Step();
    EXPECT_EQ(rec.Lines().back(), "SetVolume Music 0.75");
}

}  // namespace
