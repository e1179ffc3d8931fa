// The sound as the mixer plays it: SDL2_mixer on SDL's dummy audio driver receives the music and
// the effects the game's sound controller asks for, at their volumes, through the fades, the win
// dip and the switches; clips without a file play a generated sound of their length.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/AudioMixer.hpp"
#include "desktop/AudioPlaceholder.hpp"
#include "engine/Resources.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/SoundController/LevelSound.hpp"
#include "game/tests/ScreenFixture.hpp"
#include "game/tests/SoundFixture.hpp"

namespace {

using desktop::MixerChannel;

// Replaces any driver already set in the environment, and has to run before the mixer opens its
// device. The setting lasts for the whole process, so each fixture makes it again in SetUp.
void UseDummyAudio() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Picks the channels of one audio source by its name and keeps their order, so the tests can index
// the result.
std::vector<MixerChannel> Of(const std::vector<MixerChannel>& all, const std::string& source) {
    std::vector<MixerChannel> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const MixerChannel& c) { return c.source == source; });
    return out;
}

std::string Describe(const std::vector<MixerChannel>& channels) {
    // fmt rather than string concatenation, which GCC 12 at -O3 misreads as an overlapping copy.
    std::string out;
    for (const MixerChannel& c : channels)
        out += fmt::format("[{} {} {} {}{}{}] ", c.channel, c.source, c.clip, c.volume,
                           c.looping ? " loop" : "", c.paused ? " paused" : "");
    return out.empty() ? "silence" : out;
}

// A game fixture whose audio system sends to a real mixer.
template <class Fixture>
class WithMixer : public Fixture {
protected:
    // The driver is chosen first, and the backend is installed last because the world exists only
    // once the base fixture is set up. When no mixer opens, the ASSERT ends the set-up and the
    // test body is not run.
    void SetUp() override {
        UseDummyAudio();
        Fixture::SetUp();
        std::string error;
        mixer = desktop::OpenMixerAudio(engine::Resources::Root(), error);
        ASSERT_TRUE(mixer) << error;
        this->world->engine().template Get<engine::AudioSystem>().SetBackend(mixer);
    }
    // The fixture comes down while the mixer is still alive; only then is the test's own reference
    // dropped. The device has to be free again for the next test, as opening a second mixer fails.
    void TearDown() override {
        Fixture::TearDown();
        mixer.reset();
    }
    std::shared_ptr<desktop::SdlMixerBackend> mixer;
};

// The game's sound controller built alone.
class MixerSoundTest : public WithMixer<game::testing::SoundTest> {
protected:
    std::vector<MixerChannel> Music() const { return Of(mixer->Channels(), "Music"); }
    std::vector<MixerChannel> Effects() const { return Of(mixer->Channels(), "Effects"); }
    // The one music channel's volume; fails the test when there is not exactly one.
    int MusicVolume() {
        const std::vector<MixerChannel> music = Music();
        EXPECT_EQ(music.size(), 1u) << Describe(mixer->Channels());
        return music.empty() ? -1 : music.front().volume;
    }
    // Steps frame by frame for `seconds`, noting the music as the mixer plays it after each.
    struct Heard {
        // Seconds since Listen was called, taken at the end of the step.
        double at;
        std::string clip;
        int volume;
    };
    // Entry k is the state after step k + 1, with 60 steps to the second: Listen(2.1) gives 126
    // entries, and heard[29] is the music at 0.5 s.
    std::vector<Heard> Listen(double seconds) {
        std::vector<Heard> out;
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            world->Step();
            const std::vector<MixerChannel> music = Music();
            EXPECT_LE(music.size(), 1u) << "one piece at a time, at " << i / 60.0 << " s";
            // Silence is an empty clip name with volume -1, which sets it apart from a piece still
            // playing at volume 0.
            out.push_back(music.empty() ? Heard{i / 60.0, "", -1}
                                        : Heard{i / 60.0, music.front().clip, music.front().volume});
        }
        return out;
    }
};

