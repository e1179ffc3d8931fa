#pragma once
// An offscreen software renderer on a plain surface, so the drawing tests need no display, and a
// hand-made draw list to draw into it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/Render.hpp"
#include "engine/DrawList.hpp"
#include "engine/Log.hpp"

namespace desktop::testing {

inline bool operator==(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 200;
    static constexpr SDL_Color kBackground{10, 20, 30, 255};

    void SetUp() override;
    void TearDown() override;

    // A layer of the list for the items below (one is enough for these tests).
    engine::DrawItem& Add(engine::DrawKind kind, engine::Rect rect);
    // Clears to the background, draws the list.
    void DrawFrame();
    // The target's pixel at (x, y), in the list's coordinates (origin bottom left).
    SDL_Color At(int x, int y);
    // Pixels inside the list rectangle that differ from the background.
    int LitPixels(engine::Rect r);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<engine::LogCapture> log_;
    engine::DrawList list_;
    int layer_ = 0;
};

// Colours within a little of each other (blending rounds differently by renderer).
::testing::AssertionResult Near(SDL_Color actual, SDL_Color expected, int tolerance = 3);

}  // namespace desktop::testing
