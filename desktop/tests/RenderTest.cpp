// Drawing a hand-made draw list into an offscreen software renderer and reading a few pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.hpp"
#include "desktop/Placeholder.hpp"
#include "desktop/Screenshot.hpp"
#include "engine/testing/CaseTable.hpp"
#include "engine/testing/TestWorld.hpp"

namespace desktop::testing {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Rect;

constexpr SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST_F(RenderTest, LaterItemsDrawOverEarlierOnesAndAlphaBlends) {
    // The red block covers 20 to 119 on both axes and the blue one 70 to 169, so (100, 100) lies
    // in both and shows which was drawn last.
    Add(DrawKind::Image, {20, 20, 100, 100}).color = Color::red();
    Add(DrawKind::Image, {70, 70, 100, 100}).color = Color::blue();
    Add(DrawKind::Image, {0, 150, 50, 50}).color = Color(1, 1, 1, 0.5f);
    DrawFrame();
    EXPECT_TRUE(Near(At(30, 30), kRed));
    EXPECT_TRUE(Near(At(100, 100), kBlue)) << "the later block is on top where they overlap";
    EXPECT_TRUE(Near(At(160, 160), kBlue));
    // Half of 255 plus half of the background's 10, 20 and 30 gives 132.5, 137.5 and 142.5; Near's
    // default tolerance of 3 takes either rounding.
    EXPECT_TRUE(Near(At(10, 190), {132, 137, 142, 255})) << "half white over the background";
    EXPECT_TRUE(Near(At(190, 10), kBackground)) << "nothing drawn where no item is";
    // The list's y runs up: the first block sits at the target's bottom left.
    EXPECT_TRUE(Near(At(30, 130), kBackground));
}

TEST_F(RenderTest, AnImageWithoutSpriteIsAPlainBlockNamedOnlyWhenSmall) {
    auto& dim = Add(DrawKind::Image, {0, 0, 200, 200});
    dim.object = "DimPanel";
    dim.color = Color(0, 0, 0, 0.5f);
    // No colour is set here, and the check at (102, 102) expects the block to come out white,
    // close to its corner and clear of the name in the middle.
    auto& button = Add(DrawKind::Image, {100, 100, 90, 40});
    button.object = "BtnBack";
    DrawFrame();
    EXPECT_TRUE(Near(At(20, 20), {5, 10, 15, 255})) << "the panel halves the background";
    EXPECT_TRUE(Near(At(102, 102), kWhite));
    // Every pixel of the target is sorted by whether the button covers it. On the button, a red
    // channel below 100 counts as ink, since the block itself is white. Elsewhere, a pixel that is
    // not the dimmed background counts as stray ink, which would mean the panel's name had been
    // written.
    int ink = 0, inkOnPanel = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool onButton = x >= 100 && x < 190 && y >= 100 && y < 140;
            const SDL_Color c = At(x, y);
            if (onButton)
                ink += c.r < 100 ? 1 : 0;
            else
                inkOnPanel += Near(c, {5, 10, 15, 255}, 4) ? 0 : 1;
        }
    }
    EXPECT_GT(ink, 30) << "the button's name in black on white";
    EXPECT_EQ(inkOnPanel, 0) << "no name on a backdrop";
}

TEST_F(RenderTest, AListBuiltForAnotherScreenSizeIsScaledOntoTheTarget) {
    // The list now claims a 100 by 100 screen while the target stays 200 by 200, so everything
    // doubles. The block at x 50 to 100, y 0 to 50 lands on x 100 to 200, y 0 to 100. The points
    // checked below lie inside it, left of it at (90, 50) and above it at (150, 110).
    list_.screenWidth = kSize / 2;
    list_.screenHeight = kSize / 2;
    Add(DrawKind::Image, {50, 0, 50, 50}).color = Color::red();  // the right half of the bottom
    DrawFrame();
    EXPECT_TRUE(Near(At(150, 50), kRed));
    EXPECT_TRUE(Near(At(190, 90), kRed));
    EXPECT_TRUE(Near(At(90, 50), kBackground));
    EXPECT_TRUE(Near(At(150, 110), kBackground));
}

