// The run trace: what a person reading a run sees, one line per fact, and nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Physics2D.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/RunTrace.hpp"
#include "game/tests/ScreenFixture.hpp"

namespace game::testing {
namespace {

class RunTraceTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        trace = std::make_unique<RunTrace>(world->engine(),
                                           [this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        trace.reset();
        ScreenTest::TearDown();
    }

    // The lines written since the last call, without their time stamps.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        static const std::regex stamp(R"(^\[trace [0-9]+\.[0-9]{3}\] )");
        for (const std::string& line : lines) {
            EXPECT_TRUE(std::regex_search(line, stamp)) << line;
            out.push_back(std::regex_replace(line, stamp, ""));
        }
        lines.clear();
        return out;
    }

    // The screen point of a world object's centre.
    engine::Vector2 ScreenOf(const std::string& path) {
        engine::SceneObject& object = Must(world->scene().Find(path));
        const engine::Vector3 s =
            Must(engine::Camera::main()).WorldToScreenPoint(object.transform()->position());
        return {s.x, s.y};
    }

    std::unique_ptr<RunTrace> trace;
    std::vector<std::string> lines;
};

std::string TapLine(engine::Vector2 at, const std::string& hit) {
    return RunTrace::DescribeGesture(at, at, 0.0f, 0.02, hit);
}

TEST_F(RunTraceTest, AFirstLaunchWonReadsAsAStoryWithEachFactOnce) {
    LaunchPastLoading();
    const engine::Vector2 clock = ScreenOf("/LevelParent/Level_1/AlarmClock");
    world->Tap(clock.x, clock.y);
    ASSERT_TRUE(world->StepUntil([&] { return ui().win->container->activeInHierarchy(); }, 10.0));
    // Long past the win: the ending's steps, the win screen's counters and the coin flight run out
    // without telling any fact twice.
    world->StepSeconds(10.0);
    const std::vector<std::string> expected{
        "screen LoadingScreen opened",
        "wallet: coins 0, hints 0, skips 0",
        "screen LoadingScreen closed",
        "screen GamePlay opened",
        "level 1 started",
        TapLine(clock, "/LevelParent/Level_1/AlarmClock"),
        "level 1 won",
        "screen GamePlay closed",
        "screen Win opened",
        "coins 0 -> 50 (+50)",
    };
    EXPECT_EQ(Take(), expected);
}

TEST_F(RunTraceTest, AGestureIsATapAHoldOrADragByItsMovementAndLength) {
    struct Case {
        engine::Vector2 to;
        float farthest;
        double seconds;
        std::string expected;
    };
    const engine::Vector2 from{100.4f, 200.6f};
    const std::vector<Case> cases{
        {from, 0.0f, 0.02, "tap (100,201) -> /A"},
        // Within the interface's drag threshold and the level's tap time, both inclusive.
        {{110.0f, 200.6f}, 10.0f, Level::tapTime, "tap (100,201) -> /A"},
        {from, 3.0f, 1.25, "hold (100,201) 1.25 s -> /A"},
        {{111.0f, 200.6f}, 10.6f, 0.1, "drag (100,201) to (111,201) in 0.10 s -> /A"},
        // Out and back is a drag, though it ends where it began.
        {from, 40.0f, 0.5, "drag (100,201) to (100,201) in 0.50 s -> /A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunTrace::DescribeGesture(from, c.to, c.farthest, c.seconds, "/A"), c.expected);
}

TEST_F(RunTraceTest, APressNamesWhatTakesItAndADragOfTheWorldTellsItsWay) {
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    // A label over the shop button: the ray cast hits the label, the button takes the press.
    engine::SceneObject& shop = UiObject("MainMenu/Container/BtnShop");
    world->InstantiateJson(R"({"name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}]})",
                           &shop);
    world->Step();
    Take();
    const engine::Vector2 at = *Must(shop.GetComponent<engine::RectTransform>()).ScreenCenter();
    world->Tap(at.x, at.y);
    world->StepSeconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{TapLine(at, "/UIController/MainMenu/Container/BtnShop"),
                                                "popup ShopPopup opened"}));
    ui().shopPopup->OnClose();
    world->Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"popup ShopPopup closed"});

    // A press and its release in one frame (a quick click between two frames) still names the hit.
    const engine::Vector2 spin =
        *Must(UiObject("MainMenu/Container/BtnSpin").GetComponent<engine::RectTransform>()).ScreenCenter();
    world->Press(spin.x, spin.y);
    world->Release();
    world->StepSeconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{TapLine(spin, "/UIController/MainMenu/Container/BtnSpin"),
                                                "popup SpinPopup opened"}));
    // The animated popup keeps its root on: it reads as closed once its content hides.
    ui().spinPopup->OnClose(nullptr);
    world->StepSeconds(1.0);
    EXPECT_EQ(Take(), std::vector<std::string>{"popup SpinPopup closed"});

    // Nothing under an empty corner of the world; a drag names where it went and what it started on.
    ui().mainMenu->OnClose();
    world->StepSeconds(0.5);
    Take();
    world->Tap(2.0f, 2.0f);
    world->Drag({{2.0f, 2.0f}, {300.0f, 2.0f}}, 0.5f);
    world->Step();
    const std::vector<std::string> taken = Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], "tap (2,2) -> nothing");
    EXPECT_TRUE(taken[1].starts_with("drag (2,2) to (300,2) in 0.5")) << taken[1];
    EXPECT_TRUE(taken[1].ends_with("-> nothing")) << taken[1];
}

TEST_F(RunTraceTest, EachCounterChangeIsOneLineAndAQuietFrameWritesNone) {
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    Take();
    // Three counters in one frame: one line each, in a fixed order.
    ui().OnSkipChanged(-1);
    ui().OnHintChanged(2);
    ui().OnCoinChanged(30, true);
    world->Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"coins 0 -> 30 (+30)", "hints 0 -> 2 (+2)", "skips 0 -> -1 (-1)"}));
    world->StepSeconds(5.0);
    EXPECT_TRUE(Take().empty());
    ui().OnCoinChanged(-30, true);
    world->Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"coins 30 -> 0 (-30)"});
}

TEST_F(RunTraceTest, AShownAdIsOneLineAndPollingReadinessWritesNothing) {
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    TORVEXA::AdsManager& ads = Ads();
    LoadInterstitial();
    Take();
    world->log().Clear();
    // A minute of a screen asking every frame whether an ad could be shown.
    for (int frame = 0; frame < 3600; ++frame) {
        ads.IsInterstitialAdReady();
        ads.IsRewardedAdReady();
        Must(Bridge::Instance()).IsInterstitialAdReady();
        world->Step();
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(world->log().Lines().empty()) << world->log().Lines().front();

    Must(Bridge::Instance()).ShowInterstitialAd(true);
    world->Step(2);
    const std::string unit = ads.max->interstitialAdUnitId;
    ASSERT_TRUE(sdk::MediationA::Instance().PlayThroughInterstitial(unit));
    world->StepSeconds(2.0);
    EXPECT_EQ(Take(), std::vector<std::string>{"ad shown: Interstitial by MediationA (" + unit + ")"});
}

}  // namespace
}  // namespace game::testing
