// The draw list: what the render stage would draw, where, and in which order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/DrawList.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/SkeletonAnimation.hpp"

using namespace engine;
using namespace uitest;

namespace {

// Each value gets its own non-fatal check, so one failing run shows every side that is off, not
// just the first.
void ExpectRect(const Rect& r, Rect want, float eps = 0.01f) {
    EXPECT_NEAR(r.x, want.x, eps);
    EXPECT_NEAR(r.y, want.y, eps);
    EXPECT_NEAR(r.width, want.width, eps);
    EXPECT_NEAR(r.height, want.height, eps);
}

// A 1080 x 1920 screen and a main camera at z -10 that sees 100 pixels per world unit, so world
// (x, y) lands on screen pixel (540 + 100 x, 960 + 100 y).
struct DrawListTest : UiTest {
    DrawList list;
    // The lambda runs while the fixture is being constructed, after the base class has made the
    // world, so each test starts with the screen size and camera in place. An orthographicSize of
    // 9.6 is half the visible height: 1920 pixels over 19.2 units gives 100 pixels per unit.
    Camera* camera = [&] {
        world.SetScreenSize(1080, 1920);
        SceneObject* o = world.Create("Main Camera");
        o->tag = "MainCamera";
        o->transform()->SetPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = 9.6f;
        return c;
    }();

    // The position is a world position even under a parent, since SetPosition comes after the
    // parenting. The picture is 100 x 100 pixels, which is one world unit before scaling.
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 at, int order = 0, int layer = 0,
                               SceneObject* parent = nullptr) {
        SceneObject* o = world.Create(name, parent);
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        // The qualification is needed because this member function hides the free function of the
        // same name.
        r->sprite = uitest::MakeSprite(name, 100, 100);
        r->sortingOrder = order;
        r->sortingLayerID = layer;
        return r;
    }
    Text* MakeText(const std::string& name, SceneObject* parent, Vector2 centre, Vector2 size,
                   std::string s) {
        auto* t = MakeElement(name, parent, centre, size)->gameObject()->AddComponent<Text>();
        t->text = std::move(s);
        return t;
    }
    // Refills the one shared list, so a DrawItem reference obtained earlier must be looked up
    // again afterwards.
    const DrawList& Build() {
        BuildDrawList(world.scene(), list);
        return list;
    }
    // Builds first, then returns the object names from the first drawn to the last, so a later
    // name lies over an earlier one. An object that yields several items appears several times.
    std::vector<std::string> Names() {
        Build();
        std::vector<std::string> out;
        for (const DrawItem& item : list.items()) out.push_back(item.object);
        return out;
    }
    // Searches the list as it was last built, so Build or Names has to run first, and again after
    // any change to the scene.
    const DrawItem& Item(const std::string& object) { return Must(list.Find(object)); }
};

TEST_F(DrawListTest, WorldSortsByLayerThenOrderThenFartherZThenOlder) {
    // Created in this order; each line says why it lands where it does.
    MakeSprite("TopLayer", {0, 0, 0}, -5, 1);  // a higher sorting layer beats any order
    MakeSprite("Order2", {0, 0, 5}, 2);        // a higher order beats a nearer z
    MakeSprite("NearZ", {0, 0, -1}, 0);        // nearer the camera: over the farther one
    MakeSprite("FarZ", {0, 0, 3}, 0);
    MakeSprite("Older", {0, 0, 0}, 1);  // same layer, order and z: the newer one on top
    MakeSprite("Newer", {0, 0, 0}, 1);
    world.Step();
    // As (layer, order, z) the keys run FarZ (0, 0, 3), NearZ (0, 0, -1), Older and Newer (0, 1,
    // 0), Order2 (0, 2, 5), TopLayer (1, -5, 0). The camera at z -10 looks towards larger z, so
    // FarZ is drawn first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"FarZ", "NearZ", "Older", "Newer", "Order2", "TopLayer"}));
    // The whole world makes one entry here although the sprites use two sorting layers: a layer of
    // the list is a drawing space, not a sorting layer.
    ASSERT_EQ(list.layers().size(), 1u);
    EXPECT_EQ(list.layers()[0].space, DrawSpace::World);
    EXPECT_EQ(list.layers()[0].name, "Main Camera");
    EXPECT_NEAR(list.layers()[0].scaleFactor, 100.0f, 0.01f);
    EXPECT_EQ(Item("Order2").sortingOrder, 2);
    EXPECT_EQ(Item("TopLayer").sortingLayer, 1);
}

