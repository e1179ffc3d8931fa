/*
 * Provides what the screens share: the fade that hides a switch of screens, the stored counters,
 * the dim panel and the coin flight. A fade raises a count of running fades and lowers it when its
 * time is up, and screens read that count to ignore taps. A coin flight credits through the same
 * counter change as other earnings but holds back the text until the coins land. Tweens, delays
 * and coroutines finish frames later, so their callbacks carry handles and test them again before
 * use.
 */
#include "game/UIController/UIController.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void UIController::Awake() {
    if (!Instance) Instance = this;
    // Done in Awake, ahead of OnStart, which the game controller calls only after the loading
    // screen.
    if (RoomPopup* room = roomPopup.Get()) room->InitializeData();
}

float UIController::RoundedAspect() {
    engine::Camera* camera = engine::Camera::main();
    // The fallback of 0.5 is the one value for which OnStart leaves the canvas scaler as the scene
    // set it.
    if (!camera) {
        engine::Log::Error("UIController: no main camera; the screen aspect is taken as 0.5");
        return 0.5f;
    }
    return TaskUtil::Round(camera->aspect(), 2);
}

int UIController::SaturatedAdd(int stored, int value) {
    // The sum is formed in 64 bits, where two ints can't overflow, and only then cut to the int
    // range: 2147483640 + 100 gives 2147483647.
    const int64_t sum = static_cast<int64_t>(stored) + static_cast<int64_t>(value);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void UIController::OnStart() {
    canvas = GetComponent<engine::Canvas>();
    // The aspect is already rounded, so 0.503 counts as exactly 0.5 and changes nothing. A 1080 by
    // 2340 screen gives 0.46 and match 0, while 1080 by 1920 gives 0.56 and match 1.
    const float a = RoundedAspect();
    if (engine::CanvasScaler* scaler = canvasScaler.Get()) {
        if (a < 0.5f) {
            scaler->matchWidthOrHeight = 0.0f;
        } else if (a > 0.5f) {
            scaler->matchWidthOrHeight = 1.0f;
        }
    }
    if (ShopPopup* shop = shopPopup.Get()) {
        if (LocalStorage::FirstOpen()) {
            shop->FirtInit();
        } else {
            shop->OnSetUp();
        }
    }
    if (DailyPopup* daily = dailyPopup.Get()) daily->CheckReward();
}

// ---- screen fade ------------------------------------------------------------------------------

void UIController::StartFadeScreen(Callback callback) {
    // A count and not a flag: when two fades overlap, the end of the first must not lift the block
    // while the second still runs.
    ++fadesRunning;
    engine::Ref<UIController> self(this);
    // The block on the screens' buttons ends when this fade has cleared, whatever happens to
    // the image or the callback meanwhile.
    engine::Tweens::DelayedCall(
        2.0f * fadeDuration,
        [self] {
            if (UIController* ui = self.Get()) ui->fadesRunning = std::max(0, ui->fadesRunning - 1);
        },
        false);
    engine::Image* image = fadeScreenImage.Get();
    if (!image) {
        // Without the image the navigation still happens when the screen would be covered.
        engine::Log::Error("UIController: no fade image; the screen switches without a fade");
        // The wait equals the covering half of the fade, so the callback runs at the same moment
        // as it would with an image.
        TaskUtil::Delay(fadeDuration, std::move(callback));
        return;
    }
    // Alpha goes to 0 before the object is switched on, so no frame shows the image at the alpha
    // it last had.
    image->color.a = 0.0f;
    image->gameObject()->SetActive(true);
    engine::DOFade(image, 1.0f, fadeDuration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, callback = std::move(callback)] {
            // The callback swaps the screens while the image is opaque, and clearing starts only
            // after it returns. The controller's handle is read after the callback, which may have
            // destroyed the controller. Covering and clearing take 0.45 s each, which adds up to
            // the 0.9 s of the delayed call above.
            if (callback) callback();
            if (UIController* ui = self.Get()) ui->EndFadeScreen();
        });
}

void UIController::EndFadeScreen() {
    FadeOutThen(nullptr);
}

