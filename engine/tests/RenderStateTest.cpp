// Sprite, line and particle state as game code and the renderer read it.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;
using namespace uitest;

namespace {

struct RenderStateTest : UiTest {};

TEST_F(RenderStateTest, SpriteBoundsFollowTheSpriteSizeAndTheTransform) {
    SceneObject* parent = world.Create("Room");
    // The doubled scale puts the child's local (1, 1) at world (2, 2) and also doubles the size of
    // its sprite.
    parent->transform()->SetLocalScale({2, 2, 1});
    SceneObject* o = world.Create("Lamp", parent);
    o->transform()->SetLocalPosition({1, 1, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    Bounds none = r->bounds();  // no sprite: a point at the object
    ExpectNear(none.center, {2, 2});
    ExpectNear(none.size(), {0, 0});

    r->sprite = MakeSprite("lamp", 200, 100);
    r->flipX = true;  // mirroring does not move the box
    ExpectNear(r->bounds().center, {2, 2});
    // At 100 pixels to a unit, 200 by 100 pixels is 2 by 1, and the parent's scale makes it 4 by
    // 2.
    ExpectNear(r->bounds().size(), {4, 2});
    o->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(r->bounds().size(), {2, 4});
    // After the quarter turn the box spans x 1 to 3 and y 0 to 4, so this point lies just inside a
    // corner. Before the turn y ended at 3 and it would have been outside.
    EXPECT_TRUE(r->bounds().Contains({2.9f, 3.9f, 0}));
}

TEST_F(RenderStateTest, LinePointsCountsSpacesAndBadIndexes) {
    SceneObject* o = world.Create("Line");
    o->transform()->SetPosition({10, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 2, 0});
    line->SetPosition(2, {3, -1, 0});
    EXPECT_EQ(line->positionCount(), 3);
    ExpectNear(line->WorldPosition(1), {1, 2});  // world space keeps the points as they are
    line->useWorldSpace = false;
    ExpectNear(line->WorldPosition(1), {11, 2});
    // The points span x 0 to 3 and y -1 to 2, which centres on (1.5, 0.5); the object's x of 10 is
    // then added.
    ExpectNear(line->bounds().center, {11.5f, 0.5f});

    // A bad index is logged and otherwise ignored: the write changes no point and the read gives
    // zero, so two calls make two errors.
    line->SetPosition(3, {9, 9, 0});
    ExpectNear(line->GetPosition(-1), {0, 0});
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(
        world.log().Contains("LineRenderer on Line: position index 3 is outside the line of 3 points"));
    // Shrinking keeps the leading points, and a negative count is taken as zero.
    line->SetPositionCount(1);
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}}));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderStateTest, ParticlesPlayForTheirDurationWithChildrenAndStopWhenHidden) {
    SceneObject* fx = world.Create("TapFx");
    auto* main = fx->AddComponent<ParticleSystem>();
    SceneObject* sparkObj = world.Create("Sparks", fx);
    auto* sparks = sparkObj->AddComponent<ParticleSystem>();
    for (ParticleSystem* p : {main, sparks}) {
        p->playOnAwake = false;
        p->loop = false;
        // Clearing playOnAwake cannot undo a start that has already happened, hence the explicit
        // Stop. The false argument leaves children alone.
        p->Stop(false);
    }
    main->duration = 1.0f;
    sparks->duration = 0.5f;
    EXPECT_FALSE(main->isPlaying());

    main->Play();
    EXPECT_TRUE(main->isPlaying() && sparks->isPlaying());
    world.StepSeconds(0.5);
    EXPECT_TRUE(main->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
    main->Play();  // already playing: keeps its time
    world.StepSeconds(0.5);
    EXPECT_FALSE(main->isPlaying());

    Time::timeScale = 0.5f;  // game time
    main->Play(false);
    EXPECT_FALSE(sparks->isPlaying());
    // At half speed 1.5 seconds is 0.75 of game time, short of the duration of 1; the next 0.6
    // brings it to 1.05. The scale is not put back, as a new TestWorld starts at 1.
    world.StepSeconds(1.5);
    EXPECT_TRUE(main->isPlaying());
    world.StepSeconds(0.6);
    EXPECT_FALSE(main->isPlaying());

    main->loop = true;
    main->Play();
    world.StepSeconds(10);
    EXPECT_TRUE(main->isPlaying());
    main->Stop();
    EXPECT_FALSE(main->isPlaying() || sparks->isPlaying());

    main->Play();
    fx->SetActive(false);
    EXPECT_FALSE(main->isPlaying() || sparks->isPlaying());
    main->Play();  // an inactive object does not play
    EXPECT_FALSE(main->isPlaying());
    // Showing the object again starts just the system with playOnAwake set; main neither resumes
    // nor remembers the Play it was refused while hidden.
    sparks->playOnAwake = true;
    fx->SetActive(true);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(main->isPlaying());
}

}  // namespace
