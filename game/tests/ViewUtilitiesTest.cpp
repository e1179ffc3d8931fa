// The fade of everything under an object, the animation length, the vector helpers.
#include "engine/Image.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/Skeleton.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/Utils/FadeUtility.hpp"
#include "game/Utils/SkeletonUtil.hpp"
#include "game/Utils/Vector3Extensions.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Fades a five-object tree from opaque to clear: a sprite, a skeleton and a line that must change,
// plus a renderer without a sprite and an inactive child that must not.
TEST_F(GameTest, FadeReachesEveryVisiblePartAndCompletesAFrameLater) {
    engine::SceneObject* root =
        world->InstantiateJson(R"({"name": "Root", "components": [{"type": "SpriteRenderer", "sprite": "A"}],
      "children": [{"name": "Bare", "components": [{"type": "SpriteRenderer"}]},
                   {"name": "Skel", "components": [{"type": "SkeletonAnimation", "skeletonData": "Hand"}]},
                   {"name": "Line", "components": [{"type": "LineRenderer"}]},
                   {"name": "Off", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "B"}]}]})");
    ASSERT_NE(root, nullptr);
    world->Step();
    auto* sprite = root->GetComponent<engine::SpriteRenderer>();
    auto* bare = root->transform()->Find("Bare")->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* skel = root->transform()->Find("Skel")->gameObject()->GetComponent<engine::SkeletonAnimation>();
    auto* line = root->transform()->Find("Line")->gameObject()->GetComponent<engine::LineRenderer>();
    // The lookup has to find the inactive child too, since its result is dereferenced at once.
    auto* off = root->transform()->Find("Off")->gameObject()->GetComponent<engine::SpriteRenderer>();
    int done = 0;
    // The callback holds done by reference, so the fade has to finish before this test returns.
    FadeUtility::Fade(root, 1.0f, 0.0f, 0.5f, [&] { ++done; });
    // Steps exactly the fade's duration: the alphas have arrived at 0, yet the callback has not
    // run. The further 0.04 s below leaves room for the later frame that runs it.
    world->StepSeconds(0.5);
    EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(skel->skeleton()->color.a, 0.0f, 1e-4f);
    // A line carries two colours, and fading just one would leave a visible gradient.
    EXPECT_NEAR(line->startColor.a, 0.0f, 1e-4f);
    EXPECT_NEAR(line->endColor.a, 0.0f, 1e-4f);
    // Both skipped renderers still hold alpha 1, so a fade that wrongly reached them would show
    // here as 0.
    EXPECT_FLOAT_EQ(bare->color.a, 1.0f) << "no sprite: untouched";
    EXPECT_FLOAT_EQ(off->color.a, 1.0f) << "inactive: untouched";
    EXPECT_EQ(done, 0);
    world->StepSeconds(0.04);
    EXPECT_EQ(done, 1);
}

TEST_F(GameTest, AnimationLengthAndItsErrors) {
    engine::SceneObject* o = world->InstantiateJson(
        R"({"name": "H", "components": [{"type": "SkeletonAnimation", "skeletonData": "Hand"}]})");
    auto* anim = Must(o).GetComponent<engine::SkeletonAnimation>();
    EXPECT_FLOAT_EQ(SkeletonUtil::GetAnimationLength(anim, "tap"), 0.5f);
    // An unknown name yields length 0 and one log line instead of failing the caller.
    EXPECT_FLOAT_EQ(SkeletonUtil::GetAnimationLength(anim, "wave"), 0.0f);
    EXPECT_EQ(world->log().Count("Animation 'wave' not found."), 1);
    EXPECT_FLOAT_EQ(SkeletonUtil::GetAnimationLength(nullptr, "tap"), 0.0f);
    // Two errors in total, one for the unknown name and one for the null component; the successful
    // "tap" lookup adds none.
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error).size(), 2u);
}

TEST(Vector3ExtensionsTest, ReplacesOnlyTheGivenComponents) {
    // An empty optional keeps x, 5 replaces y, and the omitted last argument keeps z: (1, 2, 3)
    // becomes (1, 5, 3).
    const engine::Vector3 v = Vector3Extensions::With({1, 2, 3}, std::nullopt, 5.0f);
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, 5);
    EXPECT_FLOAT_EQ(v.z, 3);
}

}  // namespace
}  // namespace game::testing
