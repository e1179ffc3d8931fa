/*
 * Exercises templates from JSON text to live objects: parsing, instantiation, cloning, writing
 * back to JSON and loading whole scenes. Parsing checks types, fields and relative references and
 * reports the file with a JSON path; absolute references wait until instantiation, when the live
 * scene is known. Each test writes its assets into a temporary folder that the world then uses as
 * its content. Probe components record calls and wake-ups, in their own lists and in the shared
 * journal, which is how the tests see order and targets. The failure tests also compare object
 * counts, so a refused load has to leave nothing behind.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/Json.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TempFolder;
using engine::testing::TestWorld;

namespace {

// Builds the start of a PNG, enough for a sprite's size to be read without any pixel data: the
// signature, then an IHDR chunk with its length of 13, its fields and four zero bytes in the
// checksum's place.
std::string PngHeader(int w, int h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the text begins with null characters; without it the
    // string would end at once and the chunk length would be lost.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {w, h}) {
        // PNG stores integers with the highest byte first, whatever the machine's own order. A
        // width of 64 becomes 00 00 00 40 and a height of 32 becomes 00 00 00 20.
        s += static_cast<char>((v >> 24) & 0xff);
        s += static_cast<char>((v >> 16) & 0xff);
        s += static_cast<char>((v >> 8) & 0xff);
        s += static_cast<char>(v & 0xff);
    }
    s += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return s;
}

// Sprites, audio clips and skeletons live in a folder per kind, and data names them without it:
// Door is Sprites/Door.png and Sfx/Win is Audio/Sfx/Win.json. Textures and templates are named by
// their whole path, such as Screens/View.
void WriteAssets(const TempFolder& dir) {
    dir.Write("Audio/Sfx/Win.json", R"({"length": 1.25})");
    dir.Write("Skeletons/Hero.json",
              R"({"animations": [{"name": "idle", "duration": 1.5}, {"name": "win", "duration": 0.75}],
        "skins": ["default", "red"], "slots": [{"name": "hat", "attachment": "hat_0", "attachments": ["hat_0", "hat_1"]}]})");
    dir.Write("Screens/View.json", R"({"width": 512, "height": 288})");
    dir.Write("Prefabs/Bullet.json",
              R"({"name": "Bullet", "components": [{"type": "Marker", "note": "pew"}]})");
    dir.Write("Sprites/Door.png", PngHeader(64, 32));
}

// One template that sets every kind of field, including references of each kind.
const char* kEveryField = R"({
  "name": "Root", "tag": "Level",
  "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 0, 90], "localScale": {"x": 2, "y": 2, "z": 1}},
  "components": [
    {"type": "Probe", "flag": true, "count": -42, "speed": 0.1, "precise": 0.123456789012, "label": "root \"quoted\"",
     "v2": [1.5, -2], "v3": {"x": 1, "y": 2, "z": 3}, "color": [0.25, 0.5, 0.75], "mode": 7,
     "ints": [1, 2, 3], "names": ["a", "b"], "points": [[0, 0, 0], [1, 1, 1]],
     "toggles": [true, false, true], "modes": [0, 1, 7, 99], "clips": ["Sfx/Win", null], "grid": [[1], [], [2, 3]],
     "steps": [{"mode": 1, "count": 2, "label": "first", "where": {"ref": "Child/Grand"},
                "shows": [{"ref": "Child"}, {"ref": ""}],
                "done": [{"target": {"ref": "Child", "component": "Probe"}, "method": "Add", "arg": 5}]},
               {"label": "second"}],
     "single": {"count": 9, "where": {"ref": "/Outside"}},
     "other": {"ref": "Child"},
     "otherTransform": {"ref": "Child/Grand"},
     "otherProbe": {"ref": "Child"},
     "path": [{"ref": "Child"}, {"ref": "Child/Grand"}, null],
     "sprite": "Door", "clip": "Sfx/Win", "skeleton": "Hero", "texture": "Screens/View", "prefab": "Prefabs/Bullet",
     "onFire": [{"target": {"ref": "Child", "component": "Probe"}, "method": "Ping"},
                {"target": {"ref": "Child"}, "method": "SetActive", "arg": false},
                {"target": {"ref": "", "component": "Probe"}, "method": "Touch", "arg": {"ref": "Child/Grand"}},
                {"target": {"ref": "", "component": "Probe"}, "method": "Hear", "arg": "Sfx/Win"}],
     "onToggle": [{"target": {"ref": "", "component": "Probe"}, "method": "SetFlag"}],
     "alpha": 0.5, "enabled": false},
    {"type": "Marker", "note": "m"}
  ],
  "children": [
    {"name": "Child", "components": [{"type": "Probe", "label": "child"}],
     "children": [{"name": "Grand", "active": false}]}
  ]
})";

// Its constructor throws while `armed`: a build that fails half-way.
class Fragile : public Behaviour {
public:
    // Static, because the registry creates the component and a test has no instance to configure.
    // It outlives the test that sets it, so it must be switched off again straight after use.
    static inline bool armed = false;
    Fragile() {
        if (armed) throw std::runtime_error("fragile part broke");
    }
};

class TemplateTest : public ::testing::Test {
protected:
    // Assets are written before the folder becomes the world's content, and the journal is emptied
    // because it is shared between tests.
    void SetUp() override {
        RegisterTestTypes();
        Journal().clear();
        WriteAssets(dir);
        world.UseContent(dir.path());
    }
    // Comes before the world so that it is destroyed last, when nothing of the world remains that
    // might still use the folder.
    TempFolder dir;
    TestWorld world;
};

// Follows one template through its whole life: load, instantiate, fire its events, clone, write to
// JSON and read back. The steps build on each other, so the state changed by the events is put
// back before the comparisons that depend on it.
TEST_F(TemplateTest, EveryFieldTypeLoadsInstantiatesClonesAndRoundTrips) {
    // Must exist before instantiation, because the template refers to it as /Outside and absolute
    // paths are looked up in the live scene.
    SceneObject* outside = world.Create("Outside");
    auto tmpl = world.TemplateFromJson(kEveryField, "Levels/Every.json");
    ASSERT_TRUE(tmpl) << ::testing::PrintToString(world.log().Lines());
    EXPECT_EQ(tmpl->objectCount(), 3u);
    // Probe and Marker on the root and Probe on Child. Transforms are not counted, and neither is
    // anything for Grand, which has no component list.
    EXPECT_EQ(tmpl->componentCount(), 3u);

    SceneObject* root = tmpl->Instantiate(world.scene());
    ASSERT_TRUE(root);
    SceneObject* child = root->transform()->Find("Child")->gameObject();
    SceneObject* grand = root->transform()->Find("Child/Grand")->gameObject();
    auto* p = root->GetComponent<Probe>();
    auto* cp = child->GetComponent<Probe>();
    ASSERT_TRUE(p && cp);

    // Node keys and the transform block.
    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->tag, "Level");
    EXPECT_FALSE(grand->activeSelf());
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root->transform()->localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 1));

    // Scalars, vectors, colours, enums, lists.
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -42);
    EXPECT_FLOAT_EQ(p->speed, 0.1f);
    EXPECT_DOUBLE_EQ(p->precise, 0.123456789012);
    EXPECT_EQ(p->label, "root \"quoted\"");
    EXPECT_EQ(p->v2, Vector2(1.5f, -2));
    EXPECT_EQ(p->v3, Vector3(1, 2, 3));
    // The data gives three numbers, so alpha is filled in as 1.
    EXPECT_EQ(p->color, Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(p->mode, Mode::Far);
    EXPECT_EQ(p->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->points[1], Vector3(1, 1, 1));
    EXPECT_EQ(p->toggles, (std::vector<bool>{true, false, true}));
    // Enum values are plain numbers in the data, and 99 arrives as given instead of being refused.
    EXPECT_EQ(p->modes, (std::vector<Mode>{Mode::Idle, Mode::Move, Mode::Far, static_cast<Mode>(99)}));
    ASSERT_EQ(p->clips.size(), 2u);
    EXPECT_FALSE(p->clips[1]);
    EXPECT_EQ(p->grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    // Property and Behaviour.enabled go through their setters.
    EXPECT_FLOAT_EQ(p->alpha(), 0.5f);
    // Exactly one call: the loader may not set a property twice, nor write the value past its
    // setter.
    EXPECT_EQ(p->alphaSets, 1);
    EXPECT_FALSE(p->enabled());

    // Nested records: members not given keep their defaults.
    ASSERT_EQ(p->steps.size(), 2u);
    EXPECT_EQ(p->steps[0].mode, Mode::Move);
    EXPECT_EQ(p->steps[0].count, 2);
    EXPECT_EQ(p->steps[0].where.Get(), grand->transform());
    ASSERT_EQ(p->steps[0].shows.size(), 2u);
    EXPECT_EQ(p->steps[0].shows[0].Get(), child);
    // An empty path means the template's root itself, unlike null, which gives an empty reference.
    EXPECT_EQ(p->steps[0].shows[1].Get(), root);
    EXPECT_EQ(p->steps[1].label, "second");
    // The second step gives only a label, so its weight of 0.5 can only be the record's default.
    EXPECT_FLOAT_EQ(p->steps[1].weight, 0.5f);
    EXPECT_EQ(p->single.count, 9);
    EXPECT_EQ(p->single.where.Get(), outside->transform());

    // References: object, transform, component picked by the field's type, list with a null.
    EXPECT_EQ(p->other.Get(), child);
    EXPECT_EQ(p->otherTransform.Get(), grand->transform());
    // The data names just the object Child. Since the field holds a Probe, the loader picks that
    // object's Probe.
    EXPECT_EQ(p->otherProbe.Get(), cp);
    ASSERT_EQ(p->path.size(), 3u);
    EXPECT_EQ(p->path[0].Get(), child->transform());
    EXPECT_FALSE(p->path[2]);

    // Assets by name.
    ASSERT_TRUE(p->sprite && p->clip && p->skeleton && p->texture && p->prefab);
    EXPECT_EQ(p->sprite->name(), "Door");
    // Width and height come from the header bytes written by PngHeader.
    EXPECT_EQ(p->sprite->width, 64);
    EXPECT_EQ(p->sprite->height, 32);
    EXPECT_FLOAT_EQ(p->clip->length, 1.25f);
    EXPECT_EQ(p->clip->name(), "Win");
    ASSERT_NE(p->skeleton->FindAnimation("win"), nullptr);
    EXPECT_FLOAT_EQ(p->skeleton->FindAnimation("win")->duration, 0.75f);
    EXPECT_TRUE(p->skeleton->HasSkin("red"));
    EXPECT_EQ(p->skeleton->FindSlot("hat")->attachments.size(), 2u);
    EXPECT_EQ(p->texture->width, 512);
    EXPECT_EQ(p->prefab->objectCount(), 1u);
    EXPECT_EQ(p->prefab, Resources::Load<Template>("Prefabs/Bullet"));  // shared through the cache

    // Events from data call through the registry, persistent listeners in order.
    p->onFire.Invoke();
    EXPECT_EQ(cp->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_FALSE(child->activeSelf());
    // Touch received an object and Hear a clip. The clip shows its full path, Audio/Sfx/Win,
    // although the data called it Sfx/Win.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Touch Grand", "Hear Audio/Sfx/Win"}));
    p->onToggle.Invoke(true);  // no "arg": the raised value is passed on
    EXPECT_EQ(p->calls.back(), "SetFlag true");
    p->steps[0].done.Invoke();
    EXPECT_EQ(cp->calls.back(), "Add 5");
    // The listener above switched Child off. It has to be on again before cloning, since the later
    // check that the clone's event spares the original relies on it being active.
    child->SetActive(true);

    // A clone through the same descriptions: references inside the subtree point into the clone.
    const std::string original = JsonUtility::ToJson(*p);
    SceneObject* clone = Instantiate(*root);
    ASSERT_TRUE(clone);
    // The clone keeps the bare name. The text comparison below depends on it, because references
    // are written as paths that contain this name.
    EXPECT_EQ(clone->name(), "Root");
    SceneObject* cchild = clone->transform()->Find("Child")->gameObject();
    SceneObject* cgrand = clone->transform()->Find("Child/Grand")->gameObject();
    auto* q = clone->GetComponent<Probe>();
    // Guards the checks that follow: were both lookups to give the same child, comparing
    // references with it would prove nothing.
    ASSERT_TRUE(q && cchild != child);
    EXPECT_EQ(clone->transform()->localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(q->other.Get(), cchild);
    EXPECT_EQ(q->otherProbe.Get(), cchild->GetComponent<Probe>());
    EXPECT_EQ(q->steps[0].where.Get(), cgrand->transform());
    // The empty path that stood for the original's root now has to mean the clone's root.
    EXPECT_EQ(q->steps[0].shows[1].Get(), clone);
    EXPECT_EQ(q->path[1].Get(), cgrand->transform());
    EXPECT_EQ(q->single.where.Get(), outside->transform());  // outside the subtree: kept
    EXPECT_FALSE(cgrand->activeSelf());
    EXPECT_FALSE(q->enabled());
    auto* marker = clone->GetComponent<Marker>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->note, "m");
    ASSERT_EQ(q->onFire.persistentListeners().size(), 4u);
    EXPECT_EQ(q->onFire.persistentListeners()[1].target.Get(), cchild);
    // Objects passed as listener arguments are redirected into the clone as well, not just the
    // targets.
    EXPECT_EQ(std::get<Ref<Object>>(q->onFire.persistentListeners()[2].arg).Get(), cgrand);
    // Assets are shared, so both components hold the same clip pointer.
    EXPECT_EQ(q->clips[0], p->clips[0]);
    q->onFire.Invoke();
    // The original's Probe had recorded Ping and Add 5 before the cloning. A list with a single
    // Ping shows that such run-time records are not copied.
    EXPECT_EQ(cchild->GetComponent<Probe>()->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(q->calls, (std::vector<std::string>{"Touch Grand", "Hear Audio/Sfx/Win"}));
    EXPECT_TRUE(child->activeSelf()) << "the clone's listener must act on the clone";
    cchild->SetActive(true);

    // ToJson writes the same text for the original and the clone (absolute paths), and FromJson
    // into a fresh component gives back the same text.
    EXPECT_EQ(JsonUtility::ToJson(*q), original);
    SceneObject* fresh = world.Create("Fresh");
    // Starts from defaults on an unrelated object, so each matching part of the text must have
    // come from the JSON.
    auto* f = fresh->AddComponent<Probe>();
    std::string error;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(original, *f, &error)) << error;
    EXPECT_EQ(JsonUtility::ToJson(*f), original);
    // Two roots are now called Root, and the written path leads to the original, which was created
    // first, not to the clone.
    EXPECT_EQ(f->otherProbe.Get(), cp);
    EXPECT_EQ(f->steps[0].mode, Mode::Move);
    EXPECT_EQ(f->clip, p->clip);
    // The asset argument went out as the clip's name and came back as the same cached clip.
    EXPECT_NE(original.find(R"("method":"Hear","arg":"Sfx/Win")"), std::string::npos) << original;
    ASSERT_EQ(f->onFire.persistentListeners().size(), 4u);
    // Compares pointers, not contents: reading the name must go through the cache and not load a
    // second clip.
    EXPECT_EQ(std::get<std::shared_ptr<Asset>>(f->onFire.persistentListeners()[3].arg), p->clip);
}

// Awake may read other objects through references, so all fields of all nodes have to be set
// before the first Awake. B comes after A in the tree, yet A must already see B's label.
TEST_F(TemplateTest, AwakeAndOnEnableRunAfterTheWholeTreeIsWired) {
    SceneObject* root =
        world.InstantiateJson(R"({"name": "A", "components": [{"type": "Probe", "otherProbe": {"ref": "B"}}],
        "children": [{"name": "B", "components": [{"type": "Probe", "label": "set before any Awake"}]},
                     {"name": "C", "active": false, "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(root);
    // A's Awake ran first and already saw B's field; C (inactive) has not woken.
    auto* a = root->GetComponent<Probe>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sawInAwake, "set before any Awake");
    // Each object gets Awake and then OnEnable before its child has its turn; it is not all Awakes
    // first. Nothing appears for C because it is inactive.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake A", "OnEnable A", "Awake B", "OnEnable B"}));
    Transform* c = root->transform()->Find("C");
    ASSERT_TRUE(c);
    c->gameObject()->SetActive(true);
    // Switching C on triggers the wake-up that was held back.
    EXPECT_EQ(Journal().back(), "OnEnable C");
}

// Covers paths from the template's root, such as K, absolute paths such as /UI/Panel, and the
// choice of a component when an object has several that fit.
TEST_F(TemplateTest, ReferencesResolveRelativePickedAndAbsolute) {
    SceneObject* ui = world.Create("UI");
    SceneObject* panel = world.Create("Panel", ui);
    panel->AddComponent<Marker>();
    // A LoudProbe also counts as a Probe, so fields and listeners that ask for a Probe may receive
    // it.
    auto* panelProbe = panel->AddComponent<LoudProbe>();
    SceneObject* root = world.InstantiateJson(R"({"name": "R", "components": [
        {"type": "Probe", "other": {"ref": "/UI/Panel"}, "otherProbe": {"ref": "/UI/Panel"},
         "otherTransform": {"ref": "/UI/Panel"},
         "onFire": [{"target": {"ref": "/UI/Panel", "component": "Probe"}, "method": "Ping"},
                    {"target": {"ref": "K", "component": "Probe"}, "method": "Ping"},
                    {"target": {"ref": "K", "component": "LoudProbe"}, "method": "Say", "arg": "hi"}]}],
        "children": [{"name": "K", "components": [{"type": "Marker"}, {"type": "LoudProbe"}, {"type": "Probe", "label": "second"}]}]})");
    ASSERT_TRUE(root) << ::testing::PrintToString(world.log().Lines());
    auto* p = root->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->other.Get(), panel);
    EXPECT_EQ(p->otherProbe.Get(), panelProbe);  // the first component that is a Probe
    EXPECT_EQ(p->otherTransform.Get(), panel->transform());
    p->onFire.Invoke();
    // The live LoudProbe's own "Ping" replaces the inherited one, also when named as "Probe".
    EXPECT_EQ(panelProbe->calls, (std::vector<std::string>{"Ping2"}));
    Transform* kt = root->transform()->Find("K");
    ASSERT_TRUE(kt);
    // Both components on K match, in the order of the data: the LoudProbe at index 0 and the plain
    // Probe at index 1. A listener that asks for Probe therefore lands on the LoudProbe, and the
    // plain one stays unused.
    auto probes = kt->gameObject()->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->calls, (std::vector<std::string>{"Ping2", "Say hi"}));  // the LoudProbe
    EXPECT_TRUE(probes[1]->calls.empty());
}

// A faulty template and the complete message it must produce. The marker for the content folder is
// replaced when the case runs.
struct BadCase {
    const char* json;
    const char* line;
};

// Each template has one mistake, and the message must lead straight to it. Indexes in the path
// count from zero, so /children/2 is the third child, and the good children before it do not save
// the template.
TEST_F(TemplateTest, LoadErrorsNameFileAndJsonPathAndRefuseTheWholeTemplate) {
    // The range case uses 3000000000, which is a whole number but lies above 2147483647, the
    // largest 32-bit int. For events, the argument is checked against the operation's own
    // signature: missing, unwanted, of the wrong type and null are four separate errors.
    const BadCase cases[] = {
        {R"({"children": [{}, {}, {"components": [{"type": "Probe", "steps": [{}, {"where": {"ref": "Door"}}]}]}]})",
         "Levels/Level_7.json: /children/2/components/0/steps/1/where: no object 'Door'"},
        {R"({"components": [{"type": "Nope"}]})",
         "Levels/Level_7.json: /components/0/type: unknown type 'Nope'"},
        {R"({"components": [{"type": "Probe", "speeed": 1}]})",
         "Levels/Level_7.json: /components/0/speeed: unknown field 'speeed' of 'Probe'"},
        {R"({"components": [{"type": "Probe", "count": "3"}]})",
         "Levels/Level_7.json: /components/0/count: expected a whole number, got a string"},
        {R"({"components": [{"type": "Probe", "count": 1.5}]})",
         "Levels/Level_7.json: /components/0/count: expected a whole number, got 1.5"},
        {R"({"components": [{"type": "Probe", "count": 3000000000}]})",
         "Levels/Level_7.json: /components/0/count: whole number 3000000000 out of range"},
        {R"({"components": [{"type": "Probe", "v3": [1, 2]}]})",
         "Levels/Level_7.json: /components/0/v3: expected [x, y, z]"},
        {R"({"components": [{"type": "Probe", "flag": 1}]})",
         "Levels/Level_7.json: /components/0/flag: expected true or false, got a whole number"},
        {R"({"components": [{"type": "Probe", "otherProbe": {"ref": "M"}}], "children": [{"name": "M", "components": [{"type": "Marker"}]}]})",
         "Levels/Level_7.json: /components/0/otherProbe: no component 'Probe' on 'M'"},
        {R"({"components": [{"type": "Probe", "other": {"ref": "", "component": "Probe"}}]})",
         "Levels/Level_7.json: /components/0/other/component: this field takes an object, not a component"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": ""}, "method": "Explode"}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0/method: unknown operation 'Explode' of 'SceneObject'"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Add", "arg": "five"}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0/arg: expected a whole number, got a string"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Add"}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0: operation 'Add' needs an argument (int)"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Ping", "arg": 1}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0/arg: operation 'Ping' takes no argument"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Hear", "arg": "Sfx/Lost"}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0/arg: no audio clip 'Sfx/Lost' (Audio/Sfx/Lost.json: no "
         "such "
         "resource in the content folder '<root>')"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Hear", "arg": 3}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0/arg: expected the name of an audio clip, got a whole "
         "number"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Hear", "arg": null}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0/arg: operation 'Hear' needs an asset"},
        {R"({"components": [{"type": "Probe", "onFire": [{"target": {"ref": "", "component": "Probe"}, "method": "Hear"}]}]})",
         "Levels/Level_7.json: /components/0/onFire/0: operation 'Hear' needs an argument (asset)"},
        {R"({"components": [{"type": "Probe", "clip": "Missing"}]})",
         "Levels/Level_7.json: /components/0/clip: no audio clip 'Missing' (Audio/Missing.json: no such "
         "resource in the "
         "content folder '<root>')"},
        {R"({"components": [{"type": "Transform"}]})",
         "Levels/Level_7.json: /components/0/type: the transform is given by the node's \"transform\""},
        {R"({"components": [{"type": "Behaviour"}]})",
         "Levels/Level_7.json: /components/0/type: type 'Behaviour' cannot be created from data"},
        {R"({"components": [{"type": "Step"}]})",
         "Levels/Level_7.json: /components/0/type: 'Step' is not a component type"},
        {R"({"transform": {"position": [0, 0, 0]}})",
         "Levels/Level_7.json: /transform/position: unknown field 'position' of 'Transform'"},
        {R"({"name": "X", "colour": 1})", "Levels/Level_7.json: /colour: unknown member 'colour' of a node"},
        {R"({"components": [{"type": "Probe", "a/b~": 1}]})",
         "Levels/Level_7.json: /components/0/a~1b~0: unknown field 'a/b~' of 'Probe'"},
        {R"([1, 2])",
         "Levels/Level_7.json: /: expected a node {\"name\": .., \"components\": [..], \"children\": [..]}"},
    };
    const size_t objectsBefore = Object::LiveCount();
    for (const BadCase& c : cases) {
        // Leaves only this case's lines in the log, which the exact comparison below needs.
        world.log().Clear();
        std::string error;
        auto t = world.TemplateFromJson(c.json, "Levels/Level_7.json", &error);
        std::string expected = c.line;
        if (auto at = expected.find("<root>"); at != std::string::npos) expected.replace(at, 6, dir.path());
        EXPECT_FALSE(t) << c.json;
        EXPECT_EQ(error, expected);
        // The whole list is compared, so the error must be logged once, with the same text that
        // the caller received, and with no follow-up errors.
        EXPECT_EQ(world.log().Lines(LogLevel::Error), (std::vector<std::string>{expected}));
    }
    EXPECT_EQ(world.scene().ObjectCount(), 0u);
    // Both counts matter: the scene may be empty while objects that never entered it are still
    // alive.
    EXPECT_EQ(Object::LiveCount(), objectsBefore);

    // Not even JSON.
    world.log().Clear();
    EXPECT_FALSE(world.TemplateFromJson("{\"name\": ", "Levels/Level_7.json"));
    ASSERT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The rest of the line is the parser's own wording.
    EXPECT_EQ(world.log().Lines(LogLevel::Error)[0].rfind("Levels/Level_7.json: invalid JSON: ", 0), 0u);
}

// Three failures that appear only at instantiation: a missing object, a constructor that throws
// and a missing component. Each must return null, log the template's file and leave the scene as
// it was.
TEST_F(TemplateTest, AReferenceIntoTheLiveSceneThatFailsRefusesTheInstanceBeforeAnyCodeRuns) {
    auto t = world.TemplateFromJson(R"({"name": "R", "components": [{"type": "Probe"}], "children": [
        {"name": "C", "components": [{"type": "Probe", "single": {"where": {"ref": "/Gone/Away"}}}]}]})",
                                    "Levels/Level_3.json");
    ASSERT_TRUE(t);  // absolute references are resolved at instantiation
    // Counted after parsing, so that it measures the instantiation alone.
    const size_t objectsBefore = Object::LiveCount();
    EXPECT_EQ(t->Instantiate(world.scene()), nullptr);
    // The failure happens long after parsing, yet the message still carries the file and the JSON
    // path of the field.
    EXPECT_TRUE(world.log().Contains(
        "Levels/Level_3.json: /children/0/components/0/single/where: no object '/Gone/Away' in the scene"));
    EXPECT_EQ(world.scene().ObjectCount(), 0u);
    EXPECT_EQ(Object::LiveCount(), objectsBefore);
    EXPECT_TRUE(Journal().empty()) << "no Awake, OnEnable or OnDisable may run for a refused instance";

    // Once the object exists the same template instantiates.
    world.Create("Gone");
    world.Create("Away", world.scene().Find("Gone"));
    // The earlier refusal did not spoil the template; absolute paths are looked up afresh for each
    // instance.
    EXPECT_NE(t->Instantiate(world.scene()), nullptr);

    // A component whose construction fails half-way through the tree.
    Registry::Instance().Register<Fragile, Behaviour>("Fragile");
    // The component that throws sits on the last node, behind two ordinary Probes, so there is
    // earlier work in the tree to undo.
    auto fragile = world.TemplateFromJson(R"({"name": "F", "components": [{"type": "Probe"}], "children": [
        {"name": "G", "components": [{"type": "Probe"}]}, {"name": "H", "components": [{"type": "Fragile"}]}]})",
                                          "Levels/Level_4.json");
    ASSERT_TRUE(fragile);
    const size_t sceneBefore = world.scene().ObjectCount();
    // The successful instance above woke its Probes and filled the journal; without clearing, the
    // emptiness check below would fail.
    Journal().clear();
    // Armed only around this call, so registering the type and parsing the template cannot trip
    // it.
    Fragile::armed = true;
    EXPECT_EQ(fragile->Instantiate(world.scene()), nullptr);
    Fragile::armed = false;
    // An exception has no single field to blame, so the message names the file and the phase,
    // followed by the exception's text.
    EXPECT_TRUE(world.log().Contains("Levels/Level_4.json: while building: fragile part broke"));
    EXPECT_EQ(world.scene().ObjectCount(), sceneBefore);
    EXPECT_TRUE(Journal().empty());

    // A component that is not there.
    world.log().Clear();
    // The object Gone exists by now but has no Probe, so the path resolves and the component
    // lookup is what fails.
    auto u = world.TemplateFromJson(R"({"components": [{"type": "Probe", "otherProbe": {"ref": "/Gone"}}]})",
                                    "T.json");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->Instantiate(world.scene()), nullptr);
    EXPECT_TRUE(world.log().Contains("T.json: /components/0/otherProbe: no component 'Probe' on '/Gone'"));
}

// The parent sits at x = 10 with scale 2, so local and world values differ and each form of
// Instantiate shows which of them it keeps.
TEST_F(TemplateTest, PlacementUnderAParentAtAWorldPositionAndKeepingWorldValues) {
    SceneObject* parent = world.Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto t = world.TemplateFromJson(R"({"name": "T", "transform": {"localPosition": [1, 1, 0]}})");
    ASSERT_TRUE(t);

    SceneObject* local = Instantiate(*t, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    // Local values are kept here, which puts the object at (10 + 2 * 1, 0 + 2 * 1, 0) = (12, 2, 0)
    // in the world.
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 1, 0));

    SceneObject* world_ = Instantiate(*t, parent->transform(), true);
    // With true, the template's values are taken as world values: the object stays at (1, 1, 0)
    // with a total scale of 1, so the parent's offset and doubling have to be cancelled in its
    // local values.
    EXPECT_EQ(world_->transform()->position(), Vector3(1, 1, 0));
    EXPECT_EQ(world_->transform()->lossyScale(), Vector3(1, 1, 1));

    SceneObject* at = Instantiate(*t, Vector3{5, 6, 0}, Quaternion::Euler(0, 0, 45), parent->transform());
    // The given position is in world space too, although a parent is passed, and it replaces the
    // template's own.
    EXPECT_EQ(at->transform()->position(), Vector3(5, 6, 0));
    EXPECT_NEAR(at->transform()->eulerAngles().z, 45.0f, 1e-3f);

    // Clones: without a parent at the original's world values; under one with its local values.
    SceneObject* c1 = Instantiate(*local);
    EXPECT_EQ(c1->transform()->parent(), nullptr);
    // This is the world position of the original worked out above. Its total scale, 2 * 1 = 2,
    // likewise becomes the local scale of the clone, which has no parent.
    EXPECT_EQ(c1->transform()->position(), Vector3(12, 2, 0));
    EXPECT_EQ(c1->transform()->localScale(), Vector3(2, 2, 2));
    SceneObject* c2 = Instantiate(*local, parent->transform());
    EXPECT_EQ(c2->transform()->localPosition(), Vector3(1, 1, 0));
}

TEST_F(TemplateTest, CloningRefusesUnregisteredComponentsAndLeavesNothing) {
    SceneObject* a = world.Create("A");
    // The component that cannot be cloned sits on a child, so checking the root alone would miss
    // it.
    world.Create("B", a)->AddComponent<Stranger>();
    const size_t before = world.scene().ObjectCount();
    EXPECT_EQ(Instantiate(*a), nullptr);
    EXPECT_EQ(world.scene().ObjectCount(), before);
    // Names the object being cloned as well as the one that holds the component, since they need
    // not be the same.
    EXPECT_TRUE(world.log().ContainsSubstring("cannot clone 'A': its component Stranger on 'B'"));
}

// Loading replaces the current scene, except for objects marked with DontDestroyOnLoad. All roots
// of the file form one unit, so references may cross from one root to another.
TEST_F(TemplateTest, SceneLoadBuildsEveryRootAndKeepsObjectsMarkedToStay) {
    dir.Write("Scenes/Game.json", R"({"roots": [
        {"name": "Camera", "components": [{"type": "Probe", "otherProbe": {"ref": "UI/Panel"}}]},
        {"name": "UI", "children": [{"name": "Panel", "components": [{"type": "Probe", "label": "panel",
            "other": {"ref": "/Camera"}}]}]}]})");
    SceneObject* kept = world.Create("Kept");
    world.scene().DontDestroyOnLoad(kept);
    world.Create("Dropped");
    ASSERT_TRUE(world.scene().Load("Scenes/Game")) << ::testing::PrintToString(world.log().Lines());
    EXPECT_EQ(world.scene().Find("Dropped"), nullptr);
    // Compares with the old pointer: the object itself must survive, not a copy of the same name.
    EXPECT_EQ(world.scene().Find("Kept"), kept);
    SceneObject* cam = world.scene().Find("/Camera");
    SceneObject* panel = world.scene().Find("UI/Panel");
    ASSERT_TRUE(cam && panel);
    // Camera stands before UI in the file, so this reference points forward to a root that comes
    // later.
    EXPECT_EQ(cam->GetComponent<Probe>()->otherProbe->label, "panel");
    EXPECT_EQ(panel->GetComponent<Probe>()->other.Get(), cam);  // absolute, into the scene being built

    world.log().Clear();
    // A missing file makes Load return false and log the path it looked for, with the extension
    // added.
    EXPECT_FALSE(world.scene().Load("Scenes/Missing"));
    EXPECT_TRUE(world.log().ContainsSubstring("Scenes/Missing.json: no such resource"));
    // A scene file is a list of roots, not a node: it is no template.
    EXPECT_FALSE(Resources::Load<Template>("Scenes/Game"));
}

// A scene given as text follows the same rules as a scene file, but it needs ParseScene and
// InstantiateScene. The node functions do not accept it, because a scene is a list of roots
// without a single root to return.
TEST_F(TemplateTest, InlineSceneFilesAreBuiltWithInstantiateScene) {
    auto s = Template::ParseScene(R"({"roots": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe",
        "other": {"ref": "A"}}]}]})",
                                  "Scenes/Inline.json");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isScene());
    ASSERT_TRUE(s->InstantiateScene(world.scene()));
    SceneObject* b = world.scene().Find("B");
    ASSERT_TRUE(b);
    auto* bp = b->GetComponent<Probe>();
    ASSERT_TRUE(bp);
    EXPECT_EQ(bp->other.Get(), world.scene().Find("A"));
    // Refused with a message and null, even though the same scene has just been built
    // successfully.
    EXPECT_EQ(s->Instantiate(world.scene()), nullptr);
    EXPECT_TRUE(world.log().Contains(
        "Scenes/Inline.json: a scene file is loaded with Scene::Load, not instantiated"));
}

// Asset names are kept per kind: one name may be a sprite, a clip and a skeleton at once, and a
// name given again is the same asset.
TEST_F(TemplateTest, ANameNamesOneAssetOfEachKindAndTheSameOneEachTime) {
    // Together with Sprites/Door.png this gives three assets called Door. The clip's length of 2.5
    // differs from the 1.25 of Sfx/Win, so a mix-up between clips would show.
    dir.Write("Audio/Door.json", R"({"length": 2.5})");
    dir.Write("Skeletons/Door.json", R"({"animations": [{"name": "open", "duration": 0.5}]})");
    auto t = world.TemplateFromJson(R"({"components": [{"type": "Probe", "sprite": "Door", "clip": "Door",
        "skeleton": "Door", "clips": ["Door", "Sfx/Win", "Door"]}],
        "children": [{"name": "C", "components": [{"type": "Probe", "sprite": "Door", "clip": "Sfx/Win"}]}]})");
    ASSERT_TRUE(t) << ::testing::PrintToString(world.log().Lines());
    SceneObject* root = t->Instantiate(world.scene());
    ASSERT_TRUE(root);
    Probe& p0 = engine::testing::Must(root->GetComponent<Probe>());
    Probe& c0 = engine::testing::Must(
        engine::testing::Must(root->transform()->Find("C")).gameObject()->GetComponent<Probe>());
    Probe* p = &p0;
    Probe* c = &c0;
    ASSERT_TRUE(p->sprite && p->clip && p->skeleton && c->sprite && c->clip);
    EXPECT_EQ(p->sprite->width, 64);
    // The stored path includes the folder of its kind, which is what keeps the equal names apart.
    EXPECT_EQ(p->sprite->path(), "Sprites/Door");
    EXPECT_EQ(p->clip->length, 2.5f);
    EXPECT_EQ(p->clip->path(), "Audio/Door");
    ASSERT_EQ(p->skeleton->animations.size(), 1u);
    EXPECT_EQ(p->skeleton->animations[0].name, "open");
    ASSERT_EQ(p->clips.size(), 3u);
    EXPECT_EQ(p->clips[0], p->clip);
    // Door appears three times on this component, once as clip and twice in the list, and must be
    // one object each time.
    EXPECT_EQ(p->clips[2], p->clip);
    // Sharing also holds between nodes: the list entry on the root and the field on C name the
    // same clip.
    EXPECT_EQ(p->clips[1], c->clip);
    EXPECT_EQ(c->clip->length, 1.25f);
    EXPECT_EQ(c->sprite, p->sprite);
}

}  // namespace
