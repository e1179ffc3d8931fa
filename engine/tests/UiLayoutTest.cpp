// Canvas scaling, rectangle layout and the conversions between screen, canvas and world.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;
using namespace uitest;

namespace {

struct UiLayoutTest : UiTest {};

TEST_F(UiLayoutTest, ScalerFactorTableForPortraitAndLandscapeScreens) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // Reference 1080 x 1920. Portrait 1080 x 2340: width ratio 1, height ratio 1.21875.
    // Landscape 1920 x 1080: width ratio 16/9, height ratio 9/16, whose geometric mean is 1.
    const Case cases[] = {
        {{1080, 2340}, 0.0f, 1.0f},     {{1080, 2340}, 0.5f, std::sqrt(1.21875f)},
        {{1080, 2340}, 1.0f, 1.21875f}, {{1920, 1080}, 0.0f, 16.0f / 9.0f},
        {{1920, 1080}, 0.5f, 1.0f},     {{1920, 1080}, 1.0f, 0.5625f},
        {{540, 960}, 0.5f, 0.5f},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.factor, 1e-5f);
        world.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f);
        // The root canvas covers the screen in canvas units.
        Rect r = canvas->GetComponent<RectTransform>()->rect();
        ExpectNear(r.size(), c.screen / c.factor, 1e-2f);
    }
}

TEST_F(UiLayoutTest, AnchoredElementsFollowTheCanvasWhenTheMatchChanges) {
    world.SetScreenSize(1080, 2340);
    Canvas* canvas = MakeCanvas("Canvas");
    // A coin counter pinned 50 units in from the top right corner.
    RectTransform* counter = MakeElement("Counter", canvas->gameObject(), {-50, -50}, {200, 100});
    counter->anchorMin = counter->anchorMax = {1, 1};
    counter->pivot = {1, 1};
    // A bar stretched along the bottom with 10 units of margin.
    RectTransform* bar = MakeElement("Bar", canvas->gameObject(), {0, 0}, {-20, 120});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};

    auto corners = counter->GetScreenCorners();
    ASSERT_TRUE(corners);
    ExpectNear((*corners)[2], {1080 - 50, 2340 - 50});                     // top right at scale 1
    Must(canvas->GetComponent<CanvasScaler>()).matchWidthOrHeight = 1.0f;  // scale 1.21875
    corners = counter->GetScreenCorners();
    ExpectNear((*corners)[2], {1080 - 50 * 1.21875f, 2340 - 50 * 1.21875f});
    ExpectNear((*corners)[0], {1080 - 250 * 1.21875f, 2340 - 150 * 1.21875f});
    EXPECT_NEAR(bar->rect().width, 1080 / 1.21875f - 20, 1e-2f);
    ExpectNear(*bar->GetScreenCorners().value().begin(), {10 * 1.21875f, 0});
    // The transform carries the layout, so world code reads the same place.
    ExpectNear(counter->transform()->position(), {1080 - 50 * 1.21875f, 2340 - 50 * 1.21875f});
}

TEST_F(UiLayoutTest, TransformMovesAreTakenOverAndFieldsWin) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("Panel", canvas->gameObject(), {100, 0}, {400, 400});
    RectTransform* item = MakeElement("Item", panel->gameObject(), {0, 0}, {50, 50});
    panel->Refresh();
    item->Refresh();
    // A tween or a reset moving the transform is kept by the next layout.
    panel->transform()->SetLocalPosition({0, 0, 0});
    world.Step();
    ExpectNear(panel->anchoredPosition, {0, 0});
    ExpectNear(*item->ScreenCenter(), {540, 960});
    // A world move (a flying coin) lands where it was put.
    item->transform()->SetPosition({700, 300, 0});
    ExpectNear(*item->ScreenCenter(), {700, 300});
    ExpectNear(item->anchoredPosition, {160, -660});
    // Writing the field moves the transform.
    item->anchoredPosition = {10, 20};
    item->Refresh();
    ExpectNear(item->transform()->position(), {550, 980});
    // Re-parenting keeps the place on screen and re-anchors to the new parent.
    RectTransform* other = MakeElement("Other", canvas->gameObject(), {-300, -300}, {100, 100});
    world.Step();
    item->transform()->SetParent(other->transform());
    ExpectNear(*item->ScreenCenter(), {550, 980});
    ExpectNear(item->anchoredPosition, {310, 320});
}

