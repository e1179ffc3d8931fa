// The two-point mover on the frame loop at 60 fps: a box moved between (0, 0) and (2, 0) at 2
// units per second, so each leg takes one second.
#include <gtest/gtest.h>

#include <string>

#include "game/LevelPlay/MergeObjManager.hpp"
#include "game/LevelPlay/MoveObjBetween2Point.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Builds the mover from JSON and follows it on a clock that starts when it is made, so the times
// in the tests can be read straight off its cycle.
class TwoPointMoverTest : public GameTest {
protected:
    // `fields` are the mover's settings besides its points, speed and moved object.
    MoveObjBetween2Point& Make(const std::string& fields, bool active = true) {
        // The Box starts at (5, 5), away from both points, so the jump to the first point can be
        // seen. The mover's beforeMove event calls Merge on a MergeObjManager, whose counter then
        // tells how often the event was raised; 99 merges are far more than a test causes.
        root = world->InstantiateJson(R"({"name": "Root", "children": [
          {"name": "Box", "transform": {"localPosition": [5, 5, 0]}},
          {"name": "BeforeMove", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
          {"name": "Mover", "active": )" +
                                      std::string(active ? "true" : "false") +
                                      R"(, "components": [{"type": "MoveObjBetween2Point",
            "objToMove": {"ref": "Box"}, "pos1": [0, 0, 0], "pos2": [2, 0, 0], "moveSpeed": 2,
            "beforeMove": [{"target": {"ref": "BeforeMove", "component": "MergeObjManager"}, "method": "Merge"}])" +
                                      (fields.empty() ? "" : ", " + fields) + "}]}]}");
        if (!root) throw std::runtime_error(::testing::PrintToString(world->log().Lines()));
        return Must(Obj("Mover")->GetComponent<MoveObjBetween2Point>());
    }
    engine::SceneObject* Obj(const char* path) {
        return &Must(Must(root->transform()->Find(path)).gameObject());
    }
    engine::Transform& Box() { return *Obj("Box")->transform(); }
    float X() { return Box().position().x; }
    float ScaleX() { return Box().localScale().x; }
    int BeforeMoves() { return Must(Obj("BeforeMove")->GetComponent<MergeObjManager>()).counter; }
    // Counts the routines of the whole scene, so it only means something when compared with an
    // earlier count.
    size_t Routines() { return world->scene().routines().Count(); }
    // Runs to the game time `t` seconds after the mover was made.
    void At(double t) {
        // Steps by the difference: At(0.5) and then At(1.5) run half a second and one second.
        // Times must not go backwards within a test.
        world->StepSeconds(t - elapsed);
        elapsed = t;
    }

    engine::SceneObject* root = nullptr;
    double elapsed = 0;
};

TEST_F(TwoPointMoverTest, YoyoStandsHalfThePauseMirrorsAndStandsTheOtherHalf) {
    // The cycle in seconds: 0 to 1 out, 1 to 3 pause with the flip at 2, 3 to 4 back, 4 to 6 pause
    // with the flip at 5, then out again.
    Make(R"("sleepBetweenMoves": 2, "flipWhenReturn": true)");
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the first leg starts with a jump to the first point";
    At(0.5);
    EXPECT_NEAR(X(), 1.0f, 0.05f);
    At(1.5);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    At(2.5);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FLOAT_EQ(ScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(Box().localScale().z, 0.0f) << "a flip zeroes the z scale";
    At(3.5);
    EXPECT_LT(X(), 2.0f);
    EXPECT_TRUE(Must(Obj("Mover")->GetComponent<MoveObjBetween2Point>()).isReturning);
    At(4.6);  // back at the first point at about 4 s
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(), -1.0f);
    At(5.5);  // mirrored again in the middle of its pause
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    At(6.5);
    EXPECT_GT(X(), 0.0f) << "and sets off again";
}