TEST_F(DrawListTest, SpriteLandsWhereTheCameraSeesItWithSizeRotationAndFlips) {
    SceneObject* parent = world.Create("Shelf");
    parent->transform()->SetPosition({1, 2, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    // The parent's scale of 2 doubles the size but doesn't move the lamp, whose position is given
    // in world units.
    SpriteRenderer* lamp = MakeSprite("Lamp", {1.5f, 2, 0}, 0, 0, parent);
    lamp->sprite = uitest::MakeSprite("lamp", 100, 50);
    lamp->color = {1, 0.5f, 0.25f, 0.75f};
    lamp->flipY = true;
    world.Step();
    Build();
    const DrawItem& item = Item("Lamp");
    EXPECT_EQ(item.kind, DrawKind::Sprite);
    EXPECT_EQ(item.sprite, "lamp");
    EXPECT_EQ(item.file, "lamp.png");
    // 100 x 50 sprite pixels = 1 x 0.5 units, twice that through the parent: 200 x 100 pixels
    // about (540 + 150, 960 + 200).
    ExpectRect(item.rect, {590, 1110, 200, 100});
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards.
    ExpectNear(item.quad[0], {590, 1110});
    ExpectNear(item.quad[2], {790, 1210});
    EXPECT_NEAR(item.rotation, 0.0f, 1e-3f);
    EXPECT_TRUE(item.flipY);
    EXPECT_FALSE(item.flipX);
    EXPECT_EQ(item.color, (Color{1, 0.5f, 0.25f, 0.75f}));

    lamp->transform()->SetLocalEulerAngles({0, 0, 90});
    Build();
    EXPECT_NEAR(Item("Lamp").rotation, 90.0f, 1e-3f);
    ExpectRect(Item("Lamp").rect, {590, 1110, 200, 100});  // the picture unrotated

    // A negative scale mirrors the picture rather than turning it upside down.
    lamp->transform()->SetLocalEulerAngles({0, 0, 0});
    lamp->transform()->SetLocalScale({-1, 1, 1});
    Build();
    EXPECT_TRUE(Item("Lamp").flipX);
    // A mirrored x axis points at 180 degrees, so an angle read from that axis alone would be
    // wrong here. The mirroring has to come out as flipX with a rotation of 0.
    EXPECT_NEAR(Item("Lamp").rotation, 0.0f, 1e-3f);
    ExpectRect(Item("Lamp").rect, {590, 1110, 200, 100});

    // A sprite without a picture still shows, at one unit, for its placeholder.
    lamp->sprite = std::make_shared<Sprite>();
    lamp->sprite->SetPath("Sprites/Missing");
    lamp->transform()->SetLocalScale({1, 1, 1});
    Build();
    EXPECT_EQ(Item("Lamp").sprite, "Missing");
    EXPECT_TRUE(Item("Lamp").file.empty());
    // The placeholder's one unit is doubled by the parent to 200 pixels about the same centre
    // (690, 1160), hence a lower left corner of (590, 1060). The name shown is the last part of
    // the sprite's path.
    ExpectRect(Item("Lamp").rect, {590, 1060, 200, 200});
}

// Each object is hidden for a reason of its own, so an unexpected name in the result points to the
// rule that failed.
TEST_F(DrawListTest, HiddenAndFadedOutThingsAreLeftOut) {
    MakeSprite("Shown", {0, 0, 0});
    MakeSprite("Inactive", {0, 0, 0})->gameObject()->SetActive(false);
    SceneObject* off = world.Create("Off");
    MakeSprite("UnderInactive", {0, 0, 0}, 0, 0, off);
    // The sprite's own active flag stays set and just its parent is switched off, so the list must
    // look at the whole chain of parents.
    off->SetActive(false);
    MakeSprite("Disabled", {0, 0, 0})->SetEnabled(false);
    MakeSprite("Transparent", {0, 0, 0})->color.a = 0.0f;
    MakeSprite("NoSprite", {0, 0, 0})->sprite = nullptr;
    world.Create("Sparks")->AddComponent<ParticleSystem>()->Stop();

    Canvas* canvas = MakeCanvas("UI");
    SceneObject* ui = canvas->gameObject();
    MakeImage("Panel", ui, {0, 0}, {100, 100});
    MakeImage("Empty", ui, {0, 0}, {100, 100})->fillAmount = 0.0f;
    MakeImage("Clear", ui, {0, 0}, {100, 100})->color.a = 0.0f;
    MakeImage("Half", ui, {0, 0}, {100, 100})->color.a = 0.5f;
    MakeText("Blank", ui, {0, 0}, {100, 100}, "");
    RectTransform* faded = MakeElement("Faded", ui, {0, 0}, {100, 100});
    // The group's alpha applies to everything below it: the image and the text are dropped without
    // a change to their own colours.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    MakeImage("InFaded", faded->gameObject(), {0, 0}, {10, 10});
    MakeText("Label", faded->gameObject(), {0, 0}, {10, 10}, "hidden");
    RectTransform* nested = MakeElement("Nested", ui, {0, 0}, {100, 100});
    // A disabled canvas below the root hides what it holds, while Panel, on the enabled root
    // canvas, still shows.
    nested->gameObject()->AddComponent<Canvas>()->SetEnabled(false);
    MakeImage("InDisabledCanvas", nested->gameObject(), {0, 0}, {10, 10});
    MakeImage("NotEnabled", ui, {0, 0}, {10, 10})->SetEnabled(false);

    Canvas* off2 = MakeCanvas("DisabledCanvas");
    MakeImage("OnDisabledRoot", off2->gameObject(), {0, 0}, {10, 10});
    off2->SetEnabled(false);
    world.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Shown", "Panel", "Half"}));
    EXPECT_FLOAT_EQ(Item("Half").color.a, 0.5f);

    // Without a main camera the world is not seen at all; the interface still is.
    camera->SetEnabled(false);
    // No Step comes between disabling the camera and this call, so the build reads the camera's
    // state at that moment.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "Half"}));
}

TEST_F(DrawListTest, CanvasesDrawOverTheWorldInTheirOrderAndChildrenOverParents) {
    MakeSprite("Floor", {0, 0, 0}, 100);  // no sorting order lifts the world over a canvas
    Canvas* top = MakeCanvas("Top");
    top->sortingOrder = 5;
    MakeImage("TopImage", top->gameObject(), {0, 0}, {10, 10});
    Canvas* low = MakeCanvas("Low");
    low->sortingOrder = -1;
    Image* back = MakeImage("Back", low->gameObject(), {0, 0}, {10, 10});
    // A child is drawn straight after its parent and before the parent's next sibling, which gives
    // Back, Front, Sibling.
    MakeImage("Front", back->gameObject(), {0, 0}, {10, 10});
    MakeImage("Sibling", low->gameObject(), {0, 0}, {10, 10});
    Canvas* later = MakeCanvas("Later");  // same order as Top, later in the scene: over it
    later->sortingOrder = 5;
    MakeImage("LaterImage", later->gameObject(), {0, 0}, {10, 10});
    Canvas* cam = MakeCanvas("OnCamera");  // a camera canvas sits under every overlay
    cam->renderMode = RenderMode::ScreenSpaceCamera;
    cam->worldCamera = Ref<Component>(camera);
    // 50 is higher than the order of any overlay canvas here, so the result shows that the kind of
    // canvas is compared before the sorting order.
    cam->sortingOrder = 50;
    MakeImage("CameraImage", cam->gameObject(), {0, 0}, {10, 10});
    world.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Floor", "CameraImage", "Back", "Front", "Sibling",
                                                 "TopImage", "LaterImage"}));
    // One entry for the world and one for each of the four canvases. An item's layer is an index
    // into this list.
    ASSERT_EQ(list.layers().size(), 5u);
    EXPECT_EQ(list.layers()[Item("CameraImage").layer].space, DrawSpace::CameraCanvas);
    EXPECT_EQ(list.layers()[Item("Back").layer].name, "Low");
    EXPECT_EQ(list.layers()[Item("Back").layer].space, DrawSpace::OverlayCanvas);
    EXPECT_EQ(list.layers()[Item("LaterImage").layer].sortingOrder, 5);

    // Moving a child to the front of its siblings draws it first.
    world.scene().Find("Low/Sibling")->transform()->SetAsFirstSibling();
    world.Step();
    Build();
    EXPECT_LT(list.IndexOf("Sibling"), list.IndexOf("Back"));
}

