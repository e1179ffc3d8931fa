// The animated button: sound, a 0.1 s press on unscaled time, then the click.
#include <algorithm>

#include "SoundFixture.hpp"
#include "engine/Canvas.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "game/Utils/BaseButton.hpp"

namespace game::testing {
namespace {

// Puts one button on a canvas, with a listener that counts clicks and notes their time, so tests
// can compare a tap with the click that follows it.
class BaseButtonTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        MakeSound();
        engine::SceneObject* canvas = world->Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        engine::SceneObject* o = world->Create("Play", canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {300, 150};
        o->AddComponent<engine::Image>();
        button = o->AddComponent<BaseButton>();
        button->onClick.AddListener([this] {
            ++clicks;
            // Unscaled time, to match what Tap returns; scaled time would stand still in the
            // paused test.
            clickedAt = engine::Time::unscaledTime;
        });
        world->Step();
    }
    // Press and release on the button; returns the unscaled time of the release frame.
    float Tap() {
        // The point is the middle of the 1080 by 1920 reference area. Press and release are queued
        // in separate frames, so the button sees a full tap.
        engine::Input::QueuePress({540, 960});
        world->Step();
        engine::Input::QueueRelease({540, 960});
        world->Step();
        return engine::Time::unscaledTime;
    }

    BaseButton* button = nullptr;
    int clicks = 0;
    float clickedAt = -1;
};

TEST_F(BaseButtonTest, PressSwellsReturnsAndClicksAfterATenthOfASecond) {
    const float released = Tap();
    EXPECT_TRUE(button->isAnimRun);
    EXPECT_EQ(clicks, 0);
    // The sound is already out at the release, while the click is still to come.
    EXPECT_EQ(rec->Lines(), (std::vector<std::string>{"PlayOneShot Effects Button 1"}));
    float widest = 1.0f, flattest = 1.0f;
    // The peak lies in the middle of the animation, so every frame is sampled; looking only at the
    // end would show the resting scale.
    for (int frame = 0; frame < 12; ++frame) {
        world->Step();
        const engine::Vector3 s = button->transform()->localScale();
        widest = std::max(widest, s.x);
        flattest = std::min(flattest, s.z);
        EXPECT_NEAR(s.x, s.y, 1e-5f);
    }
    EXPECT_NEAR(widest, 1.05f, 1e-3f) << "swells to 105 percent";
    EXPECT_NEAR(flattest, 0.0f, 1e-3f) << "z goes to 0 with the swell";
    EXPECT_EQ(clicks, 1);
    // The click lands on a frame, not at an exact time, hence the tolerance.
    EXPECT_NEAR(clickedAt - released, 0.1f, 0.02f);
    EXPECT_FALSE(button->isAnimRun);
    const engine::Vector3 back = button->transform()->localScale();
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.z, 1.0f, 1e-4f);
}

TEST_F(BaseButtonTest, SecondPressDuringTheAnimationIsIgnored) {
    Tap();
    // Comes within a couple of frames of the first tap, while the animation is still running.
    Tap();
    world->StepSeconds(0.3);
    EXPECT_EQ(clicks, 1);
    // The ignored press must be silent too, not just without a click.
    EXPECT_EQ(rec->Count(engine::AudioCommand::PlayOneShot), 1);
    Tap();
    world->StepSeconds(0.2);
    EXPECT_EQ(clicks, 2) << "idle again: the next press counts";
}

TEST_F(BaseButtonTest, WorksWhileTheGameIsPausedAndSilentWithoutSound) {
    // Stops scaled time, so an animation or click that depended on it would never finish.
    engine::Time::timeScale = 0.0f;
    button->isSound = false;
    Tap();
    world->StepSeconds(0.15);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rec->events().empty());
    // The scale is global state, so it is put back for whatever runs next.
    engine::Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace game::testing
