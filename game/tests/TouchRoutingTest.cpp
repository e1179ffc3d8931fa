/*
 * Plays a small level with simulated presses and checks which object each press reaches, when it
 * does so and how a shown hint is affected. SetUp writes the level below into the content,
 * launches the game, loads it and listens to its tappable objects. The tests then press through
 * the frame loop, with Hold or step by step, and read the outcome from the recorded taps, the
 * recording draggable, the level's state and the tap effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ParticleSystem.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Time.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// A draggable object that records when the level calls it.
class RecordingDragable final : public DragableObject {
public:
    int clicks = 0, dragEnds = 0, returns = 0;
    // The times are kept, and not just a count, so a test can tell how long after the press the
    // first drag came.
    std::vector<double> drags;  // game time of each Dragging call
    void OnClick() override { ++clicks; }
    void Dragging() override { drags.push_back(engine::Time::timeAsDouble); }
    void DragEnd() override { ++dragEnds; }
    void ReturnPos() override { ++returns; }
    // Needed between the cases of a table, which share one loaded Box.
    void Reset() {
        clicks = dragEnds = returns = 0;
        drags.clear();
    }
};

// Level 5 (each tappable with a short list): a draggable Box, a tappable Lamp (with a collider-only child,
// Shade), a tappable Fan and a tappable Bell that takes no part in hints. The one hint step points at the
// Lamp. The camera shows 100 pixels per unit with (0, 0) at the screen centre (540, 960).
constexpr const char* kLevel = R"({"name": "Level_5",
  "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"},
                  "hints": [{"ref": "Hints/TapLamp"}]}],
  "children": [
    {"name": "Box", "transform": {"localPosition": [-2, 2, 0]},
     "components": [{"type": "BoxCollider2D"}, {"type": "RecordingDragable"}]},
    {"name": "Lamp", "transform": {"localPosition": [2, 2, 0]},
     "components": [{"type": "BoxCollider2D"}, {"type": "TapableObject", "actions": [{"type": 4, "actionDuration": 0.01}]}],
     "children": [{"name": "Shade", "transform": {"localPosition": [0, 1, 0]},
                   "components": [{"type": "BoxCollider2D"}]}]},
    {"name": "Fan", "transform": {"localPosition": [-2, -2, 0]},
     "components": [{"type": "BoxCollider2D"}, {"type": "TapableObject", "actions": [{"type": 4, "actionDuration": 0.01}]}]},
    {"name": "Bell", "transform": {"localPosition": [2, -2, 0]},
     "components": [{"type": "BoxCollider2D"}, {"type": "TapableObject", "ignoreCheckHint": true, "actions": [{"type": 4, "actionDuration": 0.01}]}]},
    {"name": "Hints", "children": [
      {"name": "TapLamp", "active": false, "components": [{"type": "Hint", "targetObject": {"ref": "Lamp"},
                                                 "targetDestination": {"ref": "Lamp"}}]}]}]})";

// Turns level units into pixels: (2, 2) becomes (540 + 200, 960 + 200) = (740, 1160), where the
// Lamp stands.
engine::Vector2 Screen(float x, float y) {
    return {540.0f + 100.0f * x, 960.0f + 100.0f * y};
}

class TouchRoutingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Has to come before the level loads, because the level data names this type for the Box.
        engine::Registry::Instance().Register<RecordingDragable, DragableObject>("RecordingDragable");
        UseAllLevels();
        // Written before LoadLevel, which is to pick up this content as level 5.
        WriteContent("Levels/Level_5.json", kLevel);
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        gc().LoadLevel(5);
        world->Step();
        for (const char* name : {"Lamp", "Fan", "Bell"}) {
            TapableObject* t = Find<TapableObject>(name);
            t->beforeDoListActions.AddListener([this, name] {
                taps.push_back(name);
                // The mark is copied at the moment of the tap. Read after the frame, it could not
                // tell whether the level was marked before or after the object fired.
                reloadMarkAtTap.push_back(level()->reloadLevelToShowHint);
            });
        }
    }
    template <class T>
    T* Find(const char* name) {
        // Looks below the current level's root. Must covers a missing object, but a missing
        // component still comes back as null.
        return Must(gc().currentLevelPrefab->transform()->Find(name)).gameObject()->GetComponent<T>();
    }
    RecordingDragable& box() { return *Find<RecordingDragable>("Box"); }
    engine::ParticleSystem& tapFx() { return *gc().tapFx; }

    // Presses at a screen point, holds for `seconds` (counting the press frame) and releases.
    void Hold(engine::Vector2 at, double seconds) {
        world->Press(at.x, at.y);
        world->Step();
        // The press frame already counts towards the time, so one frame is taken off here.
        world->StepSeconds(seconds - world->dt());
        // The release gets a frame of its own, so on return the level has already dealt with it.
        world->Release();
        world->Step();
    }

    std::vector<std::string> taps;
    std::vector<bool> reloadMarkAtTap;
};

TEST_F(TouchRoutingTest, TapsAreToldFromHoldsByTheirTiming) {
    struct Case {
        const char* target;
        engine::Vector2 at;
        double seconds;
        bool tap;
    };
    // A release after 0.05 or 0.15 s is a tap and one after 0.25 s is not. Dragging sets in at
    // about 0.1 s, so the 0.15 s hold on the Box is both: it drags and still counts as a tap.
    const Case cases[] = {
        {"space", Screen(0, -6), 0.05, true},  {"space", Screen(0, -6), 0.15, true},
        {"space", Screen(0, -6), 0.25, false}, {"Box", Screen(-2, 2), 0.05, true},
        {"Box", Screen(-2, 2), 0.15, true},    {"Box", Screen(-2, 2), 0.25, false},
        {"Lamp", Screen(2, 2), 0.05, true},    {"Lamp", Screen(2, 2), 0.15, true},
        {"Lamp", Screen(2, 2), 0.25, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.target) + " " + std::to_string(c.seconds);
        tapFx().Stop();
        // Moved far from all the targets, so that a position left by the previous case cannot pass
        // for a fresh one.
        tapFx().transform()->SetPosition({9, 9, 9});
        taps.clear();
        box().Reset();
        // The press is handled in the next frame, so the clock will read one frame later by then.
        const double pressedAt = engine::Time::timeAsDouble + world->dt();
        Hold(c.at, c.seconds);

        EXPECT_EQ(tapFx().isPlaying(), c.tap) << what;
        if (c.tap) {
            const engine::Vector3 fx = tapFx().transform()->position();
            // Undoes Screen: pixel (740, 1160) gives (2, 2) again.
            const engine::Vector2 expected = {(c.at.x - 540.0f) / 100.0f, (c.at.y - 960.0f) / 100.0f};
            EXPECT_NEAR(fx.x, expected.x, 1e-4) << what;
            EXPECT_NEAR(fx.y, expected.y, 1e-4) << what;
            EXPECT_EQ(fx.z, 0.0f) << what;
        }
        const bool onBox = std::string(c.target) == "Box";
        // The Box gets one click and one drag end however short the press is; only the calls in
        // between depend on the time.
        EXPECT_EQ(box().clicks, onBox ? 1 : 0) << what;
        EXPECT_EQ(box().dragEnds, onBox ? 1 : 0) << what;
        if (onBox && c.seconds > 0.1) {
            ASSERT_FALSE(box().drags.empty()) << what;
            // Allows one frame of slack, since the threshold can only be noticed on a frame.
            EXPECT_GT(box().drags.front() - pressedAt, 0.1 - world->dt()) << what;
        } else {
            EXPECT_TRUE(box().drags.empty()) << what;
        }
        const bool lampTapped = std::string(c.target) == "Lamp" && c.tap;
        EXPECT_EQ(taps, lampTapped ? std::vector<std::string>{"Lamp"} : std::vector<std::string>{}) << what;
        // Each release has to clear the touch and its timer; time left over would make the next
        // press look like a longer hold.
        EXPECT_FALSE(level()->isTouch) << what;
        EXPECT_EQ(level()->clickTimer, 0.0f) << what;
    }
}

TEST_F(TouchRoutingTest, ADraggableFollowsOnlyAfterATenthOfASecond) {
    world->Press(Screen(-2, 2).x, Screen(-2, 2).y);
    world->Step();
    EXPECT_EQ(box().clicks, 1);
    // Together with the press frame this stays just below a tenth of a second; the next 0.05 s
    // goes past it.
    world->StepSeconds(0.08);
    EXPECT_TRUE(box().drags.empty());
    world->StepSeconds(0.05);
    EXPECT_FALSE(box().drags.empty());
    const size_t soFar = box().drags.size();
    world->Step();
    EXPECT_EQ(box().drags.size(), soFar + 1);  // every held frame from then on
}

TEST_F(TouchRoutingTest, AColliderOnAChildCountsForItsParent) {
    // The Shade sits one unit above the Lamp at (2, 2), hence the point (2, 3). It has a collider
    // but no tappable component of its own.
    Hold(Screen(2, 3), 0.05);  // the Shade, above the Lamp
    EXPECT_EQ(taps, (std::vector<std::string>{"Lamp"}));
}

TEST_F(TouchRoutingTest, APressOnTheInterfaceStartsNothing) {
    // The hint button sits at the bottom right, over empty level space.
    Hold({950, 130}, 0.05);
    EXPECT_FALSE(tapFx().isPlaying());
    EXPECT_FALSE(level()->isTouch);

    // Moved over the Lamp, the button keeps the Lamp from being tapped.
    engine::Transform& button = Must(ui().gamePlay->transform()->Find("Container/BtnHint"));
    Must(button.gameObject()->GetComponent<engine::RectTransform>()).anchoredPosition = {-250, 1090};
    // The same press on the Lamp counts as a tap when nothing covers it, so the button is what
    // stops it here.
    Hold(Screen(2, 2), 0.05);
    EXPECT_TRUE(taps.empty());
    EXPECT_FALSE(tapFx().isPlaying());
}

TEST_F(TouchRoutingTest, NothingIsRoutedWhileAnotherScreenIsCurrent) {
    // Opening the win screen replaces the gameplay screen as the current one, while the level's
    // objects are still there to be hit.
    ui().win->OnOpen();
    Hold(Screen(2, 2), 0.05);
    Hold(Screen(-2, 2), 0.05);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(box().clicks, 0);
    EXPECT_FALSE(tapFx().isPlaying());
}

TEST_F(TouchRoutingTest, AWrongDraggableMarksTheLevelAtThePress) {
    level()->ShowHint();
    world->Press(Screen(-2, 2).x, Screen(-2, 2).y);
    world->Step();
    // A draggable is judged at the press: the Box is not the step's target, so the level is marked
    // and the hint ends in that same frame, long before dragging could begin.
    EXPECT_TRUE(level()->reloadLevelToShowHint);
    EXPECT_FALSE(level()->isShowingHint);
    EXPECT_TRUE(box().drags.empty());  // before it has moved
    world->Release();
    world->Step();
}

TEST_F(TouchRoutingTest, AWrongTappableMarksTheLevelBeforeItFires) {
    level()->ShowHint();
    world->Press(Screen(-2, -2).x, Screen(-2, -2).y);  // the Fan
    world->Step();
    EXPECT_FALSE(level()->reloadLevelToShowHint);  // a tap is judged at its release
    world->Release();
    world->Step();
    EXPECT_EQ(taps, (std::vector<std::string>{"Fan"}));
    // The value was taken inside the Fan's own event, so true means that the mark was set before
    // the Fan's actions began.
    EXPECT_EQ(reloadMarkAtTap, (std::vector<bool>{true}));
    EXPECT_FALSE(level()->isShowingHint);
}

TEST_F(TouchRoutingTest, TheTargetAndObjectsOutsideTheHintsAreNotWrong) {
    // The Lamp's list outlasts the test, so its step is not completed behind the checks.
    Find<TapableObject>("Lamp")->actions[0].actionDuration = 10.0f;
    level()->ShowHint();
    Hold(Screen(2, 2), 0.05);   // the Lamp: the step's target
    Hold(Screen(2, -2), 0.05);  // the Bell: takes no part in hints
    EXPECT_EQ(taps, (std::vector<std::string>{"Lamp", "Bell"}));
    EXPECT_FALSE(level()->reloadLevelToShowHint);
    EXPECT_TRUE(level()->isShowingHint);

    // With every step passed, nothing is wrong any more.
    level()->CurrentHintStep = 1;
    Hold(Screen(-2, -2), 0.05);
    EXPECT_FALSE(level()->reloadLevelToShowHint);
}

TEST_F(TouchRoutingTest, AWinWhileADraggableIsHeldReturnsIt) {
    world->Press(Screen(-2, 2).x, Screen(-2, 2).y);
    // Longer than the tenth of a second, so the Box is being dragged when the win comes.
    world->StepSeconds(0.2);
    gc().DOWin();
    world->Step();
    EXPECT_EQ(box().returns, 1);
    // The level lets go of the object at the win, so the later release finds nothing: no drag end,
    // no second return and no tap effect.
    EXPECT_FALSE(level()->currentDragableObj);
    world->Release();
    world->Step();
    EXPECT_EQ(box().dragEnds, 0);
    EXPECT_EQ(box().returns, 1);
    EXPECT_FALSE(tapFx().isPlaying());
}

TEST_F(TouchRoutingTest, ABlockedLevelIgnoresThePointer) {
    level()->isBlocked = true;
    // A short press on the Lamp would otherwise be a tap; while the level is blocked not even the
    // touch state is set.
    Hold(Screen(2, 2), 0.05);
    EXPECT_TRUE(taps.empty());
    EXPECT_FALSE(level()->isTouch);
}

}  // namespace
}  // namespace game::testing