TEST_F(DrawListTest, ImagesCarryGroupAlphaFillAndTheirScreenRectangle) {
    world.SetScreenSize(540, 960);  // half the reference: canvas units are half pixels
    Canvas* canvas = MakeCanvas("UI");
    RectTransform* outer = MakeElement("Outer", canvas->gameObject(), {0, 0}, {400, 400});
    CanvasGroup& outerGroup = Must(outer->gameObject()->AddComponent<CanvasGroup>());
    outerGroup.alpha = 0.5f;
    RectTransform* inner = MakeElement("Inner", outer->gameObject(), {0, 0}, {400, 400});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* ignored = inner->gameObject()->AddComponent<CanvasGroup>();
    // If this group counted, its alpha of 0 would remove Bar from the list altogether.
    ignored->alpha = 0.0f;
    ignored->SetEnabled(false);  // a disabled group counts for nothing
    Image* bar = MakeImage("Bar", inner->gameObject(), {100, -200}, {300, 40});
    bar->color = {0.2f, 0.4f, 0.6f, 0.8f};
    bar->fillAmount = 0.3f;
    bar->fillMethod = FillMethod::Vertical;
    bar->sprite = uitest::MakeSprite("BarFill", 30, 4);
    world.Step();
    Build();
    const DrawItem& item = Item("Bar");
    EXPECT_EQ(item.kind, DrawKind::Image);
    // The image's own alpha is multiplied by both enabled groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_NEAR(item.color.a, 0.8f * 0.5f * 0.5f, 1e-5f);
    EXPECT_NEAR(item.color.a, bar->EffectiveAlpha(), 1e-5f) << "the same rule as the graphic's own";
    EXPECT_FLOAT_EQ(item.color.r, 0.2f);
    EXPECT_FLOAT_EQ(item.fillAmount, 0.3f);
    EXPECT_EQ(item.fillMethod, FillMethod::Vertical);
    EXPECT_EQ(item.sprite, "BarFill");
    // (100, -200) canvas units from the centre at half scale: 150 x 20 pixels about (320, 380).
    ExpectRect(item.rect, {245, 370, 150, 20});
    auto corners = Must(bar->rectTransform()).GetScreenCorners();
    ASSERT_TRUE(corners);
    for (int i = 0; i < 4; ++i) ExpectNear(item.quad[i], (*corners)[i]);
    EXPECT_NEAR(list.layers()[item.layer].scaleFactor, 0.5f, 1e-5f);

    // A tween of the group's alpha shows on the next list.
    outerGroup.alpha = 1.0f;
    // Now 0.8 x 1 x 0.5 = 0.4. The list is rebuilt without a Step, so the group's alpha is read
    // during the build.
    EXPECT_NEAR(Build().Find("Bar")->color.a, 0.4f, 1e-5f);
}

