// Level objects inside a live level: their log lines and reports, the final step, the count
// and hold triggers, and the hint steps following the reports.
#include "engine/testing/CaseTable.hpp"
#include "game/Hint/ClickingHint.hpp"
#include "game/LevelPlay/CountTriggerObject.hpp"
#include "game/LevelPlay/DoActions.hpp"
#include "game/LevelPlay/HoldOverObj.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// A single 0.3 s wait, which keeps what happens when a list is fired apart in time from what
// happens when it ends.
constexpr const char* kWait = R"([{"type": 4, "actionDuration": 0.3}])";

// Wraps the objects into a level whose two hint steps aim at A and then B, so callers define both,
// even as bare objects. The text needs at least one object and no trailing comma, since a comma is
// added after it. Ball and Other are parked at x = -5, away from the triggers the tests place at x
// = 0.
std::string LevelWith(const std::string& objects) {
    return R"({"name": "Level_6",
  "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"},
                  "PoseHappy": {"ref": "Happy"}, "hints": [{"ref": "Hints/S0"}, {"ref": "Hints/S1"}]}],
  "children": [)" +
           objects + R"(,
    {"name": "Happy", "active": false},
    {"name": "Ball", "transform": {"localPosition": [-5, 0, 0]}, "components": [{"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Other", "transform": {"localPosition": [-5, 3, 0]}, "components": [{"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Hints", "children": [
      {"name": "S0", "active": false, "components": [{"type": "ClickingHint", "targetObject": {"ref": "A"}, "targetDestination": {"ref": "A"}}]},
      {"name": "S1", "active": false, "components": [{"type": "ClickingHint", "targetObject": {"ref": "B"}, "targetDestination": {"ref": "B"}}]}]}]})";
}

class InteractableInLevelTest : public GameTest {
protected:
    void Play(const std::string& objects) {
        UseAllLevels();
        WriteContent("Levels/Level_6.json", LevelWith(objects));
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        LeaveMenu();
        gc().LoadLevel(6);
        world->Step();
        ASSERT_NE(level(), nullptr) << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
        // Drops the loading lines, which lets a test compare the whole log with an exact list.
        world->log().Clear();
    }
    engine::SceneObject* Obj(const std::string& name) {
        return level()->transform()->Find(name)->gameObject();
    }
    template <class T>
    T& Get(const std::string& name) {
        return *Obj(name)->GetComponent<T>();
    }
    // Moves `name` to (x, y) and lets the physics see it.
    void Put(const std::string& name, float x, float y) {
        Obj(name)->transform()->SetPosition({x, y, 0});
        // These two frames are game time too: they count towards holds and running lists.
        world->Step(2);
    }
};

