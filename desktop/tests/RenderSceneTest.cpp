// A scene built by the engine, turned into its draw list at the render stage and drawn: what the
// list leaves out (an inactive object, a faded-out image) leaves no pixel behind.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "desktop/Placeholder.hpp"
#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/DrawList.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/testing/TestWorld.hpp"

namespace desktop::testing {
namespace {

// A sprite asset without a picture file but with a size, as the placeholder needs one.
engine::AssetPtr<engine::Sprite> SizedSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->SetPath("Sprites/" + name);
    s->width = 50;
    s->height = 50;
    return s;
}

class RenderSceneTest : public RenderTest {
protected:
    engine::testing::TestWorld world;

    void SetUp() override {
        RenderTest::SetUp();
        world.SetScreenSize(kSize, kSize);
        // One world unit is 100 pixels: world (x, y) is screen (100 + 100 x, 100 + 100 y).
        engine::SceneObject* cam = world.Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 1.0f;
        world.engine().Get<engine::DrawListStage>().SetEnabled(true);
    }

    engine::SpriteRenderer* Sprite(const std::string& name, engine::Vector3 at) {
        engine::SceneObject* o = world.Create(name);
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = SizedSprite(name);
        return r;
    }

    void DrawStage() {
        world.Step();
        const engine::DrawList& built = world.engine().Get<engine::DrawListStage>().list();
        SDL_SetRenderDrawColor(sdl_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderClear(sdl_);
        renderer_->Draw(built);
        SDL_RenderFlush(sdl_);
    }
};

TEST_F(RenderSceneTest, WhatTheSceneHidesIsNotDrawn) {
    Sprite("Shown", {-0.5f, -0.5f, 0});
    Sprite("Hidden", {0.5f, 0.5f, 0})->gameObject()->SetActive(false);
    // A canvas with an image faded out by its group, one shown beside it.
    engine::SceneObject* canvas = world.Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto image = [&](const std::string& name, engine::Vector2 at) {
        engine::SceneObject* o = world.Create(name, canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {40, 40};
        auto* img = o->AddComponent<engine::Image>();
        img->color = engine::Color::red();
        return o;
    };
    image("ShownImage", {-50, 50});
    image("FadedImage", {50, -50})->AddComponent<engine::CanvasGroup>()->alpha = 0;
    DrawStage();
    EXPECT_TRUE(Near(At(28, 28), PlaceholderColor("Shown")));
    EXPECT_EQ(LitPixels({125, 125, 50, 50}), 0) << "the inactive sprite";
    EXPECT_TRUE(Near(At(32, 132), {255, 0, 0, 255}));
    EXPECT_EQ(LitPixels({130, 30, 40, 40}), 0) << "the faded image";

    // Shown again: drawn again, over the same frame loop.
    engine::testing::Must(world.scene().Find("Hidden")).SetActive(true);
    DrawStage();
    EXPECT_TRUE(Near(At(128, 128), PlaceholderColor("Hidden")));
}

}  // namespace
}  // namespace desktop::testing
