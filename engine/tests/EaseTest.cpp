#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AnimationCurve.hpp"
#include "engine/Ease.hpp"

using engine::AnimationCurve;
using engine::Ease;
using engine::EaseValue;
using engine::Keyframe;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    double at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values from Penner's equations evaluated in double precision (Back overshoot
// 1.70158; Elastic amplitude 1, period 0.3).
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", {0, 0.25, 0.5, 0.75, 1}},
    {Ease::InQuad, "InQuad", {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::OutQuad, "OutQuad", {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::InOutQuad, "InOutQuad", {0, 0.125, 0.5, 0.875, 1}},
    {Ease::InSine, "InSine", {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {Ease::OutSine, "OutSine", {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {Ease::InOutSine, "InOutSine", {0, 0.146446609, 0.5, 0.853553391, 1}},
    {Ease::InCubic, "InCubic", {0, 0.015625, 0.125, 0.421875, 1}},
    {Ease::OutCubic, "OutCubic", {0, 0.578125, 0.875, 0.984375, 1}},
    {Ease::InOutCubic, "InOutCubic", {0, 0.0625, 0.5, 0.9375, 1}},
    {Ease::InExpo, "InExpo", {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {Ease::OutExpo, "OutExpo", {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {Ease::InOutExpo, "InOutExpo", {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InBack, "InBack", {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
    {Ease::OutBack, "OutBack", {0, 0.817409688, 1.0876975, 1.06413656, 1}},
    {Ease::InOutBack, "InOutBack", {0, -0.0996818437, 0.5, 1.09968184, 1}},
    {Ease::OutBounce, "OutBounce", {0, 0.47265625, 0.765625, 0.97265625, 1}},
    {Ease::InElastic, "InElastic", {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
    {Ease::OutElastic, "OutElastic", {0, 0.911611652, 1.015625, 1.00552427, 1}},
};

}  // namespace

TEST(Ease, MatchesPennerTable) {
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseCase& c : kEases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(EaseValue(c.ease, ts[i]), c.at[i], 2e-6) << c.name << " at t=" << ts[i];
        }
    }
}

TEST(Ease, ClampsTimeAndTreatsUnknownValuesAsLinear) {
    EXPECT_EQ(EaseValue(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::InQuad, 2.0f), 1.0f);
    EXPECT_EQ(EaseValue(Ease::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(999), 0.3f), 0.3f);
}

TEST(AnimationCurve, HermiteSegmentsWithTheirTangents) {
    // Tangent 1 at both ends of a 0..1 segment from 0 to 1 is the straight line.
    AnimationCurve line{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
    for (float t : {0.1f, 0.37f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);

    // Flat tangents give the smoothstep 3t^2 - 2t^3.
    AnimationCurve flat{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);

    // Tangents are in value per unit of time: a segment of length 2 scales them.
    AnimationCurve wide{{{0, 0, 0, 2}, {2, 0, 0, 0}}};
    // h10(0.5) = 0.125; times span 2 and tangent 2.
    EXPECT_NEAR(wide.Evaluate(1.0f), 0.5f, 1e-6f);

    // Three keys: the middle one is hit exactly and each side uses its own segment.
    AnimationCurve three{{{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 0, 0, 0}}};
    EXPECT_FLOAT_EQ(three.Evaluate(1.0f), 2.0f);
    EXPECT_NEAR(three.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(2.0f), 1.0f, 1e-6f);
}

TEST(AnimationCurve, ClampsOutsideAndHandlesDegenerateKeys) {
    AnimationCurve c{{{0.5f, 2, 0, 0}, {1.5f, 4, 0, 0}}};
    EXPECT_EQ(c.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(10.0f), 4.0f);
    EXPECT_EQ(c.EndTime(), 1.5f);

    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    AnimationCurve single{{{0.3f, 7, 0, 0}}};
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(1.0f), 7.0f);

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped{{{0, 1, 0, inf}, {1, 5, 0, 0}}};
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);

    // Keys out of order never read past the list.
    AnimationCurve shuffled{{{1, 1, 0, 0}, {0, 0, 0, 0}, {2, 3, 0, 0}}};
    EXPECT_TRUE(std::isfinite(shuffled.Evaluate(1.5f)));
}
