#pragma once
// The title screen: play, the doors to the shop, the daily rewards, the spin wheel and the
// rooms, a collapsible group of settings buttons (music and sound switches, the privacy page),
// the logo (higher on tall screens), the coin counter, a cross-promotion panel and a native ad.
//
// The settings group starts collapsed on every opening; an expansion or a collapse blocks the
// settings button for 0.5 s. Play and the room door wait out a running screen fade, so a quick
// second tap cannot navigate twice.
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "game/Services/CrossAdsEvent.hpp"
#include "game/UIController/BaseUI.hpp"
#include "sdk/NativeAds.hpp"

namespace game {

class MainMenu final : public BaseUI {
public:
    // Each carries two authored tweens: "In" collapses it, "Out" expands it.
    std::vector<engine::Ref<engine::Transform>> listSettingButton;
    engine::Ref<engine::Image> soundImage;
    engine::AssetPtr<engine::Sprite> soundEnableSprite;
    engine::AssetPtr<engine::Sprite> soundDisableSprite;
    engine::Ref<engine::Image> musicImage;
    engine::AssetPtr<engine::Sprite> musicEnableSprite;
    engine::AssetPtr<engine::Sprite> musicDisableSprite;
    engine::Ref<engine::SceneObject> logo;
    engine::Ref<CrossAdsEvent> crossAds;
    // The popups that cover the menu hide it while they are open.
    engine::Ref<sdk::NativeAdHolder> nativeAd;
    bool settingGroupShowing = false;
    // A collapse or expansion is running.
    bool isPlaySettingAnim = false;

    static constexpr float settingAnimDuration = 0.5f;
    static constexpr float logoOffset = 300.0f;
    static constexpr float crossAdsDelay = 0.5f;

    void Start() override;
    void OnOpen() override;
    void OnClose() override;

    void OnClickPlay();
    void OnClickSetting();
    void ZoomOutSetting();
    void ZoomInSetting();
    void ResetZoomSetting();
    void OnClickMusic();
    void OnClickSound();
    void UpdateMusicState();
    void UpdateSoundState();
    void OnClickPrivacyPolicy();
    void OnClickShopBtn();
    void OnClickBtnDaily();
    void OnClickBtnSpin();
    void OnClickBtnRoom();

    static void Describe(engine::TypeBuilder<MainMenu>& t);

private:
    // Restarts the authored tween `id` on every settings button, and lifts the guard 0.5 s later.
    void PlaySettingAnim(const char* id);
    // Asks for the cross-promotion panel 0.5 s from now, even if the menu closes meanwhile.
    void ShowCrossAdsLater();
};

}  // namespace game