TEST_F(InteractableInLevelTest, EachKindWritesItsOwnLines) {
    Play(std::string(R"({"name": "A", "components": [{"type": "TapableObject", "actions": )") + kWait +
         R"(}]},
      {"name": "B", "components": [{"type": "DoActions", "actions": )" +
         kWait + R"(}]},
      {"name": "Quiet", "components": [{"type": "TapableObject", "ignoreCheckHint": true, "actions": )" +
         kWait + R"(}]},
      {"name": "Bowl", "components": [{"type": "BoxCollider2D", "isTrigger": true},
         {"type": "CountTriggerObject", "Target": {"ref": "Ball"}, "numOfCount": 1, "ignoreCheckHint": true, "actions": )" +
         kWait + "}]}");
    Get<TapableObject>("A").OnClick();
    // A's list is still running, so the current step is still A's and firing B counts as the wrong
    // object.
    Get<DoActions>("B").DoListActions();
    Get<TapableObject>("Quiet").OnClick();
    Put("Ball", 0, 0);
    world->StepSeconds(0.5);
    // The true lines come when a list is fired, the next lines when it ends. A, a TapableObject,
    // writes no next line, and Quiet writes nothing at all.
    EXPECT_EQ(world->log().Lines(), (std::vector<std::string>{
                                        "A check true step.", "B check true step.",
                                        "reloadLevelToShowHint",  // B is not the current step's object
                                        "B check next step.",
                                        "Bowl check next step.",  // written even without a report
                                    }));
}

TEST_F(InteractableInLevelTest, FinalStepTicksAndBlocksAtOnceAndWinsAfterItsList) {
    Play(std::string(R"({"name": "A", "components": [{"type": "TapableObject", "isFinalStep": true,
        "tickObj": {"ref": "A/Tick"}, "actions": )") +
         kWait + R"(}], "children": [{"name": "Tick"}]},
      {"name": "B"})");
    EXPECT_FALSE(Obj("A/Tick")->activeSelf()) << "the tick starts off";
    level()->ShowHint();
    int finishes = 0;
    EventDispacher::AddListener(EventName::GameFinish, Callback([&] { ++finishes; }));
    Get<TapableObject>("A").OnClick();
    EXPECT_TRUE(Obj("A/Tick")->activeSelf());
    EXPECT_TRUE(level()->isBlocked);
    EXPECT_FALSE(level()->isShowingHint);
    // 0.3 s of list, one frame, then the in-level screen's 0.5 s.
    world->StepSeconds(0.78);
    EXPECT_FALSE(level()->isWin);
    // The sum is 0.8 s plus one frame, which lies between the two checks at 0.78 and 0.84 s.
    world->StepSeconds(0.06);
    EXPECT_TRUE(level()->isWin);
    EXPECT_TRUE(Obj("Happy")->activeSelf());
    world->StepSeconds(1.0);
    EXPECT_EQ(finishes, 1);
}

struct CountCase : engine::testing::NamedCase {
    // The two numbers differ only for a count of 0: the count is tested on an entry, so even then
    // Ball has to enter once.
    int numOfCount, entriesToFire;
};

class CountTriggerTest : public InteractableInLevelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTriggerTest, CountTriggerFiresOnceWhenItsTargetHasEnteredOftenEnough) {
    const CountCase& c = GetParam();
    Play(
        R"({"name": "A"}, {"name": "B"}, {"name": "Bowl", "components": [{"type": "BoxCollider2D", "isTrigger": true},
          {"type": "CountTriggerObject", "Target": {"ref": "Ball"}, "numOfCount": )" +
        std::to_string(c.numOfCount) +
        R"(, "ignoreCheckHint": true, "actions": [{"type": 4, "actionDuration": 0.3}]}]})");
    auto& bowl = Get<CountTriggerObject>("Bowl");
    int runs = 0;
    bowl.beforeDoListActions.AddListener([&] { ++runs; });
    Put("Other", 0, 0);  // not the target: ignored
    Put("Other", -5, 3);
    // Makes all entries but the last, each followed by an exit so that the next one is a new
    // entry. For CountThree that is two, with runs still 0 before the third.
    for (int i = 0; i < c.entriesToFire - 1; ++i) {
        Put("Ball", 0, 0);
        Put("Ball", -5, 0);
    }
    EXPECT_EQ(runs, 0);
    Put("Ball", 0, 0);
    EXPECT_EQ(runs, 1);
    // Under CountZero the entry that fires the list leaves count at 0.
    EXPECT_EQ(bowl.count, c.numOfCount);
    EXPECT_TRUE(bowl.countCompleted);
    // Two more entries, one right after the firing and one when the 0.3 s list is over, so the
    // refusal does not depend on the list still running.
    Put("Ball", -5, 0);
    Put("Ball", 0, 0);
    world->StepSeconds(0.5);
    Put("Ball", -5, 0);
    Put("Ball", 0, 0);
    EXPECT_EQ(runs, 1) << "completed: never again";
    EXPECT_EQ(bowl.count, c.numOfCount);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTriggerTest,
                         ::testing::Values(CountCase{{"CountZero"}, 0, 1}, CountCase{{"CountOne"}, 1, 1},
                                           CountCase{{"CountThree"}, 3, 3}),
                         engine::testing::CaseName());

TEST_F(InteractableInLevelTest, HoldsAddUpAndANonPositiveLimitNeverFires) {
    // Pad stores a timer of 9, far past its limit of 0.5, so without the reset the first touch
    // would fire it. Never has a limit of 0, which a plain comparison of time with limit would
    // treat as reached at once.
    Play(R"({"name": "A"}, {"name": "B"},
      {"name": "Pad", "components": [{"type": "BoxCollider2D", "isTrigger": true},
         {"type": "HoldOverObj", "ignoreCheckHint": true, "target": {"ref": "Ball"}, "holdTimeLimit": 0.5, "_timer": 9,
          "actions": [{"type": 4, "actionDuration": 0.1}]}]},
      {"name": "Never", "transform": {"localPosition": [0, 3, 0]}, "components": [{"type": "BoxCollider2D", "isTrigger": true},
         {"type": "HoldOverObj", "target": {"ref": "Other"}, "holdTimeLimit": 0, "actions": [{"type": 4, "actionDuration": 0.1}]}]})");
    auto& pad = Get<HoldOverObj>("Pad");
    EXPECT_FLOAT_EQ(pad._timer, 0.0f) << "the stored time is reset before the first frame";
    int runs = 0;
    pad.beforeDoListActions.AddListener([&] { ++runs; });
    Put("Ball", 0, 0);
    world->StepSeconds(0.3);
    Put("Ball", -5, 0);
    // Time away from Pad neither adds to the timer nor clears it: 0.3 s plus this 0.5 s would pass
    // the limit, and a cleared timer would fail the 0.25 check.
    world->StepSeconds(0.5);
    EXPECT_EQ(runs, 0);
    EXPECT_GT(pad._timer, 0.25f);
    Put("Ball", 0, 0);
    world->StepSeconds(0.3);
    EXPECT_EQ(runs, 1) << "two stays of about 0.3 s add up past 0.5 s";
    world->StepSeconds(1.0);
    EXPECT_EQ(runs, 1);

    int never = 0;
    Get<HoldOverObj>("Never").beforeDoListActions.AddListener([&] { ++never; });
    Put("Other", 0, 3);
    world->StepSeconds(1.0);
    EXPECT_EQ(never, 0);
}

TEST_F(InteractableInLevelTest, StepsFollowTheReportsWhileShownAndSilentlyWhileNot) {
    const std::string ab =
        std::string(R"({"name": "A", "components": [{"type": "TapableObject", "actions": )") + kWait +
        R"(}]}, {"name": "B", "components": [{"type": "TapableObject", "actions": )" + kWait + "}]}";
    Play(ab);
    // No hint is shown in this round: the step still moves from 0 to 1 when A's list ends, but
    // nothing is displayed.
    Get<TapableObject>("A").OnClick();
    world->StepSeconds(0.4);
    EXPECT_EQ(level()->CurrentHintStep, 1);
    EXPECT_FALSE(world->log().ContainsSubstring("Showed Hint"));
    EXPECT_FALSE(level()->reloadLevelToShowHint);

    gc().LoadLevel(6);
    // The new level's first frame starts its steps at 0, so it has to run before ShowHint.
    world->Step();
    level()->ShowHint();
    Get<TapableObject>("A").OnClick();
    EXPECT_FALSE(level()->hints[0]->isShowingHint) << "the true step hides the step";
    EXPECT_TRUE(level()->isShowingHint) << "the level's own shown state stays";
    world->StepSeconds(0.4);
    EXPECT_EQ(level()->CurrentHintStep, 1);
    EXPECT_TRUE(level()->hints[1]->isShowingHint);
    EXPECT_TRUE(world->log().Contains("Showed Hint S1"));
    Get<TapableObject>("B").OnClick();
    world->StepSeconds(0.4);
    // Step 2 equals the number of hints, so nothing is left to show and the level's shown state
    // goes off without a reload.
    EXPECT_EQ(level()->CurrentHintStep, 2);
    EXPECT_FALSE(level()->isShowingHint);
    EXPECT_FALSE(level()->reloadLevelToShowHint);

    // The wrong object: the level is marked for reload and the hint hidden.
    gc().LoadLevel(6);
    world->Step();
    level()->ShowHint();
    // At step 0 the expected object is A, so B is wrong, and the level reacts at the tap without
    // waiting for B's list.
    Get<TapableObject>("B").OnClick();
    EXPECT_TRUE(level()->reloadLevelToShowHint);
    EXPECT_FALSE(level()->isShowingHint);
}

}  // namespace
}  // namespace game::testing
