/*
 * Sets up SDL without a display and gives each test a 200 by 200 ARGB surface to draw on and read
 * back. Items added to the shared list stay there until a test clears it, and a frame paints the
 * whole list over the background. Pixels are read straight from the surface's memory, so a frame
 * has to be drawn before they mean anything.
 */
#include "RenderFixture.hpp"

#include <cstdlib>

namespace desktop::testing {

void RenderTest::SetUp() {
    // No display needed: the dummy video driver, and a renderer that draws into memory.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    log_ = std::make_unique<engine::LogCapture>();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(
        sdl_, std::getenv("RIDDLES_CONTENT") ? std::getenv("RIDDLES_CONTENT") : "");
    list_.Clear();
    list_.screenWidth = kSize;
    list_.screenHeight = kSize;
    layer_ = list_.AddLayer(engine::DrawSpace::OverlayCanvas, "Canvas", 0, 1.0f);
}

void RenderTest::TearDown() {
    // The order is the reverse of creation: the renderer works on sdl_, and sdl_ draws into
    // surface_. GoogleTest also runs this after a failed ASSERT in SetUp, hence the null checks.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    log_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::DrawItem& RenderTest::Add(engine::DrawKind kind, engine::Rect rect) {
    engine::DrawItem& item = list_.Add(kind, layer_);
    item.rect = rect;
    // Corners go bottom left, top left, top right, bottom right, with y running up.
    item.quad = {engine::Vector2{rect.x, rect.y}, engine::Vector2{rect.x, rect.y + rect.height},
                 engine::Vector2{rect.x + rect.width, rect.y + rect.height},
                 engine::Vector2{rect.x + rect.width, rect.y}};
    return item;
}

void RenderTest::DrawFrame() {
    SDL_SetRenderDrawColor(sdl_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(sdl_);
    renderer_->Draw(list_);
    // SDL may queue draw commands; the flush gets them into the surface before At reads it.
    SDL_RenderFlush(sdl_);
}

SDL_Color RenderTest::At(int x, int y) {
    SDL_Color c{};
    // Surface rows run down and pitch counts bytes: At(0, 0) reads row 199, at index 199 * pitch /
    // 4.
    SDL_GetRGBA(static_cast<const Uint32*>(surface_->pixels)[(kSize - 1 - y) * surface_->pitch / 4 + x],
                surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

int RenderTest::LitPixels(engine::Rect r) {
    int lit = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (!Near(At(x, y), kBackground, 8)) ++lit;
        }
    }
    return lit;
}

::testing::AssertionResult Near(SDL_Color actual, SDL_Color expected, int tolerance) {
    auto off = [&](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) > tolerance; };
    // Alpha is not compared, only the three colour channels.
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace desktop::testing
