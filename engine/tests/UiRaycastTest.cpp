// The UI ray cast: which targets lie under a point and in which order.
#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace engine;
using namespace uitest;

namespace {

using Names = std::vector<std::string>;

struct UiRaycastTest : UiTest {};

// Every rectangle here is centred on the canvas centre, {540, 960}, so its size alone tells which
// points it covers: Back spans x 240 to 840, Front 440 to 640 and Child 490 to 590.
TEST_F(UiRaycastTest, OverlappingTargetsComeTopmostFirst) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* root = canvas->gameObject();
    Image* back = MakeImage("Back", root, {0, 0}, {600, 600});
    MakeImage("Child", back->gameObject(), {0, 0}, {100, 100});
    MakeImage("Front", root, {0, 0}, {200, 200});
    Image* quiet = MakeImage("Quiet", root, {0, 0}, {300, 300});
    // Quiet, Off, Flat and Bare all cover the centre and come later than Front, so each would head
    // the list if its own reason for being skipped stopped working.
    quiet->raycastTarget = false;
    Image* off = MakeImage("Off", root, {0, 0}, {300, 300});
    off->SetEnabled(false);
    // A y scale of 0 leaves the rectangle without height, so it has no area to hit.
    MakeImage("Flat", root, {0, 0}, {300, 300})->transform()->SetLocalScale({1, 0, 1});
    MakeElement("Bare", root, {0, 0}, {300, 300});  // a rectangle without a graphic

    // Child precedes its parent Back because children lie over parents; Front precedes both
    // because it is a later sibling of Back.
    EXPECT_EQ(HitNames({540, 960}), (Names{"Front", "Child", "Back"}));
    EXPECT_EQ(HitNames({540 + 150, 960}), (Names{"Back"}));  // outside Front and Child
    EXPECT_EQ(HitNames({540 + 300, 960}), Names{});          // the right edge is outside
    // The point {240, 660} is the lower left corner of Back and counts as inside, while the right
    // edge at x 840 does not.
    EXPECT_EQ(HitNames({540 - 300, 960 - 300}), (Names{"Back"}));
}

// All images share the canvas centre, so one point shows the whole stack and each change can be
// read from the names that leave or return.
TEST_F(UiRaycastTest, HiddenParentsAndNonBlockingGroupsHideTheirSubtree) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* root = canvas->gameObject();
    MakeImage("Background", root, {0, 0}, {1080, 1920});
    Image* hidden = MakeImage("Hidden", root, {0, 0}, {400, 400});
    MakeImage("UnderHidden", hidden->gameObject(), {0, 0}, {100, 100});
    hidden->gameObject()->SetActive(false);
    Image* popup = MakeImage("Popup", root, {0, 0}, {400, 400});
    MakeImage("PopupButton", popup->gameObject(), {0, 0}, {100, 100});
    // The group sits on Popup itself, so it governs both Popup and PopupButton.
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();

    EXPECT_EQ(HitNames({540, 960}), (Names{"PopupButton", "Popup", "Background"}));
    group->alpha = 0.0f;  // transparent still blocks
    EXPECT_EQ(HitNames({540, 960}), (Names{"PopupButton", "Popup", "Background"}));
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({540, 960}), (Names{"Background"}));
    group->SetEnabled(false);  // a disabled group has no say
    EXPECT_EQ(HitNames({540, 960}), (Names{"PopupButton", "Popup", "Background"}));
    // Hidden was made before Popup, so its subtree returns beneath Popup and above Background. The
    // group still has blocksRaycasts off but is disabled, so Popup stays in the list.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(HitNames({540, 960}), (Names{"PopupButton", "Popup", "UnderHidden", "Hidden", "Background"}));
}

// The three images cover the same point, so the order of names comes from the canvases alone.
TEST_F(UiRaycastTest, LaterAndHigherSortedCanvasesAreOnTopAndOverlaysAboveCameraCanvases) {
    SceneObject* camObj = world.Create("Camera");
    auto* cam = camObj->AddComponent<OrthoCamera>();
    Canvas* game = MakeCanvas("Game");
    MakeImage("GameImage", game->gameObject(), {0, 0}, {200, 200});
    Canvas* popup = MakeCanvas("Popup");
    MakeImage("PopupImage", popup->gameObject(), {0, 0}, {200, 200});
    Canvas* ads = MakeCanvas("Ads");
    // Ads is both the newest canvas and the one with the highest sortingOrder, yet it must come
    // last: the render mode is compared before either of those.
    ads->renderMode = RenderMode::ScreenSpaceCamera;
    ads->worldCamera = cam;
    ads->sortingOrder = 100;
    MakeImage("AdsImage", ads->gameObject(), {0, 0}, {200, 200});

    EXPECT_EQ(HitNames({540, 960}), (Names{"PopupImage", "GameImage", "AdsImage"}));
    // Until here Game and Popup had equal sorting orders and the later one won; a higher order now
    // outweighs creation order.
    game->sortingOrder = 1;
    EXPECT_EQ(HitNames({540, 960}), (Names{"GameImage", "PopupImage", "AdsImage"}));
    popup->SetEnabled(false);
    EXPECT_EQ(HitNames({540, 960}), (Names{"GameImage", "AdsImage"}));
}

TEST_F(UiRaycastTest, PointerOverUiFollowsThePointer) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Bar", canvas->gameObject(), {0, -860}, {1080, 200});  // the bottom 200 pixels
    // The move is only queued, so a world step has to process it before IsPointerOverUI can
    // reflect it. Bar covers y 0 to 200, which holds 100 but not 1000.
    Input::QueueMove({540, 100});
    world.Step();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverUI());
    Input::QueueMove({540, 1000});
    world.Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverUI());
}

}  // namespace