void UIController::FadeOutThen(std::function<void()> done) {
    engine::Image* image = fadeScreenImage.Get();
    if (!image) return;
    engine::Ref<engine::Image> ref(image);
    engine::DOFade(image, 0.0f, fadeDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([ref, done = std::move(done)] {
            // The image is switched off once it is transparent, and StartFadeScreen switches it on
            // again for the next fade.
            if (engine::Image* i = ref.Get()) i->gameObject()->SetActive(false);
            if (done) done();
        });
}

// ---- counters ---------------------------------------------------------------------------------

void UIController::OnCoinChanged(int value, bool isUpdateCoinText) {
    // Both stored values change whether or not the text does. The coin flight passes false for the
    // text and updates it on landing; a caller passing false has to do the same.
    const int coin = SaturatedAdd(LocalStorage::Coin(), value);
    LocalStorage::SetCoin(coin);
    LocalStorage::SetTotalCoinEarned(SaturatedAdd(LocalStorage::TotalCoinEarned(), value));
    if (isUpdateCoinText) {
        if (CoinContainer* counter = coinContainer.Get()) counter->UpdateCoinText(coin);
    }
}

void UIController::OnHintChanged(int value) {
    // The count is stored before the button is refreshed, and it is kept even when there is no
    // play screen.
    LocalStorage::SetHint(SaturatedAdd(LocalStorage::Hint(), value));
    if (GamePlay* screen = gamePlay.Get()) screen->UpdateUIButtonHint();
}

void UIController::OnSkipChanged(int value) {
    LocalStorage::SetSkip(SaturatedAdd(LocalStorage::Skip(), value));
    if (GamePlay* screen = gamePlay.Get()) screen->UpdateUIButtonSkip();
}

void UIController::OnPowerUpChanged(int value) {
    // No display is refreshed here, so a caller that shows the power-up count has to update it.
    LocalStorage::SetPowerUp(SaturatedAdd(LocalStorage::PowerUp(), value));
}

// ---- layout -----------------------------------------------------------------------------------

void UIController::CalibrationObject(engine::SceneObject* gameObject, float offset) {
    if (!gameObject) return;
    const float a = RoundedAspect();
    if (a >= 0.56f) return;
    engine::Transform* t = gameObject->transform();
    const engine::Vector3 p = t->localPosition();
    // For example, aspect 0.46 and offset 100 move the object up by 54 units. The shift adds to
    // the current position, so a second call moves it again, and local z becomes 0 whatever it
    // was.
    t->SetLocalPosition({p.x, p.y + (1.0f - a) * offset, 0.0f});
}

engine::Vector3 UIController::GetItemStartPoint(engine::Vector3 worldPos, engine::RectTransform* parent) {
    // OnStart fills canvas, so a call that comes earlier looks the component up itself. With no
    // canvas or no parent the result is the zero vector.
    engine::Canvas* c = canvas.Get() ? canvas.Get() : GetComponent<engine::Canvas>();
    if (!c || !parent) return {};
    const engine::Vector2 screen = c->WorldToScreenPoint(worldPos);
    // The point goes from world to screen to the parent's local space. When the parent yields no
    // local point, the raw screen coordinates are returned instead.
    if (std::optional<engine::Vector2> local = parent->ScreenToLocalPoint(screen))
        return {local->x, local->y, 0.0f};
    return {screen.x, screen.y, 0.0f};
}

// ---- dim panel --------------------------------------------------------------------------------

void UIController::FadeInPanel() {
    if (!_panelPopup) return;
    _panelPopup->gameObject()->SetActive(true);
    // Ends at an alpha of about 0.75 after 0.2 s.
    StartCoroutine(FadeIn(190.0f / 255.0f, _panelPopup, 0.2f, nullptr));
}

void UIController::FadeInPanelForLoading() {
    if (!_panelPopup) return;
    _panelPopup->gameObject()->SetActive(true);
    // Lighter and quicker than FadeInPanel: an alpha of about 0.59 after 0.1 s.
    StartCoroutine(FadeIn(150.0f / 255.0f, _panelPopup, 0.1f, nullptr));
}

void UIController::FadeOutPanel() {
    if (!_panelPopup) return;
    engine::Ref<engine::Image> panel = _panelPopup;
    // The panel object stays active during the fade and is switched off only by the completion.
    StartCoroutine(FadeOut(panel, 0.2f, [panel] {
        if (engine::Image* p = panel.Get()) p->gameObject()->SetActive(false);
    }));
}

// The image and callback are taken by value because the coroutine goes on after its caller has
// returned. Alpha is written before the clock advances, so the first frame shows 0. A time of 0
// skips the loop and sets the target at once.
engine::Routine UIController::FadeIn(float target, engine::Ref<engine::Image> image, float time,
                                     Callback callback) {
    float elapsed = 0.0f;
    while (elapsed < time) {
        if (engine::Image* i = image.Get()) i->color.a = std::clamp(elapsed / time, 0.0f, 1.0f) * target;
        elapsed += engine::Time::deltaTime;
        co_await engine::NextFrame{};
    }
    // The loop stops short of the target: with a time of 0.2 s and frames of 0.05 s its last step
    // writes about three quarters of it. This line sets the exact value.
    if (engine::Image* i = image.Get()) i->color.a = target;
    if (callback) callback();
}

engine::Routine UIController::FadeOut(engine::Ref<engine::Image> image, float time,
                                      std::function<void()> onComplete) {
    // Starts from the alpha the image has now, so a panel that is only partly dimmed fades on
    // without a jump. A missing image counts as 0, and the completion still runs after the full
    // time.
    const float a0 = image ? image->color.a : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        if (engine::Image* i = image.Get()) i->color.a = a0 * (1.0f - std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime / time;
    }
    // The last alpha written in the loop can lie above 0, so FadeOutPanel relies on this
    // completion to take the panel out of view.
    if (onComplete) onComplete();
}

// ---- coin flight ------------------------------------------------------------------------------

void UIController::StartFlyViewCoin(engine::Vector3 startPosition, int coinEarned, Callback onCompleteFly,
                                    engine::Camera* targetCamera) {
    FlyViewManager* fly = flyViewManager.Get();
    CoinContainer* counter = coinContainer.Get();
    if (!fly || !counter) {
        // The coins are the player's whatever the effect: credit them and finish at once.
        engine::Log::Error(
            "UIController: no fly view or coin counter; the coins are credited without a flight");
        OnCoinChanged(coinEarned, true);
        if (onCompleteFly) onCompleteFly();
        return;
    }
    // Win's reward button ignores taps while this is set, which keeps a second flight from
    // starting over the first.
    IsFlyingCoin = true;
    fly->storeObjParent = counter->transform();
    fly->storeSth = counter->_coinText;
    fly->targetTrans = counter->_coinIcon;
    fly->TargetCamera = targetCamera ? engine::Ref<engine::Camera>(targetCamera)
                                     : engine::Ref<engine::Camera>(engine::Camera::main());
    fly->flyObjParent = fly->transform();
    // The coins are stored before the first one flies, so the balance does not depend on the
    // flight finishing. The text stays at the old amount until then.
    OnCoinChanged(coinEarned, false);
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->coinFlyFx);
    engine::Ref<UIController> self(this);
    engine::Ref<CoinContainer> counterRef(counter);
    // The count passed on is capped at 25: 10 coins pass 10 and 400 pass 25, while the full sum is
    // already credited.
    fly->Collect(std::min(coinEarned, 25), startPosition, [self, counterRef, onCompleteFly] {
        // Reads the stored balance again, so a change made during the flight is included.
        if (CoinContainer* c = counterRef.Get()) c->UpdateCoinText(LocalStorage::Coin());
        TaskUtil::Delay(0.5f, [self, onCompleteFly] {
            // The flag is cleared before the callback runs, so the callback already sees the
            // flight as over. The callback runs even if the controller is gone.
            if (UIController* ui = self.Get()) ui->IsFlyingCoin = false;
            if (onCompleteFly) onCompleteFly();
        });
    });
}