// Follows music, effects and a level's own source through the mixer side by side, checking that
// stopping or destroying one leaves the others playing. Volumes are on SDL_mixer's scale, where
// 128 is full.
TEST_F(MixerSoundTest, MusicAndEffectsReachTheMixerAtTheirVolumes) {
    game::SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    world->Step();
    std::vector<MixerChannel> music = Music();
    ASSERT_EQ(music.size(), 1u) << Describe(mixer->Channels());
    EXPECT_EQ(music[0].clip, "MainMenu_1");
    // Full volume one step after the call: with no piece playing before it, there is no fade to
    // wait for.
    EXPECT_EQ(music[0].volume, 128);
    EXPECT_TRUE(music[0].looping);
    EXPECT_LT(music[0].channel, desktop::SdlMixerBackend::kLoopChannels)
        << "the music has a channel of its own";
    EXPECT_TRUE(music[0].placeholder) << "the content has no sound files";
    EXPECT_NEAR(music[0].seconds, 60.0f, 1e-3f) << "a placeholder lasts as long as the clip";

    // Effects at the effect volume, each on a channel of its own, over the music.
    s.volSound = 0.5f;
    s.PlayAudioClip(s.dragFx);
    s.PlayAudioClip(s.dragFx);
    s.volSound = 1.0f;
    s.PlayAudioClip(s.mainButton);
    // Read without a step in between, so the effects must reach the mixer within the PlayAudioClip
    // call itself.
    const std::vector<MixerChannel> fx = Effects();
    ASSERT_EQ(fx.size(), 3u) << Describe(mixer->Channels());
    EXPECT_EQ(fx[0].clip, "Drag");
    // 0.5 of 128. The volume is taken when the effect starts: volSound was back at 1 before this
    // check, and the running clip kept its 64.
    EXPECT_EQ(fx[0].volume, 64);
    EXPECT_EQ(fx[1].clip, "Drag");
    EXPECT_NE(fx[0].channel, fx[1].channel);
    EXPECT_EQ(fx[2].clip, "Button");
    EXPECT_EQ(fx[2].volume, 128);
    EXPECT_NEAR(fx[2].seconds, 0.2f, 1e-3f);
    for (const MixerChannel& c : fx) {
        EXPECT_FALSE(c.looping);
        // Channels below kLoopChannels are for looping music; effects must stay at or above it, or
        // they could take the music's place.
        EXPECT_GE(c.channel, desktop::SdlMixerBackend::kLoopChannels);
    }
    EXPECT_EQ(Music().size(), 1u) << "effects leave the music alone";

    // A level plays its own clips on its own source; the controller's stop ends only the effects.
    engine::SceneObject* level = world->InstantiateJson(R"({"name": "Level",
      "components": [{"type": "AudioSource"},
                     {"type": "LevelSound", "audioSource": {"ref": "", "component": "AudioSource"},
                      "winSound": "Sfx/LevelWin", "loseSound": "Sfx/LevelLose"}]})");
    world->Step();
    game::testing::Must(game::testing::Must(level).GetComponent<game::LevelSound>()).PlayWinSound();
    // "Level" is the name of the object in the JSON above, which the mixer reports as the source.
    ASSERT_EQ(Of(mixer->Channels(), "Level").size(), 1u);
    EXPECT_EQ(Of(mixer->Channels(), "Level")[0].clip, "LevelWin");
    s.StopAudioClip();
    EXPECT_TRUE(Effects().empty()) << Describe(mixer->Channels());
    EXPECT_EQ(Of(mixer->Channels(), "Level").size(), 1u);
    EXPECT_EQ(Music().size(), 1u);
    world->scene().Destroy(level);
    // The destroyed object's channel is expected to be silent only after this step.
    world->Step();
    EXPECT_TRUE(Of(mixer->Channels(), "Level").empty()) << "a destroyed source falls silent";
}

