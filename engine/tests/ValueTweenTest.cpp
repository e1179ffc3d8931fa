/*
 * Checks tweens that change plain values: fades, colours, fill amounts and floats reached through
 * a getter and a setter. Fake components stand in as targets, and compile-time checks pin down
 * which types the shortcuts accept. Each test builds its own TestWorld at 50 frames a second,
 * starts tweens and then steps the world, so one step is 0.02 seconds and expected values follow
 * from counting steps. Nothing moves between steps.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.hpp"
#include "engine/Core.hpp"
#include "engine/TweenShortcuts.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using engine::testing::TestWorld;
using namespace tweentest;

namespace {
// NoFields is a component without the fields, and NotAComponent has a colour without being a
// component; each fails one half of what FadeTarget asks for.
struct NoFields : Component {};
struct NotAComponent {
    Color color;
};
}  // namespace

// The shortcuts accept any component with the named fields, and nothing else.
static_assert(FadeTarget<FakeSprite> && FadeTarget<FakeImage> && FadeTarget<FakeGroup> &&
              FadeTarget<FakeLine> && FadeTarget<FakeAudio>);
// FakeSprite can be faded but not filled, so the concepts are told apart and not merely all true.
static_assert(ColorTarget<FakeImage> && FillTarget<FakeImage> && !FillTarget<FakeSprite>);
static_assert(!FadeTarget<NoFields> && !FadeTarget<NotAComponent>);

TEST(ValueTween, FadesEachKindOfTarget) {
    TestWorld w{50.0f};
    SceneObject* o = w.Create("o");
    auto* sprite = o->AddComponent<FakeSprite>();
    auto* group = o->AddComponent<FakeGroup>();
    auto* line = o->AddComponent<FakeLine>();
    auto* audio = o->AddComponent<FakeAudio>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    line->startColor.a = 1.0f;
    line->endColor.a = 0.5f;

    // The four calls also cover the ways to name a target: a pointer, a reference and a Ref.
    DOFade(sprite, 0.0f, 0.1f).SetEase(Ease::Linear);
    DOFade(*group, 0.0f, 0.1f).SetEase(Ease::Linear);
    DOFade(Ref<FakeLine>(line), 0.0f, 0.1f).SetEase(Ease::Linear);
    DOFade(audio, 0.0f, 0.1f).SetEase(Ease::Linear);
    // Three steps are 0.06 of 0.1 seconds, so 60 percent of the way: an alpha of 1 falls to 0.4,
    // and the line's end alpha of 0.5 falls to 0.2.
    w.Step(3);
    EXPECT_NEAR(sprite->color.a, 0.4f, 1e-5f);
    EXPECT_EQ(sprite->color.r, 0.2f);  // only alpha changes
    EXPECT_NEAR(group->alpha, 0.4f, 1e-5f);
    EXPECT_NEAR(line->startColor.a, 0.4f, 1e-5f);  // each end from its own alpha
    EXPECT_NEAR(line->endColor.a, 0.2f, 1e-5f);
    EXPECT_NEAR(audio->volume, 0.4f, 1e-5f);
    // The last step must land on the end value itself, hence exact comparisons from here on.
    w.Step(2);
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(line->startColor.a, 0.0f);
    EXPECT_EQ(line->endColor.a, 0.0f);
    EXPECT_EQ(audio->volume, 0.0f);
}

TEST(ValueTween, ColourAndFillWithAnAuthoredCurve) {
    TestWorld w{50.0f};
    auto* image = w.Create("bar")->AddComponent<FakeImage>();
    image->color = Color::black();
    DOColor(image, Color(1, 0.5f, 0, 0.5f), 0.1f).SetEase(Ease::Linear);

    // A loading-bar style curve authored over two seconds: the tween maps its time onto it.
    AnimationCurve curve{{{0, 0, 0, 0}, {1, 0.8f, 0, 0}, {2, 1, 0, 0}}};
    DOFillAmount(image, 1.0f, 0.2f).SetEase(curve);
    // Five steps are 0.1 seconds: the colour tween is complete, while the fill is at half of 0.2
    // seconds, which maps to time 1 on the two-second curve.
    w.Step(5);
    EXPECT_EQ(image->color, Color(1, 0.5f, 0, 0.5f));
    EXPECT_NEAR(image->fillAmount, 0.8f, 1e-5f);  // halfway in time: the middle key
    w.Step(5);
    EXPECT_EQ(image->fillAmount, 1.0f);
}

TEST(ValueTween, GetterSetterFloatReadsItsStartWhenItStarts) {
    TestWorld w{50.0f};
    float field = 1.0f;
    std::vector<float> seen;
    // The getter must not be read at creation: field is still 1 here, and a start taken now would
    // make the first written value 1 instead of 2.
    Tween t = Tweens::To([&] { return field; },
                         [&](float v) {
                             field = v;
                             seen.push_back(v);
                         },
                         3.0f, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.04f);
    field = 2.0f;  // before the tween starts
    // Seven steps are 0.14 seconds, exactly the 0.04 delay plus the 0.1 duration. The second step
    // ends the delay and writes the start value; the five after it write 2.2, 2.4, 2.6, 2.8 and 3.
    w.Step(7);
    ASSERT_EQ(seen.size(), 6u);  // from the frame the delay ends
    EXPECT_EQ(seen[0], 2.0f);
    EXPECT_NEAR(seen[1], 2.2f, 1e-5f);
    EXPECT_EQ(seen.back(), 3.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(ValueTween, GetterSetterTweenTiedToATargetDiesWithIt) {
    TestWorld w{50.0f};
    SceneObject* o = w.Create("skeleton");
    auto* group = o->AddComponent<FakeGroup>();
    int writes = 0;
    // A getter and setter pair names no object, so SetTarget is what lets Kill and the destruction
    // of the object find this tween.
    Tween t = Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetTarget(group);
    w.Step(2);
    EXPECT_EQ(Tweens::Kill(group), 1);
    EXPECT_FALSE(t.IsActive());

    Tween u = Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetTarget(group);
    w.Step();
    w.scene().Destroy(o);
    w.Step(3);
    // Two writes came before Kill and one before Destroy; the three steps after the destruction
    // add none.
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(u.IsActive());
}