TEST_F(DrawListTest, ACameraCanvasIsConvertedToTheSamePixelsAsTheEngineReportsForIt) {
    camera->transform()->SetPosition({3, -2, -10});  // the canvas follows its camera
    Canvas* canvas = MakeCanvas("World UI");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Component>(camera);
    canvas->planeDistance = 10;
    RectTransform* panel = MakeElement("Panel", canvas->gameObject(), {-200, 300}, {300, 100});
    panel->transform()->SetLocalEulerAngles({0, 0, 30});
    panel->gameObject()->AddComponent<Image>();
    MakeText("Caption", panel->gameObject(), {0, 0}, {300, 100}, "Hello")->alignment = TextAnchor::UpperLeft;
    world.Step();
    Build();
    const DrawItem& item = Item("Panel");
    EXPECT_EQ(list.layers()[item.layer].space, DrawSpace::CameraCanvas);
    auto corners = panel->GetScreenCorners();
    ASSERT_TRUE(corners);
    for (int i = 0; i < 4; ++i) ExpectNear(item.quad[i], (*corners)[i], 0.05f);
    // The panel turns about its centre, so the 30 degrees move its corners but not this point. The
    // camera's offset of (3, -2) doesn't show either, because the canvas moves with it.
    ExpectNear(item.rect.center(), {540 - 200, 960 + 300}, 0.05f);
    EXPECT_NEAR(item.rotation, 30.0f, 0.01f);
    // The same place on screen the camera projects the canvas's world position to.
    Vector3 worldCentre = panel->transform()->position();
    // Checks the same point by a separate route, from the panel's world position through the
    // camera's own projection.
    ExpectNear(camera->WorldToScreenPoint(worldCentre), item.rect.center(), 0.05f);

    const DrawItem& caption = Item("Caption");
    EXPECT_EQ(caption.kind, DrawKind::Text);
    EXPECT_EQ(caption.text, "Hello");
    EXPECT_EQ(caption.alignment, TextAnchor::UpperLeft);
    // 0.6 of the 100-unit height would be 60, so the cap of 48 decides.
    EXPECT_NEAR(caption.fontSize, 48.0f, 0.01f) << "no size authored: most of the rectangle's height, capped";
    EXPECT_GT(list.IndexOf("Caption"), list.IndexOf("Panel"));
}

