// The window's size on the desktop: the size asked for when it fits, else the largest of the
// same shape that does, never below a pixel.
#include <gtest/gtest.h>

#include "desktop/Window.hpp"
#include "engine/testing/CaseTable.hpp"

namespace {

struct Fit : engine::testing::NamedCase {
    desktop::PixelSize wanted, room, expected;
};

class FitInsideTest : public ::testing::TestWithParam<Fit> {};

TEST_P(FitInsideTest, KeepsTheShapeAndFits) {
    const Fit& c = GetParam();
    const desktop::PixelSize got = desktop::FitInside(c.wanted, c.room);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitInsideTest,
    ::testing::Values(Fit{{"FitsAsItIs"}, {450, 800}, {1280, 1024}, {450, 800}},
                      Fit{{"ExactlyTheRoom"}, {1080, 1920}, {1080, 1920}, {1080, 1920}},
                      // A portrait phone screen on a landscape desktop: the height decides.
                      Fit{{"TallerThanTheDesktop"}, {1080, 1920}, {1256, 976}, {549, 976}},
                      // A narrow desktop: the width decides.
                      Fit{{"WiderThanTheDesktop"}, {1080, 1920}, {500, 2000}, {500, 888}},
                      Fit{{"NeverBelowAPixel"}, {10, 10000}, {1000, 50}, {1, 50}},
                      // No usable room reported: the wanted size stands.
                      Fit{{"UnknownRoom"}, {1080, 1920}, {0, 0}, {1080, 1920}}),
    engine::testing::CaseName());

}  // namespace
