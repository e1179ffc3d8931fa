/*
 * Drives skeleton components through a world stepped at a fixed rate and checks animation tracks,
 * completion callbacks, skins and slot attachments. Every component uses the small skeleton built
 * by HandData. A component builds its skeleton and animation state from that data when it awakes,
 * or on first use if the data comes later; the state then advances its tracks with the world's
 * frames. Failed lookups return null or false, write a log line and leave the present state as it
 * was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Makes a new object on each call. At 60 frames a second "tap" lasts 30 frames and "move" 60,
// while "blink" has no length at all.
AssetPtr<SkeletonData> HandData() {
    auto d = std::make_shared<SkeletonData>();
    d->SetPath("Skeletons/Hand");
    d->slots = {{"hand", "hand", {"hand", "hand_open"}}, {"hat", "", {"hat_1", "hat_2"}}};
    d->skins = {"default", "skin-none", "skin-red"};
    d->animations = {{"tap", 0.5f}, {"move", 1.0f}, {"blink", 0.0f}};
    return d;
}

struct SkeletonTest : ::testing::Test {
    engine::testing::TestWorld world{60.0f};
    AssetPtr<SkeletonData> data = HandData();
    SceneObject* obj = world.Create("Hand");
    // Declared last because its initializer reads `data` and `obj`. The object is already active,
    // so the component awakes before its data is assigned and is built when a test first asks for
    // its state or skeleton.
    SkeletonAnimation* anim = [&] {
        auto* a = obj->AddComponent<SkeletonAnimation>();
        a->skeletonData = data;
        return a;
    }();
};

TEST_F(SkeletonTest, NonLoopingEntryCompletesOnceAtItsDurationAndStaysCurrent) {
    int completions = 0;
    auto entry = anim->state()->SetAnimation(0, "tap", false);
    ASSERT_TRUE(entry);
    // Set after SetAnimation has returned the entry; completion comes with a later step, so
    // nothing is missed.
    entry->Complete = [&](TrackEntry&) { ++completions; };
    EXPECT_EQ(anim->state()->GetCurrent(0), entry);
    EXPECT_EQ(anim->state()->GetCurrent(0)->animation->name, "tap");
    world.Step(29);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(entry->IsComplete());
    world.Step();
    EXPECT_EQ(completions, 1) << "0.5 s is 30 frames";
    EXPECT_TRUE(entry->IsComplete());
    // Two more seconds: an entry that does not loop neither completes again nor runs its animation
    // time past 0.5.
    world.Step(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(anim->state()->GetCurrent(0), entry) << "a finished entry stays until replaced";
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);
}

TEST_F(SkeletonTest, LoopingEntryCompletesEveryCycleAndFollowsBothTimeScales) {
    std::vector<int> frames;
    auto entry = anim->state()->SetAnimation(0, "move", true);
    entry->Complete = [&](TrackEntry&) { frames.push_back(Time::frameCount); };
    int start = Time::frameCount;
    // Three cycles of 60 frames, with one completion at the end of each.
    world.Step(180);
    EXPECT_EQ(frames, (std::vector<int>{start + 60, start + 120, start + 180}));
    // The time has wrapped to the start of a cycle; the tolerance allows for rounding summed over
    // 180 frames.
    EXPECT_NEAR(entry->AnimationTime(), 0.0f, 1e-3);

    // Component time scale times game time scale.
    frames.clear();
    // 2 * 0.5 = 1, so a cycle still takes 60 frames. If either scale were ignored, it would take
    // 120 or 30.
    anim->timeScale = 2.0f;
    Time::timeScale = 0.5f;
    start = Time::frameCount;
    world.Step(60);
    EXPECT_EQ(frames, (std::vector<int>{start + 60}));
}

TEST_F(SkeletonTest, UnknownAnimationIsLoggedAndLeavesTheTrackAlone) {
    auto entry = anim->state()->SetAnimation(0, "move", true);
    EXPECT_EQ(anim->state()->SetAnimation(0, "wave", false), nullptr);
    EXPECT_TRUE(world.log().Contains("Skeleton \"Hand\" has no animation \"wave\""));
    EXPECT_EQ(anim->state()->GetCurrent(0), entry);
    // Track numbers run from 0 to kMaxTracks - 1; one step outside at either end gives no entry.
    EXPECT_EQ(anim->state()->SetAnimation(-1, "move", true), nullptr);
    EXPECT_EQ(anim->state()->SetAnimation(AnimationState::kMaxTracks, "move", true), nullptr);
    // A valid track on which nothing was set has no current entry.
    EXPECT_EQ(anim->state()->GetCurrent(3), nullptr);

    EXPECT_EQ(anim->skeleton()->Data()->FindAnimation("tap")->duration, 0.5f);
    EXPECT_EQ(anim->skeleton()->Data()->FindAnimation("wave"), nullptr);
    EXPECT_EQ(anim->state()->Data()->skeletonData, data);
}

TEST_F(SkeletonTest, ACompletionMaySetTheNextAnimationAndTheOldEntryOutlivesItsTrack) {
    auto tap = anim->state()->SetAnimation(0, "tap", false);
    // Replaces the entry on the very track whose completion is being raised, so the update must
    // cope with its current entry changing under it.
    tap->Complete = [&](TrackEntry&) { anim->state()->SetAnimation(0, "move", true); };
    world.Step(30);
    ASSERT_TRUE(anim->state()->GetCurrent(0));
    EXPECT_EQ(anim->state()->GetCurrent(0)->animation->name, "move");
    // `tap` shares ownership of the entry, which keeps it alive after the track has let it go.
    EXPECT_EQ(tap->animation->name, "tap") << "the replaced entry is still readable";

    // An empty animation completes on its first update; a throwing completion is logged.
    auto blink = anim->state()->SetAnimation(1, "blink", false);
    blink->Complete = [](TrackEntry&) { throw std::runtime_error("bad completion"); };
    // The exception must not escape the step, and the entry still counts as complete.
    world.Step();
    EXPECT_TRUE(blink->IsComplete());
    EXPECT_TRUE(world.log().ContainsSubstring("bad completion"));
}

TEST_F(SkeletonTest, AnimationsAdvanceOnlyWhileTheComponentIsLive) {
    auto entry = anim->state()->SetAnimation(0, "move", true);
    world.Step(10);
    // 30 frames with the object inactive, then 30 with the component disabled; neither may add to
    // the track time.
    obj->SetActive(false);
    world.Step(30);
    anim->SetEnabled(true);
    obj->SetActive(true);
    anim->SetEnabled(false);
    world.Step(30);
    anim->SetEnabled(true);
    // Just the first 10 of the 70 frames counted, and enabling again does not catch up on the
    // rest.
    EXPECT_NEAR(entry->trackTime, 10.0f / 60.0f, 1e-4);
}

TEST_F(SkeletonTest, SkinsAttachmentsAndSetupPose) {
    Skeleton* sk = anim->skeleton();
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->skinName(), "default");
    EXPECT_EQ(sk->FindSlot("hand")->attachmentName, "hand");
    EXPECT_FALSE(sk->FindSlot("hat")->HasAttachment());

    // "hand_open" exists, but in the "hand" slot: an attachment is looked up among those of the
    // slot it is set on.
    EXPECT_FALSE(sk->SetAttachment("hat", "hand_open")) << "an attachment of another slot";
    EXPECT_TRUE(world.log().Contains("Skeleton \"Hand\" has no attachment \"hand_open\" for slot \"hat\""));
    EXPECT_TRUE(sk->SetSkin("skin-red"));
    EXPECT_TRUE(sk->SetAttachment("hat", "hat_2"));
    EXPECT_EQ(sk->FindSlot("hat")->attachmentName, "hat_2");
    EXPECT_TRUE(sk->SetAttachment("hand", std::string("hand_open")));
    // Null clears the slot and counts as success, unlike an unknown name.
    EXPECT_TRUE(sk->SetAttachment("hat", nullptr));
    EXPECT_FALSE(sk->FindSlot("hat")->HasAttachment());
    EXPECT_FALSE(sk->SetAttachment("tail", "x"));
    EXPECT_TRUE(world.log().Contains("Skeleton \"Hand\" has no slot \"tail\""));

    EXPECT_FALSE(sk->SetSkin("skin-gold"));
    EXPECT_TRUE(world.log().Contains("Skeleton \"Hand\" has no skin \"skin-gold\""));
    // The failed call kept the skin set before it.
    EXPECT_EQ(sk->skinName(), "skin-red");

    // Changes both slots away from their setup state, so that the reset below has an attachment
    // and a colour to undo.
    sk->SetAttachment("hat", "hat_1");
    sk->FindSlot("hand")->color = Color::red();
    sk->SetSkin("skin-none");
    // Restores the slots' attachments and colours but not the skin, which stays "skin-none".
    sk->SetSlotsToSetupPose();
    EXPECT_EQ(sk->skinName(), "skin-none");
    EXPECT_FALSE(sk->FindSlot("hat")->HasAttachment());
    EXPECT_EQ(sk->FindSlot("hand")->attachmentName, "hand");
    EXPECT_EQ(sk->FindSlot("hand")->color, Color::white());

    EXPECT_EQ(sk->color, Color::white());
    // The skeleton's own colour, separate from the slots' colours. It is read back through the
    // component to show that skeleton() gives the same object each time.
    sk->color.a = 0.25f;
    EXPECT_EQ(anim->skeleton()->color, Color(1, 1, 1, 0.25f));
}

TEST(SkeletonComponentTest, InitialSkinAndAnimationAndDataAssignedLater) {
    engine::testing::TestWorld world;
    auto* obj = world.Create("Character");
    // Inactive while the component is added, which puts off its awakening until the fields below
    // are set.
    obj->SetActive(false);
    auto* graphic = obj->AddComponent<SkeletonGraphic>();
    graphic->skeletonData = HandData();
    graphic->initialSkinName = "skin-red";
    graphic->AnimationName = "move";
    graphic->loop = true;
    obj->SetActive(true);  // awakes now, with the fields set
    ASSERT_TRUE(graphic->valid());
    EXPECT_EQ(graphic->skeleton()->skinName(), "skin-red");
    // The initial animation plays on track 0.
    auto entry = graphic->state()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animation->name, "move");
    EXPECT_TRUE(entry->loop);

    // Added to an active object, the component awakes before its data is set.
    auto* late = world.Create("Pet")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(late->valid());
    EXPECT_EQ(late->skeleton(), nullptr);
    late->skeletonData = HandData();
    // An unknown initial animation does not prevent the build: the state exists, with its track
    // empty and the name logged.
    late->AnimationName = "nope";
    ASSERT_NE(late->state(), nullptr) << "built on first use";
    EXPECT_EQ(late->state()->GetCurrent(0), nullptr);
    EXPECT_TRUE(world.log().Contains("Skeleton \"Hand\" has no animation \"nope\""));

    // An unknown initial skin keeps the default one.
    auto* odd = world.Create("Odd")->AddComponent<SkeletonAnimation>();
    odd->initialSkinName = "skin-gold";
    odd->skeletonData = HandData();
    // This call triggers the build, so both fields have to be set before it.
    EXPECT_EQ(odd->skeleton()->skinName(), "default");
    EXPECT_TRUE(world.log().Contains("Skeleton \"Hand\" has no skin \"skin-gold\""));
}

}  // namespace