TEST_F(TwoPointMoverTest, WithoutLoopRestartStopsAtTheSecondPointAndYoyoAtTheFirst) {
    struct Case {
        const char* fields;
        float stopsAt;
        float midway;  // where it stands at 1.5 s
    };
    // Both stand at the second point at 1.5 s, after a leg of one second. The first kind ends
    // there; the second pauses until 2 s, is back at the first point at 3 s and ends.
    const Case cases[] = {
        {R"("_moveType": 1, "loop": false, "sleepBetweenMoves": 1, "flipWhenReturn": true)", 2.0f, 2.0f},
        {R"("_moveType": 0, "loop": false, "sleepBetweenMoves": 1)", 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case makes a new mover, so its clock must start at zero again.
        elapsed = 0;
        // Taken before the mover exists, so an equal count later shows that no routine of its own
        // is left.
        const size_t before = Routines();
        Make(c.fields);
        At(1.5);
        EXPECT_FLOAT_EQ(X(), c.midway);
        At(6.0);
        EXPECT_FLOAT_EQ(X(), c.stopsAt);
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "no flip without flipWhenReturn, and never when starting over";
        EXPECT_EQ(Routines(), before) << "the routine has ended";
        At(10.0);
        EXPECT_FLOAT_EQ(X(), c.stopsAt);
        // Removed before the next case, so that the old mover cannot add to its routine count.
        world->scene().Destroy(root);
        world->Step();
    }
}

TEST_F(TwoPointMoverTest, GameFinishFreezesMidLegAndASwitchOnStartsAFreshCycle) {
    MoveObjBetween2Point& m = Make(R"("stopWhenGameFinish": true)");
    At(0.5);
    EventDispacher::Dispatch(EventName::GameFinish);
    const float frozen = X();
    // Half a second at 2 units per second gives 1, the middle of the leg.
    EXPECT_NEAR(frozen, 1.0f, 0.05f);
    At(4.0);
    EXPECT_FLOAT_EQ(X(), frozen);
    EXPECT_FALSE(m.moveCo);

    Obj("Mover")->SetActive(false);
    Obj("Mover")->SetActive(true);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // Switching on again starts the whole cycle afresh: the event is raised a second time and the
    // Box jumps to the first point instead of going on from where it froze.
    EXPECT_EQ(BeforeMoves(), 2);
    // One listener again after the switch-off removed the first.
    EXPECT_EQ(EventDispacher::eventTable[EventName::GameFinish].Count(), 1u);
    At(4.5);
    EventDispacher::Dispatch(EventName::GameFinish);
    const float again = X();
    At(6.0);
    EXPECT_FLOAT_EQ(X(), again);

    // Destroyed, it leaves no listener behind.
    world->scene().Destroy(root);
    world->Step();
    EventDispacher::Dispatch(EventName::GameFinish);
    // The entry itself goes away with the last listener, so the event is missing from the table
    // and does not stay there with a count of zero.
    EXPECT_EQ(EventDispacher::eventTable.count(EventName::GameFinish), 0u);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(TwoPointMoverTest, APauseAtTheFarEndResumesWithThatEndsWholePause) {
    // Paused before the flip: the resumed pause flips once, and the return leg faces forwards.
    MoveObjBetween2Point& m = Make(R"("sleepBetweenMoves": 2, "flipWhenReturn": true)");
    At(1.5);
    // Stops at 1.5 s and resumes at 2.5 s. The half second already waited is not credited: a leg
    // of no length is followed by a full first half up to 3.5 s, the flip, and the second half up
    // to 4.5 s, when the return leg begins.
    m.PauseMoveInSeconds(1.0f);
    At(2.4);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "frozen: the flip due at 2 s did not come";
    EXPECT_EQ(world->log().Count("Resume move coroutine"), 0);
    At(2.6);
    EXPECT_EQ(world->log().Count("Resume move coroutine"), 1);
    At(3.4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    At(3.7);
    EXPECT_FLOAT_EQ(ScaleX(), -1.0f);
    At(4.4);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    At(5.0);
    EXPECT_LT(X(), 2.0f);
    EXPECT_TRUE(m.isReturning);

    // Resuming while moving does nothing.
    m.ResumeMovementCoroutine();
    // The count is still one, so the extra call neither logged a resume nor started a second
    // routine.
    EXPECT_EQ(world->log().Count("Resume move coroutine"), 1);
}

TEST_F(TwoPointMoverTest, APauseAfterTheFarEndsFlipFlipsASecondTime) {
    MoveObjBetween2Point& m = Make(R"("sleepBetweenMoves": 2, "flipWhenReturn": true)");
    At(2.5);
    EXPECT_FLOAT_EQ(ScaleX(), -1.0f);
    // The flip came at 2 s, before this pause. The resumed cycle does not remember it and flips
    // again at 4 s, so the return leg from 5 s has the scale back at 1.
    m.PauseMoveInSeconds(0.5f);
    At(4.2);  // resumed at 3 s: a zero leg, half the pause, the flip
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    At(5.5);
    EXPECT_LT(X(), 2.0f) << "the return leg, facing backwards";
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(TwoPointMoverTest, AfterAPauseAStartOverMoverGoesToAndFro) {
    MoveObjBetween2Point& m = Make(R"("_moveType": 1, "sleepBetweenMoves": 0.2)");
    At(0.5);
    // Paused half way at 0.5 s and resumed at 1 s, the leg ends at 1.5 s. After the pause of 0.2 s
    // the Box travels back from 1.7 s, where an undisturbed mover of this kind would start over
    // from the first point.
    m.PauseMoveInSeconds(0.5f);
    At(1.0);
    At(1.6);  // finishes the leg to the second point, then comes back
    At(2.2);
    EXPECT_TRUE(m.isReturning);
    EXPECT_LT(X(), 2.0f);
    EXPECT_GT(X(), 0.0f);
}

TEST_F(TwoPointMoverTest, AnOffAndOnWithinTheDelayedStartLeavesOneRoutine) {
    MoveObjBetween2Point& m = Make(R"("DelayStart": 1.5)");
    EXPECT_EQ(BeforeMoves(), 1) << "raised at the switch-on, not after the delay";
    // Taken while the delay is pending, and still matched at the end when none is: a waiting start
    // is not counted as a scene routine.
    const size_t idle = Routines();
    At(1.0);
    EXPECT_FLOAT_EQ(X(), 5.0f) << "stays where it is during the delay";
    Obj("Mover")->SetActive(false);
    Obj("Mover")->SetActive(true);  // its own delay ends at 2.5 s
    EXPECT_EQ(BeforeMoves(), 2);
    // The first start would have been due at 1.5 s. It must see that the mover was switched off in
    // between, or two routines would move the same Box.
    At(2.0);
    EXPECT_FLOAT_EQ(X(), 5.0f) << "the first switch-on's start is stale";
    EXPECT_EQ(Routines(), idle);
    At(2.55);
    // The second start came at 2.5 s, so the Box has covered about 0.05 * 2 = 0.1 units from the
    // first point.
    EXPECT_LT(X(), 0.2f);
    EXPECT_EQ(Routines(), idle + 2) << "one movement routine and its leg";
    At(3.0);
    EXPECT_NEAR(X(), 1.0f, 0.1f);

    // Switched off within the delay and left off: nothing moves, nothing is started.
    Obj("Mover")->SetActive(false);
    Obj("Mover")->SetActive(true);
    Obj("Mover")->SetActive(false);
    // The Box stays where it was at the switch-off; neither of the delayed starts may move it
    // later.
    const float x = X();
    At(6.0);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_FALSE(m.moveCo);
    EXPECT_EQ(Routines(), idle);
}

TEST_F(TwoPointMoverTest, FlipsMirrorByTheirKind) {
    struct Case {
        int flip;
        engine::Vector3 once, twice;
    };
    // Kind 0 mirrors x and kind 1 mirrors y, both setting z to 0, which a second flip cannot bring
    // back. Kind 2 negates all three, so two flips restore the scale completely.
    const Case cases[] = {
        {0, {-1, 1, 0}, {1, 1, 0}},
        {1, {1, -1, 0}, {1, 1, 0}},
        {2, {-1, -1, -1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        // Made inactive, so no movement cycle runs and the scale changes only through the two
        // direct calls.
        MoveObjBetween2Point& m = Make(R"("flip": )" + std::to_string(c.flip), false);
        m.Flip();
        EXPECT_EQ(Box().localScale(), c.once);
        m.Flip();
        EXPECT_EQ(Box().localScale(), c.twice);
        world->scene().Destroy(root);
        world->Step();
    }
}

TEST_F(TwoPointMoverTest, DelayedCallsOfAGoneMoverDoNothing) {
    MoveObjBetween2Point& m = Make(R"("DelayStart": 0.5, "onEnableResetRotation": true)");
    At(0.6);
    m.PauseMoveInSeconds(1.0f);
    Obj("Mover")->SetActive(false);
    Obj("Mover")->SetActive(true);  // a delayed start pending too
    // Two delayed calls are still open here: the start due at 0.6 + 0.5 = 1.1 s and the resume due
    // at 0.6 + 1.0 = 1.6 s. From this line on the reference to the mover must not be used.
    world->scene().Destroy(root);
    // Runs past both due times, so each call has come up and had to notice that its mover is gone,
    // without a resume line or an error in the log.
    At(3.0);
    EXPECT_EQ(world->log().Count("Resume move coroutine"), 0);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
}

}  // namespace
}  // namespace game::testing
