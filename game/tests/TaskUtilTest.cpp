/*
 * Checks four helpers: rounding to a number of digits, delayed calls, fading a skeleton and
 * fitting an image to a maximum side. Rounding is a plain table of values. The other tests each
 * create their own TestWorld first and, where time matters, step its clock, because the helpers
 * schedule their work without being handed a world.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Skeleton.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/Time.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {
namespace {

TEST(TaskUtilRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // Traced for two digits: 0.125 becomes 12.5, a tie between 12 and 13, and goes to the even 12,
    // giving 0.12; 0.375 becomes 37.5 and goes to 38. Values off the tie, such as 0.506, go to the
    // nearer neighbour, here 0.51.
    const Case cases[] = {
        {0.125f, 2, 0.12f},  {0.375f, 2, 0.38f},  {0.565f, 2, 0.56f},  // 56.5 exactly in single precision
        {0.5625f, 2, 0.56f}, {0.4625f, 2, 0.46f}, {-0.125f, 2, -0.12f}, {-0.375f, 2, -0.38f},
        {0.5f, 2, 0.5f},     {0.4949f, 2, 0.49f}, {0.504f, 2, 0.5f},    {0.506f, 2, 0.51f},
        {2.5f, 0, 2.0f},     {3.5f, 0, 4.0f},     {-2.5f, 0, -2.0f},    {-0.6f, 0, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TaskUtil::Round(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
    }
}

TEST(TaskUtilDelay, FiresOnScaledTimeAndSkipsAnUnsetCompletion) {
    engine::testing::TestWorld world;
    int calls = 0;
    TaskUtil::Delay(0.5f, [&] { ++calls; });
    // Falls due before the other delay, so an attempt to call the empty completion would show up
    // while the test is still running.
    TaskUtil::Delay(0.2f, Callback());
    engine::Time::timeScale = 0.5f;
    world.StepSeconds(0.6);  // 0.3 s of game time
    EXPECT_EQ(calls, 0);
    // Adds 0.25 s of game time to the 0.3 s so far, which makes 0.55 s and passes the 0.5 s delay.
    world.StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST(TaskUtilDelay, FiresAfterWhoeverScheduledItIsGone) {
    engine::testing::TestWorld world;
    engine::SceneObject* owner = world.Create("Owner");
    bool fired = false;
    TaskUtil::Delay(0.3f, [&] { fired = true; });
    // Delay was given no owner, so destroying an object cannot cancel it. A callback must
    // therefore not rely on its creator still being there.
    world.scene().Destroy(owner);
    world.StepSeconds(0.4);
    EXPECT_TRUE(fired);
}

TEST(TaskUtilFadeSkeleton, FadesInFromZeroAndOutFromOne) {
    engine::testing::TestWorld world;
    auto data = std::make_shared<engine::SkeletonData>();
    engine::SceneObject* obj = world.Create("Skeleton");
    auto* anim = obj->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonData = data;
    anim->Initialize(true);
    ASSERT_NE(anim->skeleton(), nullptr);

    int done = 0;
    // A starting alpha that is neither end value shows that the fade sets its own start instead of
    // carrying on from the current one.
    anim->skeleton()->color.a = 0.3f;
    TaskUtil::FadeSkeleton(anim, anim, 0.5f, true, [&] { ++done; });
    EXPECT_FLOAT_EQ(anim->skeleton()->color.a, 0.0f);
    // Half of the 0.5 s fade should stand near 0.5; the wide bounds leave the exact curve and
    // frame timing open.
    world.StepSeconds(0.25);
    EXPECT_GT(anim->skeleton()->color.a, 0.3f);
    EXPECT_LT(anim->skeleton()->color.a, 0.7f);
    world.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(anim->skeleton()->color.a, 1.0f);
    EXPECT_EQ(done, 1);

    // Already opaque: fading in ends at once without the completion.
    TaskUtil::FadeSkeleton(anim, anim, 0.5f, true, [&] { ++done; });
    world.StepSeconds(1.0);
    EXPECT_EQ(done, 1);

    // The skeleton is opaque here, so fading out has work to do and its completion brings the
    // count to two.
    TaskUtil::FadeSkeleton(anim, anim, 0.5f, false, [&] { ++done; });
    EXPECT_FLOAT_EQ(anim->skeleton()->color.a, 1.0f);
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(anim->skeleton()->color.a, 0.0f);
    EXPECT_EQ(done, 2);
}

TEST(TaskUtilResizeImage, TheLongerSideBecomesTheMaximum) {
    engine::testing::TestWorld world;
    engine::SceneObject* canvas = world.Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* obj = world.Create("Picture", canvas);
    auto* rt = obj->AddComponent<engine::RectTransform>();
    auto* image = obj->AddComponent<engine::Image>();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->file = "Picture.png";
    sprite->width = 400;
    sprite->height = 100;
    image->sprite = sprite;
    // The longer side sets the scale: 200 / 400 = 0.5, so the height becomes 100 * 0.5 = 50 and
    // the proportions are kept.
    TaskUtil::ResizeImage(image, 200.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 200.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, 50.0f);
}

}  // namespace
}  // namespace game
