/*
 * Checks the life of a tween: when it starts, advances, loops, completes and is freed, and what
 * pausing, killing, restarting or losing the target does to it. Tests create tweens through the
 * shortcut functions, chain settings on the returned handle, then step a fixed-rate world and
 * count callbacks or read the target. Tweens advance between Update and LateUpdate, so the moment
 * of creation decides the first frame in which they move. Expected values come from frame
 * arithmetic: at 50 frames a second, 0.1 s is 5 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.hpp"
#include "engine/Core.hpp"
#include "engine/TweenShortcuts.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Records the x position it sees in Update and in LateUpdate, and starts a tween in its first
// Update.
struct StageProbe : Behaviour {
    std::vector<float> inUpdate, inLate;
    void Update() override {
        // The list is still empty only in the first Update, so one tween is started. The position
        // is pushed after that, which shows that creating the tween does not itself move the
        // target.
        if (inUpdate.empty()) DOMove(transform(), {10, 0, 0}, 0.1f).SetEase(Ease::Linear);
        inUpdate.push_back(transform()->position().x);
    }
    void LateUpdate() override { inLate.push_back(transform()->position().x); }
};

class TweenTiming : public ::testing::Test {
protected:
    TestWorld w{50.0f};  // dt 0.02 s
    Transform* Make(const std::string& name) { return w.Create(name)->transform(); }
    TweenManager& tweens() { return w.engine().Get<TweenManager>(); }
};

}  // namespace

TEST(TweenFrames, CompletesOnceOnTheFrameTheDurationIsReached) {
    struct Case {
        float fps;
        float duration;
        int frames;
    };
    // Frames are fps times duration, for instance 60 * 7 = 420. The long case matters because 1/60
    // is not exact in binary, and summed rounding could otherwise shift completion by a frame.
    for (Case c : {Case{50, 0.1f, 5}, Case{60, 1.0f, 60}, Case{30, 0.5f, 15}, Case{60, 7.0f, 420},
                   Case{50, 0.02f, 1}}) {
        TestWorld w{c.fps};
        Transform* t = w.Create("a")->transform();
        int completed = 0;
        DOMove(t, {10, 0, 0}, c.duration).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        // One frame short of the duration, nothing may have completed. For the single-frame case
        // this steps zero frames, so it checks the state right after creation.
        w.Step(c.frames - 1);
        EXPECT_EQ(completed, 0) << c.fps << " fps, " << c.duration << " s";
        EXPECT_LT(t->position().x, 10.0f);
        w.Step();
        EXPECT_EQ(completed, 1) << c.fps << " fps, " << c.duration << " s";
        EXPECT_EQ(t->position().x, 10.0f);
        w.Step(5);
        EXPECT_EQ(completed, 1);
        // Without SetAutoKill(false), a completed tween is released and no longer counted by the
        // manager.
        EXPECT_EQ(w.engine().Get<TweenManager>().ActiveCount(), 0u);
    }
}

TEST_F(TweenTiming, AdvancesBetweenUpdateAndLateUpdateFromTheFrameItWasCreated) {
    auto* probe = w.Create("probe")->AddComponent<StageProbe>();
    w.Step(3);
    ASSERT_EQ(probe->inLate.size(), 3u);
    EXPECT_EQ(probe->inUpdate[0], 0.0f);
    // One frame of 5 covers 2 of the 10 units. The next Update still sees 2, as the tween moves
    // only after Update.
    EXPECT_NEAR(probe->inLate[0], 2.0f, 1e-4f);  // created in Update, advanced the same frame
    EXPECT_NEAR(probe->inUpdate[1], 2.0f, 1e-4f);
    EXPECT_NEAR(probe->inLate[2], 6.0f, 1e-4f);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndSetEaseReplacesIt) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    DOMove(a, {10, 0, 0}, 1.0f);
    DOMove(b, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad);
    // 25 frames are half of the 1 s duration. OutQuad gives 1 - 0.5 * 0.5 = 0.75 there, and InQuad
    // gives 0.5 * 0.5 = 0.25.
    w.Step(25);
    EXPECT_NEAR(a->position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(b->position().x, 2.5f, 1e-4f);
}

TEST_F(TweenTiming, StartValuesAreTakenWhenTheDelayEnds) {
    Transform* t = Make("a");
    int starts = 0;
    DOMove(t, {10, 0, 0}, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    w.Step(2);
    EXPECT_EQ(starts, 0);
    t->SetPosition({5, 0, 0});  // moved during the delay
    w.Step(3);                  // the delay ends: start captured at 5
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(t->position().x, 5.0f);
    w.Step(2);
    // The move now runs from 5 to 10, so 2 of 5 frames add 2. A start captured at creation would
    // give 4 instead.
    EXPECT_NEAR(t->position().x, 7.0f, 1e-4f);
    w.Step(3);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST(TweenFrames, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float x;
    };
    // One cycle is 5 frames of a 0.1 s linear move from 0 to 10.
    const Case cases[] = {
        {LoopType::Restart, 3, 2, 4},     {LoopType::Restart, 3, 7, 4}, {LoopType::Restart, 3, 15, 10},
        {LoopType::Yoyo, 3, 2, 4},        {LoopType::Yoyo, 3, 7, 6},    {LoopType::Yoyo, 3, 12, 4},
        {LoopType::Yoyo, 3, 15, 10},      {LoopType::Yoyo, 2, 10, 0},   {LoopType::Yoyo, -1, 27, 6},
        {LoopType::Restart, -1, 1001, 2},
    };
    // Yoyo runs each second cycle backwards: frame 7 is 2 frames into the way back, so x is 10 - 4
    // = 6. Two yoyo cycles therefore end at 0, and three at 10. Frame 1001 of an endless restart
    // is 1 frame into a new cycle, so x is 2.
    for (const Case& c : cases) {
        TestWorld world{50.0f};
        Transform* t = world.Create("a")->transform();
        int completed = 0;
        DOMove(t, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
        });
        world.Step(c.frames);
        const char* type = c.type == LoopType::Yoyo ? "yoyo" : "restart";
        EXPECT_NEAR(t->position().x, c.x, 1e-3f) << type << " x" << c.loops << " after " << c.frames;
        // A loop count of -1 means endless, so such a tween never counts as finished.
        const bool finished = c.loops > 0 && c.frames >= c.loops * 5;
        EXPECT_EQ(completed, finished ? 1 : 0) << type << " x" << c.loops << " after " << c.frames;
        world.Step(20);
        // 20 more frames exceed the longest finite run of 15, so finite tweens have completed by
        // now, and only once. Endless ones still report none.
        EXPECT_EQ(completed, finished || c.loops > 0 ? 1 : 0);
    }
}

TEST_F(TweenTiming, UnscaledTweensRunWithTimeScaleZero) {
    Transform* scaled = Make("scaled");
    Transform* unscaled = Make("unscaled");
    // The scaled call adds 1 and the unscaled one adds 10, so the sum tells which of them fired.
    int calls = 0;
    DOMove(scaled, {10, 0, 0}, 0.1f);
    DOScale(unscaled, 2.0f, 0.1f).SetUpdate(true);
    Tweens::DelayedCall(
        0.1f, [&] { calls += 1; }, false);
    Tweens::DelayedCall(
        0.1f, [&] { calls += 10; }, true);
    Time::timeScale = 0;
    w.Step(5);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_EQ(unscaled->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(calls, 10);
    // Frozen frames add nothing to scaled tweens, so they need their full 5 frames from here. The
    // unscaled call has already fired and must not add another 10.
    Time::timeScale = 1;
    w.Step(5);
    EXPECT_EQ(scaled->position().x, 10.0f);
    EXPECT_EQ(calls, 11);
}

TEST(TweenFrames, ChainedFromOnCompleteStartsNextFrame) {
    // Like a press animation: 0.05 s out, then 0.05 s back from the first one's completion.
    TestWorld sixty{60.0f};
    Transform* t = sixty.Create("button")->transform();
    int frame = 0;
    int clickedOn = -1;
    // 0.05 s is 3 frames at 60 fps, so this completes in frame 3. The tween made in its callback
    // first advances in frame 4 and completes in frame 6.
    DOScale(t, Vector3(1.05f, 1.05f, 0), 0.05f).SetUpdate(true).OnComplete([&] {
        DOScale(t, Vector3::one(), 0.05f).SetUpdate(true).OnComplete([&] { clickedOn = frame; });
    });
    // The frame number goes up before the step so that the callback records the frame it runs in.
    // The limit of 100 ends the loop if the callback never comes.
    while (clickedOn < 0 && frame < 100) {
        ++frame;
        sixty.Step();
    }
    EXPECT_EQ(clickedOn, 6);  // 0.1 s after the press
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTiming, DelayedCallFiresOnceAndCanBeKilled) {
    std::vector<int> fired;
    Tweens::DelayedCall(
        0.1f, [&] { fired.push_back(Time::frameCount); }, false);
    Tween killed = Tweens::DelayedCall(
        0.1f, [&] { fired.push_back(-1); }, false);
    Tweens::DelayedCall(
        0, [&] { fired.push_back(100 + Time::frameCount); }, false);
    w.Step(2);
    killed.Kill();
    w.Step(10);
    // The zero-delay call fires in frame 1 and records 101, then the 0.1 s call fires in frame 5.
    // The killed one would have added -1, and a repeat within the 12 frames would add another
    // entry.
    EXPECT_EQ(fired, (std::vector<int>{101, 5}));
}

TEST_F(TweenTiming, ZeroLengthFadeThenFadeTakesTheSetAlphaAsStart) {
    auto* sprite = w.Create("s")->AddComponent<tweentest::FakeSprite>();
    DOFade(sprite, 0.2f, 0);
    DOFade(sprite, 1.0f, 0.1f).SetEase(Ease::Linear);
    w.Step();
    // The second fade runs from 0.2 to 1, and one of its 5 frames adds 0.8 * 0.2, giving 0.36. The
    // zero-length fade must therefore take effect before the second one reads its start.
    EXPECT_NEAR(sprite->color.a, 0.2f + 0.8f * 0.2f, 1e-5f);
    w.Step(4);
    EXPECT_EQ(sprite->color.a, 1.0f);
}

TEST_F(TweenTiming, BackEasesOvershootAlphaAndStoreIt) {
    auto* image = w.Create("fade")->AddComponent<tweentest::FakeImage>();
    image->color.a = 0;
    float lowest = 1;
    DOFade(image, 1.0f, 0.45f).SetEase(Ease::InBack).OnUpdate([&] {
        lowest = std::min(lowest, image->color.a);
    });
    // 0.45 s is 22.5 frames, so the 23rd reaches the end. InBack first dips to about -0.1, and the
    // alpha must be stored as it is: clamping to 0 would fail the check below.
    w.Step(23);
    EXPECT_LT(lowest, -0.05f);
    EXPECT_EQ(image->color.a, 1.0f);

    // OutBack overshoots its end: fading out it goes below 0 before settling.
    lowest = 1;
    // The lowest value was reset first, or the dip from the previous fade would satisfy this check
    // by itself.
    DOFade(image, 0.0f, 0.45f).SetEase(Ease::OutBack).OnUpdate([&] {
        lowest = std::min(lowest, image->color.a);
    });
    w.Step(23);
    EXPECT_LT(lowest, -0.05f);
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(TweenTiming, DiesSilentlyWithItsTarget) {
    for (bool immediate : {false, true}) {
        SceneObject* obj = w.Create("doomed");
        Transform* t = obj->transform();
        int updates = 0;
        int completes = 0;
        Tween tw = DOMove(t, {10, 0, 0}, 0.2f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
        // This tween's target is a component, not the transform, so it shows that destroying the
        // object ends tweens on its components too.
        Tween fade = DOFade(obj->AddComponent<tweentest::FakeSprite>(), 0.0f, 0.2f);
        Tween other = DOMove(Make("other"), {1, 0, 0}, 0.2f);
        w.Step(3);
        const int before = updates;
        if (immediate) {
            w.scene().DestroyImmediate(obj);
        } else {
            w.scene().Destroy(obj);  // marked: the tween stops before the end-of-frame flush
        }
        // Long enough for the 10-frame tweens to have completed, so silence here means they were
        // ended and not merely unfinished. The unrelated tween completing shows that the others
        // still run.
        w.Step(20);
        EXPECT_EQ(updates, before);
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_FALSE(fade.IsActive());
        EXPECT_FALSE(other.IsActive());  // completed normally
        EXPECT_TRUE(w.log().Lines(LogLevel::Error).empty());
    }
}

TEST_F(TweenTiming, CallbackThatDestroysItsOwnTargetEndsItQuietly) {
    SceneObject* obj = w.Create("self");
    Transform* keep = Make("keep");
    int completes = 0;
    // The object goes away in the first frame, while its own tween is being advanced. The tween
    // must not touch the target or call back again: a second OnUpdate would destroy an object that
    // no longer exists.
    DOMove(obj->transform(), {1, 0, 0}, 0.1f)
        .OnUpdate([&] { w.scene().DestroyImmediate(obj); })
        .OnComplete([&] { ++completes; });
    DOMove(keep, {1, 0, 0}, 0.1f).OnComplete([&] { ++completes; });
    w.Step(10);
    // Only the other tween's completion counts, so the destroyed target's OnComplete never ran.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(keep->position().x, 1.0f);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTiming, CallbacksMayKillAndCreateTweens) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    Tween tb = DOMove(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Declared before it is assigned so that the callback can capture the handle by reference. The
    // callback runs in a later step, when the handle is already filled in.
    Tween ta;
    ta = DOMove(a, {1, 0, 0}, 0.1f).OnComplete([&] {
        tb.Kill();
        ta.Kill();  // killing itself from its own completion
        DOMove(c, {10, 0, 0}, 0.1f).SetEase(Ease::Linear);
    });
    w.Step(5);
    const float bStopped = b->position().x;
    // At 0.2 units a frame, 5 frames give 1.0. That includes the frame of the kill, because b's
    // tween was created first and had already advanced.
    EXPECT_NEAR(bStopped, 1.0f, 1e-4f);
    EXPECT_EQ(c->position().x, 0.0f);  // created during the tween stage: starts next frame
    w.Step();
    EXPECT_NEAR(c->position().x, 2.0f, 1e-4f);
    w.Step(10);
    EXPECT_EQ(b->position().x, bStopped);
    EXPECT_EQ(c->position().x, 10.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenTiming, KillCompleteAndInertHandles) {
    Transform* t = Make("a");
    int completes = 0;
    Tween plain = DOMove(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    w.Step(2);
    plain.Kill();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(plain.IsActive());
    // Calls on a handle whose tween is gone do nothing and can still be chained. Adding 100 would
    // make a wrongly run callback obvious.
    plain.SetEase(Ease::Linear).OnComplete([&] { completes += 100; }).Complete();  // inert
    EXPECT_EQ(completes, 0);

    Tween withEnd = DOMove(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    // Kill(true) finishes the tween before removing it: the end value is applied and OnComplete
    // runs, whereas the plain Kill above did neither.
    withEnd.Kill(true);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->position().x, 10.0f);

    Tween jump = DOScale(t, 3.0f, 1.0f).SetDelay(5).OnComplete([&] { ++completes; });
    jump.Complete();  // before it even started: start captured, end applied
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(jump.IsActive());

    Tween endless = DOMove(t, {0, 0, 0}, 1.0f).SetLoops(-1);
    endless.Complete();  // endless loops have no end
    EXPECT_TRUE(endless.IsPlaying());
    w.Step(10);
    // The endless tween ran through these frames without reporting completion, so the count stays
    // at the two earlier ones.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTiming, KillByTarget) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    auto* sprite = a->gameObject()->AddComponent<tweentest::FakeSprite>();
    DOMove(a, {10, 0, 0}, 1.0f);
    DOScale(a, 2.0f, 1.0f).SetDelay(1);
    DOFade(sprite, 0.0f, 1.0f);
    DOMove(b, {10, 0, 0}, 1.0f);
    w.Step(2);
    // Counts the move and the scale that is still in its delay. The fade sits on the same object
    // but targets the sprite, so it is not matched here.
    EXPECT_EQ(Tweens::Kill(a), 2);
    // True completes the fade as it is killed, which is why the alpha is at its end value right
    // away.
    EXPECT_EQ(Tweens::Kill(Ref<tweentest::FakeSprite>(sprite), true), 1);
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(Tweens::Kill(static_cast<Component*>(nullptr)), 0);
    const float ax = a->position().x;
    // With the 2 frames before, this passes the 1 s delay of the killed scale by 12 frames, so a
    // surviving one would show in a's scale. It is also enough for b to arrive.
    w.Step(60);
    EXPECT_EQ(a->position().x, ax);
    EXPECT_EQ(a->localScale(), Vector3::one());
    EXPECT_EQ(b->position().x, 10.0f);
}

TEST_F(TweenTiming, RestartAndKillById) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int starts = 0;
    int completes = 0;
    // Authored-style tweens: kept after completion so that they can be played again.
    Tween outA = DOScale(a, 2.0f, 0.1f)
                     .SetId("Out")
                     .SetAutoKill(false)
                     .SetEase(Ease::Linear)
                     .OnStart([&] { ++starts; })
                     .OnComplete([&] { ++completes; });
    DOScale(b, 2.0f, 0.1f).SetId("Out").SetAutoKill(false);
    Tween in = DOMove(b, {5, 0, 0}, 0.1f).SetId("In");
    w.Step(5);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(outA.IsActive());
    EXPECT_FALSE(outA.IsPlaying());

    // Restarting by target and id affects only a's tween, though b has one with the same id. It
    // returns how many were restarted.
    EXPECT_EQ(tweens().RestartById(a, "Out"), 1);
    EXPECT_EQ(a->localScale(), Vector3::one());  // back to its start at once
    EXPECT_EQ(b->localScale(), Vector3(2, 2, 2));
    w.Step(2);
    // Two of 5 frames from 1 towards 2 give 1.4, which shows that the replay starts from the
    // originally captured value.
    EXPECT_NEAR(a->localScale().x, 1.4f, 1e-4f);
    w.Step(3);
    EXPECT_EQ(completes, 2);
    // A restart runs OnComplete again but not OnStart, which has fired just once over both runs.
    EXPECT_EQ(starts, 1);

    // Without a target, the id matches tweens on both transforms. They are still there to be found
    // because SetAutoKill(false) kept them after completion.
    EXPECT_EQ(Tweens::RestartById("Out"), 2);
    EXPECT_EQ(Tweens::KillById("Out"), 2);
    EXPECT_EQ(Tweens::KillById("Out"), 0);
    EXPECT_FALSE(in.IsActive());  // completed and freed long ago
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTiming, PauseAndPlay) {
    Transform* t = Make("a");
    Tween tw = DOMove(t, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetDelay(0.04f);
    EXPECT_TRUE(tw.IsPlaying());
    w.Step(1);
    EXPECT_TRUE(tw.IsPlaying());  // in its delay
    tw.Pause();
    w.Step(10);
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_EQ(t->position().x, 0.0f);
    tw.Play();
    // One of the delay's 2 frames passed before the pause, so one frame is left and the other 2
    // move the target by 4. A pause that reset the delay would leave it at 2.
    w.Step(3);
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);

    // Paused or kept after completion, a tween still dies with its target.
    tw.Pause();
    // The duration is a single frame, so the next step completes it, and SetAutoKill(false) keeps
    // it alive in the finished state.
    Tween kept = DOScale(t, 2.0f, 0.02f).SetAutoKill(false);
    w.Step();
    EXPECT_TRUE(kept.IsActive());
    w.scene().Destroy(t->gameObject());
    w.Step();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTiming, NullTargetThrowsAtTheCall) {
    Transform* none = nullptr;
    // A null pointer and an empty Ref are both refused when the tween is requested, not in a later
    // frame. The manager must be left with no tween registered.
    EXPECT_THROW((DOMove(none, Vector3(1, 0, 0), 1.0f)), MissingReference);
    EXPECT_THROW(DOFade(Ref<tweentest::FakeSprite>(), 1.0f, 1.0f), MissingReference);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTiming, CallbackExceptionsAreLoggedAndTheFrameGoesOn) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    // Both tweens complete in the same frame and the throwing one was created first, so the
    // exception must be caught around the callback for b to reach its end in that step.
    DOMove(a, {1, 0, 0}, 0.02f).SetId("bad").OnComplete([] { throw std::runtime_error("boom"); });
    DOMove(b, {1, 0, 0}, 0.02f);
    w.Step();
    EXPECT_EQ(b->position().x, 1.0f);
    EXPECT_EQ(w.log().Lines(LogLevel::Error).size(), 1u);
    // The log names the callback and the tween's id, so the failing tween can be found from the
    // message.
    EXPECT_TRUE(w.log().ContainsSubstring("tween OnComplete (id \"bad\")"));
}