// Covers an authored font size and an automatic one under the same combined scale, so both must
// come out in screen pixels.
TEST_F(DrawListTest, TextSizesAreScaledToPixels) {
    world.SetScreenSize(540, 960);
    Canvas* canvas = MakeCanvas("UI");
    RectTransform* box = MakeElement("Box", canvas->gameObject(), {0, 0}, {200, 200});
    box->transform()->SetLocalScale({2, 2, 1});
    Text* sized = MakeText("Sized", box->gameObject(), {0, 0}, {100, 50}, "12");
    sized->fontSize = 30;
    MakeText("Auto", box->gameObject(), {0, 0}, {100, 50}, "34");
    world.Step();
    Build();
    // Half-size pixels times the box's scale of 2: one canvas unit is one pixel here.
    EXPECT_NEAR(Item("Sized").fontSize, 30.0f, 0.01f);
    EXPECT_NEAR(Item("Auto").fontSize, 30.0f, 0.01f) << "0.6 of its 50-unit height";
    // 100 x 50 pixels about the screen centre (270, 480) give the lower left corner (220, 455).
    ExpectRect(Item("Sized").rect, {220, 455, 100, 50});
}

TEST_F(DrawListTest, LinesAreProjectedWithTheirWidthsInPixels) {
    SceneObject* o = world.Create("Rope");
    o->transform()->SetPosition({1, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, -1, 0}});
    // The points are relative to the object, so its x of 1 is added: the first lands on 540 + 100
    // = 640. Read as world positions they would all lie 100 pixels further left.
    line->useWorldSpace = false;
    line->startWidth = 0.1f;
    line->endWidth = 0.3f;
    line->endColor = {1, 0, 0, 0.5f};
    auto* shortLine = world.Create("Dot")->AddComponent<LineRenderer>();
    shortLine->SetPositions({{0, 0, 0}});
    world.Step();
    Build();
    const DrawItem& item = Item("Rope");
    EXPECT_EQ(item.kind, DrawKind::Line);
    ASSERT_EQ(item.points.size(), 3u);
    ExpectNear(item.points[0], {640, 960});
    ExpectNear(item.points[1], {740, 1060});
    ExpectNear(item.points[2], {840, 860});
    // Widths are given in world units and scale with the camera: 0.1 x 100 = 10 and 0.3 x 100 =
    // 30.
    EXPECT_NEAR(item.startWidth, 10.0f, 1e-3f);
    EXPECT_NEAR(item.endWidth, 30.0f, 1e-3f);
    EXPECT_EQ(item.endColor, (Color{1, 0, 0, 0.5f}));
    // The rectangle bounds the points alone, x 640 to 840 and y 860 to 1060, with nothing added
    // for the line's width.
    ExpectRect(item.rect, {640, 860, 200, 200});
    EXPECT_FALSE(list.Find("Dot")) << "one point draws no line";
}

