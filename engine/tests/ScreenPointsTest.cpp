// Screen positions of scene objects for pointer scripts' "@/Path" points.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/PointerScript.hpp"

using namespace engine;
using namespace uitest;

namespace {

// Adds a camera at the world's origin, so world point (0, 0) falls on the screen's centre, (540,
// 960).
struct ScreenPointsTest : UiTest {
    void SetUp() override {
        SceneObject* camObj = world.Create("Main Camera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<OrthoCamera>();  // 100 pixels per unit on 1080 x 1920
    }
    OrthoCamera* cam = nullptr;
};

TEST_F(ScreenPointsTest, UiRectangleCentresAndWorldObjectCentres) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* hint = MakeElement("Hint", canvas->gameObject(), {0, 0}, {200, 100});
    hint->anchorMin = hint->anchorMax = {1, 0};
    hint->pivot = {1, 0};  // bottom right corner; its centre is 100 left and 50 up from it
    SceneObject* level = world.Create("Level");
    // One unit right and two down from the centre: 540 + 100 = 640 and 960 - 200 = 760.
    level->transform()->SetPosition({1, -2, 0});
    SceneObject* door = world.Create("Door", level);
    auto* sprite = door->AddComponent<SpriteRenderer>();
    sprite->sprite = MakeSprite("door", 100, 300);
    // Mirrored vertically: a negative scale must not shift the centre that is reported.
    door->transform()->SetLocalScale({1, -1, 1});

    auto at = [&](const std::string& path) { return ScreenPositionOf(world.scene(), path, cam); };
    ExpectNear(*at("/Canvas/Hint"), {980, 50});
    ExpectNear(*at("/Level"), {640, 760});       // no renderer: its position
    ExpectNear(*at("/Level/Door"), {640, 760});  // the sprite's centre
    // Half a unit to the right adds 50 pixels, 640 to 690.
    door->transform()->SetLocalPosition({0.5f, 0, 0});
    ExpectNear(*at("/Level/Door"), {690, 760});

    EXPECT_FALSE(at("/Level/Window"));
    // The door is itself still active; switching off its parent is enough to leave it without a
    // screen position.
    level->SetActive(false);
    EXPECT_FALSE(at("/Level/Door"));
    level->SetActive(true);
    EXPECT_FALSE(ScreenPositionOf(world.scene(), "/Level/Door", nullptr));  // no camera for the world
    EXPECT_TRUE(ScreenPositionOf(world.scene(), "/Canvas/Hint", nullptr));  // the UI needs none
}

TEST_F(ScreenPointsTest, PointerScriptTapsAButtonByPath) {
    Canvas* canvas = MakeCanvas("Canvas", {1080, 1920}, 1.0f);
    // The screen differs in size and shape from the 1080 x 1920 passed to the canvas, so the tap
    // must land where the button really ends up.
    world.SetScreenSize(720, 1560);
    Button* play = MakeButton("Play", canvas->gameObject(), {0, -600}, {400, 160});
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    std::string error;
    // Parsing accepts the missing path: paths are looked up through the resolver while the script
    // is fed, not here.
    auto script = PointerScript::Parse("0.1 tap @/Canvas/Play\n0.5 tap @/Canvas/Missing\n", error);
    ASSERT_TRUE(script) << error;
    script->SetResolver([&](const std::string& path) { return ScreenPositionOf(world.scene(), path, cam); });
    bool fed = true;
    while (fed && !script->Finished()) {
        // Feeds the events due by the time of the frame about to run, so the step below handles
        // them. A path that cannot be resolved makes Feed return false and fill `error`, which
        // ends the loop.
        fed = script->Feed(Time::unscaledTimeAsDouble + world.dt(), error);
        world.Step();
    }
    // The tap at 0.1 s clicked before the one at 0.5 s failed.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(fed);
    EXPECT_NE(error.find("/Canvas/Missing"), std::string::npos);
}

}  // namespace
