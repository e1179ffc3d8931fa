/*
 * Checks that skeletons, audio clips and video settings get from content files into live
 * components. The first test loads the Hand and Character skeletons directly and tries each skin
 * and hat. The template tests write a small content folder of their own, point the world at it,
 * and instantiate JSON that refers to those assets by name. They then read the wired components
 * back, or expect the whole template to be refused when an asset is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataFolder.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Core.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/VideoPlayer.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using engine::testing::TempFolder;

namespace {

TEST(MediaContentTest, TheHandAndTheCharacterSkeletonsLoad) {
    engine::testing::TestWorld world;
    auto hand = Resources::LoadAsset<SkeletonData>("Hand");
    ASSERT_TRUE(hand);
    EXPECT_TRUE(hand->FindAnimation("tap"));
    EXPECT_TRUE(hand->FindAnimation("move"));
    auto mc = Resources::LoadAsset<SkeletonData>("Character");
    ASSERT_TRUE(mc);
    EXPECT_TRUE(mc->HasSkin("skin-none")) << "the plain look the shop falls back to";
    // An assertion rather than an expectation, because the lines below dereference the slot.
    ASSERT_TRUE(mc->FindSlot("hat"));
    EXPECT_EQ(mc->FindSlot("hat")->attachment, "") << "no hat in the setup pose";
    // Every skin can be worn with every hat.
    auto* anim = world.Create("MC")->AddComponent<SkeletonAnimation>();
    anim->skeletonData = mc;
    // Skins and hats are put on one after another on the same skeleton, so each change must also
    // work on top of the previous one.
    for (const std::string& skin : mc->skins) EXPECT_TRUE(anim->skeleton()->SetSkin(skin)) << skin;
    for (const std::string& hat : mc->FindSlot("hat")->attachments)
        EXPECT_TRUE(anim->skeleton()->SetAttachment("hat", hat)) << hat;
    // Covers the loads above as well: none of them may have logged an error.
    EXPECT_TRUE(world.log().Lines(LogLevel::Error).empty());
}

struct MediaTemplateTest : ::testing::Test {
    engine::testing::TestWorld world;
    TempFolder content;
    engine::testing::DataFolder data;

    void SetUp() override {
        // Templates name assets without the kind's folder or the extension: "Sfx/Win" is found in
        // Audio/Sfx/Win.json and "Hand" in Skeletons/Hand.json. The texture is named by its path
        // from the content root.
        content.Write("Audio/Sfx/Win.json", R"({"length": 1.25})");
        content.Write("CrossAds/CrossAdsView.json", R"({"width": 512, "height": 288})");
        content.Write("Skeletons/Hand.json", R"({"animations": [{"name": "tap", "duration": 0.5}],
            "skins": ["default", "gold"], "slots": [{"name": "hand", "attachment": "hand", "attachments": ["hand"]}]})");
        world.UseContent(content.path());
    }
};

TEST_F(MediaTemplateTest, ATemplateUsingTheMediaComponentsLoadsAndWiresThem) {
    SceneObject* root = world.InstantiateJson(R"({"name": "Level",
        "components": [{"type": "AudioSource", "clip": "Sfx/Win", "volume": 0.5, "loop": true, "mute": false}],
        "children": [
          {"name": "Hand", "components": [{"type": "SkeletonAnimation", "skeletonData": "Hand",
             "initialSkinName": "gold", "AnimationName": "tap", "loop": true, "timeScale": 2}]},
          {"name": "Preview", "components": [{"type": "SkeletonGraphic", "skeletonData": "Hand"}]},
          {"name": "Video", "components": [{"type": "VideoPlayer", "url": "cache1.mp4", "isLooping": true,
             "audioOutputMode": 1, "targetTexture": "CrossAds/CrossAdsView"}]}]})");
    // Stops here with the log lines in the message, since everything below dereferences root.
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(world.log().Lines());

    auto* audio = root->GetComponent<AudioSource>();
    ASSERT_TRUE(audio && audio->clip);
    // The clip's name is the last part of its path, so "Sfx/Win" gives "Win".
    EXPECT_EQ(audio->clip->name(), "Win");
    EXPECT_FLOAT_EQ(audio->clip->length, 1.25f);
    EXPECT_FLOAT_EQ(audio->volume, 0.5f);
    EXPECT_TRUE(audio->loop);

    auto* hand = root->transform()->Find("Hand")->gameObject()->GetComponent<SkeletonAnimation>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->skeleton()->skinName(), "gold");
    // No frame has been stepped, so the animation on track 0 comes from instantiation alone. The
    // assertion guards the dereference that follows.
    ASSERT_TRUE(hand->state()->GetCurrent(0)) << "the starting animation was set when it awoke";
    EXPECT_EQ(hand->state()->GetCurrent(0)->animation->name, "tap");
    EXPECT_FLOAT_EQ(hand->timeScale, 2.0f);
    auto* preview = root->transform()->Find("Preview")->gameObject()->GetComponent<SkeletonGraphic>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->skeleton()->Data(), hand->skeleton()->Data()) << "one shared asset";

    auto* video = root->transform()->Find("Video")->gameObject()->GetComponent<VideoPlayer>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->url, "cache1.mp4");
    EXPECT_TRUE(video->isLooping);
    // The template gives the mode as the number 1, which must arrive as this enum value.
    EXPECT_EQ(video->audioOutputMode, VideoAudioOutputMode::AudioSource);
    ASSERT_TRUE(video->targetTexture);
    EXPECT_EQ(video->targetTexture->width, 512);

    // Operations are callable from data.
    const TypeInfo* type = Registry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindMethod("Play"), nullptr);
    // The method is found by its text name and called on the component with an empty argument, as
    // an event set up in data would do.
    type->FindMethod("Play")->Invoke(*audio, EventArg{});
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_NE(Registry::Instance().Find("VideoPlayer")->FindMethod("Play"), nullptr);
    EXPECT_TRUE(Registry::Instance().Find("SkeletonGraphic")->FindField("AnimationName"));
}

TEST_F(MediaTemplateTest, AMissingSkeletonOrClipRefusesTheTemplate) {
    // The test folder has no Ghost skeleton. One missing asset makes the whole result null instead
    // of leaving a component without its data.
    EXPECT_EQ(
        world.InstantiateJson(R"({"components": [{"type": "SkeletonAnimation", "skeletonData": "Ghost"}]})"),
        nullptr);
    EXPECT_EQ(world.InstantiateJson(R"({"components": [{"type": "AudioSource", "clip": "Sfx/Nope"}]})"),
              nullptr);
    // Exactly one error for each refused template, with no follow-up errors.
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 2u);
}

}  // namespace
