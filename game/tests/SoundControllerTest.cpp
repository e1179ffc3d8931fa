// The sound controller: switches, music cross-fades, the win-popup dip, effects, the singleton.
#include "SoundFixture.hpp"
#include "engine/Prefs.hpp"
#include "game/LevelPlay/DoActions.hpp"
#include "game/SoundController/LevelSound.hpp"
#include "game/SoundController/PlaySoundOnEnable.hpp"

namespace game::testing {
namespace {

// With nothing switched yet, both settings are on. The test then goes through the stored values,
// since the second controller shares nothing else with the first.
TEST_F(SoundTest, SwitchesAreStoredAtOnceAndReadByTheNextController) {
    SoundController& s = MakeSound();
    EXPECT_TRUE(s.SoundEnable());
    EXPECT_TRUE(s.MusicEnable());
    s.SetSoundEnable(false);
    s.SetMusicEnable(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("SoundKey", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("MusicKey", -1), 0);
    // The first controller has to be gone before the next is made, because a second one beside a
    // living first destroys itself.
    world->scene().DestroyImmediate(s.gameObject());
    SoundController& again = MakeSound();
    EXPECT_FALSE(again.isSoundEnable);
    EXPECT_FALSE(again.isMusicEnable);
    again.SetSoundEnable(true);
    EXPECT_EQ(engine::Prefs::GetInt("SoundKey", -1), 1);
}

TEST_F(SoundTest, FirstPieceStartsAtOnceAndTheNextCrossFades) {
    SoundController& s = MakeSound();
    world->Step();
    // No music clip is set yet, so there is nothing to fade out: the piece plays at full volume
    // within the call, before any frame.
    s.PlayBackgroundSound(s.listMusicMainMenu);
    EXPECT_EQ(MusicClip(), "MainMenu_1");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);

    // A change takes about two seconds, one to fade the old piece out and one to fade the new one
    // in. Halfway through the first second the volume is near 0.5; the tolerance covers the length
    // of a frame.
    s.PlayBackgroundSound(s.listMusicGamePlay);
    world->StepSeconds(0.5);
    EXPECT_NEAR(Music().volume, 0.5f, 0.03f);
    EXPECT_EQ(MusicClip(), "MainMenu_1") << "the old piece fades out first";
    // The total is now 1.02 s, just past the fade-out, so the clip has been exchanged and its
    // volume has barely begun to rise.
    world->StepSeconds(0.52);
    EXPECT_EQ(MusicClip(), "GamePlay_1");
    EXPECT_LT(Music().volume, 0.1f);
    world->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
}

TEST_F(SoundTest, TwoScreenChangesWithinASecondNeverStartTheFirstList) {
    SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    s.PlayBackgroundSound(s.listMusicSelectLevel);
    // At 0.6 s the fade towards the second list is at about 0.4 and would exchange the clip 0.4 s
    // later. The third call has to cancel that pending exchange as well as start its own.
    world->StepSeconds(0.6);
    const float low = Music().volume;
    s.PlayBackgroundSound(s.listMusicGamePlay);
    world->Step();
    EXPECT_GT(Music().volume, low) << "the new fade starts again from nearly full volume";
    // Longer than a whole two-second change, so the last list must have won. The recorder is
    // searched as well, because the final clip alone would not reveal a piece that played briefly
    // in between.
    world->StepSeconds(2.1);
    EXPECT_EQ(MusicClip(), "GamePlay_1");
    for (const auto& line : rec->Lines()) EXPECT_EQ(line.find("SelectLevel"), std::string::npos) << line;
}

TEST_F(SoundTest, StopFadesOutClearsThePieceAndTheNextStartsAtOnce) {
    SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    s.StopBackgroundSound();
    // The piece is stopped and its clip cleared when the one-second fade-out ends. A cleared clip
    // is what lets the next request start without a fade.
    world->StepSeconds(1.02);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(Music().clip);
    // By about two seconds the volume is back at 1. Were it left at 0, the next piece, which
    // starts without a fade, would be silent.
    world->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
    s.PlayBackgroundSound(s.listMusicGamePlay);
    EXPECT_EQ(MusicClip(), "GamePlay_1") << "no clip: the piece starts without a fade";
}

TEST_F(SoundTest, MusicOffOrNotReadyPlaysNothing) {
    SoundController& s = MakeSound();
    world->Step();
    s.SetMusicEnable(false);
    s.PlayBackgroundSound(s.listMusicMainMenu);
    EXPECT_EQ(MusicClip(), "");
    world->scene().DestroyImmediate(s.gameObject());

    // Sound is still switched on here, so what holds the effects back is the false given to
    // MakeSound. The update request is logged even though nothing plays.
    SoundController& idle = MakeSound(false);
    world->Step();
    idle.UpdateSoundBackground();
    idle.PlayAudioClip(idle.mainButton);
    idle.PlayRandomAudioClip(idle.listSoundWinPopup);
    EXPECT_TRUE(world->log().Contains("update sound bg"));
    EXPECT_EQ(MusicClip(), "");
    // The recorder was not cleared between the two halves, so this covers both controllers.
    EXPECT_TRUE(rec->events().empty());
}

TEST_F(SoundTest, WinPopupDipsTheMusicForTwoSecondsWhateverTheSwitches) {
    SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    s.SetSoundEnable(false);
    // Drops the start of the menu music, leaving just what the popup causes.
    rec->Clear();
    s.PlayWinPopup();
    // Counted from the popup, the volume falls during the first second, is 0 from 1 s to 3 s and
    // rises until 4 s. The checks fall at 0.5, 1.05, 2.95, 3.55 and 4.1 s. Switching sound off
    // silences the win clip but leaves the dip alone.
    world->StepSeconds(0.5);
    EXPECT_NEAR(Music().volume, 0.5f, 0.03f);
    world->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Music().volume, 0.0f);
    world->StepSeconds(1.9);
    EXPECT_FLOAT_EQ(Music().volume, 0.0f) << "silent until 3 s";
    world->StepSeconds(0.6);
    EXPECT_NEAR(Music().volume, 0.55f, 0.05f);
    world->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
    EXPECT_EQ(rec->Count(engine::AudioCommand::PlayOneShot), 0) << "sound off: no win clip";
}

TEST_F(SoundTest, EffectsPlayOnceAtTheEffectVolume) {
    SoundController& s = MakeSound();
    world->Step();
    s.PlayAudioClip(s.dragFx);
    // A null clip is accepted and leaves no record, so the list below has two lines for three
    // calls.
    s.PlayAudioClip(nullptr);
    s.PlayRandomAudioClip(s.listSoundWinPopup);
    // Each line gives the command, the object whose source plays, the clip and the volume. The
    // random choice is predictable because its list holds one clip.
    EXPECT_EQ(rec->Lines(),
              (std::vector<std::string>{"PlayOneShot Effects Drag 1", "PlayOneShot Effects WinPopup_1 1"}));
}

// Choosing from an empty list plays nothing and logs nothing; it never reads out of range.
TEST_F(SoundTest, EmptyListsPlayNothing) {
    SoundController& s = MakeSound();
    world->Step();
    // Taken after the first step, so that lines logged while the controller starts up are not
    // counted against the empty lists.
    const size_t lines = world->log().Lines().size();
    s.PlayRandomAudioClip({});
    s.PlayWinPopup();  // one clip in the list: it plays
    // From here the win list is empty, and neither the popup nor the win sound may add to the one
    // clip already played.
    s.listSoundWinPopup.clear();
    s.PlayWinPopup();
    s.PlaySoundWin();
    s.PlayBackgroundSound({});
    EXPECT_EQ(MusicClip(), "");
    // With a piece playing, the empty list takes the fading path: the old piece still fades out
    // for a second, and then no clip takes its place.
    s.PlayBackgroundSound(s.listMusicMainMenu);
    s.PlayBackgroundSound({});
    world->StepSeconds(1.05);
    EXPECT_EQ(MusicClip(), "") << "the switch to an empty list leaves no piece";
    EXPECT_EQ(rec->Count(engine::AudioCommand::PlayOneShot), 1) << "only the first, non-empty win popup";
    EXPECT_EQ(world->log().Lines().size(), lines);
}

TEST_F(SoundTest, SecondControllerIsDestroyedAndTheFirstOutlivesSceneLoads) {
    SoundController& s = MakeSound();
    world->Step();
    s.PlayBackgroundSound(s.listMusicMainMenu);
    world->InstantiateJson(SoundControllerJson());
    world->Step();
    // The instance must still be the first controller, and the newcomer must really be gone, not
    // merely ignored.
    EXPECT_EQ(SoundController::Instance.Get(), &s);
    EXPECT_EQ(world->scene().FindObjectsOfType<SoundController>().size(), 1u);
    world->InstantiateJson(R"({"name": "Other"})");
    // The result is kept so that logged errors are reported before the ASSERT ends the test.
    const bool loaded = world->scene().Load("Scenes/Game");
    for (const std::string& line : world->log().Lines(engine::LogLevel::Error)) ADD_FAILURE() << line;
    ASSERT_TRUE(loaded);
    world->Step();
    EXPECT_EQ(SoundController::Instance.Get(), &s) << "the game scene's own controller destroys itself";
    // The music carries on through the load, which shows that its source survived along with the
    // controller.
    EXPECT_EQ(MusicClip(), "MainMenu_1");
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundTest, LevelSoundPlaysOnItsOwnSourceWhenAllowed) {
    SoundController& s = MakeSound();
    engine::SceneObject* level = world->InstantiateJson(R"({"name": "Level",
      "components": [{"type": "AudioSource"},
                     {"type": "LevelSound", "audioSource": {"ref": "", "component": "AudioSource"},
                      "winSound": "Sfx/LevelWin", "loseSound": "Sfx/LevelLose"}]})");
    world->Step();
    LevelSound& ls = Must(Must(level).GetComponent<LevelSound>());
    ls.PlayWinSound();
    ls.PlayLoseSound();
    // The level has its own source but obeys the controller's switch, so the third call leaves no
    // line. The recorded name is Level and not Effects.
    s.SetSoundEnable(false);
    ls.PlayWinSound();
    EXPECT_EQ(rec->Lines(),
              (std::vector<std::string>{"PlayOneShot Level LevelWin 1", "PlayOneShot Level LevelLose 1"}));
}

