#pragma once
// The scene's screen controller: every full screen and popup, the current screen, the screen
// fade behind which every navigation switches screens, the canvas fit, the dim panel, the coin
// flight, and the one place where coins, hints, skips and power-ups change (each change is
// stored at once). Instance is set by the first controller created; a second one neither
// replaces it nor removes itself. Not kept across scene loads.
#include <functional>

#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Math.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "game/Utils/Callback.hpp"

namespace game {

// The screens are held by handle only: this header names them without including them, so that
// touching one screen rebuilds that screen and the files that use it, not every user of the
// controller. Include a screen's own header where its members are used.
class BaseUI;
class MainMenu;
class SelectLevel;
class GamePlay;
class Win;
class RoomPopup;
class ShopPopup;
class ShopUnlockPopup;
class ShopCoinPopup;
class DailyPopup;
class SpinPopup;
class LoadingScreen;
class NoInternetPopup;
class AlertShowAdsPopup;
class CoinContainer;
class FlyViewManager;

class UIController final : public engine::Behaviour {
public:
    static inline engine::Ref<UIController> Instance;

    // Looked up by OnStart.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Image> fadeScreenImage;
    // Written only by BaseUI::OnOpen.
    engine::Ref<BaseUI> currentUI;
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<SelectLevel> selectLevel;
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<Win> win;
    engine::Ref<RoomPopup> roomPopup;
    engine::Ref<ShopPopup> shopPopup;
    engine::Ref<ShopUnlockPopup> shopUnlockPopup;
    engine::Ref<ShopCoinPopup> shopCoinPopup;
    engine::Ref<DailyPopup> dailyPopup;
    engine::Ref<SpinPopup> spinPopup;
    engine::Ref<LoadingScreen> loadingPopup;
    engine::Ref<NoInternetPopup> noInternetPopup;
    engine::Ref<AlertShowAdsPopup> alertShowAdsPopup;
    engine::Ref<CoinContainer> coinContainer;
    engine::Ref<FlyViewManager> flyViewManager;
    engine::Ref<engine::Image> _panelPopup;
    // True from the start of a coin flight until 0.5 s after its last coin has landed.
    bool IsFlyingCoin = false;

    // Each half of the screen fade.
    static constexpr float fadeDuration = 0.45f;

    void Awake() override;

    // Called once by the game controller after the loading screen: the canvas match by the
    // camera's aspect, the shop's set-up and the daily-reward check.
    void OnStart();

    // Covers the screen in 0.45 s, runs `callback` (when set) under the opaque image, then
    // clears it over 0.45 s. Each call runs its own sequence on the same image.
    void StartFadeScreen(Callback callback);
    void EndFadeScreen();
    // True from a StartFadeScreen until its fade has cleared (0.9 s). The screens' navigation
    // and spending buttons ignore taps meanwhile, so no navigation or spend runs twice.
    bool IsFadingScreen() const { return fadesRunning > 0; }

    // Counter changes: the signed amount is added to the stored value at once, without
    // clamping (a spender checks the balance first) but saturating at the int range. A coin
    // change moves the total coins earned by the same amount.
    void OnCoinChanged(int value, bool isUpdateCoinText);
    void OnHintChanged(int value);
    void OnSkipChanged(int value);
    void OnPowerUpChanged(int value);

    // Credits `coinEarned` at once and flies coin sprites from `startPosition` to the counter;
    // `onCompleteFly` runs 0.5 s after the last one has landed. Without a camera the main one.
    void StartFlyViewCoin(engine::Vector3 startPosition, int coinEarned, Callback onCompleteFly,
                          engine::Camera* targetCamera = nullptr);

    // Moves the object up by (1 - aspect) * offset local units on screens narrower than 0.56.
    void CalibrationObject(engine::SceneObject* gameObject, float offset);

    void FadeInPanel();
    void FadeInPanelForLoading();
    void FadeOutPanel();
    engine::Routine FadeIn(float target, engine::Ref<engine::Image> image, float time, Callback callback);
    engine::Routine FadeOut(engine::Ref<engine::Image> image, float time, std::function<void()> onComplete);

    engine::Vector3 GetItemStartPoint(engine::Vector3 worldPos, engine::RectTransform* parent);

    // The main camera's aspect, rounded to two decimals with halves to even.
    static float RoundedAspect();
    // `stored + value`, held within the int range.
    static int SaturatedAdd(int stored, int value);

    static void Describe(engine::TypeBuilder<UIController>& t);

private:
    void FadeOutThen(std::function<void()> done);
    int fadesRunning = 0;
};

}  // namespace game
