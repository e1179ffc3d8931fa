// The draggable object in a live level, driven through the pointer: following along its axes,
// the clamp, the return home, firing on contact or on the release after leaving its target.
#include "engine/AudioBackend.hpp"
#include "engine/Camera.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/LevelPlay/DragableObject.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Play must run first in each test: it builds the level, finds the draggable and connects the
// three counters.
class DragableObjectTest : public GameTest {
protected:
    // Level 6 with the draggable "D" at (x, 0) and its target "T" at (3, 0).
    void Play(const std::string& fields, float x = 0.0f) {
        UseAllLevels();
        // The level file is written before the launch. The fields argument is raw JSON that starts
        // with a comma and extends the draggable's own fields. Both boxes are 1 wide, so with the
        // target at 3 the draggable touches it from about x = 2.
        WriteContent("Levels/Level_6.json", R"({"name": "Level_6",
          "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"}}],
          "children": [
            {"name": "D", "transform": {"localPosition": [)" +
                                                std::to_string(x) + R"(, 0, 0]}, "components": [
              {"type": "BoxCollider2D", "size": [1, 1]},
              {"type": "DragableObject", "ignoreCheckHint": true, "Target": {"ref": "T"},
               "actions": [{"type": 4, "actionDuration": 0.3}])" +
                                                fields + R"(}]},
            {"name": "T", "transform": {"localPosition": [3, 0, 0]},
             "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}]}]})");
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        LeaveMenu();
        gc().LoadLevel(6);
        world->Step();
        d = level()->transform()->Find("D")->gameObject()->GetComponent<DragableObject>();
        ASSERT_NE(d, nullptr);
        // The counters separate the three moments: fires when the action list is about to run,
        // grabs when a drag begins, returns when it ends.
        d->beforeDoListActions.AddListener([this] { ++fires; });
        d->onDraging.AddListener([this] { ++grabs; });
        d->onDragComplete.AddListener([this] { ++returns; });
        // Messages from the launch are dropped, so a later search of the log sees only what the
        // drag wrote.
        world->log().Clear();
    }
    // Turns a level position into the pointer's screen position through the main camera, so the
    // tests can speak in level units.
    engine::Vector2 Screen(float x, float y) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    void Grab(float x, float y) {
        const engine::Vector2 p = Screen(x, y);
        world->Press(p.x, p.y);
        world->StepSeconds(0.15);  // held past the drag delay
    }
    void MoveTo(float x, float y) {
        const engine::Vector2 p = Screen(x, y);
        world->Move(p.x, p.y);
        world->Step(4);  // the drag step moves it in Update; the next fixed steps see it
    }
    void Release() {
        world->Release();
        world->Step();
    }
    engine::Vector3 At() { return d->transform()->position(); }

    DragableObject* d = nullptr;
    int fires = 0, grabs = 0, returns = 0;
};

// The extra JSON for the draggable, the point the pointer moves to, and the place where the object
// should end up.
struct AxisCase : engine::testing::NamedCase {
    const char* fields;
    float toX, toY;
    float x, y;
};

class DragAxisTest : public DragableObjectTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(DragAxisTest, AxesAndClampFollowThePointer) {
    const AxisCase& c = GetParam();
    Play(c.fields);
    Grab(0, 0);
    MoveTo(c.toX, c.toY);
    EXPECT_NEAR(At().x, c.x, 1e-3f);
    EXPECT_NEAR(At().y, c.y, 1e-3f);
}

constexpr const char* kClampedX = R"(, "moveType": 1, "clamp": true, "minClamp": -1, "maxClamp": 1)";
// With the limits swapped, the order of the two tests shows: 0.5 is below the minimum of 1 and
// becomes 1, while 2 is not below it but is above the maximum of -1 and becomes -1.
constexpr const char* kSwappedLimitsX = R"(, "moveType": 1, "clamp": true, "minClamp": 1, "maxClamp": -1)";

// The pointer mostly goes to (2, 1.5). Free movement ignores the clamp and reaches it, movement
// along x keeps y at 0 and stops at 1, and movement along y keeps x at 0 and cuts 1.5 to 1.
INSTANTIATE_TEST_SUITE_P(
    Axes, DragAxisTest,
    ::testing::Values(AxisCase{{"FreeHasNoClamp"},
                               R"(, "moveType": 0, "clamp": true, "minClamp": -1, "maxClamp": 1)",
                               2,
                               1.5f,
                               2,
                               1.5f},
                      AxisCase{{"AlongX"}, R"(, "moveType": 1)", 2, 1.5f, 2, 0},
                      AxisCase{{"AlongXClampedAtMax"}, kClampedX, 2, 1.5f, 1, 0},
                      AxisCase{{"AlongXClampedAtMin"}, kClampedX, -2, 1.5f, -1, 0},
                      AxisCase{{"AlongYClampedAtMax"},
                               R"(, "moveType": 2, "clamp": true, "minClamp": -1, "maxClamp": 1)",
                               2,
                               1.5f,
                               0,
                               1},
                      AxisCase{{"SwappedLimitsBelowMinGiveMin"}, kSwappedLimitsX, 0.5f, 0, 1, 0},
                      AxisCase{{"SwappedLimitsOtherwiseGiveMax"}, kSwappedLimitsX, 2, 0, -1, 0}),
    engine::testing::CaseName());

TEST_F(DragableObjectTest, ReleasedItGoesHomeAfterATenthAndAHalfInAQuarterSecond) {
    Play("");
    Grab(0, 0);
    MoveTo(0, 2);
    Release();
    // The drag counts as complete at the release, before the object has started home.
    EXPECT_EQ(returns, 1);
    world->StepSeconds(0.15);
    EXPECT_NEAR(At().y, 2.0f, 1e-3f);
    EXPECT_FALSE(world->log().Contains("D return"));
    // The wait of 0.15 s is over by now, and the log line marks the start of the move. At 0.3 s it
    // is still moving; by 0.5 s it is past 0.15 + 0.25 = 0.4 s and has arrived.
    world->StepSeconds(0.05);
    EXPECT_TRUE(world->log().Contains("D return"));
    world->StepSeconds(0.1);
    EXPECT_GT(At().y, 0.1f) << "still on the way";
    world->StepSeconds(0.2);
    EXPECT_NEAR(At().y, 0.0f, 1e-3f);
}

TEST_F(DragableObjectTest, AShortTapGrabsAndReturnsWithoutMoving) {
    Play(R"(, "returnWhenStopDrag": false)");
    const engine::Vector2 p = Screen(0, 0);
    // The tap ends before the drag delay, so the grab and the end are both reported though the
    // object never moves.
    world->Tap(p.x, p.y);
    world->StepSeconds(0.5);
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(returns, 1);
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);
    EXPECT_FALSE(world->log().Contains("D return")) << "no move home when not asked for";
}