// The names are plain strings, so renaming a member does not change them. The canvas handle is not
// registered, since OnStart looks it up.
void UIController::Describe(engine::TypeBuilder<UIController>& t) {
    t.Field("canvasScaler", &UIController::canvasScaler);
    t.Field("fadeScreenImage", &UIController::fadeScreenImage);
    t.Field("currentUI", &UIController::currentUI);
    t.Field("mainMenu", &UIController::mainMenu);
    t.Field("selectLevel", &UIController::selectLevel);
    t.Field("gamePlay", &UIController::gamePlay);
    t.Field("win", &UIController::win);
    t.Field("roomPopup", &UIController::roomPopup);
    t.Field("shopPopup", &UIController::shopPopup);
    t.Field("shopUnlockPopup", &UIController::shopUnlockPopup);
    t.Field("shopCoinPopup", &UIController::shopCoinPopup);
    t.Field("dailyPopup", &UIController::dailyPopup);
    t.Field("spinPopup", &UIController::spinPopup);
    t.Field("loadingPopup", &UIController::loadingPopup);
    t.Field("noInternetPopup", &UIController::noInternetPopup);
    t.Field("alertShowAdsPopup", &UIController::alertShowAdsPopup);
    t.Field("coinContainer", &UIController::coinContainer);
    t.Field("flyViewManager", &UIController::flyViewManager);
    t.Field("_panelPopup", &UIController::_panelPopup);
    t.Method("OnStart", &UIController::OnStart);
    t.Method("FadeInPanel", &UIController::FadeInPanel);
    t.Method("FadeInPanelForLoading", &UIController::FadeInPanelForLoading);
    t.Method("FadeOutPanel", &UIController::FadeOutPanel);
    t.Method("EndFadeScreen", &UIController::EndFadeScreen);
}

}  // namespace game
