// The draw list of the shipped scene on a first launch: the loading bar, then level 1's objects,
// its character and the hint hand where the level places them, under the game screen's texts;
// the dim panel and the fade image as they come.
#include <optional>
#include <string>

#include "engine/Camera.hpp"
#include "engine/DrawList.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/ScreenPoints.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Each test starts from the launched scene with the draw list stage switched on, steps the world
// to the moment it wants and then looks items up by object name and kind. Expected values come
// from the live scene objects, so the list is checked against what it should mirror. An item
// reference is used before the next step, and items are looked up afresh after it.
class DrawListSceneTest : public GameTest {
protected:
    // The base set-up comes first because it creates `world`. The screen size is fixed before the
    // scene loads, and the positions and the 1080-wide panel below rely on it. Nothing is stepped
    // here, so each test steps before it reads the list.
    void SetUp() override {
        GameTest::SetUp();
        world->SetScreenSize(1080, 1920);
        Launch();
        stage().SetEnabled(true);
    }
    engine::DrawListStage& stage() { return world->engine().Get<engine::DrawListStage>(); }
    const engine::DrawList& list() { return stage().list(); }
    // The kind is part of the key because one object can give several items: "Hand" is found below
    // both as a skeleton and as a skeleton part. An absent item throws through Must, which ends
    // the test before a null is read.
    const engine::DrawItem& Item(const std::string& object, engine::DrawKind kind) {
        return Must(list().Find(object, kind));
    }
    // Projects the object at a full scene path through the main camera, giving an expected
    // position that does not come from the draw list. A path without a screen position throws with
    // its name.
    engine::Vector2 OnScreen(const std::string& path) {
        std::optional<engine::Vector2> p =
            engine::ScreenPositionOf(world->scene(), path, engine::Camera::main());
        if (!p) throw std::runtime_error("not on screen: " + path);
        return *p;
    }
    // The axes are compared separately, so with the default 0.5 a point may be off by 0.5 in both
    // x and y, about 0.7 in a straight line, and still pass.
    static void ExpectNear(engine::Vector2 a, engine::Vector2 b, float eps = 0.5f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
    }
};