// Starts a second piece over a running one and reads the volume after every frame: one second down
// on the old piece, then one second up on the new.
TEST_F(MixerSoundTest, TheCrossFadeIsHeardOverTwoSeconds) {
    game::SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    world->Step();
    s.PlayBackgroundSound(s.listMusicGamePlay);
    // Six frames more than the two seconds of the fade, so the last entry is past its end.
    const std::vector<Heard> heard = Listen(2.1);

    // The first entry with the new clip splits the run in two; everything before it must be the
    // old piece and everything from it on the new one.
    auto switched =
        std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.clip == "GamePlay_1"; });
    ASSERT_NE(switched, heard.end());
    // The tolerance is a little over two frames of 1/60 s.
    EXPECT_NEAR(switched->at, 1.0, 0.04) << "the new piece starts after the first second";
    for (auto h = heard.begin(); h != heard.end(); ++h) {
        EXPECT_EQ(h->clip, h < switched ? "MainMenu_1" : "GamePlay_1") << "at " << h->at << " s";
        // The first entry has nothing before it, and the entry at the switch follows a different
        // piece, so neither can be compared with its predecessor.
        if (h == heard.begin() || h == switched) continue;
        // Down to the switch, up after it: never a jump the wrong way.
        if (h < switched)
            EXPECT_LE(h->volume, (h - 1)->volume) << "at " << h->at << " s";
        else
            EXPECT_GE(h->volume, (h - 1)->volume) << "at " << h->at << " s";
    }
    // Entry 29 is the 30th frame, where half of 128 is left.
    EXPECT_NEAR(heard[29].volume, 64, 4) << "half way down at 0.5 s";
    // A one-second fade moves 128 / 60, about 2.1, per frame, so the last frame before the switch
    // is at most about one such step above zero.
    EXPECT_LE((switched - 1)->volume, 3) << "the old piece has gone quiet";
    EXPECT_LE(switched->volume, 5) << "the new piece starts quiet";
    // Entry 89 is the 90th frame, half a second into the rise.
    EXPECT_NEAR(heard[89].volume, 64, 5) << "half way up at 1.5 s";
    EXPECT_EQ(heard.back().volume, 128);
}

// The win sound plays at full volume while the music under it fades out for a second, stays at
// zero for two and comes back in the fourth.
TEST_F(MixerSoundTest, TheWinDipSilencesTheMusicFromOneToThreeSeconds) {
    game::SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    world->Step();
    s.PlayWinPopup();
    const std::vector<MixerChannel> fx = Effects();
    ASSERT_EQ(fx.size(), 1u) << Describe(mixer->Channels());
    EXPECT_EQ(fx[0].clip, "WinPopup_1");
    EXPECT_EQ(fx[0].volume, 128);

    const std::vector<Heard> heard = Listen(4.2);
    // Turns a time into an entry of `heard`: 0.5 s is frame 30, at index 29.
    auto at = [&](double t) { return heard[static_cast<size_t>(std::lround(t * 60)) - 1].volume; };
    EXPECT_NEAR(at(0.5), 64, 4);
    // Starts three frames after the fade should have ended, so rounding at the edge does not
    // matter.
    for (double t = 1.05; t < 2.95; t += 0.1) EXPECT_EQ(at(t), 0) << "silent at " << t << " s";
    EXPECT_NEAR(at(3.5), 64, 5);
    EXPECT_EQ(at(4.1), 128);
    // Listen notes a missing channel as an empty name, so this also shows that the piece was
    // turned down and never stopped.
    for (const Heard& h : heard) EXPECT_EQ(h.clip, "MainMenu_1") << "the dip keeps the piece playing";
}