// The frame's layout pass, read through the transforms alone (the queries lay out on demand).
TEST_F(UiLayoutTest, TheFramePassLaysOutWhatChangedAndLeavesHiddenScreensAlone) {
    auto localXY = [](RectTransform* rt) {
        Vector3 p = rt->transform()->localPosition();
        return Vector2{p.x, p.y};
    };
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("Panel", canvas->gameObject(), {0, 0}, {400, 400});
    RectTransform* corner = MakeElement("Corner", panel->gameObject(), {0, 0}, {10, 10});
    corner->anchorMin = corner->anchorMax = {1, 1};
    RectTransform* popup = MakeElement("Popup", canvas->gameObject(), {0, 100}, {300, 300});
    RectTransform* label = MakeElement("Label", popup->gameObject(), {5, 5}, {50, 20});
    popup->gameObject()->SetActive(false);
    world.Step();
    // Everything new is laid out once, hidden or not.
    ExpectNear(localXY(corner), {200, 200});
    ExpectNear(localXY(label), {5, 5});
    ExpectNear(localXY(popup), {0, 100});

    // A parent's new size moves the children anchored to it.
    panel->sizeDelta = {600, 200};
    world.Step();
    ExpectNear(localXY(corner), {300, 100});
    // A field written on a hidden screen waits until the screen is shown.
    label->anchoredPosition = {40, -40};
    popup->sizeDelta = {100, 100};
    label->anchorMin = label->anchorMax = {0, 0};
    world.StepSeconds(1.0);
    ExpectNear(localXY(label), {5, 5});
    popup->gameObject()->SetActive(true);
    world.Step();
    ExpectNear(localXY(label), {-10, -90});  // bottom left of the 100 x 100 popup, then (40, -40)

    // A new screen size reaches hidden screens as well.
    popup->gameObject()->SetActive(false);
    label->anchorMin = label->anchorMax = {1, 1};
    popup->anchorMin = {0, 0};
    popup->anchorMax = {1, 1};
    popup->sizeDelta = {};
    popup->anchoredPosition = {};
    world.SetScreenSize(1080, 2340);  // the canvas grows to 1080 x 2340 units
    world.Step();
    ExpectNear(localXY(label), {540 + 40, 1170 - 40});  // the popup's top right corner

    // Re-parented elements are laid out under their new parent on the next frame.
    label->transform()->SetParent(panel->transform(), false);
    label->anchoredPosition = {0, 0};
    world.Step();
    ExpectNear(localXY(label), {300, 100});
}

TEST_F(UiLayoutTest, CanvasesComingAndGoingAreFoundByTheNextPass) {
    Canvas* first = MakeCanvas("First");
    MakeImage("Back", first->gameObject(), {0, 0}, {1080, 1920});
    world.Step();
    EXPECT_EQ(HitNames({540, 960}), std::vector<std::string>{"Back"});
    Canvas* second = MakeCanvas("Second");
    MakeImage("Front", second->gameObject(), {0, 0}, {100, 100});
    world.Step();
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Front", "Back"}));
    // A canvas put under another one is nested, no longer a root of its own.
    second->transform()->SetParent(first->transform(), false);
    world.Step();
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Front", "Back"}));
    world.scene().Destroy(first->gameObject());
    world.Step();
    EXPECT_TRUE(HitNames({540, 960}).empty());
    Canvas* third = MakeCanvas("Third");
    RectTransform* late = MakeElement("Late", third->gameObject(), {100, 0}, {10, 10});
    world.Step();
    ExpectNear({late->transform()->position().x, late->transform()->position().y}, {640, 960});
}

TEST_F(UiLayoutTest, CameraCanvasLiesOnTheCameraViewAndConvertsBothWays) {
    SceneObject* camObj = world.Create("Camera");
    camObj->transform()->SetPosition({3, -2, -10});
    auto* cam = camObj->AddComponent<OrthoCamera>();
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    RectTransform* icon = MakeElement("Icon", canvas->gameObject(), {270, 480}, {100, 100});

    ExpectNear(*icon->ScreenCenter(), {810, 1440});
    // Its world position is where the camera shows that screen point.
    Vector3 w = icon->transform()->position();
    Vector3 s = cam->WorldToScreenPoint(w);
    ExpectNear({s.x, s.y}, {810, 1440});
    EXPECT_NEAR(w.z, 90.0f, 1e-3f);  // on the plane 100 in front of the camera
    auto local = icon->ScreenToLocalPoint({860, 1490});
    ASSERT_TRUE(local);
    ExpectNear(*local, {50, 50});
    EXPECT_TRUE(icon->ContainsScreenPoint({859, 1489}));
    EXPECT_FALSE(icon->ContainsScreenPoint({861, 1440}));

    // Without a camera it falls back to an overlay in screen pixels.
    canvas->worldCamera.Reset();
    world.Step();
    ExpectNear(icon->transform()->position(), {810, 1440});
}

TEST_F(UiLayoutTest, NativeSizeAndInheritedAlpha) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* frame = MakeElement("Frame", canvas->gameObject(), {0, 0}, {10, 10});
    frame->anchorMin = {0, 0};
    frame->anchorMax = {1, 1};
    auto* image = frame->gameObject()->AddComponent<Image>();
    image->SetNativeSize();  // no sprite: unchanged
    ExpectNear(frame->sizeDelta, {10, 10});
    image->sprite = MakeSprite("frame", 640, 360);
    image->SetNativeSize();
    ExpectNear(frame->sizeDelta, {640, 360});
    ExpectNear(frame->rect().size(), {640, 360});  // the stretch is gone with the anchors together
    image->sprite = std::make_shared<Sprite>();    // a sprite without a picture has no size
    image->SetNativeSize();
    ExpectNear(frame->sizeDelta, {640, 360});

    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = frame->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    image->color.a = 0.8f;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
}

}  // namespace
