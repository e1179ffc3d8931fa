/*
 * Drives tasks, event sources and timers through simulated frames and checks when, on which thread
 * and how often their callbacks run. A TaskSource finishes the task it hands out, but that only
 * queues the continuation; world->Step then runs it on the main thread. Several tests therefore
 * assert once before the step and again after it. Event handlers differ, because Raise calls them
 * before it returns, and timers wait for scaled game time to pass.
 */
#include <thread>
#include <vector>

#include "SdkFixture.hpp"
#include "engine/Time.hpp"

using sdk::Task;
using sdk::TaskSource;
using sdk::TaskStatus;

using TaskTest = SdkTest;

TEST_F(TaskTest, ContinuationRunsOnTheNextFrameOnTheMainThreadNeverInline) {
    auto mainId = std::this_thread::get_id();
    TaskSource<int> source;
    // Holds the frame count seen by each run, so its size gives the number of runs and its entry
    // the frame.
    std::vector<int> ranOnFrame;
    std::thread::id ranOn;
    source.GetTask().ContinueWithOnMainThread([&](Task<int> t) {
        ranOnFrame.push_back(engine::Time::frameCount);
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(t.Result(), 7);
    });
    world->Step(3);
    EXPECT_TRUE(ranOnFrame.empty()) << "nothing runs while the task is pending";

    // Read with no step before SetResult, so this is the count the next Step starts from.
    int frameOfCompletion = engine::Time::frameCount;
    source.SetResult(7);
    EXPECT_TRUE(ranOnFrame.empty()) << "completion never runs the continuation inline";
    world->Step();
    // Stops the test when nothing ran, since the next check reads element 0.
    ASSERT_EQ(ranOnFrame.size(), 1u);
    // The hook runs at the start of the next Tick, before that frame's count moves on.
    EXPECT_EQ(ranOnFrame[0], frameOfCompletion);
    EXPECT_EQ(ranOn, mainId);
    world->Step(3);
    EXPECT_EQ(ranOnFrame.size(), 1u) << "a continuation runs once";
}

TEST_F(TaskTest, ContinuationOnAFinishedTaskWaitsForTheNextFrame) {
    // Already finished when the continuation is attached, so this covers the case where attaching
    // could run it inline.
    auto task = Task<void>::FromResult();
    bool ran = false;
    task.ContinueWithOnMainThread([&](Task<void>) { ran = true; });
    EXPECT_FALSE(ran);
    world->Step();
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, ChainedContinuationsTakeOneFrameEach) {
    TaskSource<int> source;
    std::vector<std::pair<int, int>> log;  // (stage, frame)
    world->Step();
    source.GetTask()
        .ContinueWithOnMainThread([&](Task<int> t) {
            log.emplace_back(1, engine::Time::frameCount);
            // The returned value becomes the result of the task the second continuation waits on:
            // 5 * 2 = 10.
            return t.Result() * 2;
        })
        .ContinueWithOnMainThread([&](Task<int> t) {
            log.emplace_back(2, engine::Time::frameCount);
            EXPECT_EQ(t.Result(), 10);
        });
    source.SetResult(5);
    // Stage 1 runs in the first of these frames and only then finishes the second task, so stage 2
    // waits for the following frame. The third step is spare.
    world->Step(3);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].second, log[0].second + 1);
}

TEST_F(TaskTest, CompletionFromAWorkerThreadStillContinuesOnTheMainThread) {
    auto mainId = std::this_thread::get_id();
    TaskSource<std::string> source;
    std::thread::id ranOn;
    std::string value;
    source.GetTask().ContinueWithOnMainThread([&](Task<std::string> t) {
        ranOn = std::this_thread::get_id();
        value = t.Result();
    });
    std::thread worker([&] { source.SetResult("token"); });
    // Joining first means the completion is over before the checks, so an empty value shows that
    // the continuation is queued and not merely late.
    worker.join();
    EXPECT_TRUE(value.empty());
    world->Step();
    EXPECT_EQ(value, "token");
    EXPECT_EQ(ranOn, mainId);
}