TEST_F(DrawListTest, SkeletonsShowTheirAnimationSkinAndAttachments) {
    auto data = std::make_shared<SkeletonData>();
    data->SetPath("Skeletons/Hero");
    // The hat slot has two attachments to choose from but shows neither until SetAttachment picks
    // one, so the first list holds just body and head beside the bounds.
    data->slots = {{"body", "body", {"body"}}, {"hat", "", {"hat-1", "hat-2"}}, {"head", "head", {"head"}}};
    data->skins = {"default", "skin-2"};
    data->animations = {{"idle", 2.0f}, {"happy", 1.0f}};
    SceneObject* o = world.Create("Hero");
    o->transform()->SetPosition({-1, 1, 0});
    auto* anim = o->AddComponent<SkeletonAnimation>();
    anim->skeletonData = data;
    anim->AnimationName = "idle";
    anim->loop = true;
    anim->Initialize(true);
    world.Step();

    Build();
    ASSERT_EQ(list.size(), 3u) << "the bounds and the two slots that show something";
    const DrawItem& whole = list.items()[0];
    EXPECT_EQ(whole.kind, DrawKind::Skeleton);
    EXPECT_EQ(whole.object, "Hero");
    EXPECT_EQ(whole.sprite, "Hero");
    EXPECT_EQ(whole.animation, "idle");
    EXPECT_EQ(whole.skin, "default");
    // The object at (-1, 1) lands on (540 - 100, 960 + 100), and its bounds are centred there.
    ExpectNear(whole.rect.center(), {440, 1060});
    EXPECT_EQ(list.items()[1].slot, "body");
    EXPECT_EQ(list.items()[2].slot, "head");
    EXPECT_LT(list.items()[1].rect.y, list.items()[2].rect.y) << "later slots above";

    anim->state()->SetAnimation(0, "happy", false);
    anim->skeleton()->SetSkin("skin-2");
    anim->skeleton()->SetAttachment("hat", "hat-2");
    anim->skeleton()->color.a = 0.5f;
    world.Step();
    Build();
    // Choosing an attachment for the hat adds one item: the bounds, then body, hat and head.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.items()[0].animation, "happy");
    EXPECT_EQ(list.items()[0].skin, "skin-2");
    const DrawItem& hat = list.items()[2];
    EXPECT_EQ(hat.kind, DrawKind::SkeletonPart);
    EXPECT_EQ(hat.slot, "hat") << "slots in their draw order";
    EXPECT_EQ(hat.sprite, "hat-2");
    EXPECT_EQ(hat.skin, "skin-2");
    // The skeleton's own colour carries over to its parts.
    EXPECT_FLOAT_EQ(hat.color.a, 0.5f);

    // Its mesh renderer holds its sorting, and hides it when disabled.
    auto* mesh = o->AddComponent<MeshRenderer>();
    // -3 puts the skeleton under the backdrop's -1. The world is rebuilt without a Step, so a
    // renderer's sorting is read at build time.
    mesh->sortingOrder = -3;
    MakeSprite("Backdrop", {0, 0, 0}, -1);
    Build();
    EXPECT_LT(list.IndexOf("Hero"), list.IndexOf("Backdrop"));
    mesh->SetEnabled(false);
    // Disabling the mesh renderer removes the bounds item and all the parts together.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Backdrop"}));
}