// Drives the music's own AudioSource directly, without the controller, to check that pausing,
// resuming and stopping treat its looping piece and its one-shots as one group.
TEST_F(MixerSoundTest, PauseHoldsTheChannelsAndANewPlayOrStopReleasesThem) {
    game::SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    engine::AudioSource& music = *s.backgroundAudioSource;
    // Two-second effects, so that none ends by itself on the device while the test runs.
    const engine::AssetPtr<engine::AudioClip> fanfare = s.listSoundWinPopup.at(0);
    music.PlayOneShot(fanfare, 0.5f);
    music.Pause();
    std::vector<MixerChannel> held = Music();
    // The looping piece and the one-shot, in that order; the checks on held[0] and held[1] below
    // rely on it.
    ASSERT_EQ(held.size(), 2u) << Describe(held);
    EXPECT_TRUE(held[0].paused && held[1].paused) << Describe(held);
    music.PlayOneShot(fanfare);
    ASSERT_EQ(Music().size(), 3u);
    EXPECT_TRUE(Music()[2].paused) << "a one-shot on a paused source starts paused";

    // A volume change reaches a held one-shot at its own scale.
    music.volume = 0.5f;
    // Assigning the field reaches the channels with the next step.
    world->Step();
    held = Music();
    EXPECT_EQ(held[0].volume, 64);
    // Source volume times the one-shot's own scale: 0.5 * 0.5 * 128 = 32, where the looping piece
    // has 0.5 * 128 = 64.
    EXPECT_EQ(held[1].volume, 32) << Describe(held);

    music.UnPause();
    for (const MixerChannel& c : Music()) EXPECT_FALSE(c.paused) << Describe(Music());
    music.Pause();
    music.Play();  // Play ends a pause on the device too
    held = Music();
    // Still three: both one-shots go on, and the new start of the piece takes the place of the old
    // one.
    ASSERT_EQ(held.size(), 3u) << Describe(held);
    for (const MixerChannel& c : held) EXPECT_FALSE(c.paused) << Describe(held);
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const MixerChannel& c) { return c.looping; }), 1)
        << "the restarted piece replaced the old one";
    // Stop on the source ends its one-shots together with the looping piece.
    music.Stop();
    EXPECT_TRUE(Music().empty()) << Describe(Music());
}

// The switches as a player presses them on the main menu of the whole game.
using MixerMenuTest = WithMixer<game::testing::ScreenTest>;