TEST(PlaceholderColour, IsFixedByTheNameAndSpreadsNamesApart) {
    // FNV-1a's published values: the colour of a sprite does not change between runs or builds.
    EXPECT_EQ(PlaceholderHash(""), 2166136261u);
    EXPECT_EQ(PlaceholderHash("a"), 0xe40c292cu);
    EXPECT_EQ(PlaceholderHash("foobar"), 0xbf9cf968u);
    const char* names[] = {"Apple", "AppleRed", "AppleGreen", "DogSleeping", "Hand", "Key", "Door", "Coin"};
    for (const char* a : names) {
        const SDL_Color ca = PlaceholderColor(a);
        EXPECT_EQ(ca.a, 255);
        for (const char* b : names) {
            // Both loops walk the same array, so comparing pointers is enough to skip a name
            // paired with itself.
            if (a == b) continue;
            const SDL_Color cb = PlaceholderColor(b);
            EXPECT_FALSE(ca.r == cb.r && ca.g == cb.g && ca.b == cb.b) << a << " and " << b;
        }
    }
}

TEST_F(RenderTest, ASpriteWithoutPictureIsABlockInItsNamesColourWithTheNameOnIt) {
    auto& plain = Add(DrawKind::Sprite, {10, 10, 180, 80});
    plain.object = "Tree";
    plain.sprite = "AppleTreeWithoutPicture";
    auto& tinted = Add(DrawKind::Sprite, {10, 110, 80, 80});
    tinted.sprite = "Key";
    tinted.color = Color::red();  // tints like a picture: only the red channel stays
    // With no sprite name set, the placeholder has to take its colour from the object's name.
    auto& unnamed = Add(DrawKind::Particle, {150, 150, 10, 10});
    unnamed.object = "Spark";
    // A skeleton's part over a white block: see-through, so what a hint hand covers shows.
    Add(DrawKind::Image, {110, 110, 80, 30}).color = Color::white();
    auto& part = Add(DrawKind::SkeletonPart, {110, 110, 30, 30});
    part.sprite = "hand";
    DrawFrame();
    // Inside the frame, away from the label in the middle.
    EXPECT_TRUE(Near(At(16, 16), PlaceholderColor("AppleTreeWithoutPicture")));
    // (11, 11) is one pixel in from the block's corner and falls on its frame, while (16, 16)
    // above is already past it.
    EXPECT_TRUE(Near(At(11, 11), PlaceholderBorder(PlaceholderColor("AppleTreeWithoutPicture"))));
    // The tint multiplies channel by channel: red times 1 stays as it is, green and blue times 0
    // vanish.
    EXPECT_TRUE(Near(At(16, 116), {PlaceholderColor("Key").r, 0, 0, 255}));
    EXPECT_TRUE(Near(At(155, 155), PlaceholderColor("Spark"))) << "no sprite name: the object's";
    const SDL_Color hand = PlaceholderColor("hand");
    // Blends 60 percent of the part over 40 percent of what lies under it, as 153 / 255 is 0.6 and
    // 102 / 255 is 0.4; the 127 rounds to nearest. A channel of 100 over white gives (15300 +
    // 26010 + 127) / 255 = 162.
    auto over = [](Uint8 c, Uint8 under) { return static_cast<Uint8>((c * 153 + under * 102 + 127) / 255); };
    EXPECT_TRUE(Near(At(114, 114), {over(hand.r, 255), over(hand.g, 255), over(hand.b, 255), 255}));
    // The label: pixels in the label's colour in the middle band.
    const SDL_Color ink = PlaceholderLabelColor(PlaceholderColor("AppleTreeWithoutPicture"));
    // The block spans y 10 to 89, so the rows 40 to 59 are its middle, where the label sits. The
    // wide tolerance of 40 also counts pixels that are not quite the full label colour.
    int inked = 0;
    for (int x = 20; x < 180; ++x) {
        for (int y = 40; y < 60; ++y) inked += Near(At(x, y), ink, 40) ? 1 : 0;
    }
    EXPECT_GT(inked, 40) << "the name is written on the block";
    // The same list drawn again by another renderer: the same colours.
    const SDL_Color before = At(16, 16);
    // The new renderer starts with nothing kept from the old one, and the tolerance of 0 below
    // demands the very same colour, so it can depend only on the item.
    renderer_ = std::make_unique<Renderer>(sdl_, "");
    DrawFrame();
    EXPECT_TRUE(Near(At(16, 16), before, 0));
}

// One row of the fill table. Amount is the share of the block that stays, from 0 to 1. Either
// point list may be empty, as in the last two rows; its loop then checks nothing and the count of
// lit pixels still does.
struct FillCase : engine::testing::NamedCase {
    engine::FillMethod method;
    float amount;
    std::vector<SDL_Point> kept;  // list coordinates inside the 100x100 block at (50, 50)
    std::vector<SDL_Point> empty;
};

