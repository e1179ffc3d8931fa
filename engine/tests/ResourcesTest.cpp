/*
 * Loads assets from a temporary content folder and checks caching, release and error texts. Each
 * test writes small files and then asks for them, by full path with Load or by a shorter name with
 * LoadAsset. Results are shared pointers, and UnloadUnusedAssets drops what nothing outside the
 * cache still holds, so the tests steer it by keeping or resetting their own pointers. A failed
 * load gives null and an error that begins with the file.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/Resources.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TempFolder;
using engine::testing::TestWorld;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        world.UseContent(dir.path());
    }
    // Declared before world so that it is destroyed after it: the folder outlives the world that
    // reads from it.
    TempFolder dir;
    TestWorld world;
};

TEST_F(ResourcesTest, LoadsAreCachedAndUnusedOnesReleased) {
    dir.Write("Audio/Tap.json", R"({"length": 0.2})");
    dir.Write("Prefabs/Coin.json", R"({"name": "Coin", "components": [{"type": "Probe", "clip": "Tap"}]})");
    auto coin = Resources::Load<Template>("Prefabs/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_EQ(coin->path(), "Prefabs/Coin");
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Coin"), coin);
    EXPECT_EQ(Resources::CachedCount(), 2u);  // the template and the clip it names

    // The template holds its clip: nothing is unused while the caller holds the template.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u);
    // The shared pointer returned here dies at the end of the statement, so the weak one watches
    // the clip without keeping it loaded.
    std::weak_ptr<AudioClip> clip = Resources::LoadAsset<AudioClip>("Tap");
    EXPECT_FALSE(clip.expired());
    coin.reset();
    // Dropping the template is what leaves its clip unused, so one call has to release both, not
    // just what was unused when it began.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2u);
    EXPECT_TRUE(clip.expired());
    EXPECT_EQ(Resources::CachedCount(), 0u);

    // An instance keeps what its fields hold.
    auto again = Resources::Load<Template>("Prefabs/Coin");
    SceneObject* o = again->Instantiate(world.scene());
    ASSERT_TRUE(o);
    auto* probe = o->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    again.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);  // the template; the clip is in the instance
    EXPECT_TRUE(probe->clip);
    EXPECT_EQ(Resources::CachedCount(), 1u);
}

TEST_F(ResourcesTest, AFailedLoadIsReportedAndNotCached) {
    dir.Write("Levels/Level_1.json", R"({"components": [{"type": "Probe", "count": true}]})");
    std::string error;
    EXPECT_FALSE(Resources::Load<Template>("Levels/Level_1", &error));
    EXPECT_EQ(error, "Levels/Level_1.json: /components/0/count: expected a whole number, got a bool");
    EXPECT_TRUE(world.log().Contains(error));
    // The same path now holds good data. The load can succeed only if the earlier failure left
    // nothing behind in the cache.
    dir.Write("Levels/Level_1.json", R"({"components": [{"type": "Probe", "count": 1}]})");
    EXPECT_TRUE(Resources::Load<Template>("Levels/Level_1"));
}

TEST_F(ResourcesTest, AssetFilesAreCheckedLikeTemplates) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"Audio/A.json", R"({"length": -1})", "Audio/A.json: /length: must not be negative"},
        {"Audio/B.json", R"({})", "Audio/B.json: /: missing \"length\""},
        {"Skeletons/C.json", R"({"animations": [{"name": "idle"}]})",
         "Skeletons/C.json: /animations/0: missing \"duration\""},
        {"Skeletons/D.json", R"({"slots": [{"name": "s", "attachments": [1]}]})",
         "Skeletons/D.json: /slots/0/attachments/0: expected a string, got a whole number"},
        {"Skeletons/E.json", R"({"bones": []})", "Skeletons/E.json: /bones: unknown member 'bones'"},
        {"Tex/F.json", R"({"width": 0, "height": 4})", "Tex/F.json: /width: must be positive"},
    };
    for (const Case& c : cases) dir.Write(c.file, c.text);
    // The asset type is a template argument, so the rows cannot be run in a loop. The calls pick
    // their expected text by index, and a row inserted in the middle would shift those after it.
    std::string e;
    EXPECT_FALSE(Resources::LoadAsset<AudioClip>("A", &e));
    EXPECT_EQ(e, cases[0].error);
    EXPECT_FALSE(Resources::LoadAsset<AudioClip>("B", &e));
    EXPECT_EQ(e, cases[1].error);
    EXPECT_FALSE(Resources::LoadAsset<SkeletonData>("C", &e));
    EXPECT_EQ(e, cases[2].error);
    EXPECT_FALSE(Resources::LoadAsset<SkeletonData>("D", &e));
    EXPECT_EQ(e, cases[3].error);
    EXPECT_FALSE(Resources::LoadAsset<SkeletonData>("E", &e));
    EXPECT_EQ(e, cases[4].error);
    EXPECT_FALSE(Resources::Load<RenderTexture>("Tex/F", &e));
    EXPECT_EQ(e, cases[5].error);
}

TEST_F(ResourcesTest, SpritesNeedNoFileButABadPngIsAnError) {
    // No file exists for this name, and the load still succeeds: the sprite takes the last part of
    // the path as its name and has no image.
    auto plain = Resources::LoadAsset<Sprite>("UI/Star");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name(), "Star");
    EXPECT_FALSE(plain->hasImage());
    // Once a file is there it is read, and bad contents fail the load instead of falling back to a
    // sprite without an image.
    dir.Write("Sprites/Bad.png", "not a png at all, really not");
    std::string e;
    EXPECT_FALSE(Resources::LoadAsset<Sprite>("Bad", &e));
    EXPECT_EQ(e, "Sprites/Bad.png: not a PNG image");
}

TEST_F(ResourcesTest, ATemplateThatNamesItselfIsRefused) {
    // Loading the prefab field asks for the template that is still being loaded, which would never
    // end if it were not refused. The inner error appears in parentheses inside the outer one, so
    // the file is named twice.
    dir.Write("Prefabs/Loop.json", R"({"components": [{"type": "Probe", "prefab": "Prefabs/Loop"}]})");
    std::string e;
    EXPECT_FALSE(Resources::Load<Template>("Prefabs/Loop", &e));
    EXPECT_EQ(e,
              "Prefabs/Loop.json: /components/0/prefab: no template 'Prefabs/Loop' (Prefabs/Loop.json: the "
              "template refers to itself)");
}

}  // namespace
