/*
 * Checks tweens that drive a transform: rotation, paths, moves and shakes. Tests start a tween in
 * a fixed-rate test world, step whole frames, and compare the pose with values worked out from
 * frame count and duration. Two helpers sample the motion as it runs, one adding up the signed
 * turn and the other keeping a position per frame, because the final pose alone can't show which
 * way or how far something travelled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Core.hpp"
#include "engine/TweenShortcuts.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Total signed turn about z over a run, summing the shortest step between frames (each frame
// turns well under 180 degrees here).
float TurnWhile(TestWorld& w, Transform* t, const Tween& tween) {
    // The starting angle must be read before the first step, or the first frame's turn would be
    // lost. The sum is needed because angles read back wrapped: a full 720 degree turn ends on the
    // angle it began with.
    float turned = 0;
    float last = t->eulerAngles().z;
    while (tween.IsActive()) {
        w.Step();
        const float now = t->eulerAngles().z;
        turned += Mathf::DeltaAngle(last, now);
        last = now;
    }
    return turned;
}

// Samples are taken after each step, so the first entry is the pose after one frame, not the
// starting pose.
std::vector<Vector3> Record(TestWorld& w, Transform* t, int frames) {
    std::vector<Vector3> out;
    for (int i = 0; i < frames; ++i) {
        w.Step();
        out.push_back(t->position());
    }
    return out;
}

}  // namespace

TEST(RotateTween, FastModeTakesTheShortWayAndFoldsBigTargets) {
    struct Case {
        float start;
        float end;
        float turn;
    };
    // Going from 350 to 10 crosses zero for +20 rather than -340. Positive targets above 360 lose
    // their whole turns, so 720 gives no turn at all. Large negative ones lose just one turn:
    // -3600 turns -3240, and -3906 turns -3546.
    const Case cases[] = {
        {350, 10, 20},   {10, 350, -20}, {0, 370, 10},      {0, 180, 180},
        {90, -90, -180}, {0, 720, 0},    {0, -3600, -3240}, {0, -3906, -3546},
    };
    for (const Case& c : cases) {
        TestWorld w{50.0f};
        Transform* t = w.Create("wheel")->transform();
        t->SetEulerAngles({0, 0, c.start});
        Tween tw = DORotate(t, {0, 0, c.end}, 5.0f).SetEase(Ease::Linear);
        EXPECT_NEAR(TurnWhile(w, t, tw), c.turn, 1e-2f) << c.start << " -> " << c.end;
        // Compared through DeltaAngle because the angle reads back wrapped while the target may be
        // many turns away, such as -3906 against 54.
        EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().z, c.end), 0.0f, 1e-3f);
    }
}

TEST(RotateTween, SpinWheelAimsNineTurnsPlusThePieceAngle) {
    // 7 pieces: 360 / 7 in whole degrees is 51; piece 6 lies at 306 degrees.
    const float pieceAngle = static_cast<float>(360 / 7);
    const float angle = pieceAngle * 6;
    TestWorld w{60.0f};
    Transform* disc = w.Create("wheelCircle")->transform();
    disc->SetLocalEulerAngles(Vector3::zero());
    // The target is z = -3906, from which fast mode drops one turn, leaving 3546 degrees
    // clockwise. InOutQuad peaks at twice the average speed, about 24 degrees a frame over 300
    // frames, so TurnWhile's shortest-step sum still holds.
    Tween spin = DORotate(disc, Vector3::back() * (angle + 3600), 5.0f).SetEase(Ease::InOutQuad);
    EXPECT_NEAR(TurnWhile(w, disc, spin), -(3240 + 306), 1e-2f);  // clockwise
    EXPECT_NEAR(disc->eulerAngles().z, 54.0f, 1e-3f);             // -(3600 + 306) modulo 360
}

TEST(RotateTween, BeyondModeTurnsTheWholeChangeAndLocalRotatesUnderAParent) {
    TestWorld w{50.0f};
    Transform* t = w.Create("t")->transform();
    // The same 720 that gives no turn in the default mode is turned in full here, at 2.88 degrees
    // a frame.
    Tween tw = DORotate(t, {0, 0, 720}, 5.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnWhile(w, t, tw), 720.0f, 1e-2f);

    Transform* parent = w.Create("parent")->transform();
    parent->SetEulerAngles({0, 0, 90});
    Transform* child = w.Create("child", parent->gameObject())->transform();
    child->SetLocalEulerAngles({0, 0, 350});
    // With no mode given, the short way from 350 to 10 is +20, or 4 degrees in each of 5 frames.
    // The parent's 90 must stay out of the local angle and show only in the world one.
    DOLocalRotate(child, {0, 0, 10}, 0.1f).SetEase(Ease::Linear);
    w.Step(3);
    EXPECT_NEAR(child->localEulerAngles().z, 2.0f, 1e-3f);  // 350 + 12
    w.Step(2);
    EXPECT_NEAR(child->localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(child->eulerAngles().z, 100.0f, 1e-3f);
}

TEST(PathTween, StraightSegmentsAtEvenSpeedFromWhereItStands) {
    TestWorld w{50.0f};
    Transform* hand = w.Create("hand")->transform();
    hand->SetPosition({0, 0, 0});
    // All three axes follow the path.
    DOPath(hand, {{1, 0, 0}, {1, 3, 0}, {1, 3, 2}}, 1.6f, 10).SetEase(Ease::Linear).SetDelay(0.1f);
    // The 0.1 s delay is 5 frames, so the hand is moved after 2 of them and the remaining 3 only
    // finish the delay. The path is then run at 8 / 1.6 = 5 units a second, or 0.1 a frame.
    w.Step(2);
    hand->SetPosition({-2, 0, 0});  // during the delay: the path starts here, 3 + 3 + 2 = 8 long
    w.Step(3);
    EXPECT_EQ(hand->position(), Vector3(-2, 0, 0));
    w.Step(30);  // 0.6 s of 1.6 s: 3 units along, the first waypoint
    EXPECT_NEAR(hand->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(hand->position().y, 0.0f, 1e-4f);
    w.Step(15);  // 4.5 units: halfway up the second segment
    EXPECT_NEAR(hand->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(hand->position().y, 1.5f, 1e-4f);
    w.Step(25);  // 7 units: halfway along the last one
    EXPECT_NEAR(hand->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(hand->position().z, 1.0f, 1e-4f);
    w.Step(10);
    EXPECT_EQ(hand->position(), Vector3(1, 3, 2));
}

TEST(PathTween, DegeneratePathsCompleteWithoutMoving) {
    TestWorld w{50.0f};
    Transform* t = w.Create("t")->transform();
    t->SetPosition({4, 5, 6});
    int completes = 0;
    // With no waypoints there is nowhere to go, yet the tween must still run its time and report
    // completion.
    DOPath(t, {}, 0.1f).OnComplete([&] { ++completes; });
    // Both waypoints equal the start, so the path has zero length and a distance fraction has
    // nothing to divide by. OutBack also runs past its end, which must not push the transform off
    // the point.
    DOPath(t, {{4, 5, 6}, {4, 5, 6}}, 0.1f).SetEase(Ease::OutBack).OnComplete([&] { ++completes; });
    w.Step(5);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t->position(), Vector3(4, 5, 6));
}

TEST(MoveTween, LocalMoveAndSnapping) {
    TestWorld w{50.0f};
    Transform* parent = w.Create("p")->transform();
    parent->SetPosition({100, 0, 0});
    Transform* t = w.Create("t", parent->gameObject())->transform();
    DOLocalMove(t, {10, 0, 0}, 0.1f).SetEase(Ease::Linear);
    // Two of 5 frames cover 4 of the 10 local units, and the parent's 100 is added only in the
    // world position.
    w.Step(2);
    EXPECT_NEAR(t->localPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t->position().x, 104.0f, 1e-3f);

    Transform* s = w.Create("s")->transform();
    // The final true asks for whole units. In-between positions are rounded as well as the end,
    // which turns 10.6 into 11 and -3.3 into -3.
    DOMove(s, {10.6f, -3.3f, 0}, 0.1f, true).SetEase(Ease::Linear);
    for (int i = 0; i < 5; ++i) {
        w.Step();
        const Vector3 p = s->position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(s->position(), Vector3(11, -3, 0));
}

TEST(ShakeTween, SeededSourceRepeatsAndEndsExactlyAtTheStart) {
    auto run = [](ShakeRandom random, uint64_t engineSeed) {
        TestWorld w{50.0f};
        Random::InitState(engineSeed);
        Transform* t = w.Create("t")->transform();
        t->SetPosition({1.25f, -2.5f, 3.0f});
        DOShakePosition(t, 0.5f, {0.5f, 0.5f, 0}, 10, 90, false, true, std::move(random));
        // 30 frames are 0.6 s, longer than the 0.5 s shake, so the last sample shows where the
        // transform settles.
        return Record(w, t, 30);
    };
    auto seeded = [](unsigned seed) {
        // The generator sits behind a shared pointer so that copies of the callable draw from one
        // sequence. Each call to seeded makes a new generator, so two runs with seed 7 start from
        // the same state.
        auto gen = std::make_shared<std::mt19937>(seed);
        return ShakeRandom(
            [gen](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(*gen); });
    };

    const auto a = run(seeded(7), 1);
    const auto b = run(seeded(7), 2);  // the engine's source is not used when one is given
    const auto c = run(seeded(8), 1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(run({}, 5), run({}, 5));  // the default source follows engine::Random's seed

    const Vector3 start{1.25f, -2.5f, 3.0f};
    EXPECT_EQ(a.back(), start);
    // A transform that never moved would pass the bounds below, so real movement is checked
    // separately.
    bool moved = false;
    for (const Vector3& p : a) {
        EXPECT_LE(std::fabs(p.x - start.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - start.y), 0.5f + 1e-5f);
        EXPECT_EQ(p.z, start.z);  // no strength on z
        moved = moved || !(p == start);
    }
    EXPECT_TRUE(moved);
}

TEST(ShakeTween, FadeOutShrinksTheShakesAndSnappingKeepsWholeUnits) {
    TestWorld w{100.0f};
    Transform* t = w.Create("t")->transform();
    DOShakePosition(t, 1.0f, {4, 4, 0}, 10, 90, false, true).SetEase(Ease::Linear);
    // The shake starts at the origin, so a sample's magnitude is its distance from the start. The
    // 100 frames span the full second, and the loop compares the first quarter with the last.
    const auto path = Record(w, t, 100);
    float early = 0;
    float late = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const float d = path[i].magnitude();
        if (i < 25) early = std::max(early, d);
        if (i >= 75) late = std::max(late, d);
    }
    EXPECT_GT(early, 2.0f * late);
    EXPECT_EQ(path.back(), Vector3::zero());

    Transform* s = w.Create("s")->transform();
    s->SetPosition({2, 2, 0});
    // Snapping is on and fading off here. The start is on whole units, and the shake must still
    // end exactly there without a fade to bring it down.
    DOShakePosition(s, 0.5f, {3, 3, 0}, 10, 45, true, false);
    for (const Vector3& p : Record(w, s, 50)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(s->position(), Vector3(2, 2, 0));
}