class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, TheFillCutsTheImage) {
    const FillCase& c = GetParam();
    // A plain block and a placeholder with its name: the fill cuts both, label included.
    for (bool placeholder : {false, true}) {
        // Without clearing, the second pass would draw over the plain block of the first and its
        // empty points would be lit. Clearing calls for a new layer too, and Add puts its items
        // into whatever layer_ names.
        list_.Clear();
        layer_ = list_.AddLayer(engine::DrawSpace::OverlayCanvas, "Canvas", 0, 1.0f);
        auto& item = Add(DrawKind::Image, {50, 50, 100, 100});
        if (placeholder) item.sprite = "LoadingBarFillWithALongName";
        // White leaves the placeholder its own colour. The plain block would be white anyway, so
        // it gets green to tell it from the background by a real tint.
        item.color = placeholder ? Color::white() : Color::green();
        item.fillMethod = c.method;
        item.fillAmount = c.amount;
        DrawFrame();
        for (SDL_Point p : c.kept) {
            EXPECT_FALSE(Near(At(p.x, p.y), kBackground, 8)) << placeholder << " at " << p.x << "," << p.y;
        }
        for (SDL_Point p : c.empty) {
            EXPECT_TRUE(Near(At(p.x, p.y), kBackground)) << placeholder << " at " << p.x << "," << p.y;
        }
        // Only the kept share of the block is coloured, the label's pixels with it.
        const int lit = LitPixels({50, 50, 100, 100});
        // The block has 100 * 100 = 10000 pixels, so a quarter fill should light about 2500. The
        // margin of 300 leaves room for pixels along the cut edges.
        EXPECT_NEAR(lit, c.amount * 10000, 300) << placeholder;
    }
}

// The block's centre is (100, 100), and radial fills start at the top and run clockwise. A quarter
// therefore keeps only the top right, a half the whole right side, and three quarters everything
// but the top left, where (60, 140) lies. The rows for 1 and 0 cover the two ends, where nothing
// or everything is cut away.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{{"HorizontalHalf"},
                               engine::FillMethod::Horizontal,
                               0.5f,
                               {{55, 100}, {95, 100}},
                               {{105, 100}, {145, 100}}},
                      FillCase{{"VerticalHalfFromTheBottom"},
                               engine::FillMethod::Vertical,
                               0.5f,
                               {{100, 55}, {100, 95}},
                               {{100, 105}, {100, 145}}},
                      FillCase{{"RadialHalfClockwiseFromTheTop"},
                               engine::FillMethod::Radial360,
                               0.5f,
                               {{120, 140}, {140, 60}, {105, 100}},
                               {{80, 140}, {60, 60}, {95, 100}}},
                      FillCase{{"RadialQuarter"},
                               engine::FillMethod::Radial360,
                               0.25f,
                               {{140, 140}, {110, 145}},
                               {{140, 60}, {60, 140}, {60, 60}}},
                      FillCase{{"RadialThreeQuarters"},
                               engine::FillMethod::Radial360,
                               0.75f,
                               {{140, 140}, {140, 60}, {60, 60}},
                               {{60, 140}}},
                      FillCase{{"Whole"}, engine::FillMethod::Horizontal, 1.0f, {{55, 55}, {145, 145}}, {}},
                      FillCase{{"Nothing"}, engine::FillMethod::Radial360, 0.0f, {}, {{100, 100}, {55, 55}}}),
    engine::testing::CaseName());

TEST_F(RenderTest, TextIsDrawnInsideItsRectangleInItsColourAndAlignment) {
    auto& centred = Add(DrawKind::Text, {20, 120, 160, 60});
    centred.text = "Level 12";
    centred.fontSize = 30;
    centred.color = Color::white();
    auto& left = Add(DrawKind::Text, {20, 20, 160, 60});
    left.text = "Hi";
    left.fontSize = 20;
    left.alignment = engine::TextAnchor::UpperLeft;
    left.color = Color::red();
    DrawFrame();
    EXPECT_GT(LitPixels({20, 120, 160, 60}), 150);
    EXPECT_EQ(LitPixels({0, 100, 20, 100}) + LitPixels({180, 100, 20, 100}), 0) << "nothing outside";
    // Upper left: ink only in the top-left corner of its box, and red.
    EXPECT_GT(LitPixels({20, 55, 50, 25}), 20);
    EXPECT_EQ(LitPixels({20, 20, 160, 30}), 0);
    EXPECT_EQ(LitPixels({100, 20, 80, 60}), 0);
    // One pixel of nearly pure red is enough, because glyph edges may be blended with the
    // background. Both loops stop at the first one found.
    bool red = false;
    for (int x = 20; x < 70 && !red; ++x) {
        for (int y = 55; y < 80 && !red; ++y) red = Near(At(x, y), kRed, 10);
    }
    EXPECT_TRUE(red);
}

