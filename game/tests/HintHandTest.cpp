// Hint steps and the tutorial hand: the set-up, the clicking and dragging hands and their
// timing, and the hand's animations.
#include "engine/Skeleton.hpp"
#include "game/Hint/ClickingHint.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Builds a hand that starts switched off. `step` is spliced into the reference because paths count
// from the level's root, so each hand has to name its own step to reach its own animation.
std::string HandJson(const std::string& step) {
    return R"({"name": "Hand", "active": false, "components": [{"type": "SkeletonAnimation", "skeletonData": "Hand"},
      {"type": "Hand", "anim": {"ref": "Hints/)" +
           step + R"(/Hand", "component": "SkeletonAnimation"}, "_start": "tap", "_move": "move"}]})";
}

// Replaces level 6 with a small level of two hint steps: index 0 drags along a line and index 1
// clicks in place. Both aim at object "A".
class HintHandTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string line;
        // Makes 25 points along x from 0 to 2.4 in steps of 0.1; every point but the first is
        // preceded by a comma, which keeps the JSON list valid.
        for (int i = 0; i < 25; ++i)
            line += (i ? ", " : "") + std::string("[") + std::to_string(i * 0.1) + ", 0, 0]";
        // Must come before WriteContent, which needs the generated folder this creates, and before
        // the launch, which reads from it.
        UseAllLevels();
        WriteContent("Levels/Level_6.json", R"({"name": "Level_6",
          "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"},
                          "hints": [{"ref": "Hints/Drag"}, {"ref": "Hints/Click"}]}],
          "children": [{"name": "A"}, {"name": "Shown", "active": false}, {"name": "Hidden"},
            {"name": "Hints", "children": [
              {"name": "Drag", "active": false, "components": [
                 {"type": "LineRenderer", "positions": [)" +
                                                line + R"(]},
                 {"type": "DraggingHint", "lineRenderer": {"ref": "Hints/Drag", "component": "LineRenderer"},
                  "handTutorial": {"ref": "Hints/Drag/Hand", "component": "Hand"},
                  "objShows": [{"ref": "Shown"}, null], "objHides": [null, {"ref": "Hidden"}],
                  "targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"}}],
               "children": [)" + HandJson("Drag") +
                                                R"(]},
              {"name": "Click", "active": false, "components": [
                 {"type": "ClickingHint", "handTutorial": {"ref": "Hints/Click/Hand", "component": "Hand"},
                  "targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"}}],
               "children": [)" + HandJson("Click") +
                                                R"(]}]}]})");
        // Without this the launch would open level 1 by itself instead of the menu.
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        LeaveMenu();
        gc().LoadLevel(6);
        world->Step();
        ASSERT_NE(level(), nullptr) << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
    }
    Hint& StepAt(int i) { return *level()->hints[i]; }
    // The path counts from the level's root and has to exist, since the result of Find is used
    // unchecked.
    engine::SceneObject* Obj(const std::string& path) {
        return level()->transform()->Find(path)->gameObject();
    }
    bool HandOn(int i) { return StepAt(i).handTutorial->gameObject()->activeSelf(); }
    // Names the animation on track 0, or gives an empty string when nothing is set there, so
    // waiting conditions can call it at any time.
    std::string Playing(int i) {
        auto e = StepAt(i).handTutorial->anim->state()->GetCurrent(0);
        return e && e->animation ? e->animation->name : "";
    }
};

TEST_F(HintHandTest, DraggingHandCyclesAlongItsLine) {
    // Casting to a reference throws when step 0 is of another type, so no null check is needed.
    auto& drag = dynamic_cast<DraggingHint&>(StepAt(0));
    level()->ShowHint();
    EXPECT_TRUE(world->log().Contains("Showed Hint Drag"));
    EXPECT_EQ(drag.pointsCount, 25);
    EXPECT_TRUE(Obj("Shown")->activeSelf()) << "set-up switches, empty entries skipped";
    EXPECT_FALSE(Obj("Hidden")->activeSelf());
    world->Step();
    EXPECT_TRUE(HandOn(0));
    EXPECT_EQ(Playing(0), "tap");
    EXPECT_NEAR(drag.handTutorial->transform()->position().x, 0.0f, 1e-4f);
    const float on = engine::Time::time;
    ASSERT_TRUE(world->StepUntil([&] { return Playing(0) == "move"; }, 2.0));
    const float moving = engine::Time::time;
    world->StepSeconds(0.5);
    // The line is 2.4 long, so half of the 1.0 s run should reach about 1.2. The tolerance of 0.15
    // is one and a half point spacings, as the hand moves from point to point.
    EXPECT_NEAR(drag.handTutorial->transform()->position().x, 1.2f, 0.15f)
        << "about half way after 0.5 s of 1.0 s";
    ASSERT_TRUE(world->StepUntil([&] { return !HandOn(0); }, 2.0));
    const float off = engine::Time::time;
    ASSERT_TRUE(world->StepUntil([&] { return HandOn(0); }, 2.0));
    const float again = engine::Time::time;
    // Each moment is seen only at a frame's end, so an interval may be off at both of its ends;
    // two and a half frames, about 0.042 s, cover that.
    const float frame = 2.5f / 60.0f;
    EXPECT_NEAR(moving - on, 0.6f, frame);
    EXPECT_NEAR(off - moving, 1.0f, frame) << "25 points at 0.04 s";
    EXPECT_NEAR(again - off, 0.5f, frame);
    EXPECT_NEAR(drag.handTutorial->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_EQ(Playing(0), "tap");

    level()->HideHint();
    EXPECT_FALSE(HandOn(0));
    // A full cycle takes 0.6 + 1.0 + 0.5 = 2.1 s, so a repeat left running would have shown the
    // hand again within 3 s.
    world->StepSeconds(3.0);
    EXPECT_FALSE(HandOn(0)) << "hidden: no repeat";
    EXPECT_FALSE(drag.isShowingHint);
}

TEST_F(HintHandTest, ClickingHandTapsInPlaceAndAStepHiddenAtOnceNeverShowsIt) {
    level()->NextHintStep();  // silently to the clicking step
    // Shown and hidden with no frame between them; the half second that follows would reveal a
    // hand whose appearance was merely postponed.
    level()->ShowHint();
    level()->HideHint();
    world->StepSeconds(0.5);
    EXPECT_FALSE(HandOn(1));

    // The same step is shown again, this time with a frame to run, which proves that the early
    // hiding did not disable it.
    level()->ShowHint();
    world->Step();
    EXPECT_TRUE(HandOn(1));
    EXPECT_EQ(Playing(1), "tap");
    EXPECT_TRUE(StepAt(1).handTutorial->anim->state()->GetCurrent(0)->loop);
}

TEST_F(HintHandTest, TheRightObjectHidesEvenAStepThatIsNotShown) {
    Hint& click = StepAt(1);
    // The hand is switched on directly, without ShowHint, so the step does not count as shown and
    // only CheckTrueStep can be what turns it off.
    click.handTutorial->gameObject()->SetActive(true);
    click.CheckTrueStep(Obj("A"));
    EXPECT_FALSE(HandOn(1));
    // Checked between the two calls, because the second one sets the flag and would hide a wrong
    // mark left by the first.
    EXPECT_FALSE(level()->reloadLevelToShowHint);
    click.CheckTrueStep(Obj("Shown"));
    EXPECT_TRUE(level()->reloadLevelToShowHint) << "any other object marks the level";
}

TEST_F(HintHandTest, HandAnimationsAreSetOnlyWhenAnotherIsCurrent) {
    Hand& hand = *StepAt(0).handTutorial;
    hand.gameObject()->SetActive(true);
    hand.PlayAnimStart(false);
    auto first = hand.anim->state()->GetCurrent(0);
    // The entry outlives its animation: played once, it is over by now but still current on the
    // track. The call below therefore compares equal names and does nothing, and its loop argument
    // has no effect.
    world->StepSeconds(1.0);  // the tap animation (0.5 s) has ended
    hand.PlayAnimStart(true);
    EXPECT_EQ(hand.anim->state()->GetCurrent(0), first) << "still the current entry: left alone";
    hand.PlayAnimMove();
    EXPECT_EQ(Playing(0), "move");
    EXPECT_TRUE(hand.anim->loop);
    // The move animation is current now, so the same call that was ignored before does change the
    // animation.
    hand.PlayAnimStart(false);
    EXPECT_EQ(Playing(0), "tap");
    // This name never equals the current one, so the call goes on to try to set it; the track must
    // keep "tap" rather than end up empty.
    hand._start = "no_such";
    hand.PlayAnimStart(false);  // a name the skeleton lacks never counts as playing
    EXPECT_EQ(Playing(0), "tap");
}

}  // namespace
}  // namespace game::testing
