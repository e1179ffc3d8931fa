// Content a hostile or careless author could write: files nested absurdly deep, keys given twice,
// asset names that climb out of the content folder, paths that are devices or folders. Each is
// refused with the file and JSON path, quickly and without exhausting the stack or memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "DataTestTypes.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TempFolder;
using engine::testing::TestWorld;

namespace {

// A chain of `depth` nodes, each the only child of the one before.
std::string DeepNodes(size_t depth) {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    s += "{}";
    for (size_t i = 0; i < depth; ++i) s += "]}";
    return s;
}

std::string Repeat(const std::string& token, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += token;
    return s;
}

class HostileContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        world.UseContent(dir.path());
    }
    std::string Refusal(const std::string& json, const std::string& file = "Levels/Level_7.json") {
        std::string error;
        world.log().Clear();
        EXPECT_FALSE(world.TemplateFromJson(json, file, &error)) << json.substr(0, 200);
        EXPECT_EQ(world.log().Lines(LogLevel::Error), (std::vector<std::string>{error}));
        return error;
    }
    TempFolder dir;
    TestWorld world;
};

TEST_F(HostileContentTest, DeepTemplatesAreRefusedWithFileAndPathQuickly) {
    // 10,000 nodes deep (a 290 KB file): the parser refuses it at the 128th level, long before the
    // stack or memory give out.
    const auto start = std::chrono::steady_clock::now();
    std::string error = Refusal(DeepNodes(10000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(error, "Levels/Level_7.json: " + Repeat("/children/0", 64) + ": nested deeper than 128 levels");

    // Within the limit a deep tree compiles and builds.
    auto ok = world.TemplateFromJson(DeepNodes(62), "Levels/Level_8.json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->objectCount(), 63u);
    EXPECT_TRUE(ok->Instantiate(world.scene()));

    // Deep values where a field is: the parser refuses them before anything recurses.
    error = Refusal(R"({"components": [{"type": "Probe", "ints": )" + Repeat("[", 100000) +
                    Repeat("]", 100000) + "}]}");
    EXPECT_EQ(error, "Levels/Level_7.json: /components/0/ints" + Repeat("/0", 125) +
                         ": nested deeper than 128 levels");

    // Files placing files: the depth counts across them, and the error says where each was placed.
    dir.Write("Deep/A.json", DeepNodes(60));
    dir.Write("Deep/B.json", R"({"name": "B", "children": [{"template": "Deep/A"}]})");
    error = Refusal(R"({"children": [{"template": "Deep/B"},
                     {"name": "x", "children": [{"name": "y", "children": [{"template": "Deep/B"}]}]}]})");
    EXPECT_EQ(error,
              "Deep/A.json: " + Repeat("/children/0", 60) +
                  ": nodes nested deeper than 64 levels (placed at Deep/B.json: /children/0, placed at "
                  "Levels/Level_7.json: /children/1/children/0/children/0)");
}

TEST_F(HostileContentTest, AKeyGivenTwiceIsAnErrorWherever) {
    EXPECT_EQ(Refusal(R"({"name": "A", "components": [{"type": "Probe", "count": 1, "count": 2}]})"),
              "Levels/Level_7.json: /components/0/count: the key 'count' is given twice in one object");
    EXPECT_EQ(Refusal(R"({"roots": [{"name": "A"}, {"name": "B", "name": "C"}]})", "Scenes/S.json"),
              "Scenes/S.json: /roots/1/name: the key 'name' is given twice in one object");
    // Same key in two different objects is fine.
    EXPECT_TRUE(world.TemplateFromJson(R"({"name": "A", "children": [{"name": "B"}]})", "Levels/Ok.json"));

    dir.Write("UI/Twice.json", R"({"name": "T", "active": true, "active": false})");
    EXPECT_EQ(Refusal(R"({"children": [{"template": "UI/Twice"}]})"),
              "UI/Twice.json: /active: the key 'active' is given twice in one object (placed at "
              "Levels/Level_7.json: /children/0)");

    dir.Write("Audio/Twice.json", R"({"length": 1, "length": 2})");
    std::string e;
    EXPECT_FALSE(Resources::LoadAsset<AudioClip>("Twice", &e));
    EXPECT_EQ(e, "Audio/Twice.json: /length: the key 'length' is given twice in one object");
}

TEST_F(HostileContentTest, ResourcePathsStayInsideTheContentFolder) {
    // Something outside the content folder that a ".." would reach.
    TempFolder outside;
    outside.Write("Secret.json", R"({"length": 3})");
    const std::string up = "../" + std::filesystem::path(outside.path()).filename().string() + "/Secret";
    dir.Write("Audio/Ok.json", R"({"length": 1})");
    const std::string refused =
        "': refused: a resource path stays inside the content folder (no \"..\", \".\" or empty part, no "
        "absolute "
        "path)";
    const std::vector<std::string> names = {
        std::string("../../etc/passwd"), "Sfx/../../x",  "./Ok", "a//b", "/etc/passwd",
        std::string("a\\..\\b"),         std::string("")};
    for (const std::string& name : names) {
        std::string e;
        EXPECT_FALSE(Resources::LoadAsset<AudioClip>(name, &e)) << name;
        EXPECT_EQ(e, "'Audio/" + name + refused) << name;
    }
    std::string e;
    EXPECT_FALSE(Resources::Load<AudioClip>(up, &e));
    EXPECT_NE(e.find(refused), std::string::npos) << e;
    std::string text;
    EXPECT_FALSE(Resources::ReadText("Levels/../../x", text, &e));
    EXPECT_FALSE(Resources::LoadScene("/tmp/Scene", &e));
    EXPECT_EQ(e, "'/tmp/Scene" + refused);

    // In a template, a sprite name that climbs out is a load error at its field.
    EXPECT_EQ(Refusal(R"({"components": [{"type": "Probe", "clip": "../../Secret"}]})"),
              "Levels/Level_7.json: /components/0/clip: no audio clip '../../Secret' ('Audio/../../Secret" +
                  refused + ")");
    EXPECT_TRUE(Resources::LoadAsset<AudioClip>("Ok"));
}

TEST_F(HostileContentTest, AFolderADeviceOrAPipeWhereAFileShouldBeIsAnError) {
    std::filesystem::create_directories(dir.path() + "/Levels/Dir.json");
    std::filesystem::create_symlink("/dev/zero", dir.path() + "/Levels/Zero.json");
    ASSERT_EQ(::mkfifo((dir.path() + "/Levels/Pipe.json").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"Levels/Dir", "Levels/Dir.json: cannot read: a folder, not a file"},
        {"Levels/Zero", "Levels/Zero.json: cannot read: not a regular file"},
        {"Levels/Pipe", "Levels/Pipe.json: cannot read: not a regular file"},
    };
    for (const auto& [path, expected] : cases) {
        std::string e;
        EXPECT_FALSE(Resources::Load<Template>(path, &e));
        EXPECT_EQ(e, expected);
    }
}

}  // namespace