TEST_F(RenderTest, AnAuthoredSizeTooBigForTheBoxShrinksToFit) {
    auto& t = Add(DrawKind::Text, {50, 50, 100, 30});
    t.text = "A rather long sentence";
    t.fontSize = 60;
    DrawFrame();
    EXPECT_GT(LitPixels({50, 50, 100, 30}), 50);
    // The four strips lie left, right, above and below the box. Together they cover the rest of
    // the target, so a single pixel of text spilling out in any direction fails the test.
    EXPECT_EQ(LitPixels({0, 0, 50, 200}) + LitPixels({150, 0, 50, 200}) + LitPixels({50, 80, 100, 120}) +
                  LitPixels({50, 0, 100, 50}),
              0);
}

TEST_F(RenderTest, TextsNoLongerShownAreFreed) {
    // A ticking timer: a new text each frame must not pile up textures.
    for (int i = 0; i < 3 * TextRenderer::kKeepFrames; ++i) {
        list_.Clear();
        layer_ = list_.AddLayer(engine::DrawSpace::OverlayCanvas, "Canvas", 0, 1.0f);
        // The counter makes each frame's text differ from the ones before it, so a block cached
        // for an earlier frame can never be used again.
        Add(DrawKind::Text, {0, 0, 200, 40}).text = "00:" + std::to_string(i);
        DrawFrame();
    }
    // Three times kKeepFrames different texts have been drawn by now; at most kKeepFrames plus 2
    // blocks may still be held.
    EXPECT_LE(renderer_->texts().cachedBlocks(), static_cast<size_t>(TextRenderer::kKeepFrames + 2));
}