// Presses the real buttons and follows each switch through to the device: music off fades out and
// stays off, sound off keeps the next press silent, and both come back when switched on again.
TEST_F(MixerMenuTest, TheMusicAndSoundSwitchesSilenceTheMixer) {
    UseAllLevels();
    game::LocalStorage::SetFirstOpen(false);
    game::LocalStorage::SetCurrentLevelID(3);
    game::LocalStorage::SetLastLevel(3);
    LaunchPastLoading();
    world->StepSeconds(1.5);
    std::vector<MixerChannel> music = Of(mixer->Channels(), "Music");
    ASSERT_EQ(music.size(), 1u) << Describe(mixer->Channels());
    // Starting with "MainMenu_" is enough, since the test does not fix which of the menu pieces
    // plays.
    EXPECT_EQ(music[0].clip.rfind("MainMenu_", 0), 0u) << music[0].clip;
    EXPECT_EQ(music[0].volume, 128);

    // A button's click starts with its press (looked at at once: the device plays in real time,
    // and a click lasts a fifth of a second).
    TapUiNoWait("MainMenu/Container/BtnSetting");
    world->Step();
    std::vector<MixerChannel> fx = Of(mixer->Channels(), "Effects");
    ASSERT_EQ(fx.size(), 1u) << Describe(mixer->Channels());
    EXPECT_EQ(fx[0].clip, "Button");
    EXPECT_EQ(fx[0].volume, 128);
    world->StepSeconds(0.6);
    TapUi("MainMenu/Container/SettingGroup/BtnMusic");
    // About half way through a one-second fade, near 64; the limit of 80 leaves some room. The
    // further 0.6 s below carry it past the end, where the channel must be gone and not just at
    // zero.
    world->StepSeconds(0.5);
    music = Of(mixer->Channels(), "Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_LT(music[0].volume, 80) << "fading out";
    world->StepSeconds(0.6);
    EXPECT_TRUE(Of(mixer->Channels(), "Music").empty()) << Describe(mixer->Channels());
    world->StepSeconds(3.0);
    EXPECT_TRUE(Of(mixer->Channels(), "Music").empty()) << "music stays off";

    TapUi("MainMenu/Container/SettingGroup/BtnSound");
    ASSERT_FALSE(game::LocalStorage::IsSoundEnable());
    // Every click so far has ended on the device; the next press must start none.
    for (int waited = 0; !Of(mixer->Channels(), "Effects").empty() && waited < 3000; waited += 10)
        SDL_Delay(10);
    // The wait above gives up after 300 rounds of 10 ms. An old click still sounding here would be
    // taken for one started by the next press, so the test stops.
    ASSERT_TRUE(Of(mixer->Channels(), "Effects").empty()) << Describe(mixer->Channels());
    // This press turns sound back on, but the click is decided at the moment of the press, when
    // sound is still off.
    TapUiNoWait("MainMenu/Container/SettingGroup/BtnSound");
    world->Step();
    EXPECT_TRUE(Of(mixer->Channels(), "Effects").empty()) << "sound was off when the button was pressed";
    // Time for the press to take effect; only after it does the setting read as on.
    world->StepSeconds(0.12);
    ASSERT_TRUE(game::LocalStorage::IsSoundEnable());
    TapUiNoWait("MainMenu/Container/SettingGroup/BtnSound");
    world->Step();
    EXPECT_EQ(Of(mixer->Channels(), "Effects").size(), 1u) << "sound on again: the press clicks";
    world->StepSeconds(0.12);

    TapUi("MainMenu/Container/SettingGroup/BtnMusic");
    world->Step();
    music = Of(mixer->Channels(), "Music");
    ASSERT_EQ(music.size(), 1u) << "music on: a menu piece starts at once";
    // Nothing was playing, so the piece starts at full volume without a fade.
    EXPECT_EQ(music[0].volume, 128);
}

// The backend on its own: files under the content folder, placeholders, and no device.
class MixerFilesTest : public ::testing::Test {
protected:
    // The folder must exist before WriteWav, whose stream does not create folders.
    void SetUp() override {
        UseDummyAudio();
        std::filesystem::create_directories(dir / "Audio/Sfx");
    }
    // The mixer is let go before its content folder is deleted.
    void TearDown() override {
        mixer.reset();
        std::filesystem::remove_all(dir);
    }
    // A mono 16-bit WAV of `seconds` of a soft square wave.
    void WriteWav(const std::string& name, double seconds, int rate = 22050) {
        // Half a second at 22050 Hz is 11025 frames of two bytes, so the data chunk has 22050
        // bytes and the size in the header is 36 + 22050 = 22086. The count is cut to whole frames
        // first, so that header and samples agree.
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        std::ofstream out(dir / "Audio/Sfx" / (name + ".wav"), std::ios::binary);
        // Writes the number's bytes as they lie in memory, which matches the format's
        // little-endian order on a little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + frames * 2);
        out.write("WAVEfmt ", 8);
        u32(16);
        // Format 1 is plain PCM, and the 1 after it is the channel count. The rate is followed by
        // bytes per second, bytes per frame and bits per sample.
        u16(1);
        u16(1);
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate) * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(frames * 2);
        // The sign flips every 50 samples, so a full wave takes 100: about 220 Hz at the default
        // rate.
        for (std::uint32_t i = 0; i < frames; ++i)
            u16(static_cast<std::uint16_t>((i / 50) % 2 ? 3000 : -3000));
    }
    // The path carries no extension, while WriteWav saves "Beep" as "Beep.wav": finding the file
    // is left to the mixer. `length` stands for the metadata a placeholder is made from.
    engine::AssetPtr<engine::AudioClip> Clip(const std::string& name, float length) {
        auto c = std::make_shared<engine::AudioClip>();
        c->SetPath("Audio/Sfx/" + name);
        c->length = length;
        return c;
    }

    // The test's name in the folder keeps tests of this fixture out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("riddles-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<desktop::SdlMixerBackend> mixer;
};

