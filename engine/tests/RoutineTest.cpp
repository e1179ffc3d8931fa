/*
 * Runs coroutines in a world stepped at a fixed 60 frames per second and checks when they resume
 * and what ends them. Runner's routines append to its log, and its LateUpdate adds "late", so the
 * order of entries shows where in a frame a routine went on. A test starts a routine, steps the
 * world, then compares the log or asks the scene's routine list what is still running. Nothing
 * advances between steps except what starting, stopping or destroying does on the spot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // Stays -1 until Wait() gets past its wait; frame counts start at 0, so no real frame can be
    // mistaken for it.
    int resumedFrame = -1;

    Routine Wait(float s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        resumedFrame = Time::frameCount;
        log.push_back("end");
    }
    // Never returns, so it leaves the scene's routine list only when something stops it.
    Routine Ticks() {
        for (;;) {
            log.push_back("tick " + std::to_string(Time::frameCount));
            co_await NextFrame{};
        }
    }
    Routine Child() {
        log.push_back("child begin");
        co_await WaitForSeconds(1.0f);
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent begin");
        // Awaiting the child runs it at once up to its own first wait, so both "begin" lines are
        // logged before any frame passes.
        co_await Child();
        log.push_back("parent end");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    void LateUpdate() override { log.push_back("late"); }
};

struct RoutineTest : ::testing::Test {
    engine::testing::TestWorld world{60.0f};
    // Declared after `world` because its initializer uses it; members are initialized in
    // declaration order.
    Runner* r = world.Create("Runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, StartRunsToTheFirstWait) {
    r->StartCoroutine(r->Wait(0.5f));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
    world.Step();  // frame 1
    int startFrame = Time::frameCount;
    r->StartCoroutine(r->Wait(0.5f));
    // 29 frames are about 0.483 s, just short of the 0.5 s wait; the next step reaches it.
    world.Step(29);
    EXPECT_EQ(r->resumedFrame, -1);
    world.Step();
    EXPECT_EQ(r->resumedFrame, startFrame + 30) << "0.5 s at 60 fps is 30 frames";
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    Time::timeScale = 0.0f;
    auto h = r->StartCoroutine(r->Wait(0.1f));
    // A full second of frames passes, but at scale 0 the scaled 0.1 s wait gains nothing.
    world.StepSeconds(1.0);
    EXPECT_TRUE(r->scene()->routines().IsRunning(h));
    Time::timeScale = 1.0f;
    world.StepSeconds(0.2);
    EXPECT_FALSE(r->scene()->routines().IsRunning(h));

    struct Real : Behaviour {
        bool done = false;
        Routine Go() {
            co_await WaitForSecondsRealtime(0.25f);
            done = true;
        }
    };
    auto* real = world.Create("Real")->AddComponent<Real>();
    // Scale 0 again: the 0.25 s wait must end within 0.3 s of unscaled time.
    Time::timeScale = 0.0f;
    real->StartCoroutine(real->Go());
    world.StepSeconds(0.3);
    EXPECT_TRUE(real->done);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    r->StartCoroutine(r->Ticks());
    world.Step(2);
    r->gameObject()->SetActive(false);
    world.Step(3);
    r->gameObject()->SetActive(true);
    world.Step(3);
    std::vector<std::string> ticks;
    // LateUpdate logs "late" between the ticks, so keep just the entries that begin with "tick".
    // "tick 0" comes from the start itself, before the first step.
    for (auto& l : r->log)
        if (l.rfind("tick", 0) == 0) ticks.push_back(l);
    EXPECT_EQ(ticks, (std::vector<std::string>{"tick 0", "tick 1", "tick 2"}));
    EXPECT_EQ(r->scene()->routines().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndStopsWithItsParent) {
    auto h = r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent begin", "child begin"}));
    world.StepSeconds(1.1);
    EXPECT_EQ(r->log.back(), "late");
    std::vector<std::string> story;
    for (auto& l : r->log)
        if (l != "late") story.push_back(l);
    EXPECT_EQ(story, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_FALSE(r->scene()->routines().IsRunning(h));

    r->log.clear();
    h = r->StartCoroutine(r->Parent());
    // Stopped while the child is still waiting; 1.5 s then goes well past the child's 1 s wait.
    r->StopCoroutine(h);
    world.StepSeconds(1.5);
    for (auto& l : r->log) EXPECT_NE(l, "child end") << "the child stopped with its parent";
    EXPECT_EQ(r->scene()->routines().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    world.Step();
    // Drops the "late" of the warm-up frame, leaving the log to a single frame.
    r->log.clear();
    r->StartCoroutine(r->EndOfFrame());
    world.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(RoutineTest, ExceptionStopsOnlyThatRoutine) {
    r->StartCoroutine(r->Throws());
    r->StartCoroutine(r->Ticks());
    world.Step(3);
    EXPECT_TRUE(world.log().ContainsSubstring("Routine of Runner (Runner): boom"));
    EXPECT_EQ(r->scene()->routines().Count(), 1u);
}

TEST_F(RoutineTest, DestroyStopsRoutinesAtOnce) {
    r->StartCoroutine(r->Ticks());
    // The count is read before the next step, so the routine must be gone as soon as Destroy
    // returns. It is read through the world because `r` belongs to the destroyed object.
    world.scene().Destroy(r->gameObject());
    EXPECT_EQ(world.scene().routines().Count(), 0u);
    world.Step();
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Ticks()));
    EXPECT_TRUE(
        world.log().Contains("Coroutine couldn't be started because the game object 'Runner' is inactive!"));
}

}  // namespace