TEST_F(DrawListSceneTest, LoadingBarThenLevelOneWithItsHintHand) {
    // The bar fills over the loading screen's 7 s; a bar filled to nothing draws nothing.
    world->StepSeconds(1.0);
    engine::Image& slider = Must(ui().loadingPopup->slider.Get());
    const engine::DrawItem& bar = Item("Slider", engine::DrawKind::Image);
    // The strict bounds come before the comparison with the live image, since two values stuck at
    // 0 or at 1 would also be equal.
    EXPECT_GT(bar.fillAmount, 0.0f);
    EXPECT_LT(bar.fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, slider.fillAmount);
    EXPECT_EQ(bar.fillMethod, engine::FillMethod::Horizontal);
    ExpectNear(bar.rect.center(), Must(slider.rectTransform()).ScreenCenter().value());
    // An item holds its layer as an index into layers(), not as a name, so space and canvas name
    // are read through it.
    EXPECT_EQ(list().layers()[bar.layer].space, engine::DrawSpace::OverlayCanvas);
    EXPECT_EQ(list().layers()[bar.layer].name, "UIController");

    world->StepSeconds(6.2);  // past the loading screen: level 1 opens with its first hint
    // These are assertions because the rest of the test reads through the level; going on without
    // it would only add unrelated failures.
    ASSERT_TRUE(gc().currentLevelPrefab);
    ASSERT_EQ(gc().currentLevelPrefab->name(), "Level_1");
    ASSERT_TRUE(level()->hintShowed);
    world->StepSeconds(0.5);
    EXPECT_FALSE(list().Find("Slider")) << "the loading screen is closed";

    // The path is taken from the running level, so the lookups hold wherever the controller
    // parents it.
    const std::string lvl = level()->transform()->Path() + "/";
    for (const char* path : {"Cat", "Cat/Zzz", "AlarmClock"}) {
        SCOPED_TRACE(path);
        // The scene is searched by full path but the list by bare object name: "Cat/Zzz" is looked
        // up in the list as "Zzz".
        engine::SceneObject& obj = Must(world->scene().Find(lvl + path));
        const engine::DrawItem& item = Item(obj.name(), engine::DrawKind::Sprite);
        const auto& sprite = Must(obj.GetComponent<engine::SpriteRenderer>()).sprite;
        ASSERT_TRUE(sprite);
        EXPECT_EQ(item.sprite, sprite->name());
        EXPECT_EQ(item.file, sprite->file) << "a picture where the content has one, else a placeholder";
        EXPECT_GT(item.rect.width, 10.0f);
        EXPECT_EQ(list().layers()[item.layer].space, engine::DrawSpace::World);
    }
    // A picture's centre equals its object's position only when the picture is centred on the
    // object, which these two are.
    ExpectNear(Item("Cat", engine::DrawKind::Sprite).rect.center(), OnScreen(lvl + "Cat"));
    ExpectNear(Item("AlarmClock", engine::DrawKind::Sprite).rect.center(), OnScreen(lvl + "AlarmClock"));
    EXPECT_FALSE(list().Find("Ring")) << "the clock's ringing face waits for the tap";
    // A higher index is drawn later and so lies on top.
    EXPECT_GT(list().IndexOf("Zzz"), list().IndexOf("Cat")) << "the child after its parent, sorting alike";

    // The character plays its idle pose; the hand taps on the clock, where the hint places it.
    const engine::DrawItem& character = Item("PoseBe", engine::DrawKind::Skeleton);
    EXPECT_EQ(character.animation, "idle");
    engine::SkeletonAnimation& pose =
        Must(Must(world->scene().Find(lvl + "Character/PoseBe")).GetComponent<engine::SkeletonAnimation>());
    EXPECT_EQ(character.skin, Must(pose.skeleton()).skinName()) << "the skin the shop put on";
    // Needed beside the comparison above, because two empty skin names would match as well.
    EXPECT_FALSE(character.skin.empty());
    ExpectNear(character.rect.center(), OnScreen(lvl + "Character/PoseBe"));
    const engine::DrawItem& hand = Item("Hand", engine::DrawKind::Skeleton);
    EXPECT_EQ(hand.sprite, "Hand");
    EXPECT_EQ(hand.animation, "tap");
    ExpectNear(hand.rect.center(), OnScreen(lvl + "Hints/Hint_TapAlarm/Hand"));
    // The hand and the clock are separate objects placed by the level, so their match is allowed a
    // whole unit where an item against its own object gets half.
    ExpectNear(hand.rect.center(), OnScreen(lvl + "AlarmClock"), 1.0f);
    const engine::DrawItem& finger = Item("Hand", engine::DrawKind::SkeletonPart);
    EXPECT_EQ(finger.slot, "hand");

    // The game screen's texts come after (over) the whole world.
    const engine::DrawItem* caption = nullptr;
    // The caption is found by its text, which spares the test the object's name; if several items
    // carried it, the last would be kept.
    for (const engine::DrawItem& item : list().items())
        if (item.kind == engine::DrawKind::Text && item.text == "Wake up the sleepy cat") caption = &item;
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(caption->fontSize, 0.0f);
    EXPECT_GT(list().IndexOf(caption->object), list().IndexOf("Hand"));
}

TEST_F(DrawListSceneTest, TheDimPanelAndTheFadeImageAreDrawnOverTheScreens) {
    world->StepSeconds(7.5);
    EXPECT_FALSE(list().Find("PanelPopup"));
    EXPECT_FALSE(list().Find("FadeScreen"));

    ui().FadeInPanel();
    world->StepSeconds(0.5);
    const engine::DrawItem& panel = Item("PanelPopup", engine::DrawKind::Image);
    // After half a second the fade-in has settled at its final alpha, 190 of 255 or about 0.745,
    // so the panel dims without hiding what is below.
    EXPECT_NEAR(panel.color.a, 190.0f / 255.0f, 0.01f);
    EXPECT_NEAR(panel.rect.width, 1080.0f, 1.0f) << "it covers the screen";
    EXPECT_GT(list().IndexOf("PanelPopup"), list().IndexOf(ui().gamePlay->textLevel->gameObject()->name()));

    ui().StartFadeScreen(nullptr);
    world->StepSeconds(0.3);  // part way into the fade to black
    // Looked up after the step, with alpha strictly between 0 and 1: at 0.3 s the fade has begun
    // and is not yet complete.
    const engine::DrawItem& fade = Item("FadeScreen", engine::DrawKind::Image);
    EXPECT_GT(fade.color.a, 0.0f);
    EXPECT_LT(fade.color.a, 1.0f);
    // The last of n items has index n - 1; the size is cast so that the subtraction and comparison
    // stay signed.
    EXPECT_EQ(list().IndexOf("FadeScreen"), static_cast<int>(list().size()) - 1) << "over everything";
}

}  // namespace
}  // namespace game::testing
