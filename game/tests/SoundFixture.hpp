/*
 * Lets a test build a SoundController from a JSON string and inspect what it plays. SetUp fetches
 * the recording backend from the world's audio system, MakeSound then creates the objects, and the
 * accessors reach the controller through its static Instance, so they are of use only after
 * MakeSound has succeeded.
 */
#pragma once
// A sound controller built from inline data (no game scene), with a recording audio backend.
#include <string>

#include "GameFixture.hpp"
#include "engine/AudioBackend.hpp"
#include "engine/AudioSource.hpp"
#include "game/SoundController/SoundController.hpp"

namespace game::testing {

// The flag is spliced in between two raw literals as a bare true or false, so it reaches the
// controller as a JSON boolean and not as a string.
inline std::string SoundControllerJson(bool ready = true) {
    return std::string(R"({"name": "SoundController",
  "components": [{"type": "SoundController",
    "backgroundAudioSource": {"ref": "Music", "component": "AudioSource"},
    "audioSource": {"ref": "Effects", "component": "AudioSource"},
    "listMusicMainMenu": ["Music/MainMenu_1"],
    "listMusicSelectLevel": ["Music/SelectLevel_1"],
    "listMusicGamePlay": ["Music/GamePlay_1"],
    "listSoundWinPopup": ["Sfx/WinPopup_1"],
    "mainButton": "Sfx/Button", "dragFx": "Sfx/Drag",
    "isReady": )") +
           (ready ? "true" : "false") + R"(}],
  "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
               {"name": "Effects", "components": [{"type": "AudioSource"}]}]})";
}

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        rec = &world->engine().Get<engine::AudioSystem>().Record();
    }
    SoundController& MakeSound(bool ready = true) {
        if (!world->InstantiateJson(SoundControllerJson(ready))) {
            // The log lines are reported before the throw, because the exception text alone would
            // not tell why the data was refused.
            for (const std::string& line : world->log().Lines()) ADD_FAILURE() << line;
            throw std::runtime_error("the sound controller was refused");
        }
        return *SoundController::Instance;
    }
    engine::AudioSource& Music() { return *SoundController::Instance->backgroundAudioSource; }
    std::string MusicClip() {
        // A source without a clip gives an empty string, so callers can compare names without a
        // null check.
        engine::AudioSource& m = Music();
        return m.clip ? m.clip->name() : "";
    }

    engine::RecordingAudioBackend* rec = nullptr;
};

}  // namespace game::testing
