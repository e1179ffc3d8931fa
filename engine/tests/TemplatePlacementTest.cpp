// A node {"template": "UI/X", ...} places another template file, with its own name, transform,
// activity and component overrides, resolved when the template is compiled.
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TempFolder;
using engine::testing::TestWorld;

namespace {

// Each test gets its own content folder and world, with the popup file already written. The popup
// has two objects, the root and Panel, and three components: Probe and Marker on the root, Probe
// on Panel.
class TemplatePlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The journal is shared between tests, so entries left by an earlier one have to go first.
        Journal().clear();
        // A popup whose references stay inside its own file.
        dir.Write("UI/Popup.json", R"({"name": "Popup", "tag": "Popup",
            "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]},
            "components": [{"type": "Probe", "label": "popup", "count": 7, "otherProbe": {"ref": "Panel"},
                            "onFire": [{"target": {"ref": "Panel", "component": "Probe"}, "method": "Add", "arg": 1}]},
                           {"type": "Marker", "note": "kept"}],
            "children": [{"name": "Panel", "components": [{"type": "Probe", "label": "panel"}]}]})");
        world.UseContent(dir.path());
    }
    // Compiles JSON that must be refused and returns the error text. The log is cleared first and
    // left filled afterwards, so a caller can count the lines of just this compile. The default
    // file name also fixes how the host appears in error chains, as Levels/Host.
    std::string Compile(const std::string& json, const std::string& file = "Levels/Host.json") {
        std::string error;
        world.log().Clear();
        auto t = world.TemplateFromJson(json, file, &error);
        EXPECT_FALSE(t) << json;
        return error;
    }
    // Declared before the world, so it is destroyed after it: the folder still exists while the
    // world shuts down.
    TempFolder dir;
    TestWorld world;
};

// Places the same popup twice, once with only a name and once with overrides, so the two instances
// show which values come from the file and which from the placing node.
TEST_F(TemplatePlacementTest, APlacedFileTakesTheNodesNameTransformActiveAndOverrides) {
    auto host = world.TemplateFromJson(R"({"name": "Host",
        "components": [{"type": "Probe", "otherProbe": {"ref": "Second/Panel"}}],
        "children": [
          {"template": "UI/Popup", "name": "First"},
          {"template": "UI/Popup", "name": "Second", "active": false, "tag": "Other",
           "transform": {"localPosition": [5, 0, 0]},
           "components": [{"type": "Probe", "label": "second", "other": {"ref": "First"}}]}]})",
                                       "Levels/Host.json");
    ASSERT_TRUE(host) << ::testing::PrintToString(world.log().Lines());
    // Host, First, First/Panel, Second and Second/Panel make five. The placing node is not an
    // extra object; it becomes the popup's root.
    EXPECT_EQ(host->objectCount(), 5u);
    // One Probe on the host plus three components per popup: 1 + 2 * 3 = 7. The Probe listed on
    // Second changes the existing component; adding one would give 8.
    EXPECT_EQ(host->componentCount(), 7u);
    SceneObject* root = host->Instantiate(world.scene());
    ASSERT_TRUE(root);
    SceneObject* first = root->transform()->Find("First")->gameObject();
    // Second is placed inactive, and a lookup through the parent's transform still has to find it.
    SceneObject* second = root->transform()->Find("Second")->gameObject();
    auto* fp = first->GetComponent<Probe>();
    auto* sp = second->GetComponent<Probe>();
    ASSERT_TRUE(fp && sp);

    // Without overrides: the file's own values.
    EXPECT_EQ(first->tag, "Popup");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(fp->label, "popup");
    // The node's values over the root's; fields it does not name stay as the file has them.
    EXPECT_EQ(second->tag, "Other");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform()->localPosition(), Vector3(5, 0, 0));
    // The override gives a position alone, so the scale of 2 from the popup file must survive.
    // Overrides merge field by field, not block by block.
    EXPECT_EQ(second->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(sp->label, "second");
    // Only label and other were overridden, so count keeps the popup's 7.
    EXPECT_EQ(sp->count, 7);
    EXPECT_EQ(engine::testing::Must(second->GetComponent<Marker>()).note, "kept");

    // Each placement's own references point into itself; the host's reach across the node; an
    // override's reference is read from the host's root, where it was written.
    EXPECT_EQ(fp->otherProbe.Get(), first->transform()->Find("Panel")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(sp->otherProbe.Get(), second->transform()->Find("Panel")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponent<Probe>()->otherProbe.Get(), sp->otherProbe.Get());
    EXPECT_EQ(sp->other.Get(), first);
    // The listener comes from the popup file with target Panel. Fired from Second, it must reach
    // Second/Panel with its argument 1 and leave First/Panel untouched, although both came from
    // one file.
    sp->onFire.Invoke();
    EXPECT_EQ(sp->otherProbe->calls, (std::vector<std::string>{"Add 1"}));
    EXPECT_TRUE(fp->otherProbe->calls.empty());
}

// Three layers set the label: popup, then framed, then shop. The count goes from 7 to 3 in the
// middle layer and the outer node leaves it alone, so each field ends with the outermost layer
// that names it.
TEST_F(TemplatePlacementTest, PlacementsNestAndWorkInSceneFilesAndAsATemplatesRoot) {
    // A file whose root is itself a placement, overridden again by the outer node: outer wins.
    dir.Write("UI/Framed.json", R"({"template": "UI/Popup", "name": "Framed",
        "transform": {"localPosition": [0, 9, 0]}, "components": [{"type": "Probe", "label": "framed", "count": 3}]})");
    dir.Write("Scenes/Game.json", R"({"roots": [
        {"name": "Camera", "components": [{"type": "Probe", "otherProbe": {"ref": "UI/Shop/Panel"}}]},
        {"name": "UI", "children": [{"template": "UI/Framed", "name": "Shop",
            "components": [{"type": "Probe", "label": "shop", "other": {"ref": "Camera"}}]}]}]})");
    // References cross in both directions here: Camera points into the placed popup's Panel, and
    // the override on Shop points back at Camera. In a scene file both paths start at the list of
    // roots.
    ASSERT_TRUE(world.scene().Load("Scenes/Game")) << ::testing::PrintToString(world.log().Lines());
    SceneObject* shop = world.scene().Find("UI/Shop");
    SceneObject* camera = world.scene().Find("/Camera");
    ASSERT_TRUE(shop && camera);
    auto* p = shop->GetComponent<Probe>();
    EXPECT_EQ(p->label, "shop");
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(shop->transform()->localPosition(), Vector3(0, 9, 0));
    EXPECT_EQ(p->other.Get(), camera);
    // Camera's path UI/Shop/Panel and the popup's own path Panel must end at one and the same
    // Probe, two placements deep.
    EXPECT_EQ(camera->GetComponent<Probe>()->otherProbe.Get(), p->otherProbe.Get());
    EXPECT_EQ(p->otherProbe->label, "panel");

    // The middle file loaded by itself still says framed, so the scene's override to shop did not
    // leak into the shared file.
    auto framed = Resources::Load<Template>("UI/Framed");
    ASSERT_TRUE(framed);
    SceneObject* alone = framed->Instantiate(world.scene());
    ASSERT_TRUE(alone);
    // A placement at the root of a file can rename what it places: Framed replaces the popup's own
    // name.
    EXPECT_EQ(alone->name(), "Framed");
    EXPECT_EQ(alone->GetComponent<Probe>()->label, "framed");
}

