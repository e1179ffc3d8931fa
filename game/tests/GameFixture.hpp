#pragma once
// The game fixture: a fresh engine at 60 fps with the game's types registered, every outside
// service simulator back in driver mode, an empty preferences store, and the game scene
// (content/Scenes/Game.json) loaded by Launch(). Tests that need a stored state set it up
// before Launch(), since the game controller reads the store when the scene is created.
//
// The helpers at the end read and set what the not-yet-built screens, sound and services
// hold; they are the one place to change when those land.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/Input.hpp"
#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Time.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/tests/BridgeFixture.hpp"
#include "sdk/Sdk.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/ServicesManager/ServicesManager.hpp"

namespace game::testing {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level template of the generated content: one tappable "Target" and one hint step on it.
inline std::string GenericLevelJson(int n) {
    const std::string id = std::to_string(n);
    return R"({"name": "Level_)" + id + R"(",
  "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"},
                  "hints": [{"ref": "Hints/Hint_)" +
           id + R"("}]}],
  "children": [
    {"name": "Target", "components": [{"type": "BoxCollider2D"}, {"type": "TapableObject"}]},
    {"name": "Hints", "children": [
      {"name": "Hint_)" +
           id + R"(", "active": false,
       "components": [{"type": "Hint", "targetObject": {"ref": "Target"}}]}]}]})";
}

// The object a test expects to be there; a missing one fails the test by throwing (and keeps
// optimised builds from warning about a null that cannot come).
template <class T>
T& Must(T* p) {
    if (!p) throw std::runtime_error("missing " + engine::TypeName(typeid(T)));
    return *p;
}

