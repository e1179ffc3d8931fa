/*
 * Turns plain records into JSON text and back through JsonUtility, and loads the same kind of
 * record by path through Resources. Both routes work from the type descriptions held in the shared
 * Registry, so the fixture registers its types before each test body runs. A failed read gives an
 * empty result and an error text. For well-formed JSON that text begins with the path of the bad
 * value, and Resources puts the file name in front of it and logs it, while FromJson logs nothing.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/Json.hpp"
#include "engine/Resources.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TempFolder;
using engine::testing::TestWorld;

namespace {

// Shaped like the cross-promotion record the game stores.
struct PromoInfo {
    int id = 0;
    std::string videoUrl;
    std::string gameUrl;
    std::string gameName;
    // The order of these calls is the order of the keys in the written JSON, so moving one changes
    // the exact text that the first test compares.
    static void Describe(TypeBuilder<PromoInfo>& t) {
        t.Field("id", &PromoInfo::id);
        t.Field("videoUrl", &PromoInfo::videoUrl);
        t.Field("gameUrl", &PromoInfo::gameUrl);
        t.Field("gameName", &PromoInfo::gameName);
    }
};

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs again for each test while Registry::Instance() is shared between them, so
        // these registrations have to tolerate being repeated.
        RegisterTestTypes();
        Registry::Instance().Register<PromoInfo>("PromoInfo");
    }
    TestWorld world;
};

TEST_F(RecordTest, ToJsonWritesFieldsInDeclarationOrderAndReadsBack) {
    PromoInfo info{7, "https://x/v.mp4", "https://store/app", "Zed \"Q\" ünï"};
    std::string text = JsonUtility::ToJson(info);
    EXPECT_EQ(
        text,
        R"({"id":7,"videoUrl":"https://x/v.mp4","gameUrl":"https://store/app","gameName":"Zed \"Q\" ünï"})");
    auto back = JsonUtility::FromJson<PromoInfo>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 7);
    EXPECT_EQ(back->gameName, info.gameName);
    // Finding the text at position 0 pins the start of the indented form: a line break after the
    // brace, four spaces, and a space after the colon.
    EXPECT_EQ(JsonUtility::ToJson(info, true).find("{\n    \"id\": 7,"), 0u);

    // Floats are written in their shortest exact form and read back bit for bit.
    Step s;
    s.weight = 0.1f;
    s.count = -3;
    s.mode = Mode::Far;
    std::string st = JsonUtility::ToJson(s);
    // The comma belongs to the search. A float widened to double would be written as
    // 0.10000000149011612 and would not match "0.1,".
    EXPECT_NE(st.find("\"weight\":0.1,"), std::string::npos) << st;
    auto s2 = JsonUtility::FromJson<Step>(st);
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->weight, 0.1f);
    EXPECT_EQ(s2->mode, Mode::Far);
}

TEST_F(RecordTest, FromJsonKeepsDefaultsForMissingMembersAndRefusesBadText) {
    auto partial = JsonUtility::FromJson<NetSettings>(R"({"androidKey": "k"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->androidKey, "k");
    EXPECT_EQ(partial->retries, 3);
    EXPECT_EQ(partial->version, "1.0");  // inherited from the base record

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", nullptr},
        {"[1]", "/: expected an object (NetSettings), got a list"},
        {R"({"retries": "3"})", "/retries: expected a whole number, got a string"},
        {R"({"androidKey": "k", "extra": 1})", "/extra: unknown field 'extra' of 'NetSettings'"},
        {R"({"weights": [1, "x"]})", "/weights/1: expected a number, got a string"},
        {"{\"id\": 7", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJson<NetSettings>(c.text, &error)) << c.text;
        // A null error marks text that does not parse as JSON, such as an object cut off before
        // its closing brace. Only the fixed prefix is compared there.
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_EQ(error.rfind("invalid JSON: ", 0), 0u) << error;
        }
    }
    EXPECT_TRUE(world.log().Lines(LogLevel::Error).empty()) << "FromJson leaves logging to its caller";
}

TEST_F(RecordTest, SettingsRecordsLoadByPathAndAreShared) {
    TempFolder dir;
    dir.Write("AdsSettings/NetSettings.json",
              R"({"version": "2.1", "androidKey": "abc", "weights": [0.5, 2]})");
    dir.Write("AdsSettings/Broken.json", R"({"androidKey": 5})");
    world.UseContent(dir.path());
    auto s = Resources::Load<NetSettings>("AdsSettings/NetSettings");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->version, "2.1");
    EXPECT_EQ(s->weights, (std::vector<double>{0.5, 2}));
    // This compares pointers, so the second load must hand out the very same object, not an equal
    // one parsed again.
    EXPECT_EQ(Resources::Load<NetSettings>("AdsSettings/NetSettings"), s);

    std::string error;
    EXPECT_FALSE(Resources::Load<NetSettings>("AdsSettings/Broken", &error));
    EXPECT_EQ(error, "AdsSettings/Broken.json: /androidKey: expected a string, got a whole number");
    EXPECT_TRUE(world.log().Contains(error));
    EXPECT_FALSE(Resources::Load<NetSettings>("AdsSettings/None", &error));
    // The string still held the previous failure, so an exact match also shows that a new error
    // replaces the old text.
    EXPECT_EQ(error, "AdsSettings/None.json: no such resource in the content folder '" + dir.path() + "'");
}

TEST_F(RecordTest, UnregisteredTypesAreReportedNotCrashed) {
    // The type is local to this test, so nothing else can have registered it.
    struct Unknown {
        int x = 0;
    };
    Unknown u;
    EXPECT_EQ(JsonUtility::ToJson(u), "");
    std::string error;
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite("{}", u, &error));
    EXPECT_NE(error.find("is not registered"), std::string::npos);
}

}  // namespace
