// The smoother of move paths and drawn lines.
#include <gtest/gtest.h>

#include "engine/CurveSmoother.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {
std::vector<Vector3> Smooth(std::vector<Vector3> p, float segment = 0.15f) {
    return CurveSmoother::Smooth(p, segment);
}
}  // namespace

TEST(CurveSmootherTest, InsertsNMinusOneSamplesWhereNIsAtLeastTwo) {
    struct Case {
        const char* name;
        float distance;
        size_t inserted;
    };
    const Case cases[] = {
        {"0.25 apart: n = 1", 0.25f, 0},    {"just below two segments", 0.2999f, 0},
        {"exactly two segments", 0.30f, 1}, {"0.5 apart: n = 3", 0.5f, 2},
        {"1.0 apart: n = 6", 1.0f, 5},      {"same point", 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 a{1, 2, 0}, b{1 + c.distance * 0.6f, 2 + c.distance * 0.8f, 0};
        auto out = Smooth({a, b});
        ASSERT_EQ(out.size(), 2 + c.inserted);
        EXPECT_EQ(out.front(), a);
        EXPECT_EQ(out.back(), b);
        // Two points give a straight, evenly sampled segment.
        for (size_t k = 1; k + 1 < out.size(); ++k) {
            Vector3 want =
                Vector3::LerpUnclamped(a, b, static_cast<float>(k) / static_cast<float>(c.inserted + 1));
            EXPECT_NEAR(out[k].x, want.x, 1e-5f);
            EXPECT_NEAR(out[k].y, want.y, 1e-5f);
        }
    }
}

TEST(CurveSmootherTest, KeepsEveryPointAndCurvesThroughThem) {
    std::vector<Vector3> pts = {{0, 0, 0}, {1, 1, 0.5f}, {2, 0, 1}, {2.1f, 0.1f, 1}, {4, 0, 0}};
    auto out = Smooth(pts, 0.2f);
    // Every given point is there, exactly, in order.
    size_t at = 0;
    std::vector<size_t> where;
    for (size_t i = 0; i < out.size() && at < pts.size(); ++i)
        if (out[i] == pts[at]) where.push_back(i), ++at;
    ASSERT_EQ(where.size(), pts.size());
    // Span by span: floor(d / 0.2) - 1 samples, or none.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        int n = static_cast<int>(std::floor(Vector3::Distance(pts[i], pts[i + 1]) / 0.2f));
        EXPECT_EQ(where[i + 1] - where[i] - 1, static_cast<size_t>(n >= 2 ? n - 1 : 0)) << "span " << i;
    }
    // The curve bulges past the corner point's chord: it is not the polyline.
    size_t mid = where[0] + (where[1] - where[0]) / 2;
    EXPECT_GT(out[mid].y, out[mid].x * 1.0f + 1e-3f);
    // And it moves steadily along each span (no loops): x grows on the first span.
    for (size_t i = where[0]; i < where[1]; ++i) EXPECT_LT(out[i].x, out[i + 1].x);
}

TEST(CurveSmootherTest, BadInputReturnsThePointsAsTheyAre) {
    engine::testing::TestWorld world;
    std::vector<Vector3> pts = {{0, 0, 0}, {5, 0, 0}};
    EXPECT_EQ(Smooth(pts, 0.0f), pts);
    EXPECT_EQ(Smooth(pts, -1.0f), pts);
    EXPECT_EQ(Smooth(pts, NAN), pts);
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(Smooth({}).empty());
    EXPECT_EQ(Smooth({{1, 1, 1}}).size(), 1u);
    EXPECT_EQ(Smooth({{0, 0, 0}, {INFINITY, 0, 0}}).size(), 2u);
    EXPECT_EQ(Smooth({{0, 0, 0}, {1000, 0, 0}}, 1e-6f).size(), 100001u) << "capped";
}