TEST_F(SoundTest, AnEventBoundInATemplatePlaysItsClip) {
    MakeSound();
    // The bindings sit on Bell, yet their empty "ref" finds the LevelSound on Level: references
    // are resolved from the template's root, not from the node that holds them.
    engine::SceneObject* level = world->InstantiateJson(R"({"name": "Level",
      "components": [{"type": "AudioSource"},
                     {"type": "LevelSound", "audioSource": {"ref": "", "component": "AudioSource"}}],
      "children": [{"name": "Bell", "components": [{"type": "DoActions",
          "actions": [{"type": 4, "actionDuration": 0.1}],
          "beforeDoListActions": [{"target": {"ref": "", "component": "LevelSound"}, "method": "PlaySound",
                                   "arg": "Sfx/Collect"}],
          "actionsCompleted": [{"target": {"ref": "", "component": "LevelSound"}, "method": "PlaySound",
                                "arg": "Sfx/SavPal"}]}]}]})");
    ASSERT_TRUE(level) << ::testing::PrintToString(world->log().Lines());
    world->Step();
    level->transform()->Find("Bell")->gameObject()->GetComponent<DoActions>()->DoListActions();
    // No frame has passed since the call, so the first event is raised inside DoListActions
    // itself. The second waits for the 0.1 s action and has come by 0.3 s.
    EXPECT_EQ(rec->Lines(), (std::vector<std::string>{"PlayOneShot Level Collect 1"}));
    world->StepSeconds(0.3);
    EXPECT_EQ(rec->Lines(),
              (std::vector<std::string>{"PlayOneShot Level Collect 1", "PlayOneShot Level SavPal 1"}));

    // A clip that is not in the content refuses the template, naming where it is bound.
    world->log().Clear();
    // The win sound is valid, leaving the event's argument as the one bad entry. It is found while
    // the template is built, long before the event could be raised.
    EXPECT_FALSE(world->InstantiateJson(R"({"name": "Level", "components": [{"type": "LevelSound",
          "winSound": "Sfx/LevelWin"}], "children": [{"name": "Bell", "components": [{"type": "DoActions",
          "actionsCompleted": [{"target": {"ref": "", "component": "LevelSound"}, "method": "PlaySound",
                                "arg": "Sfx/Nope"}]}]}]})"));
    const auto errors = world->log().Lines(engine::LogLevel::Error);
    // Exactly one error, and an ASSERT because the next check reads the first entry. The path in
    // the message counts children, components and event entries from 0.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/children/0/components/0/actionsCompleted/0/arg: no audio clip 'Sfx/Nope'"),
              std::string::npos)
        << errors[0];
}

TEST_F(SoundTest, PlaySoundOnEnableDelaysEachSwitchOnAndOutlivesNothing) {
    MakeSound();
    engine::SceneObject* obj = world->InstantiateJson(R"({"name": "Bell",
      "components": [{"type": "AudioSource", "clip": "Sfx/Collect"}, {"type": "PlaySoundOnEnable", "_delay": 0.3}]})");
    world->Step();
    // The first switch-on is already waiting out its 0.3 s. Switching off does not cancel it, and
    // switching on adds a second wait, so both come due within the next 0.35 s.
    Must(obj).SetActive(false);
    obj->SetActive(true);
    world->StepSeconds(0.35);
    EXPECT_EQ(rec->Count(engine::AudioCommand::Play), 2)
        << "off and on within the delay: asked to play twice";

    // Switched on again and destroyed before the delay: the pending call finds nothing.
    obj->SetActive(false);
    obj->SetActive(true);
    world->scene().Destroy(obj);
    // Past the 0.3 s delay, so the call made by the last switch-on would have come due; the count
    // must stay at 2.
    world->StepSeconds(0.4);
    EXPECT_EQ(rec->Count(engine::AudioCommand::Play), 2);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace game::testing
