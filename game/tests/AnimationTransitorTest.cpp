// The animation transitor through real contacts: a body of the level bumping into it.
#include <gtest/gtest.h>

#include "engine/SkeletonAnimation.hpp"
#include "game/LevelPlay/AnimationTransitor.hpp"
#include "game/LevelPlay/MergeObjManager.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// "Hero" (the target) and "Stranger" are dynamic bodies away from "Post", which carries the
// transitor; "Starts" and "Returns" count its two events.
const char* kScene = R"({"name": "Root", "children": [
  {"name": "Hero", "transform": {"localPosition": [-5, 0, 0]},
   "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D", "gravityScale": 0},
                  {"type": "DoActions", "actions": [{"type": 4, "actionDuration": 0.1}]}]},
  {"name": "Stranger", "transform": {"localPosition": [5, 0, 0]},
   "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D", "gravityScale": 0}]},
  {"name": "Pose", "components": [{"type": "SkeletonAnimation", "skeletonData": "Character",
                                   "AnimationName": "idle", "loop": true}, {"type": "Character"}]},
  {"name": "Starts", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
  {"name": "Returns", "components": [{"type": "MergeObjManager", "numberOfMerges": 99}]},
  {"name": "Post", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
   {"type": "AnimationTransitor", "targetObj": {"ref": "Hero", "component": "DoActions"}, "returnAfter": 1,
    "changeToAnim": [{"animToChange": {"ref": "Pose", "component": "SkeletonAnimation"}, "animName": "walk"},
                     {"animToChange": {"ref": "Pose", "component": "SkeletonAnimation"}, "animName": "happy",
                      "loop": true}],
    "returntoAnims": [{"animToChange": {"ref": "Pose", "component": "SkeletonAnimation"}, "animName": "idle",
                       "loop": true}],
    "startChanged": [{"target": {"ref": "Starts", "component": "MergeObjManager"}, "method": "Merge"}],
    "returnChanged": [{"target": {"ref": "Returns", "component": "MergeObjManager"}, "method": "Merge"}]}]}]})";

// Loads the scene afresh for each test and offers helpers to cause a contact, read the event
// counters and name the playing animation.
class AnimationTransitorTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        root = world->InstantiateJson(kScene);
        ASSERT_TRUE(root) << ::testing::PrintToString(world->log().Lines());
        world->Step();
    }
    engine::SceneObject* Obj(const char* path) {
        return &Must(Must(root->transform()->Find(path)).gameObject());
    }
    // Each event of the transitor calls Merge on a manager of its own, so that manager's counter
    // tells how often the event was raised.
    int Count(const char* counter) { return Must(Obj(counter)->GetComponent<MergeObjManager>()).counter; }
    // Describes track 0 as text, such as "walk" or "idle loop", so one comparison checks both the
    // animation and its loop flag. An empty track gives an empty string.
    std::string Playing() {
        auto* anim = Obj("Pose")->GetComponent<engine::SkeletonAnimation>();
        auto entry = Must(anim).state()->GetCurrent(0);
        return entry ? entry->animation->name + (entry->loop ? " loop" : "") : "";
    }
    // Puts the body on the post for a few physics steps, then far away again.
    void Bump(const char* body) {
        engine::Transform* t = Obj(body)->transform();
        const engine::Vector3 home = t->position();
        // Both boxes are 1 wide, so a centre offset of 0.2 leaves them overlapping by 0.8. With
        // the 0.1 s here and the 0.1 s after going home, one bump takes about 0.2 s of game time.
        t->SetPosition({0.2f, 0.0f, 0.0f});
        world->StepSeconds(0.1);
        t->SetPosition(home);
        world->StepSeconds(0.1);
    }
    engine::SceneObject* root = nullptr;
};

TEST_F(AnimationTransitorTest, TwoHitsWithinTheTimeGiveOneChangeAndOneReturn) {
    Bump("Hero");
    // Both switches ran in order on one skeleton: the later one is left playing.
    EXPECT_EQ(Playing(), "happy loop");
    // This flag stays set until the switch back, and while it is set another hit starts no new
    // change.
    EXPECT_TRUE(Must(Obj("Post")->GetComponent<AnimationTransitor>()).isChangeAnim);
    Bump("Hero");  // 0.2 s later, still changed: logged only
    EXPECT_EQ(world->log().Count("collision object is Hero"), 2);
    EXPECT_EQ(Count("Starts"), 1);
    // Two bumps have used about 0.4 s, so this reaches about 1.1 s after the first hit, just past
    // the return time of 1. Had the second hit restarted the wait, the return would come at about
    // 1.2 s and the counter would still be 0.
    world->StepSeconds(0.7);
    EXPECT_EQ(Count("Returns"), 1);
    EXPECT_EQ(Playing(), "idle loop");
    EXPECT_FALSE(Must(Obj("Post")->GetComponent<AnimationTransitor>()).isChangeAnim);
    // Waits well beyond another return time, so a second return left over from the ignored hit
    // would show up in the counters.
    world->StepSeconds(2.0);
    EXPECT_EQ(Count("Starts"), 1);
    EXPECT_EQ(Count("Returns"), 1);

    // After the switch back the next hit changes again.
    Bump("Hero");
    EXPECT_EQ(Count("Starts"), 2);
    EXPECT_EQ(Playing(), "happy loop");
}

TEST_F(AnimationTransitorTest, OtherBodiesAreOnlyLogged) {
    Bump("Stranger");
    // Longer than the return time of 1, so a change wrongly started by this body would have had
    // time to raise both events.
    world->StepSeconds(1.5);
    EXPECT_EQ(world->log().Count("collision object is Stranger"), 1);
    EXPECT_EQ(Count("Starts"), 0);
    EXPECT_EQ(Count("Returns"), 0);
    // The pose still plays the looping animation that the scene gave it.
    EXPECT_EQ(Playing(), "idle loop");
}

TEST_F(AnimationTransitorTest, TheSwitchBackOfADestroyedTransitorDoesNothing) {
    Bump("Hero");
    // The bump took only about 0.2 s, so the switch back is still pending when both the transitor
    // and the skeleton it would change are destroyed.
    world->scene().Destroy(Obj("Post"));
    world->scene().Destroy(Obj("Pose"));
    // Passes the moment when the return was due; it must neither raise the event nor log an error
    // about the missing objects.
    world->StepSeconds(1.5);
    EXPECT_EQ(Count("Returns"), 0);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
}

TEST_F(AnimationTransitorTest, ASwitchToAnAnimationTheSkeletonLacksIsLoggedAtTheStart) {
    // The fixture's own scene names animations that exist, so the log starts without errors and
    // the line expected below can only come from the second scene.
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
    ASSERT_TRUE(world->InstantiateJson(R"({"name": "Bad", "components": [{"type": "SkeletonAnimation",
        "skeletonData": "Character"}, {"type": "AnimationTransitor", "targetObj": null,
        "changeToAnim": [{"animToChange": {"ref": "", "component": "SkeletonAnimation"}, "animName": "dance"}]}]})"));
    // The check needs no contact: one step is enough for the line to appear, even with a null
    // target.
    world->Step();
    // Comparing the whole list also proves that the line is logged once and that nothing else
    // fails.
    EXPECT_EQ(
        world->log().Lines(engine::LogLevel::Error),
        (std::vector<std::string>{"AnimationTransitor Bad: no animation 'dance' in skeleton 'Character'"}));
}

}  // namespace
}  // namespace game::testing
