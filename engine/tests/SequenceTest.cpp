/*
 * Plays tween sequences in a world with a fixed 0.02 s step and checks positions, callbacks and
 * lifetimes against times worked out by hand. Tweens made by the fixture's Move are linear, so a
 * value is proportional to the time elapsed and 0.1 s is exactly 5 steps. Sequences are built
 * first and then driven by stepping the world, apart from one that is completed on the spot. Once
 * a tween is placed in a sequence, the sequence controls its timing and its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/TweenShortcuts.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    TestWorld w{50.0f};  // dt 0.02 s
    Transform* Make(const std::string& name) { return w.Create(name)->transform(); }
    Tween Move(Transform* t, float x, float seconds) {
        return DOMove(t, {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    std::vector<std::string> events;
    // Notes the event with its frame number; at 0.02 s a frame, "a@5" means 0.1 s.
    auto at = [&](const char* what) {
        events.push_back(std::string(what) + "@" + std::to_string(Time::frameCount));
    };

    Sequence s = Tweens::Sequence();
    // Append and AppendInterval continue from the end of the whole timeline, here 0.2 s where the
    // longer joined scale ends, not from the 0.1 s end of `a`. Insert takes an absolute time and
    // does not move that end.
    s.Append(Move(a, 10, 0.1f).OnComplete([&] { at("a"); }))                               // 0 .. 0.1
        .Join(DOScale(b, 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { at("b"); }))   // 0 .. 0.2
        .AppendInterval(0.1f)                                                              // 0.2 .. 0.3
        .AppendCallback([&] { at("cb"); })                                                 // 0.3
        .Insert(0.04f, DOMove(b, {0, 5, 0}, 0.02f).SetEase(Ease::Linear).SetDelay(0.02f))  // 0.06 .. 0.08
        .OnComplete([&] { at("seq"); });
    // 0.04 s in: `a` is at 10 * 0.04 / 0.1 = 4, the scale at 1 + 0.04 / 0.2 = 1.2, and the
    // inserted move is still held back by its delay.
    w.Step(2);
    EXPECT_NEAR(a->position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b->localScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(b->position().y, 0.0f);
    w.Step(2);
    EXPECT_EQ(b->position().y, 5.0f);
    // 15 steps in all, 0.3 s: the last callback and the sequence's own completion share this
    // frame, in that order.
    w.Step(11);
    EXPECT_EQ(events, (std::vector<std::string>{"a@5", "b@10", "cb@15", "seq@15"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EachTweenTakesItsStartWhenTheTimelineReachesIt) {
    Transform* t = Make("t");
    Sequence s = Tweens::Sequence();
    // The callback moves the target between the two tweens, so the second can only glide on from
    // 20 if it reads its start value when it begins.
    s.Append(Move(t, 10, 0.1f)).AppendCallback([&] { t->SetPosition({20, 0, 0}); }).Append(Move(t, 0, 0.1f));
    w.Step(5);
    EXPECT_EQ(t->position().x, 20.0f);  // the callback ran where the second move begins
    // One step is a fifth of the 0.1 s move from 20 to 0: 20 - 4 = 16.
    w.Step(1);
    EXPECT_NEAR(t->position().x, 16.0f, 1e-4f);  // from 20, not from 10
    w.Step(4);
    EXPECT_EQ(t->position().x, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoPlaysBack) {
    Transform* t = Make("t");
    int callbacks = 0;
    int completes = 0;
    Sequence r = Tweens::Sequence();
    // Three cycles of 0.1 s: the callback inside runs once a cycle, OnComplete once after the
    // last.
    r.Append(Move(t, 10, 0.1f)).AppendCallback([&] { ++callbacks; }).SetLoops(3).OnComplete([&] {
        ++completes;
    });
    w.Step(7);  // second cycle, 0.04 s in
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    w.Step(8);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->position().x, 10.0f);

    Transform* y = Make("y");
    Sequence yo = Tweens::Sequence();
    yo.Append(Move(y, 10, 0.1f))
        .Append(DOScale(y, 3.0f, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    w.Step(12);  // 0.24 s: forward to the end at 0.2, then 0.04 back
    EXPECT_NEAR(y->localScale().x, 2.2f, 1e-4f);
    // Going backward, the scale is undone first (3 - 2 * 0.4 = 2.2), so the move, which was first,
    // still holds its end value.
    EXPECT_EQ(y->position().x, 10.0f);
    w.Step(8);  // back at the start
    EXPECT_EQ(y->localScale(), Vector3::one());
    EXPECT_EQ(y->position().x, 0.0f);
    EXPECT_FALSE(yo.IsActive());
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    Transform* t = Make("t");
    // Active on its own until the Append below takes it over.
    Tween inner = Move(t, 10, 0.1f);
    Sequence s = Tweens::Sequence();
    s.Append(inner).SetId("seq");
    EXPECT_EQ(w.engine().Get<TweenManager>().ActiveCount(), 1u);  // only the sequence
    inner.Kill();                                                 // refused: the sequence drives it
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(Tweens::Kill(t), 0);  // kill-by-target sees top-level tweens only

    Sequence other = Tweens::Sequence();
    // Refused with an error. `inner` stays in `s`, which moves it to 4 in two steps.
    other.Append(inner);  // already placed
    w.Step(2);
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
    Tween late = Move(t, 0, 0.1f);
    s.Append(late);  // too late: the sequence has started; `late` stays a tween of its own
    // One error for each refusal: killing `inner`, appending it a second time, and appending to a
    // started sequence.
    EXPECT_EQ(w.log().Lines(LogLevel::Error).size(), 3u);
    // Killed before the next step, or it would pull the same transform towards 0.
    late.Kill();

    EXPECT_EQ(Tweens::KillById("seq"), 1);
    EXPECT_FALSE(inner.IsActive());
    // Killing leaves the target where it was, at 4, rather than jumping to the end.
    w.Step(10);
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsSkippedAndTheRestPlays) {
    SceneObject* doomed = w.Create("doomed");
    Transform* keep = Make("keep");
    int callbacks = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Move(doomed->transform(), 10, 0.1f)).Join(Move(keep, 10, 0.1f)).AppendCallback([&] {
        ++callbacks;
    });
    w.Step(2);
    // Destroyed 0.04 s into its 0.1 s move, while the sequence is playing it.
    w.scene().Destroy(doomed);
    // 0.14 s in all, past the callback at 0.1 s.
    w.Step(5);
    EXPECT_EQ(keep->position().x, 10.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheWholeTimelineInOrder) {
    Transform* t = Make("t");
    std::vector<int> order;
    Sequence s = Tweens::Sequence();
    s.Append(Move(t, 5, 1.0f).OnComplete([&] { order.push_back(1); }))
        .AppendCallback([&] { order.push_back(2); })
        .Append(Move(t, 7, 1.0f).OnComplete([&] { order.push_back(3); }))
        .OnComplete([&] { order.push_back(4); });
    // No step is taken: the whole two seconds play inside this call, inner completions and
    // callbacks in timeline order and the sequence's own completion last.
    s.Complete();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(t->position().x, 7.0f);
}
