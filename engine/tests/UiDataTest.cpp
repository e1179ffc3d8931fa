// UI components built from data and driven by the tweening facility, as screens and levels use them.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"

using namespace engine;
using namespace uitest;

namespace {

// Checks UI trees built from JSON against the engine's layout, pointer and tween code, and adds
// one test of fades on components built in code. A test instantiates a tree, finds its parts by
// path, then moves, taps or tweens them and steps the world before reading fields or screen
// positions. Tests share the world and the builders inherited from the fixture, and a lookup that
// finds nothing throws, which fails the test. Expected positions are worked out for a 1080 x 1920
// screen unless a test resizes it, so canvas units and pixels coincide there.
struct UiDataTest : UiTest {};

// A menu: a stretched panel, a play button that hides the panel and switches the music toggle
// off, and a toggle whose state shows or hides its label.
const char* kMenu = R"({
  "name": "Canvas",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 2},
    {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}
  ],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
      {"type": "Image", "color": [0, 0, 0, 0.5], "fillAmount": 0.25},
      {"type": "CanvasGroup", "alpha": 0.5}]},
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [400, 160]},
      {"type": "Image", "sprite": "Buttons/Play"},
      {"type": "Button", "onClick": [
        {"target": {"ref": "Panel"}, "method": "SetActive", "arg": false},
        {"target": {"ref": "Music", "component": "Toggle"}, "method": "SetIsOn", "arg": false}]}]},
    {"name": "Music", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-20, -20], "sizeDelta": [120, 120]},
      {"type": "Image"},
      {"type": "Toggle", "isOn": true, "interactable": true,
       "onValueChanged": [{"target": {"ref": "Music/Label"}, "method": "SetActive"}]}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Music"}]}]}
  ]
})";

// One tap on Play must run both of its onClick entries, and the second sets off the toggle's own
// onValueChanged entry. The label's state therefore shows that the chain of data-defined calls
// works from end to end.
TEST_F(UiDataTest, MenuFromDataLaysOutAndClicksThroughItsWiring) {
    SceneObject* canvas = world.InstantiateJson(kMenu, nullptr, "Menu.json");
    ASSERT_NE(canvas, nullptr) << world.log().Lines().back();
    SceneObject* panel = &Child(canvas, "Panel");
    SceneObject* label = &Child(canvas, "Music/Label");
    auto* toggle = &Get<Toggle>(canvas, "Music");
    auto& image = Get<Image>(panel);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    // The image's own alpha of 0.5 times the 0.5 of the CanvasGroup on the same object.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.25f);
    EXPECT_EQ(Get<Text>(label).text, "Music");
    EXPECT_EQ(Get<Canvas>(canvas).sortingOrder, 2);
    auto& play = Get<Image>(canvas, "Play");
    // Guards the dereference on the next line. The sprite takes its name from the last part of its
    // path, Buttons/Play.
    ASSERT_TRUE(play.sprite);
    EXPECT_EQ(play.sprite->name(), "Play");
    // Matched to height on the default 1080 x 1920 screen: canvas units are pixels.
    ExpectNear(Get<RectTransform>(panel).rect().size(), {980, 1820});

    world.SetScreenSize(720, 1280);  // scale 2/3
    // Play lies 600 units below the canvas centre, which is 400 pixels at this scale, so the tap
    // lands at (360, 240).
    Tap({360, 640 - 600 * 2.0f / 3.0f});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(label->activeSelf());  // the toggle passed its new state on

    // The toggle sits 20 units in from the top right corner.
    const Vector2 onMusic{720 - 80 * 2.0f / 3.0f, 1280 - 80 * 2.0f / 3.0f};
    // The centre is 80 units from both edges: the 20 unit margin plus half of the 120 unit size.
    // The click turns the toggle back on, and its entry without an arg passes true to the label.
    Tap(onMusic);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(label->activeSelf());
}