TEST_F(DrawListTest, PlayingParticlesBurstOutAndFade) {
    SceneObject* o = world.Create("Confetti");
    o->transform()->SetPosition({0, 2, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    // Playback starts with the explicit Play below, so the times sampled in this test count from
    // there.
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 1.0f;
    ps->Play();
    world.Step();
    Build();
    // One item for each particle, all under the object's name, so the count covers the whole
    // burst.
    EXPECT_EQ(list.Count("Confetti"), 8u);
    const float firstAlpha = Item("Confetti").color.a;
    // Alpha and position are copied as values because the next Build refills the list they come
    // from.
    const Vector2 firstAt = Item("Confetti").rect.center();
    world.StepSeconds(0.5);
    Build();
    EXPECT_LT(Item("Confetti").color.a, firstAlpha);
    // (540, 1160) is the emitter at (0, 2) on screen, so a growing distance from it means that the
    // particle flies outwards.
    EXPECT_GT(Vector2::Distance(Item("Confetti").rect.center(), {540, 1160}),
              Vector2::Distance(firstAt, {540, 1160}));
    world.StepSeconds(0.6);
    // The two waits add up to 1.1 seconds, past the duration of 1, and loop is off.
    EXPECT_TRUE(Build().empty()) << "a finished burst draws nothing";
}

TEST_F(DrawListTest, ScrollListsAndViewsClipWhatTheyHoldToTheirViewport) {
    Canvas* canvas = MakeCanvas("UI");
    RectTransform* scroller = MakeElement("List", canvas->gameObject(), {0, 0}, {400, 600});
    scroller->gameObject()->AddComponent<Scroller>();
    // The cell covers y 1360 to 1560 while the viewport ends at 1260, so nothing of it would be
    // visible. It is still expected in the list: clipping is recorded on the item and doesn't
    // remove it.
    MakeImage("Cell", MakeElement("Cells", scroller->gameObject(), {0, 0}, {400, 600})->gameObject(),
              {0, 500}, {400, 200});
    RectTransform* view = MakeElement("View", canvas->gameObject(), {-100, 0}, {200, 300});
    RectTransform* page = MakeElement("Page", view->gameObject(), {0, 0}, {200, 300});
    view->gameObject()->AddComponent<ScrollRect>()->content = Ref<RectTransform>(page);
    // Nested inside the list as well: only where both show.
    RectTransform* inner = MakeElement("Inner", scroller->gameObject(), {-150, -250}, {200, 200});
    // Without a content reference this view must still clip what it holds.
    inner->gameObject()->AddComponent<ScrollRect>();
    MakeImage("Deep", inner->gameObject(), {0, 0}, {100, 100});
    MakeImage("Item", page->gameObject(), {0, 0}, {50, 50});
    MakeImage("Outside", canvas->gameObject(), {0, 500}, {400, 200});
    world.Step();
    Build();
    EXPECT_TRUE(Item("Cell").clipped);
    ExpectRect(Item("Cell").clip, {340, 660, 400, 600});
    EXPECT_TRUE(Item("Item").clipped);
    // The view's centre is (540 - 100, 960), and 200 x 300 about it starts at (340, 810).
    ExpectRect(Item("Item").clip, {340, 810, 200, 300});
    // Inner covers x 290 to 490 and y 610 to 810, the list x 340 to 740 and y 660 to 1260. They
    // overlap in x 340 to 490 and y 660 to 810, which is 150 x 150.
    ExpectRect(Item("Deep").clip, {340, 660, 150, 150});
    // It has the same place and size as Cell but hangs directly from the canvas, so the clip comes
    // from the parents and not from the position.
    EXPECT_FALSE(Item("Outside").clipped);
}

TEST_F(DrawListTest, TheRenderStageBuildsTheListOnlyWhileAsked) {
    MakeSprite("Ball", {0, 0, 0});
    // The engine's own stage, with its own list: Build and the fixture's list play no part in this
    // test.
    DrawListStage& stage = world.engine().Get<DrawListStage>();
    world.Step();
    EXPECT_TRUE(stage.list().empty()) << "nobody asked";

    stage.SetEnabled(true);
    world.Step();
    ASSERT_EQ(stage.list().size(), 1u);
    // The list carries the number of the frame it was built in, which the check after disabling
    // relies on.
    EXPECT_EQ(stage.list().frame, Time::frameCount);
    ExpectNear(stage.list().items()[0].rect.center(), {540, 960});
    EXPECT_EQ(stage.list().screenWidth, 1080);
    EXPECT_EQ(stage.list().screenHeight, 1920);

    // Moved between frames: the next frame's list shows the new place.
    world.scene().Find("Ball")->transform()->SetPosition({1, 0, 0});
    world.Step();
    ExpectNear(stage.list().items()[0].rect.center(), {640, 960});

    stage.SetEnabled(false);
    world.scene().Find("Ball")->transform()->SetPosition({2, 0, 0});
    // Copied before stepping. After three more frames an equal number proves that the stage left
    // its list alone.
    const int frame = stage.list().frame;
    world.Step(3);
    EXPECT_EQ(stage.list().frame, frame) << "no longer built";
    // Rebuild works at once even while the stage is disabled, and it picks up the move to x = 2:
    // 540 + 200 = 740.
    EXPECT_NEAR(stage.Rebuild().items()[0].rect.center().x, 740.0f, 1e-3f);
}

}  // namespace
