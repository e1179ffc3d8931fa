/*
 * Tests how a level walks through its hint steps, which ending it reports, and what it hands to
 * the ad and screen code when it starts. SetUp replaces the templates of levels 5 and 6 with small
 * ones, launches the game and leaves the menu, so a test begins by loading a level through the
 * controller. From there the tests call the level directly and read back its fields, the active
 * state of its step objects and the world's log. CurrentHintStep is the shared index: it picks the
 * step that is shown and the step that receives reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// A hint step that records what the level forwards to it.
class RecordingHint final : public Hint {
public:
    // Kept in call order and prefixed with the check that was made, so both checks on B give
    // "true:B" and then "next:B".
    std::vector<std::string> reports;
    void CheckTrueStep(engine::SceneObject* obj) override { reports.push_back("true:" + obj->name()); }
    void CheckNextStep(engine::SceneObject* obj) override { reports.push_back("next:" + obj->name()); }
};

// Level 5 with three recording steps, S0 to S2, on the objects A, B and C.
constexpr const char* kThreeSteps = R"({"name": "Level_5",
  "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"},
                  "showWhenPlayHints": {"ref": "HintMark"},
                  "hints": [{"ref": "Hints/S0"}, {"ref": "Hints/S1"}, {"ref": "Hints/S2"}]}],
  "children": [
    {"name": "A", "components": [{"type": "TapableObject"}]},
    {"name": "B", "components": [{"type": "TapableObject"}]},
    {"name": "C", "components": [{"type": "TapableObject"}]},
    {"name": "HintMark"},
    {"name": "Hints", "children": [
      {"name": "S0", "active": false, "components": [{"type": "RecordingHint", "targetObject": {"ref": "A"}}]},
      {"name": "S1", "active": false, "components": [{"type": "RecordingHint", "targetObject": {"ref": "B"}}]},
      {"name": "S2", "active": false, "components": [{"type": "RecordingHint", "targetObject": {"ref": "C"}}]}]}]})";

// No hint list and no hint mark: the hints vector is empty, so even index 0 would be out of range.
constexpr const char* kNoHints = R"({"name": "Level_6", "components": [{"type": "Level"}]})";

class LevelHintTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The template refers to this type by its string name, so it has to be registered before
        // level 5 is built.
        engine::Registry::Instance().Register<RecordingHint, Hint>("RecordingHint");
        UseAllLevels();
        // Written after UseAllLevels, so that these are the templates levels 5 and 6 load.
        WriteContent("Levels/Level_5.json", kThreeSteps);
        WriteContent("Levels/Level_6.json", kNoHints);
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        LeaveMenu();
    }
    void Play(int n) {
        gc().LoadLevel(n);
        // The level does its start-up work in this frame, not inside LoadLevel. Tests that need
        // something in place earlier call the two separately.
        world->Step();
    }
    // Casting to a reference throws if the step has another type, so this works on level 5 only,
    // with i from 0 to 2.
    RecordingHint& Step(int i) { return dynamic_cast<RecordingHint&>(*level()->hints[i]); }
    bool StepShown(int i) { return ActiveSelf(*level()->hints[i]); }
    bool MarkShown() { return level()->showWhenPlayHints->activeSelf(); }
};

TEST_F(LevelHintTest, LevelsOneAndTwoShowTheirFirstHintByThemselves) {
    // Level 3 is the first one past the limit, so it has to load with nothing shown.
    for (int n : {1, 2, 3}) {
        Play(n);
        EXPECT_EQ(level()->hintShowed, n <= 2) << n;
        EXPECT_EQ(level()->isShowingHint, n <= 2) << n;
        EXPECT_EQ(ActiveSelf(*level()->hints[0]), n <= 2) << n;
    }
}

TEST_F(LevelHintTest, ALevelWithoutStepsSaysSoAndChangesNothing) {
    Play(6);
    level()->ShowHint();
    EXPECT_TRUE(world->log().Contains("THIS LEVEL IS NOT HAVE ANY HINT STEPS"));
    EXPECT_FALSE(level()->isShowingHint);
    // With an empty list there is no current step to forward to; both checks must return without
    // indexing it.
    level()->CheckTrueStep(level()->gameObject());
    level()->CheckNextHintStep(level()->gameObject());
    EXPECT_EQ(level()->CurrentHintStep, 0);
}

TEST_F(LevelHintTest, ShownHintsChainThroughTheStepsAndStopAfterTheLast) {
    Play(5);
    EXPECT_FALSE(MarkShown());
    level()->ShowHint();
    EXPECT_TRUE(StepShown(0));
    EXPECT_TRUE(MarkShown());
    level()->ShowHint();  // asked again while shown: nothing new
    EXPECT_EQ(world->log().Count("Showed Hint S0"), 1);

    // While a hint is shown, advancing hides the old step's object and shows the next one in the
    // same call.
    level()->NextHintStep();
    EXPECT_EQ(level()->CurrentHintStep, 1);
    EXPECT_FALSE(StepShown(0));
    EXPECT_TRUE(StepShown(1));
    level()->NextHintStep();
    EXPECT_EQ(level()->CurrentHintStep, 2);
    EXPECT_TRUE(StepShown(2));
    // Moves the index from 2 to 3, which equals the number of steps. That value means finished,
    // and it ends the showing and hides the mark.
    level()->NextHintStep();
    EXPECT_EQ(level()->CurrentHintStep, 3);
    EXPECT_FALSE(StepShown(2));
    EXPECT_FALSE(level()->isShowingHint);
    EXPECT_FALSE(MarkShown());

    // Every step passed: asking again shows nothing and reads nothing past the last step.
    world->log().Clear();
    level()->ShowHint();
    EXPECT_FALSE(level()->isShowingHint);
    EXPECT_FALSE(MarkShown());
    EXPECT_TRUE(world->log().Lines().empty());
    // C is the target of the last step, the likeliest object to be matched by mistake. With the
    // index at 3, neither check may reach step 2.
    level()->CheckTrueStep(level()->hints[2]->targetObject.Get());
    level()->CheckNextHintStep(level()->hints[2]->targetObject.Get());
    EXPECT_TRUE(Step(2).reports.empty());
}

TEST_F(LevelHintTest, WithoutAShownHintTheStepAdvancesSilently) {
    Play(5);
    // With no hint showing, only the index moves. The later ShowHint starts from it, so S1 appears
    // and S0 is skipped.
    level()->NextHintStep();
    EXPECT_EQ(level()->CurrentHintStep, 1);
    EXPECT_FALSE(StepShown(1));
    level()->ShowHint();
    EXPECT_TRUE(world->log().Contains("Showed Hint S1"));
}

TEST_F(LevelHintTest, ReportsGoToTheCurrentStepOnly) {
    Play(5);
    engine::SceneObject* b = level()->hints[1]->targetObject.Get();
    level()->CheckTrueStep(b);
    level()->CheckNextHintStep(b);
    // B is the target of step 1, yet step 0 gets both reports: forwarding goes by CurrentHintStep,
    // and judging the object is left to the step.
    EXPECT_EQ(Step(0).reports, (std::vector<std::string>{"true:B", "next:B"}));
    EXPECT_TRUE(Step(1).reports.empty());
}

TEST_F(LevelHintTest, AWrongMoveMarksTheLevelAndHidesAShownHint) {
    Play(5);
    level()->ShowHint();
    level()->NextHintStep();
    // Sets the mark and hides the hint but keeps the index at 1. Nothing is reloaded here; the
    // mark is acted on when a hint is next asked for.
    level()->ResetHint();
    EXPECT_TRUE(level()->reloadLevelToShowHint);
    EXPECT_TRUE(world->log().Contains("reloadLevelToShowHint"));
    EXPECT_FALSE(level()->isShowingHint);
    EXPECT_FALSE(StepShown(1));
    EXPECT_EQ(level()->CurrentHintStep, 1);
}

TEST_F(LevelHintTest, TheSadEndingOnlyChangesThePoses) {
    Play(1);
    int finishes = 0;
    // The lambda holds a reference to the local counter, so the listener has to be removed before
    // the test returns.
    Callback onFinish([&] { ++finishes; });
    EventDispacher::AddListener(EventName::GameFinish, onFinish);
    level()->ShowSadEnding();
    EXPECT_TRUE(level()->PoseSad->activeSelf());
    EXPECT_FALSE(level()->PoseHappy->activeSelf());
    EXPECT_FALSE(level()->PoseBe->activeSelf());
    EXPECT_FALSE(level()->isLose);
    EXPECT_FALSE(level()->isWin);
    EXPECT_EQ(finishes, 0);

    // The sad ending left isWin and isLose unset, so the level can still be won, and this call
    // sends the one GameFinish.
    level()->ShowHappyEnding();
    EventDispacher::RemoveListener(EventName::GameFinish, onFinish);
    EXPECT_TRUE(level()->PoseHappy->activeSelf());
    EXPECT_FALSE(level()->PoseSad->activeSelf());
    EXPECT_TRUE(level()->isWin);
    EXPECT_EQ(finishes, 1);
}

TEST_F(LevelHintTest, ANativeAdHolderInTheLevelFetchesAndReportsItsRevenue) {
    gc().LoadLevel(3);
    // Added between the load and the first frame, because the level looks for a holder when it
    // starts.
    auto* holder = gc().currentLevelPrefab->AddComponent<sdk::NativeAdHolder>();
    world->Step();
    EXPECT_EQ(level()->nativeAd.Get(), holder);
    EXPECT_EQ(holder->fetches(), 1);
    EXPECT_EQ(holder->OnAdPaid.SubscriberCount(), 1);
    ASSERT_TRUE(sdk::NativeAds::Instance().FillFetch(*holder));
    // The value is in millionths of the currency unit: 250000 / 1000000 = 0.25, which a binary
    // float holds exactly, so the plain equality below is sound.
    EXPECT_TRUE(sdk::NativeAds::Instance().Pay(*holder, sdk::AdValue{250000}));
    // The scene's ad manager reports it to attribution.
    const auto& revenues = sdk::Attribution::Instance().AdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "admob_sdk");
    EXPECT_EQ(revenues[0].revenue, 0.25);
}

TEST_F(LevelHintTest, TheTargetPictureGoesToTheInLevelScreen) {
    gc().LoadLevel(3);
    auto sprite = std::make_shared<engine::Sprite>();
    // Set before the first frame for the same reason: the level passes its picture on at start, to
    // both variants of the screen's image.
    level()->targetItem = sprite;
    world->Step();
    EXPECT_EQ(ui().gamePlay->targetItem->sprite, sprite);
    EXPECT_EQ(ui().gamePlay->targetItemNoAds->sprite, sprite);
    EXPECT_EQ(level()->gamePlay.Get(), ui().gamePlay.Get());
}

}  // namespace
}  // namespace game::testing