TEST_F(RenderTest, APictureFileIsDrawnMirroredByTheFlips) {
    const std::string file = std::string(std::getenv("RIDDLES_CONTENT")) + "/Sprites/Apple.png";
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // A fixed 32-bit format lets the pixels be read as Uint32 below, whatever format the file was
    // stored in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    // Rows count down from the top here, as in the surface, unlike At, which counts up from the
    // bottom.
    auto source = [&](int x, int yDown) {
        SDL_Color c{};
        SDL_GetRGBA(static_cast<const Uint32*>(rgba->pixels)[yDown * rgba->pitch / 4 + x], rgba->format, &c.r,
                    &c.g, &c.b, &c.a);
        return c;
    };
    const int w = rgba->w, h = rgba->h;
    // Drawn at its own size at (0, 0), and mirrored left to right at (100, 0).
    auto& a = Add(DrawKind::Sprite, {0, 0, float(w), float(h)});
    a.sprite = "Apple";
    a.file = file;
    auto& b = Add(DrawKind::Sprite, {100, 0, float(w), float(h)});
    b.sprite = "Apple";
    b.file = "Sprites/Apple.png";  // relative to the content folder
    b.flipX = true;
    DrawFrame();
    DrawFrame();
    int compared = 0;
    for (int yDown : {h / 4, h / 2, 3 * h / 4}) {
        for (int x : {w / 4, w / 2, 3 * w / 4}) {
            const SDL_Color s = source(x, yDown);
            // Pixels that are not fully opaque blend with the background, so they cannot be
            // compared with the file directly. The count after the loops makes sure that enough of
            // the nine points were left to compare.
            if (s.a != 255) continue;
            // The picture's top row, yDown 0, sits at list y h - 1. In the mirrored copy, column 0
            // lands on the last column, 100 + w - 1.
            EXPECT_TRUE(Near(At(x, h - 1 - yDown), s, 6)) << x << "," << yDown;
            EXPECT_TRUE(Near(At(100 + w - 1 - x, h - 1 - yDown), s, 6)) << "mirrored " << x << "," << yDown;
            ++compared;
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GE(compared, 3);
    // The absolute and the relative name count as two entries although they mean the same file,
    // and the second frame adds none.
    EXPECT_EQ(renderer_->textures().size(), 2u) << "each file (as named) loaded once";
}

TEST_F(RenderTest, APictureThatCannotBeLoadedIsAPlaceholderAndSaidOnce) {
    auto& item = Add(DrawKind::Sprite, {10, 10, 100, 100});
    item.sprite = "Broken";
    item.file = "/nonexistent/Broken.png";
    DrawFrame();
    // The second frame meets the same failed file again; it must not log a second error.
    DrawFrame();
    EXPECT_TRUE(Near(At(15, 15), PlaceholderColor("Broken")));
    int said = 0;
    for (const std::string& l : log_->Lines(engine::LogLevel::Error)) {
        said += l.find("cannot load the picture '/nonexistent/Broken.png'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
}

TEST_F(RenderTest, LinesRunWithTheirWidthAndColourFromStartToEnd) {
    // A line is placed by its points, so the rectangle stays empty.
    auto& line = Add(DrawKind::Line, {});
    line.points = {{20, 100}, {100, 100}, {100, 180}};
    line.startWidth = 10;
    line.endWidth = 10;
    line.color = Color::red();
    line.endColor = Color::blue();
    DrawFrame();
    // The path is 160 long and these points lie 2 from either end, where the colour has hardly
    // begun to change; the tolerance of 12 allows for that.
    EXPECT_TRUE(Near(At(22, 100), kRed, 12));
    EXPECT_TRUE(Near(At(100, 178), kBlue, 12));
    EXPECT_FALSE(Near(At(100, 100), kBackground, 8)) << "the corner is joined";
    // The width of 10 reaches 5 to each side of y 100, so 103 is on the line and 108 is off it.
    // (60, 150) lies in the bend, which must not be filled.
    EXPECT_FALSE(Near(At(60, 103), kBackground, 8));
    EXPECT_TRUE(Near(At(60, 108), kBackground)) << "5 pixels each side";
    EXPECT_TRUE(Near(At(60, 150), kBackground));
}

TEST_F(RenderTest, AClippedItemShowsOnlyInsideItsViewport) {
    auto& item = Add(DrawKind::Image, {0, 0, 200, 200});
    item.color = Color::white();
    item.clipped = true;
    // The viewport covers x 50 to 149 and y 100 to 149. The checks look inside it, then below,
    // above and left of it. The red block lies wholly outside, so it shows only if the clip ends
    // with its item.
    item.clip = {50, 100, 100, 50};
    Add(DrawKind::Image, {0, 0, 20, 20}).color = Color::red();  // the next item is not clipped
    DrawFrame();
    EXPECT_TRUE(Near(At(100, 120), kWhite));
    EXPECT_TRUE(Near(At(100, 90), kBackground));
    EXPECT_TRUE(Near(At(100, 160), kBackground));
    EXPECT_TRUE(Near(At(40, 120), kBackground));
    EXPECT_TRUE(Near(At(10, 10), kRed));
}

TEST_F(RenderTest, ScreenshotsAreWrittenAsPngOrBmpAndReadBack) {
    engine::testing::TempFolder dir;
    Add(DrawKind::Image, {0, 0, 100, 200}).color = Color::red();
    DrawFrame();
    for (const char* name : {"shot.png", "shot.BMP"}) {
        const std::string file = dir.path() + "/" + name;
        std::string error;
        ASSERT_TRUE(SaveScreenshot(sdl_, file, error)) << error;
        SDL_Surface* back = IMG_Load(file.c_str());
        ASSERT_NE(back, nullptr) << name << ": " << IMG_GetError();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(back);
        ASSERT_NE(argb, nullptr);
        EXPECT_EQ(argb->w, kSize);
        EXPECT_EQ(argb->h, kSize);
        SDL_Color left{}, right{};
        const auto* px = static_cast<const Uint32*>(argb->pixels);
        // Pitch is in bytes, so dividing by 4 steps in pixels. Row 100 is read at x 50, in the red
        // left half, and at x 150, in the bare right half.
        SDL_GetRGBA(px[100 * argb->pitch / 4 + 50], argb->format, &left.r, &left.g, &left.b, &left.a);
        SDL_GetRGBA(px[100 * argb->pitch / 4 + 150], argb->format, &right.r, &right.g, &right.b, &right.a);
        SDL_FreeSurface(argb);
        EXPECT_TRUE(Near(left, kRed)) << name;
        EXPECT_TRUE(Near(right, kBackground)) << name;
    }
    // A folder that does not exist: refused with the reason, nothing left behind.
    std::string error;
    // The missing folder must not be created on the way, and the message has to name the full
    // path.
    EXPECT_FALSE(SaveScreenshot(sdl_, dir.path() + "/missing/shot.png", error));
    EXPECT_NE(error.find("cannot write '" + dir.path() + "/missing/shot.png'"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/missing"));
}

}  // namespace
}  // namespace desktop::testing
