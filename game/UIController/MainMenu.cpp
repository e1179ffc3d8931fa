#include "game/UIController/MainMenu.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenManager.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Services/NativeAdRevenue.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

namespace {

bool Fading() {
    UIController* ui = UIController::Instance.Get();
    return ui && ui->IsFadingScreen();
}

}  // namespace

void MainMenu::Start() {
    UpdateSoundState();
    UpdateMusicState();
    if (UIController* ui = UIController::Instance.Get()) ui->CalibrationObject(logo.Get(), logoOffset);
    ShowCrossAdsLater();
    NativeAdRevenue::HookAndFetch(nativeAd.Get());
}

void MainMenu::ShowCrossAdsLater() {
    engine::Ref<CrossAdsEvent> trigger = crossAds;
    TaskUtil::Delay(crossAdsDelay, [trigger] {
        if (CrossAdsEvent* c = trigger.Get()) c->ShowCrossAds();
    });
}

void MainMenu::OnOpen() {
    BaseUI::OnOpen();
    ResetZoomSetting();
    UpdateSoundState();
    UpdateMusicState();
    ShowCrossAdsLater();
    UIController* ui = UIController::Instance.Get();
    if (CoinContainer* counter = ui ? ui->coinContainer.Get() : nullptr) counter->Show();
    if (DailyPopup* daily = ui ? ui->dailyPopup.Get() : nullptr) daily->CheckReward();
    if (sdk::NativeAdHolder* holder = nativeAd.Get()) holder->Fetch();
}

void MainMenu::OnClose() {
    if (CrossAdsEvent* c = crossAds.Get()) c->HideCrossAds();
    BaseUI::OnClose();
}

void MainMenu::OnClickPlay() {
    if (Fading()) return;
    engine::Ref<MainMenu> self(this);
    UIController::Instance->StartFadeScreen([self] {
        if (MainMenu* menu = self.Get()) menu->OnClose();
        UIController* ui = UIController::Instance.Get();
        GameController* gc = GameController::Instance.Get();
        if (!ui || !gc) return;
        if (LocalStorage::IsPassedAllLevel()) {
            if (SelectLevel* grid = ui->selectLevel.Get()) grid->OnOpen(false, false);
            return;
        }
        gc->LoadLevel(LocalStorage::CurrentLevelID());
        if (GamePlay* screen = ui->gamePlay.Get()) screen->OnOpen();
        if (SoundController* sound = SoundController::Instance.Get())
            sound->PlayBackgroundSound(sound->listMusicGamePlay);
        gc->CheckShowUnlockPopup(gc->currentLevelID);
    });
}

void MainMenu::OnClickSetting() {
    if (isPlaySettingAnim) return;
    if (settingGroupShowing) {
        ZoomInSetting();
    } else {
        ZoomOutSetting();
    }
}

void MainMenu::ZoomOutSetting() {
    settingGroupShowing = true;
    PlaySettingAnim("Out");
}

void MainMenu::ZoomInSetting() {
    settingGroupShowing = false;
    PlaySettingAnim("In");
}

void MainMenu::PlaySettingAnim(const char* id) {
    isPlaySettingAnim = true;
    for (const engine::Ref<engine::Transform>& button : listSettingButton)
        if (engine::Transform* t = button.Get()) engine::Tweens::RestartById(t, id);
    engine::Ref<MainMenu> self(this);
    TaskUtil::Delay(settingAnimDuration, [self] {
        if (MainMenu* menu = self.Get()) menu->isPlaySettingAnim = false;
    });
}

void MainMenu::ResetZoomSetting() {
    settingGroupShowing = false;
    isPlaySettingAnim = false;
    for (const engine::Ref<engine::Transform>& button : listSettingButton)
        if (engine::Transform* t = button.Get()) t->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void MainMenu::OnClickMusic() {
    SoundController* sound = SoundController::Instance.Get();
    if (!sound) return;
    sound->SetMusicEnable(!sound->MusicEnable());
    UpdateMusicState();
    sound->UpdateSoundBackground();
}

void MainMenu::OnClickSound() {
    SoundController* sound = SoundController::Instance.Get();
    if (!sound) return;
    sound->SetSoundEnable(!sound->SoundEnable());
    UpdateSoundState();
}

void MainMenu::UpdateSoundState() {
    SoundController* sound = SoundController::Instance.Get();
    engine::Image* image = soundImage.Get();
    if (!sound || !image) return;
    image->sprite = sound->SoundEnable() ? soundEnableSprite : soundDisableSprite;
}

void MainMenu::UpdateMusicState() {
    SoundController* sound = SoundController::Instance.Get();
    engine::Image* image = musicImage.Get();
    if (!sound || !image) return;
    image->sprite = sound->MusicEnable() ? musicEnableSprite : musicDisableSprite;
}

void MainMenu::OnClickPrivacyPolicy() {
    if (Bridge* bridge = Bridge::Instance()) bridge->PrivacyPolicy();
}

void MainMenu::OnClickShopBtn() {
    UIController* ui = UIController::Instance.Get();
    if (ShopPopup* shop = ui ? ui->shopPopup.Get() : nullptr) shop->OnOpen();
}

void MainMenu::OnClickBtnDaily() {
    UIController* ui = UIController::Instance.Get();
    if (DailyPopup* daily = ui ? ui->dailyPopup.Get() : nullptr) daily->OnOpen();
}

void MainMenu::OnClickBtnSpin() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->spinPopup);
    UIController* ui = UIController::Instance.Get();
    if (SpinPopup* spin = ui ? ui->spinPopup.Get() : nullptr) spin->OnOpen();
}

void MainMenu::OnClickBtnRoom() {
    if (Fading()) return;
    UIController::Instance->StartFadeScreen([] {
        UIController* ui = UIController::Instance.Get();
        if (RoomPopup* room = ui ? ui->roomPopup.Get() : nullptr) room->OnOpen();
    });
}

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
    t.Field("listSettingButton", &MainMenu::listSettingButton);
    t.Field("soundImage", &MainMenu::soundImage);
    t.Field("soundEnableSprite", &MainMenu::soundEnableSprite);
    t.Field("soundDisableSprite", &MainMenu::soundDisableSprite);
    t.Field("musicImage", &MainMenu::musicImage);
    t.Field("musicEnableSprite", &MainMenu::musicEnableSprite);
    t.Field("musicDisableSprite", &MainMenu::musicDisableSprite);
    t.Field("logo", &MainMenu::logo);
    t.Field("crossAds", &MainMenu::crossAds);
    t.Field("nativeAd", &MainMenu::nativeAd);
    t.Method("OnClickPlay", &MainMenu::OnClickPlay);
    t.Method("OnClickSetting", &MainMenu::OnClickSetting);
    t.Method("ZoomOutSetting", &MainMenu::ZoomOutSetting);
    t.Method("ZoomInSetting", &MainMenu::ZoomInSetting);
    t.Method("ResetZoomSetting", &MainMenu::ResetZoomSetting);
    t.Method("OnClickMusic", &MainMenu::OnClickMusic);
    t.Method("OnClickSound", &MainMenu::OnClickSound);
    t.Method("OnClickPrivacyPolicy", &MainMenu::OnClickPrivacyPolicy);
    t.Method("OnClickShopBtn", &MainMenu::OnClickShopBtn);
    t.Method("OnClickBtnDaily", &MainMenu::OnClickBtnDaily);
    t.Method("OnClickBtnSpin", &MainMenu::OnClickBtnSpin);
    t.Method("OnClickBtnRoom", &MainMenu::OnClickBtnRoom);
}

}  // namespace game
