#pragma once
// The screen fixture with helpers for the meta-game popups: the catalogue's cells, a rewarded
// advertisement played through, the game launched past loading on the main menu, where the
// pointer finds a popup's element, and the effects the audio backend records.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/AudioBackend.hpp"
#include "engine/Event.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Registry.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/tests/ScreenFixture.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Dependencies.hpp"

namespace game::testing {

// Whether the event calls `method` of `target` from the data.
inline bool Calls(const engine::EventBase& event, const engine::Object& target, const std::string& method) {
    for (const engine::PersistentListener& l : event.persistentListeners())
        if (l.target.Get() == &target && l.method && l.method->name() == method) return true;
    return false;
}

class MetaTest : public ScreenTest {
protected:
    // A test that starts over (TearDown, SetUp) starts the services again too.
    void SetUp() override {
        ScreenTest::SetUp();
        servicesStarted_ = false;
        sounds = &world->engine().Get<engine::AudioSystem>().Record();
    }
    // A returning player on the main menu, the shop set up.
    void LaunchToMenu() {
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        ASSERT_TRUE(IsCurrent(ui().mainMenu.Get()));
    }
    ShopPopup& Shop() { return Must(ui().shopPopup.Get()); }
    ShopItemManager& Catalogue() { return Must(ShopItemManager::Instance.Get()); }
    ShopItem& Hat(int id) { return Must(Shop().hats.at(static_cast<size_t>(id)).Get()); }
    ShopItem& Skin(int id) { return Must(Shop().skins.at(static_cast<size_t>(id)).Get()); }
    static int Stored(const std::string& type, int id) { return ShopItem::LoadItemStatus(id, type); }
    // Every locked item of that unlock type stored as owned.
    void OwnAll(ShopItemUnlockType type) {
        for (const auto& ref : Shop().allItems)
            if (ref->unlockType == type) ref->SaveItemStatus(1);
    }
    // Analytics events of that name received so far. The first call lets the services start
    // (their dependency check answered); the services manager sends what it buffered on its
    // next frames.
    int AnalyticsEvents(const std::string& name) {
        if (!servicesStarted_) {
            // The services manager is created on first use and checks on its first frame.
            Must(TORVEXA::ServicesManager::Instance());
            world->Step();
            sdk::Dependencies::Instance().Answer(sdk::DependencyStatus::Available);
            servicesStarted_ = true;
        }
        world->Step(2);
        int n = 0;
        for (const auto& e : sdk::Analytics::Instance().Events()) n += e.name == name ? 1 : 0;
        return n;
    }
    // Log lines holding `part`.
    int LogCount(const std::string& part) {
        int n = 0;
        for (const std::string& line : world->log().Lines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    // Where the pointer finds an element of a popup now.
    engine::Vector2 ScreenCenterOf(engine::Component& c) {
        engine::RectTransform& rect = Must(c.GetComponent<engine::RectTransform>());
        const std::optional<engine::Vector2> at = rect.ScreenCenter();
        if (!at) throw std::runtime_error(c.name() + " is not on a canvas");
        return *at;
    }
    // Effects played so far whose line names `clip`.
    int Played(const std::string& clip) {
        int n = 0;
        for (const std::string& line : sounds->Lines())
            if (line.find(clip) != std::string::npos && line.find("OneShot") != std::string::npos) ++n;
        return n;
    }
    // A rewarded advertisement requested this frame is shown and rewarded.
    void RewardAd() {
        world->Step();
        ASSERT_TRUE(PlayThroughRewarded());
        world->Step();
        world->Step();
    }

    engine::RecordingAudioBackend* sounds = nullptr;

private:
    bool servicesStarted_ = false;
};

}  // namespace game::testing
