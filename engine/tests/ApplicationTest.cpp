/*
 * Tests the application services and the clock: which links may be opened, how pause changes reach
 * behaviours, whether seeded random numbers repeat, and how many fixed steps a second of scaled
 * time gives.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Records each pause call in order, so repeated or missing calls show up in the comparison.
struct PauseProbe : Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

TEST(ApplicationTest, OnlyWebAndStoreLinksAreOpenable) {
    EXPECT_TRUE(Application::IsOpenableLink("https://example.com/terms"));
    EXPECT_TRUE(Application::IsOpenableLink("http://example.com"));
    EXPECT_TRUE(Application::IsOpenableLink("market://details?id=com.example.game"));
    // Covers other schemes, a space or line break inside the link, and a leading dash.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a.b/ x",
                            "https://a.b/\n--x", "-https://a.b", "ftp://a.b", ""}) {
        EXPECT_FALSE(Application::IsOpenableLink(bad)) << bad;
    }
}

TEST(ApplicationTest, PauseAndResumeReachLiveBehaviours) {
    engine::testing::TestWorld world;
    auto* p = world.Create("P")->AddComponent<PauseProbe>();
    Application::SetPaused(true);
    // Pausing while already paused must not notify again, so the probe expects two entries from
    // three calls.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
    Application::OpenURL("https://example.com");
    EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{"https://example.com"});
}

TEST(ApplicationTest, SeededRandomReplaysAndStaysInRange) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(3, 8));
    // The same seed must give the same hundred values.
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(3, 8);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        seen.insert(v);
    }
    // The upper bound of the integer range is excluded: 3 to 8 yields 3 through 7.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(ApplicationTest, FixedStepsFollowScaledTime) {
    engine::testing::TestWorld world(60.0f);
    struct Fixed : Behaviour {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside FixedUpdate the delta is the fixed step, not the frame time.
            EXPECT_FLOAT_EQ(Time::deltaTime, 0.02f);
        }
    };
    auto* f = world.Create("F")->AddComponent<Fixed>();
    world.StepSeconds(1.0);
    // One second divided into steps of 0.02 gives 50.
    EXPECT_EQ(f->steps, 50);
    Time::timeScale = 0.0f;
    world.StepSeconds(1.0);
    // At time scale 0 no scaled time passes, so the count stays.
    EXPECT_EQ(f->steps, 50);
}

}  // namespace
