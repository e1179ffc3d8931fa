/*
 * Watches the running game from a render hook and writes a line when something differs from the
 * previous pass. Observe runs the separate watchers in a fixed order; each compares live state
 * with its own remembered copy, updates that copy and sends text through Write to the sink.
 * Advertisements are the exception: they arrive by subscription, possibly on another thread, and
 * wait in a locked list until the next pass.
 */
#include "game/Utils/RunTrace.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Camera.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Engine.hpp"
#include "engine/EventSystem.hpp"
#include "engine/FrameStamp.hpp"
#include "engine/Input.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Time.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/Popup/RatePopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

// Rounds to whole pixels, so (539.6, 960.2) reads "(540,960)".
std::string Point(engine::Vector2 p) {
    return fmt::format("({},{})", std::lround(p.x), std::lround(p.y));
}

std::string PathOf(const engine::SceneObject* object) {
    return object ? object->transform()->Path() : std::string("nothing");
}

// The object that takes a press on `hit`: the first at or above it with a press or click
// handler, as the event system chooses; the hit itself when nothing above it handles one.
const engine::SceneObject* Taker(const engine::SceneObject* hit) {
    // Climbs from the hit towards the root, so a press on a button's label is reported as the
    // button.
    for (const engine::SceneObject* o = hit; o;) {
        for (const auto& c : o->components()) {
            if (dynamic_cast<const engine::PointerDownHandler*>(c.get()) ||
                dynamic_cast<const engine::PointerClickHandler*>(c.get()))
                return o;
        }
        const engine::Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return hit;
}

// What a press at `screen` hit: the interface when its ray cast found something (the level
// ignores such presses), else the nearest collider in the world under the point.
std::string HitAt(engine::Vector2 screen) {
    // Uses the ray cast the event system kept from the press, so it has to be called in the frame
    // of the press, as ObservePointer does.
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        if (const engine::SceneObject* ui = events->pointer().pointerPressRaycast.gameObject.Get())
            return PathOf(Taker(ui));
    }
    if (const engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll({world.x, world.y});
        // The first collider in the returned list stands for the press; the others under the point
        // are not reported.
        if (!hits.empty()) return PathOf(hits.front()->gameObject());
    }
    return "nothing";
}

// Whether a screen shows: its content object when it has one (the full screens, the loading
// screen and the animated popups keep their root on and switch the content), else its root.
bool Open(const engine::Component* screen, const engine::SceneObject* content) {
    if (!screen) return false;
    // With a content object the root is not consulted, because an active root would say nothing
    // about what is visible.
    if (content) return content->activeInHierarchy();
    const engine::SceneObject* root = screen->gameObject();
    return root && root->activeInHierarchy();
}

// One screen's state in the current pass. A label that ends in a space marks a screen without an
// object, which ObserveScreens skips.
struct Seen {
    std::string label;
    bool open = false;
};

// Gives, for example, "coins 100 -> 80 (-20)". The subtraction is done in long long so that two
// distant int values cannot overflow it.
std::string Change(const char* what, int before, int now) {
    return fmt::format("{} {} -> {} ({:+})", what, before, now, static_cast<long long>(now) - before);
}

}  // namespace

// Both callbacks capture this object, which is why it cannot be copied and why the destructor must
// take them back.
RunTrace::RunTrace(engine::Engine& engine, Sink sink) : engine_(engine), sink_(std::move(sink)) {
    hook_ = engine_.AddHook(engine::HookSlot::Render, "run trace", [this] { Observe(); });
    adToken_ = sdk::AdShown().Subscribe([this](const sdk::ShownAd& ad) {
        // The lock pairs with the one in ObserveAds; here the ad is only queued, and nothing is
        // written from this thread.
        std::lock_guard lock(adsMutex_);
        ads_.push_back(ad);
    });
}

RunTrace::~RunTrace() {
    engine_.RemoveHook(hook_);
    sdk::AdShown().Unsubscribe(adToken_);
}

// Judges by the farthest distance reached, not by the end point: a pointer that moves 50 pixels
// away and returns to its start is still a drag.
std::string RunTrace::DescribeGesture(engine::Vector2 from, engine::Vector2 to, float farthest,
                                      double seconds, const std::string& hit) {
    const float dragThreshold = 10.0f;  // the interface's pixelDragThreshold
    if (farthest <= dragThreshold) {
        if (seconds <= Level::tapTime) return fmt::format("tap {} -> {}", Point(from), hit);
        return fmt::format("hold {} {:.2f} s -> {}", Point(from), seconds, hit);
    }
    return fmt::format("drag {} to {} in {:.2f} s -> {}", Point(from), Point(to), seconds, hit);
}

void RunTrace::Write(const std::string& what) {
    if (sink_) sink_(fmt::format("[trace {:.3f}] {}", engine::FrameStamp::Current().time, what));
}

// The order decides how lines of the same frame read: a tap comes before the screen it opened, and
// a level's result before the coins it brought.
void RunTrace::Observe() {
    ObservePointer();
    ObserveScreens();
    ObserveLevel();
    ObserveWallet();
    ObserveAds();
}