TEST_F(TaskTest, OutcomesAndErrors) {
    struct Case {
        const char* name;
        std::function<void(TaskSource<int>&)> finish;
        TaskStatus status;
        size_t errors;
    };
    std::vector<Case> cases = {
        {"completed", [](auto& s) { s.SetResult(1); }, TaskStatus::Completed, 0},
        {"faulted",
         [](auto& s) {
             // One error without a code and one with code 3, so the task must report two.
             s.SetException({{"a", std::nullopt}, {"b", 3}});
         },
         TaskStatus::Faulted, 2},
        {"cancelled", [](auto& s) { s.SetCanceled(); }, TaskStatus::Cancelled, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskSource<int> s;
        auto t = s.GetTask();
        EXPECT_EQ(t.Status(), TaskStatus::Pending);
        EXPECT_FALSE(t.IsCompleted());
        c.finish(s);
        EXPECT_EQ(t.Status(), c.status);
        EXPECT_TRUE(t.IsCompleted()) << "finished in any way";
        EXPECT_EQ(t.IsFaulted(), c.status == TaskStatus::Faulted);
        EXPECT_EQ(t.IsCanceled(), c.status == TaskStatus::Cancelled);
        EXPECT_EQ(t.Errors().size(), c.errors);
        // Result can be read only after success; the faulted and the cancelled task both throw.
        if (c.status != TaskStatus::Completed) {
            EXPECT_THROW(t.Result(), std::logic_error);
        }
        // A second completion is refused through the return value, not by an exception.
        EXPECT_FALSE(s.SetResult(9)) << "a finished task stays as it is";
        EXPECT_EQ(t.Status(), c.status);
    }
    TaskSource<int> s;
    s.SetException({{"first", std::nullopt}, {"second", 4}});
    auto errors = s.GetTask().Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].message, "second");
    EXPECT_EQ(errors[1].code, 4);
}

TEST_F(TaskTest, AThrowingContinuationFaultsItsOwnTaskAndTheFrameGoesOn) {
    TaskSource<void> source;
    auto next =
        source.GetTask().ContinueWithOnMainThread([](Task<void>) { throw std::runtime_error("boom"); });
    source.SetResult();
    // The exception has to be caught inside the step; otherwise it would leave the test here,
    // before `next` is looked at.
    world->Step();
    ASSERT_TRUE(next.IsFaulted());
    EXPECT_EQ(next.Errors().at(0).message, "boom");
}

TEST_F(TaskTest, ResetDropsContinuationsNotYetRun) {
    bool ran = false;
    Task<void>::FromResult().ContinueWithOnMainThread([&](Task<void>) { ran = true; });
    // The task is finished from the start, so its continuation is queued at once and counts as
    // pending before the reset.
    EXPECT_EQ(sdk::Dispatch::PendingActions(), 1u);
    sdk::ResetAll();
    // One frame more than a queued continuation needs, so a late run would show too.
    world->Step(2);
    EXPECT_FALSE(ran);
}

// ---- Event sources ----

TEST_F(TaskTest, EventSourceCountsSubscribersAndRaisesOverASnapshot) {
    sdk::EventSource<int> ev("test");
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real id is assigned
    // below, before the raise.
    int second = 0;
    int first = ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Unsubscribe(second);  // removal during the raise does not skip this raise's handlers
        // Subscribed during the raise, so it is not in the snapshot and "late" is missing from the
        // calls.
        ev.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = ev.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    EXPECT_GT(first, 0);
    EXPECT_EQ(ev.SubscriberCount(), 2);
    EXPECT_EQ(ev.Subscribe(nullptr), 0) << "an empty handler is refused";
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    // Two before the raise, less `second`, plus the late one: 2 - 1 + 1 = 2.
    EXPECT_EQ(ev.SubscriberCount(), 2) << "first and late";
    EXPECT_FALSE(ev.Unsubscribe(second));
    EXPECT_FALSE(ev.Unsubscribe(0));
}

TEST_F(TaskTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    sdk::EventSource<> ev("Test.OnThing");
    int ran = 0;
    // Subscribed first, so its exception would keep the counter at 0 if Raise let it through.
    ev.Subscribe([] { throw std::runtime_error("handler failed"); });
    ev.Subscribe([&] { ++ran; });
    ev.Raise();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(world->log().ContainsSubstring("Test.OnThing handler"));
    EXPECT_TRUE(world->log().ContainsSubstring("handler failed"));
}

// ---- Timers ----

TEST_F(TaskTest, TimersRunOnScaledGameTimeInDueThenSchedulingOrder) {
    std::vector<std::string> fired;
    // "b" is scheduled before "a" but is due later; "b" and "c" share a due time and differ only
    // in scheduling order.
    sdk::Dispatch::After(0.5, [&] { fired.push_back("b"); });
    sdk::Dispatch::After(0.2, [&] { fired.push_back("a"); });
    sdk::Dispatch::After(0.5, [&] { fired.push_back("c"); });
    world->StepSeconds(0.3);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    engine::Time::timeScale = 0;
    world->StepSeconds(2);
    EXPECT_EQ(fired.size(), 1u) << "paused game time holds the timers";
    engine::Time::timeScale = 1;
    // Game time is now 0.3 + 0.3 = 0.6, past 0.5, so both remaining timers fire in this stretch.
    world->StepSeconds(0.3);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
}