// Whether a component's object is switched on.
inline bool ActiveSelf(const engine::Component& c) {
    return Must(c.gameObject()).activeSelf();
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        repoContent_ = engine::Resources::Root();
        // The world puts the simulators, the singletons and the event table back itself.
        world = std::make_unique<engine::testing::TestWorld>(60.0f);
        game::RegisterGameTypes(engine::Registry::Instance());
        // A test that starts over (TearDown, SetUp) starts the advertisement networks again.
        adsStarted_ = false;
    }
    void TearDown() override {
        world.reset();
        generated_.reset();
    }

    // Loads the game scene; the game controller's creation runs here. A scene that does not load
    // throws, so that the test (or its set-up) fails there instead of crashing further on.
    void Launch() {
        if (!world->scene().Load("Scenes/Game"))
            throw std::runtime_error("the game scene did not load from '" + engine::Resources::Root() + "'");
    }

    // The repository's content with a template for every level (generated ones where the
    // repository has none), so that any level number loads. Call before Launch.
    void UseAllLevels() {
        CopyRepoContent();
        for (int n = 1; n <= LocalStorage::TotalLevel; ++n) {
            const std::string file = "Levels/Level_" + std::to_string(n) + ".json";
            if (!std::filesystem::exists(repoContent_ + "/" + file))
                generated_->Write(file, GenericLevelJson(n));
        }
        world->UseContent(generated_->path());
    }

    // Replaces one file of the content made by UseAllLevels or UseEditedScene.
    void WriteContent(const std::string& file, const std::string& text) {
        ASSERT_TRUE(generated_) << "WriteContent needs generated content";
        generated_->Write(file, text);
        engine::Resources::ClearCache();
    }

    // Content whose scene file is the repository's after `edit` (for example to switch the
    // unlock-all test setting on), with the repository's level templates. Call before Launch.
    void UseEditedScene(const std::function<void(std::string&)>& edit) {
        if (!generated_) CopyRepoContent();
        std::string scene = ReadText(repoContent_ + "/Scenes/Game.json");
        edit(scene);
        generated_->Write("Scenes/Game.json", scene);
        world->UseContent(generated_->path());
    }

    // Launches and runs the loading screen out (7 s), leaving the first screen open.
    void LaunchPastLoading() {
        Launch();
        world->StepSeconds(7.05);
    }

    // The menu closes, as every level start from it does, so that its buttons do not cover a
    // level that a test loads directly.
    void LeaveMenu() { ui().mainMenu->OnClose(); }

    GameController& gc() { return *GameController::Instance; }
    UIController& ui() { return *UIController::Instance; }
    Level* level() { return &Must(gc().currentLevel.Get()); }
    bool IsCurrent(const BaseUI* screen) { return ui().currentUI.Get() == screen; }
    bool Shown(const BaseUI* screen) {
        const engine::SceneObject* container = Must(screen).container.Get();
        return container && container->activeSelf();
    }

    // ---- what the placeholders and the services hold ------------------------------------------

    // Which music list the current piece belongs to: "MainMenu", "SelectLevel", "GamePlay",
    // "ShopDecor" or "" for none. A cross-fade switches the piece 1 s after the call.
    std::string PlayingMusic() {
        SoundController& s = *SoundController::Instance;
        engine::AudioSource* music = s.backgroundAudioSource.Get();
        if (!music || !music->clip) return "";
        auto in = [&](const SoundController::ClipList& list) {
            for (const auto& c : list)
                if (c == music->clip) return true;
            return false;
        };
        if (in(s.listMusicMainMenu)) return "MainMenu";
        if (in(s.listMusicSelectLevel)) return "SelectLevel";
        if (in(s.listMusicGamePlay)) return "GamePlay";
        if (in(s.listMusicShopDecor)) return "ShopDecor";
        return "";
    }
    // The notice interval as remote configuration would set it.
    void SetNoticeInterval(float seconds) {
        Must(TORVEXA::ServicesManager::Instance()).AdDurationPopup = seconds;
    }
    // Loads an interstitial on the first network (started on the scene's first frame).
    void LoadInterstitial() {
        TORVEXA::AdsManager& ads = Must(TORVEXA::AdsManager::Instance());
        auto& network = sdk::MediationA::Instance();
        if (!network.IsInitialized()) network.CompleteInit();
        ASSERT_TRUE(network.FillInterstitial(ads.max->interstitialAdUnitId));
        ASSERT_TRUE(Must(Bridge::Instance()).IsInterstitialAdReady());
    }

    // The scene's advertisement manager, its first network's start completed once.
    TORVEXA::AdsManager& Ads() {
        TORVEXA::AdsManager* ads = world->scene().FindObjectOfType<TORVEXA::AdsManager>();
        if (!ads) throw std::runtime_error("no AdsManager in the scene");
        if (!adsStarted_) {
            // The adapters start on the manager's first frame.
            if (!sdk::MediationA::Instance().CompleteInit()) {
                world->Step();
                EXPECT_TRUE(sdk::MediationA::Instance().CompleteInit());
            }
            adsStarted_ = true;
        }
        return *ads;
    }
    // An interstitial loaded on the first network.
    void SetInterstitialReady(bool ready) {
        if (ready) {
            EXPECT_TRUE(sdk::MediationA::Instance().FillInterstitial(Ads().max->interstitialAdUnitId));
        }
    }
    // A rewarded advertisement loaded on the first network, and one played through.
    void SetRewardedReady() {
        EXPECT_TRUE(sdk::MediationA::Instance().FillRewarded(Ads().max->rewardedAdUnitId));
    }
    bool PlayThroughRewarded() {
        return sdk::MediationA::Instance().PlayThroughRewarded(Ads().max->rewardedAdUnitId);
    }
    bool NoticeOpen() { return ui().alertShowAdsPopup->IsOpen; }
    bool UnlockOfferOpen() { return ActiveSelf(*ui().shopUnlockPopup); }
    int InterstitialRequests() { return world->log().Count("Show Interstitial Ad"); }

    std::unique_ptr<engine::testing::TestWorld> world;

private:
    // A temporary content folder starting as a copy of the repository's.
    void CopyRepoContent() {
        generated_ = std::make_unique<engine::testing::TempFolder>();
        std::filesystem::copy(repoContent_, generated_->path(), std::filesystem::copy_options::recursive);
    }

    std::string repoContent_;
    std::unique_ptr<engine::testing::TempFolder> generated_;
    bool adsStarted_ = false;
};

}  // namespace game::testing
