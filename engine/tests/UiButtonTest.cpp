// Buttons and toggles driven through the pointer and the frame loop.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;
using namespace uitest;

namespace {

// Presses for 0.1 s of real time before the ordinary click, like the screens' animated button.
class DelayedButton : public Button {
public:
    bool animating = false;
    void OnPointerClick(const PointerEventData& eventData) override {
        if (animating) return;
        animating = true;
        StartCoroutine(Animate(eventData));
    }

private:
    Routine Animate(PointerEventData eventData) {
        co_await WaitForSecondsRealtime(0.1f);
        animating = false;
        Button::OnPointerClick(eventData);
    }
};

struct UiButtonTest : UiTest {
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        button = MakeButton("Play", canvas->gameObject(), {0, 0}, {300, 150});
        other = MakeButton("Shop", canvas->gameObject(), {0, -400}, {300, 150});
        button->onClick.AddListener([this] { ++clicks; });
        other->onClick.AddListener([this] { ++otherClicks; });
    }
    // Two tabs of one group: hats, on, at (340, 1360) and skins, off, at (740, 1360).
    struct Tabs {
        ToggleGroup* group;
        Toggle* hats;
        Toggle* skins;
    };
    Tabs MakeTabs() {
        auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
        auto* hats = MakeButton<Toggle>("Hats", canvas->gameObject(), {-200, 400}, {150, 150});
        auto* skins = MakeButton<Toggle>("Skins", canvas->gameObject(), {200, 400}, {150, 150});
        hats->group = group;
        skins->group = group;
        skins->SetIsOnWithoutNotify(false);
        return {group, hats, skins};
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Button* other = nullptr;
    int clicks = 0, otherClicks = 0;
    const Vector2 onPlay{540, 960}, onShop{540, 560}, nowhere{100, 1800};
};

TEST_F(UiButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        Vector2 press, release;
        int clicks, otherClicks;
    };
    const Case cases[] = {
        {"press and release on it", {540, 960}, {600, 1000}, 1, 0},
        {"release on empty screen", {540, 960}, {100, 1800}, 0, 0},
        {"release on another button", {540, 960}, {540, 560}, 0, 0},
        {"press elsewhere, release on it", {540, 560}, {540, 960}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = otherClicks = 0;
        Input::QueuePress(c.press);
        world.Step();
        EXPECT_EQ(clicks, 0);  // nothing happens at the press
        Input::QueueMove((c.press + c.release) * 0.5f);
        world.Step();
        Input::QueueRelease(c.release);
        world.Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(otherClicks, c.otherClicks);
    }
    // A tap within one frame clicks too.
    clicks = 0;
    Input::QueuePress(onPlay);
    Input::QueueRelease(onPlay);
    world.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, NonInteractableCoveredOrHiddenButtonsDoNotClick) {
    button->interactable = false;
    Tap(onPlay);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(onPlay);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    // A blocking image above it takes the press.
    Image* cover = MakeImage("Cover", canvas->gameObject(), {0, 0}, {1080, 1920});
    Tap(onPlay);
    EXPECT_EQ(clicks, 0);
    cover->raycastTarget = false;
    Tap(onPlay);
    EXPECT_EQ(clicks, 1);
    // Destroyed between the press and the release: nothing clicks, nothing breaks.
    Button* doomed = MakeButton("Doomed", canvas->gameObject(), {0, 0}, {100, 100});
    doomed->onClick.AddListener([this] { clicks += 100; });
    Input::QueuePress(onPlay);
    world.Step();
    world.scene().Destroy(doomed->gameObject());
    world.Step();
    Input::QueueRelease(onPlay);
    world.Step();
    EXPECT_EQ(clicks, 1);
    // A listener that throws is logged and the next still runs.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    button->onClick.AddListener([this] { clicks += 10; });
    Tap(onPlay);
    EXPECT_EQ(clicks, 12);
    EXPECT_TRUE(world.log().ContainsSubstring("boom"));
}

TEST_F(UiButtonTest, SubclassDeliversTheClickAfterItsAnimation) {
    auto* animated = MakeButton<DelayedButton>("Animated", canvas->gameObject(), {0, 400}, {300, 150});
    int animatedClicks = 0;
    animated->onClick.AddListener([&] { ++animatedClicks; });
    Time::timeScale = 0.0f;  // the press runs on real time
    const Vector2 on{540, 1360};
    Tap(on);
    EXPECT_TRUE(animated->animating);
    Tap(on);  // ignored while animating
    EXPECT_EQ(animatedClicks, 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(animatedClicks, 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(animatedClicks, 1);
    // Made non-interactable during the animation: the base refuses the late click.
    Tap(on);
    animated->interactable = false;
    world.StepSeconds(0.2);
    EXPECT_EQ(animatedClicks, 1);
}

TEST_F(UiButtonTest, ToggleFlipsOnClickAndReportsChanges) {
    auto* toggle = MakeButton<Toggle>("Music", canvas->gameObject(), {0, 400}, {150, 150});
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle->isOn());
    Tap({540, 1360});
    Tap({540, 1360});
    toggle->SetIsOn(true);  // unchanged: no report
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    toggle->interactable = false;
    Tap({540, 1360});
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiButtonTest, TogglesOfOneGroupAreTabs) {
    auto [group, hats, skins] = MakeTabs();
    std::vector<std::string> seen;
    hats->onValueChanged.AddListener(
        [&](bool on) { seen.push_back(std::string("hats ") + (on ? "on" : "off")); });
    skins->onValueChanged.AddListener(
        [&](bool on) { seen.push_back(std::string("skins ") + (on ? "on" : "off")); });
    Tap({740, 1360});  // skins on: hats go off first
    EXPECT_FALSE(hats->isOn());
    EXPECT_TRUE(skins->isOn());
    Tap({740, 1360});  // the tab that is on stays on
    EXPECT_TRUE(skins->isOn());
    Tap({340, 1360});
    EXPECT_EQ(seen, (std::vector<std::string>{"hats off", "skins on", "skins off", "hats on"}));
    // A group that allows every tab off lets the one that is on go off.
    group->allowSwitchOff = true;
    Tap({340, 1360});
    EXPECT_FALSE(hats->isOn());
    EXPECT_FALSE(skins->isOn());
}

// A tab's click sound plays on every tap: the click is reported whether or not it changes the
// state, before the change; code that sets the state and presses that end elsewhere are no click.
TEST_F(UiButtonTest, EveryClickOfAToggleIsReportedEvenOneThatChangesNothing) {
    const Tabs tabs = MakeTabs();
    Toggle* hats = tabs.hats;
    Toggle* skins = tabs.skins;
    std::vector<std::string> seen;
    for (Toggle* t : {hats, skins}) {
        const std::string name = t->name();
        t->onClick.AddListener(
            [&seen, name, t] { seen.push_back(name + " click " + (t->isOn() ? "on" : "off")); });
        t->onValueChanged.AddListener(
            [&seen, name](bool on) { seen.push_back(name + (on ? " on" : " off")); });
    }
    Tap({340, 1360});  // the tab that is on: a click, no change
    Tap({740, 1360});
    hats->SetIsOn(true);
    Input::QueuePress({340, 1360});  // slides off before the release
    world.Step();
    Input::QueueMove({340, 1000});
    world.Step();
    Input::QueueRelease({340, 1000});
    world.Step();
    skins->interactable = false;
    Tap({740, 1360});
    EXPECT_EQ(seen, (std::vector<std::string>{"Hats click on", "Skins click off", "Hats off", "Skins on",
                                              "Skins off", "Hats on"}));
}

}  // namespace