// Four clips cover the cases: a good file, no file, a file that is not a sound, and neither file
// nor length.
TEST_F(MixerFilesTest, AClipPlaysItsFileAndOtherwiseAPlaceholderOfItsLength) {
    WriteWav("Beep", 0.5);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // mixer looks for it.
    std::ofstream(dir / "Audio/Sfx/Broken.wav") << "not a wave file";
    engine::testing::TestWorld world{60.0f};
    std::string error;
    mixer = desktop::OpenMixerAudio(dir.string(), error);
    ASSERT_TRUE(mixer) << error;
    world.engine().Get<engine::AudioSystem>().SetBackend(mixer);
    auto* src = world.Create("Fx")->AddComponent<engine::AudioSource>();

    src->PlayOneShot(Clip("Beep", 3.0f));  // the file's own length wins over the metadata's
    src->PlayOneShot(Clip("Tone", 5.0f));
    src->PlayOneShot(Clip("Broken", 5.0f));
    src->PlayOneShot(Clip("Empty", 0.0f));  // nothing to hear, nothing played
    const std::vector<MixerChannel> playing = mixer->Channels();
    // Three for four calls: the clip of length zero takes no channel.
    ASSERT_EQ(playing.size(), 3u) << Describe(playing);
    EXPECT_EQ(playing[0].clip, "Beep");
    EXPECT_FALSE(playing[0].placeholder);
    EXPECT_NEAR(playing[0].seconds, 0.5f, 0.01f);
    EXPECT_EQ(playing[1].clip, "Tone");
    EXPECT_TRUE(playing[1].placeholder);
    EXPECT_NEAR(playing[1].seconds, 5.0f, 1e-3f);
    EXPECT_EQ(playing[2].clip, "Broken");
    EXPECT_TRUE(playing[2].placeholder) << "an unreadable file falls back to the placeholder";
    const std::vector<std::string> warnings = world.log().Lines(engine::LogLevel::Warning);
    // Only the broken file is worth a warning; a clip that simply has no file gets its placeholder
    // without one.
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(world.log().Lines());
    EXPECT_NE(warnings[0].find("Broken.wav"), std::string::npos) << warnings[0];

    // More sounds at once than the mixer started with: it makes room rather than dropping any.
    for (int i = 0; i < 40; ++i) src->PlayOneShot(Clip("Tone", 5.0f));
    // The 3 from before and the 40 new ones.
    EXPECT_EQ(mixer->Channels().size(), 43u);
    src->Stop();
    EXPECT_TRUE(mixer->Channels().empty());
}