TEST_F(DragableObjectTest, TouchingTheTargetFiresWhileHeldAndAgainWhileItsListRuns) {
    Play("");
    Grab(0, 0);
    MoveTo(3, 0);
    EXPECT_EQ(fires, 1);
    // Leaving the target and coming back makes a second contact; the first list, whose action
    // lasts 0.3 s, is still running then.
    MoveTo(0, 0);
    MoveTo(3, 0);
    EXPECT_EQ(fires, 2) << "no acting guard on contact: a second list runs";
    Release();
    // One second leaves room for the 0.3 s action and for the way home after it.
    world->StepSeconds(1.0);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f) << "home after the last list ended";
}

TEST_F(DragableObjectTest, WithCheckWhenExitEveryReleaseAfterLeavingFiresUntilItTouchesAgain) {
    Play(R"(, "checkWhenExit": true)", 3.0f);  // starts on its target
    Grab(3, 0);
    MoveTo(0, 0);
    // Leaving the target only arms the object; the list runs at the release.
    EXPECT_EQ(fires, 0);
    Release();
    EXPECT_EQ(fires, 1);
    world->StepSeconds(1.0);
    Grab(3, 0);  // back home on the target; grabbed there, it does not enter anew
    MoveTo(-2, 0);
    Release();
    EXPECT_EQ(fires, 2) << "still armed";
    world->StepSeconds(1.0);
    Grab(3, 0);
    MoveTo(-2, 0);
    // The new contact takes the arming back, so the release that follows runs nothing.
    MoveTo(3, 0);  // touching the target disarms
    Release();
    world->StepSeconds(0.5);
    EXPECT_EQ(fires, 2) << "armed on the way out, disarmed by the touch";
    Grab(3, 0);
    Release();
    EXPECT_EQ(fires, 2) << "a grab and release on the target changes nothing";
}

TEST_F(DragableObjectTest, TheDragSoundPlaysOnFastSteps) {
    // The record is not cleared along the way, so the counts are running totals: 1, 1 and then 2.
    auto& rec = world->engine().Get<engine::AudioSystem>().Record();
    Play("", -3.0f);
    Grab(-3, 0);
    world->Step(3);
    EXPECT_EQ(rec.Count(engine::AudioCommand::PlayOneShot), 1) << "the first step is 3 units from the origin";
    // A step of 0.1 units is too short for the sound.
    MoveTo(-2.9f, 0);
    EXPECT_EQ(rec.Count(engine::AudioCommand::PlayOneShot), 1);
    const engine::Vector2 far = Screen(-0.5f, 0);
    // The pointer jumps from -2.9 to -0.5, so a single step covers 2.4 units and the sound plays
    // again.
    world->Move(far.x, far.y);
    world->Step();
    EXPECT_EQ(rec.Count(engine::AudioCommand::PlayOneShot), 2);
}

}  // namespace
}  // namespace game::testing