void RunTrace::ObservePointer() {
    engine::Vector3 p3 = engine::Input::mousePosition();
    engine::Vector2 p{p3.x, p3.y};
    const double now = engine::Time::unscaledTimeAsDouble;
    // The hit is worked out now and kept, because by the time of the release the interface may
    // already have changed.
    if (engine::Input::GetMouseButtonDown(0)) press_ = Press{p, now, 0.0f, HitAt(p)};
    // Without a recorded press, as when the trace starts while the button is held, the release is
    // ignored.
    if (!press_) return;
    // Updated before the release is handled, so the last stretch of movement counts. A press and
    // release within one frame gives distance 0 and 0 seconds, a tap.
    press_->farthest = std::max(press_->farthest, (p - press_->at).magnitude());
    if (engine::Input::GetMouseButtonUp(0)) {
        Write(DescribeGesture(press_->at, p, press_->farthest, now - press_->time, press_->hit));
        press_.reset();
    }
}

void RunTrace::ObserveScreens() {
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    // Generic because the references have different types; it fits only screens that have a
    // container member. The label is the object's name, which is also the key into shown_, so two
    // screens of the same name would share a state.
    auto screen = [](auto& ref) -> Seen {
        auto* s = ref.Get();
        return {std::string("screen ") + (s ? s->gameObject()->name() : ""),
                s && Open(s, s->container.Get())};
    };
    // Passes no content, so Open falls back to whether the root is active.
    auto popup = [](auto& ref) -> Seen {
        auto* s = ref.Get();
        return {std::string("popup ") + (s ? s->gameObject()->name() : ""), s && Open(s, nullptr)};
    };
    // Handled apart from the lambdas: it is labelled as a popup but judged by its container.
    SpinPopup* spin = ui->spinPopup.Get();
    const std::vector<Seen> now{
        screen(ui->loadingPopup),
        screen(ui->mainMenu),
        screen(ui->selectLevel),
        screen(ui->gamePlay),
        screen(ui->win),
        popup(ui->shopPopup),
        popup(ui->shopCoinPopup),
        popup(ui->shopUnlockPopup),
        popup(ui->dailyPopup),
        {std::string("popup ") + (spin ? spin->gameObject()->name() : ""),
         spin && Open(spin, spin->container.Get())},
        popup(ui->roomPopup),
        popup(ui->ratePopup),
        popup(ui->noInternetPopup),
        popup(ui->alertShowAdsPopup),
    };
    // Closings first: a switch of screens reads as one leaving, then the other coming.
    for (bool opening : {false, true}) {
        for (const Seen& s : now) {
            if (s.label.ends_with(' ')) continue;  // that screen is not in the scene
            // A label seen for the first time starts as closed, so a screen already open at the
            // first pass is reported as opened and a closed one writes nothing.
            bool& was = shown_[s.label];
            // Passes over unchanged screens and those whose change belongs to the other round of
            // the outer loop.
            if (s.open == was || s.open != opening) continue;
            was = s.open;
            Write(s.label + (s.open ? " opened" : " closed"));
        }
    }
}

void RunTrace::ObserveLevel() {
    GameController* gc = GameController::Instance.Get();
    if (!gc) return;
    Level* level = gc->currentLevel.Get();
    if (!level) return;
    // Compares the level object, not its number, so a replay that creates a new object for the
    // same level is announced again with its outcome flags cleared.
    if (level != level_.Get()) {
        level_ = level;
        won_ = lost_ = left_ = false;
        Write(fmt::format("level {} started", gc->currentLevelID));
    }
    auto once = [&](bool now, bool& seen, const char* what) {
        if (now && !seen) Write(fmt::format("level {} {}", gc->currentLevelID, what));
        // Stays set once true, so each outcome is written at most once per level object even if
        // the level's flag goes back and forth.
        seen = seen || now;
    };
    once(level->isWin, won_, "won");
    once(level->isLose, lost_, "lost");
    once(level->isLeft, left_, "left");
}

void RunTrace::ObserveWallet() {
    const Wallet now{LocalStorage::Coin(), LocalStorage::Hint(), LocalStorage::Skip()};
    // The first pass has nothing to compare with, so it writes the full amounts as the starting
    // point for later changes.
    if (!wallet_) {
        Write(fmt::format("wallet: coins {}, hints {}, skips {}", now.coins, now.hints, now.skips));
    } else {
        if (now.coins != wallet_->coins) Write(Change("coins", wallet_->coins, now.coins));
        if (now.hints != wallet_->hints) Write(Change("hints", wallet_->hints, now.hints));
        if (now.skips != wallet_->skips) Write(Change("skips", wallet_->skips, now.skips));
    }
    wallet_ = now;
}

void RunTrace::ObserveAds() {
    std::vector<sdk::ShownAd> shown;
    {
        // Swapping holds the lock only briefly. The lines are written after it is released, so a
        // slow sink does not hold up the thread that reports ads.
        std::lock_guard lock(adsMutex_);
        shown.swap(ads_);
    }
    for (const sdk::ShownAd& ad : shown) {
        // The backup network names only its placement, which says the format.
        std::string line =
            fmt::format("ad shown: {} by {}", ad.format.empty() ? ad.unit : ad.format, ad.network);
        // The unit is added in brackets only beside a format; without a format it already stands
        // as the main text.
        if (!ad.format.empty() && !ad.unit.empty()) line += " (" + ad.unit + ")";
        Write(line);
    }
}

}  // namespace game