// A coin placed by code right after it was instantiated flies from there: the move wins over
// the element's first layout, while an element nobody moved takes its authored place.
TEST_F(UiDataTest, APositionSetAfterInstantiationWinsOverTheFirstLayout) {
    SceneObject* canvas = world.InstantiateJson(R"({
      "name": "Canvas",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                     {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}],
      "children": [{"name": "Coin", "active": false, "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [40, 40]}]}]})",
                                                nullptr, "Coins.json");
    ASSERT_NE(canvas, nullptr);
    SceneObject& original = Child(canvas, "Coin");
    // Gives the inactive coin its first layout before it is cloned, since new elements are laid
    // out once even when hidden.
    world.Step();

    // A clone put in the bottom left corner, in world units and in local ones.
    SceneObject* byWorld = Instantiate(original, canvas->transform());
    // World units equal pixels on this overlay canvas at scale 1, so the clone belongs at screen
    // point (60, 80). The move is made while the clone is still inactive, before a frame has laid
    // it out.
    byWorld->transform()->SetPosition({60, 80, 0});
    byWorld->SetActive(true);
    SceneObject* byLocal = Instantiate(original, canvas->transform());
    // Local coordinates count from the canvas centre, so this is screen point (40, 1860).
    byLocal->transform()->SetLocalPosition({-500, 900, 0});
    byLocal->SetActive(true);
    SceneObject* untouched = Instantiate(original, canvas->transform());
    untouched->SetActive(true);
    // A template instance moved by code before its first frame.
    SceneObject* fromTemplate = world.InstantiateJson(
        R"({"name": "Reward", "components": [{"type": "RectTransform", "anchoredPosition": [100, 100]}]})",
        canvas, "Reward.json");
    ASSERT_NE(fromTemplate, nullptr);
    // Unlike the clones, this instance is active from the start, so the move comes before the next
    // Step to stay ahead of its first layout.
    fromTemplate->transform()->SetPosition({1000, 1800, 0});
    SceneObject* templateUntouched = world.InstantiateJson(
        R"({"name": "Label", "components": [{"type": "RectTransform", "anchoredPosition": [100, 100]}]})",
        canvas, "Label.json");
    world.Step();
    // A second frame shows that a later layout pass does not undo the positions taken over in the
    // first.
    world.Step();

    ExpectNear(*Get<RectTransform>(byWorld).ScreenCenter(), {60, 80});
    ExpectNear(Get<RectTransform>(byLocal).anchoredPosition, {-500, 900});
    ExpectNear(*Get<RectTransform>(untouched).ScreenCenter(), {540, 960});
    ExpectNear(*Get<RectTransform>(fromTemplate).ScreenCenter(), {1000, 1800});
    // The authored offset of (100, 100) from the centre at (540, 960).
    ExpectNear(*Get<RectTransform>(templateUntouched).ScreenCenter(), {640, 1060});
    // Written after instantiation, the field still wins over a move.
    SceneObject* both = Instantiate(original, canvas->transform());
    both->transform()->SetPosition({60, 80, 0});
    Get<RectTransform>(both).anchoredPosition = {10, 10};
    both->SetActive(true);
    world.Step();
    // The centre (540, 960) plus the field's (10, 10); the move to (60, 80) leaves no trace.
    ExpectNear(*Get<RectTransform>(both).ScreenCenter(), {550, 970});
}

// The reference RowTemplate/Mark must resolve inside each clone. If it still pointed at the
// template, a tap on a row would switch on the template's mark instead of the row's own.
TEST_F(UiDataTest, ScrollListClonesItsCellTemplateWithTheTemplatesWiring) {
    // Each cell's button switches on a mark inside that same cell.
    SceneObject* canvas = world.InstantiateJson(R"({
      "name": "Canvas",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "List", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image"},
          {"type": "Scroller", "spacing": 5, "padding": {"top": 10, "left": 40, "right": 40}}]},
        {"name": "RowTemplate", "active": false, "components": [
          {"type": "RectTransform"}, {"type": "CellView"}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "RowTemplate/Mark"}, "method": "SetActive", "arg": true}]}],
         "children": [{"name": "Mark", "active": false, "components": [{"type": "RectTransform"}]}]}
      ]
    })",
                                                nullptr, "List.json");
    ASSERT_NE(canvas, nullptr) << world.log().Lines().back();
    SceneObject* list = &Child(canvas, "List");
    auto* scroller = &Get<Scroller>(list);
    EXPECT_FLOAT_EQ(scroller->padding.left, 40.0f);

    // Supplies ten rows of 300 units. It is a Behaviour so that it can be attached to the list
    // object, and it gets each cell by handing the template to the scroller.
    struct Rows : Behaviour, ScrollerDelegate {
        CellView* cell = nullptr;
        int GetNumberOfCells(Scroller&) override { return 10; }
        float GetCellViewSize(Scroller&, int) override { return 300; }
        CellView* GetCellView(Scroller& s, int, int) override { return s.GetCellView(cell); }
    };
    auto* rows = list->AddComponent<Rows>();
    // Set before ReloadData, which asks the delegate for cells and so needs the template.
    rows->cell = &Get<CellView>(canvas, "RowTemplate");
    scroller->SetDelegate(rows);
    scroller->ReloadData(0);
    // The seventh row starts at 1840, inside the 1920 high view, while an eighth would start at
    // 2145.
    EXPECT_EQ(scroller->ActiveCellViews().size(), 7u);  // 10 + 6 x 305 = 1840 < 1920 < 2145
    EXPECT_FALSE(rows->cell->gameObject()->activeSelf());

    CellView* second = scroller->GetCellViewAtDataIndex(1);
    ASSERT_NE(second, nullptr);
    // Corners run from bottom left through top left and top right to bottom right, so indices 1
    // and 3 span the whole row.
    auto corners = *Get<RectTransform>(second->gameObject()).GetScreenCorners();
    ExpectNear(corners[1], {40, 1920 - 315});  // top left: padding, one row and one gap down
    ExpectNear(corners[3], {1040, 1920 - 615});
    // The middle of the second row, halfway between 315 and 615 from the top.
    Tap({540, 1920 - 465});
    EXPECT_TRUE(Child(second->gameObject(), "Mark").activeSelf());
    EXPECT_FALSE(Child(rows->cell->gameObject(), "Mark").activeSelf());
    // The first row is a clone of the same template, so its mark staying off shows that clones do
    // not share a target.
    EXPECT_FALSE(Child(Must(scroller->GetCellViewAtDataIndex(0)).gameObject(), "Mark").activeSelf());
}

TEST_F(UiDataTest, FadeAndFillShortcutsDriveTheUiAndRendererFields) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Fade", canvas->gameObject(), {0, 0}, {100, 100});
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* text =
        MakeElement("Label", canvas->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    auto* line = world.Create("Line")->AddComponent<LineRenderer>();
    auto* sprite = world.Create("Sprite")->AddComponent<SpriteRenderer>();
    // Starting from 0 means that an alpha of 1 at the end can only come from the fade.
    group->alpha = 0.0f;
    DOFade(group, 1.0f, 0.5f);
    DOFade(image, 0.0f, 0.5f);
    DOFade(text, 0.0f, 0.5f);
    DOFade(line, 0.0f, 0.5f);
    DOFade(sprite, 0.0f, 0.5f);
    // Runs alongside the fade on the same image; the two tweens drive different fields, and both
    // must finish.
    DOFillAmount(image, 0.0f, 0.5f);
    // Longer than the 0.5 s tweens, so each field should hold its end value.
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    // A line has an alpha at each end, and the sum checks that both faded.
    EXPECT_FLOAT_EQ(line->startColor.a + line->endColor.a, 0.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
}

}  // namespace