// Each case must give an exact message that starts with the file holding the mistake. When that
// file was itself placed, the chain of placing nodes follows, innermost first.
TEST_F(TemplatePlacementTest, MissingSelfIncludingAndBrokenPlacementsAreRefusedWithFileAndPath) {
    dir.Write("UI/Self.json", R"({"children": [{"template": "UI/Self"}]})");
    dir.Write("UI/A.json", R"({"children": [{"name": "x"}, {"template": "UI/B"}]})");
    // Closes a loop of two files: A places B and B places A again. The error belongs to B, whose
    // node completes the loop, and the chain lists Levels/Host, UI/A, UI/B, UI/A.
    dir.Write("UI/B.json", R"({"template": "UI/A"})");
    dir.Write("UI/Bad.json", R"({"children": [{"components": [{"type": "Probe", "count": "3"}]}]})");
    dir.Write("UI/Dangling.json", R"({"components": [{"type": "Probe", "other": {"ref": "Nope"}}]})");
    dir.Write("UI/NotJson.json", R"({"name": )");
    dir.Write("UI/Outer.json", R"({"children": [{"template": "UI/Bad"}]})");
    // The case that places Levels/Host is caught by name alone, since no such file was written to
    // the folder. The override with the reference Panel fails because it is read from the host's
    // root, where the popup's Panel is not a direct child.
    const struct {
        const char* json;
        const char* line;
    } cases[] = {
        {R"({"children": [{"template": "UI/Nope"}]})",
         "Levels/Host.json: /children/0/template: no template 'UI/Nope' (UI/Nope.json: no such resource in "
         "the "
         "content folder '<root>')"},
        {R"({"children": [{"template": "UI/Self"}]})",
         "UI/Self.json: /children/0/template: 'UI/Self' places itself (Levels/Host -> UI/Self -> UI/Self) "
         "(placed at Levels/Host.json: /children/0)"},
        {R"({"children": [{"template": "UI/A"}]})",
         "UI/B.json: /template: 'UI/A' places itself (Levels/Host -> UI/A -> UI/B -> UI/A) (placed at "
         "UI/A.json: /children/1, placed at Levels/Host.json: /children/0)"},
        {R"({"template": "Levels/Host"})",
         "Levels/Host.json: /template: 'Levels/Host' places itself (Levels/Host -> Levels/Host)"},
        {R"({"children": [{"template": "UI/Outer"}]})",
         "UI/Bad.json: /children/0/components/0/count: expected a whole number, got a string (placed at "
         "UI/Outer.json: /children/0, placed at Levels/Host.json: /children/0)"},
        {R"({"children": [{"template": "UI/Dangling"}]})",
         "UI/Dangling.json: /components/0/other: no object 'Nope' (placed at Levels/Host.json: /children/0)"},
        {R"({"children": [{"template": "UI/NotJson"}]})",
         "Levels/Host.json: /children/0/template: 'UI/NotJson' is not valid JSON: <json>"},
        {R"({"children": [{"template": 3}]})",
         "Levels/Host.json: /children/0/template: expected a string, got a whole number"},
        {R"({"children": [{"template": "UI/Popup", "children": []}]})",
         "Levels/Host.json: /children/0/children: unknown member 'children' of a placing node (it takes "
         "template, name, active, tag, transform and components)"},
        {R"({"children": [{"template": "UI/Popup", "components": [{"type": "Image"}]}]})",
         "Levels/Host.json: /children/0/components/0/type: the root of 'UI/Popup' has no 'Image' component "
         "to "
         "override"},
        {R"({"children": [{"template": "UI/Popup", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "Levels/Host.json: /children/0/components/0/lable: unknown field 'lable' of 'Probe'"},
        {R"({"children": [{"template": "UI/Popup", "components": [{"type": "Probe", "other": {"ref": "Panel"}}]}]})",
         "Levels/Host.json: /children/0/components/0/other: no object 'Panel'"},
        {R"({"children": [{"template": "UI/Popup", "transform": {"position": [0, 0, 0]}}]})",
         "Levels/Host.json: /children/0/transform/position: unknown field 'position' of 'Transform'"},
    };
    const size_t objectsBefore = Object::LiveCount();
    for (const auto& c : cases) {
        std::string error = Compile(c.json);
        std::string expected = c.line;
        // The temporary folder differs on each run, so the message holds a marker of six
        // characters that is replaced by the real path.
        if (auto at = expected.find("<root>"); at != std::string::npos) expected.replace(at, 6, dir.path());
        // What follows the marker is the JSON parser's own wording, so both texts are cut at that
        // point and only the part before it is compared. Taking the minimum keeps a shorter error
        // from being padded with null characters.
        if (auto at = expected.find("<json>"); at != std::string::npos) {
            expected.resize(at);
            error.resize(std::min(error.size(), at));
        }
        EXPECT_EQ(error, expected) << c.json;
        // A failure deep in a chain of placements is logged once, not again at each level that
        // placed the file. Compile cleared the log before this case.
        EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    }
    // No case may leave a live object behind, including those that failed after other nodes or
    // files had been read.
    EXPECT_EQ(Object::LiveCount(), objectsBefore);
    // Loaded by path, a refused placement refuses the file too.
    EXPECT_FALSE(Resources::Load<Template>("UI/A"));
}

// The path of an error found after a placed file was compiled is the outer file's again, in the
// node pass and the field pass alike, down to indexes and escaped names.
TEST_F(TemplatePlacementTest, ErrorsPastAPlacedFileNameTheirOwnFilesPath) {
    // The first child compiles well and the second has the mistake, so the reported path must be
    // back at /children/1 of this file once the popup is done.
    dir.Write("UI/Nest.json", R"({"children": [{"template": "UI/Popup"},
        {"name": "n", "components": [{"type": "Probe", "v2": [1, "y"]}]}]})");
    // In a path, / inside a member name is written ~1 and ~ is written ~0, so bogus/~ becomes
    // bogus~1~0. The value 1e39 is a valid JSON number but exceeds the largest float, about
    // 3.4e38. Where two children are both wrong, the earlier one is reported.
    const struct {
        const char* json;
        const char* line;
    } cases[] = {
        {R"({"children": [{"name": "a"}, {"template": "UI/Popup"}, {"components": [{"type": "Probe", "count": "x"}]}]})",
         "Levels/Host.json: /children/2/components/0/count: expected a whole number, got a string"},
        {R"({"children": [{"template": "UI/Popup"}, {"bogus/~": 1}]})",
         "Levels/Host.json: /children/1/bogus~1~0: unknown member 'bogus/~' of a node"},
        {R"({"children": [{"template": "UI/Nest"}]})",
         "UI/Nest.json: /children/1/components/0/v2/1: expected a number, got a string (placed at "
         "Levels/Host.json: /children/0)"},
        {R"({"children": [{"name": "a"}, {"template": "UI/Popup", "components": [{"type": "Probe", "ints": [1, 2, "z"]}]}]})",
         "Levels/Host.json: /children/1/components/0/ints/2: expected a whole number, got a string"},
        {R"({"children": [{"template": "UI/Nest"}, {"template": "UI/Popup", "transform": {"localScale": [1, 1, 1e39]}}]})",
         "UI/Nest.json: /children/1/components/0/v2/1: expected a number, got a string (placed at "
         "Levels/Host.json: /children/0)"},
        {R"({"children": [{"template": "UI/Popup"}, {"template": "UI/Popup", "transform": {"localScale": [1, 1, 1e39]}}]})",
         "Levels/Host.json: /children/1/transform/localScale/2: number 1e+39 out of range for a float"},
    };
    for (const auto& c : cases) EXPECT_EQ(Compile(c.json), c.line) << c.json;
}

}  // namespace