// Tries the ways opening can fail, first with no usable driver and then with a mixer already open,
// and checks that the device can be opened again afterwards.
TEST_F(MixerFilesTest, WithoutAnAudioDeviceOrWithAMixerOpenTheOpeningFailsWithAReason) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(desktop::OpenMixerAudio(dir.string(), error));
    EXPECT_NE(error.find("no audio device"), std::string::npos) << error;
    {
        // The desktop loop's call: one warning, and the game goes on without a backend.
        engine::testing::TestWorld world{60.0f};
        EXPECT_FALSE(desktop::InstallMixerAudio(world.engine(), dir.string()));
        const std::vector<std::string> warnings = world.log().Lines(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(world.log().Lines());
        EXPECT_EQ(warnings[0].rfind("Sound is off: no audio device", 0), 0u) << warnings[0];
        EXPECT_EQ(world.engine().Get<engine::AudioSystem>().backend(), nullptr);
        auto* src = world.Create("Fx")->AddComponent<engine::AudioSource>();
        src->PlayOneShot(Clip("Tone", 1.0f));
        world.Step();
        EXPECT_TRUE(src->isPlaying()) << "the game's own state goes on, silently";
    }

    // Replaces the unusable driver name before the next opening reads it.
    UseDummyAudio();
    engine::testing::TestWorld world{60.0f};
    mixer = desktop::InstallMixerAudio(world.engine(), dir.string());
    ASSERT_TRUE(mixer) << ::testing::PrintToString(world.log().Lines());
    EXPECT_EQ(world.engine().Get<engine::AudioSystem>().backend(), mixer.get());
    // Clears the earlier reason, so the text found below must come from this call.
    error.clear();
    EXPECT_FALSE(desktop::OpenMixerAudio(dir.string(), error));
    EXPECT_NE(error.find("already open"), std::string::npos) << error;
    // Taken out of the audio system first, so that the reset below drops the test's reference with
    // the engine no longer using the mixer.
    world.engine().Get<engine::AudioSystem>().SetBackend(nullptr);
    mixer.reset();
    // The new mixer is a temporary and closes again at the end of this statement.
    EXPECT_TRUE(desktop::OpenMixerAudio(dir.string(), error)) << "closing frees the device: " << error;
}

struct PlaceholderCase {
    float seconds;
    int frequency;
    int channels;
};

// Checks the generated samples directly, without a device, over short and long clips, mono and
// stereo, and several rates.
TEST(AudioPlaceholder, LastsTheClipsLengthQuietlyAndStartsAndEndsInSilence) {
    const PlaceholderCase cases[] = {{0.2f, 44100, 2}, {2.0f, 22050, 1}, {60.0f, 48000, 2}, {0.01f, 8000, 1}};
    for (const PlaceholderCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.seconds << " s at " << c.frequency << " Hz, " << c.channels << " ch");
        const std::vector<std::int16_t> s =
            desktop::PlaceholderSamples("Click", c.seconds, c.frequency, c.channels);
        // 0.2 s at 44100 Hz is 8820 frames; in stereo the vector holds 17640 samples, as both
        // channels are interleaved in it.
        const auto frames = static_cast<size_t>(std::lround(c.seconds * c.frequency));
        ASSERT_EQ(s.size(), frames * static_cast<size_t>(c.channels));
        int peak = 0;
        // As an int, even the lowest 16-bit value, -32768, has a positive counterpart.
        for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // The added 1 allows for rounding to whole sample values.
        EXPECT_LE(peak, static_cast<int>(desktop::kPlaceholderPeak * 32767) + 1);
        EXPECT_GT(peak, 1000) << "audible";
        EXPECT_EQ(s.front(), 0);
        EXPECT_LE(std::abs(static_cast<int>(s.back())), 50) << "a loop does not click";
        // Left and right of every frame must be equal; the condition skips mono, where
        // neighbouring samples belong to different moments.
        for (size_t i = 0; c.channels == 2 && i + 1 < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]);
    }
    // Length, rate and channels are the same, so the difference can only come from the clip's
    // name.
    EXPECT_NE(desktop::PlaceholderSamples("Click", 0.2f, 22050, 1),
              desktop::PlaceholderSamples("Woof", 0.2f, 22050, 1))
        << "clips sound apart";
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    for (float bad : {0.0f, -1.0f, std::nanf("")})
        EXPECT_TRUE(desktop::PlaceholderSamples("Click", bad, 22050, 1).empty()) << bad;
    // Uncut, this length would ask for 8,000,000,000,000 samples.
    EXPECT_EQ(desktop::PlaceholderSamples("Theme", 1e9f, 8000, 1).size(),
              static_cast<size_t>(desktop::kPlaceholderMaxSeconds * 8000))
        << "bad metadata is cut at ten minutes";
}

}  // namespace
