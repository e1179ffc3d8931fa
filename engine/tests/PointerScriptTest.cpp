#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/PointerScript.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

struct PointerLog : Behaviour {
    std::vector<std::string> events;
    void Update() override {
        auto p = Input::mousePosition();
        auto at = std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        if (Input::GetMouseButtonDown(0)) events.push_back(std::to_string(Time::frameCount) + " down " + at);
        if (Input::GetMouseButtonUp(0)) events.push_back(std::to_string(Time::frameCount) + " up " + at);
    }
};

TEST(PointerScriptTest, TapsAndDragsBecomeFramesOfPointerState) {
    engine::testing::TestWorld world(10.0f);  // 0.1 s frames keep the arithmetic readable
    auto* probe = world.Create("P")->AddComponent<PointerLog>();
    std::string error;
    auto script = PointerScript::Parse(
        "# a tap, then a drag\n"
        "0.25 tap 100 200\n"
        "0.5 drag 0 0 300 0 0.2   # three frames\n",
        error);
    ASSERT_TRUE(script) << error;
    while (!script->Finished()) {
        ASSERT_TRUE(script->Feed(Time::unscaledTimeAsDouble + world.dt(), error)) << error;
        world.Step();
    }
    world.Step();
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"3 down 100,200", "4 up 100,200", "5 down 0,0", "7 up 300,0"}));
}

TEST(PointerScriptTest, BadLinesAndUnknownObjectsAreClearErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 tap 10", "line 1: expected a point (X Y or @/Path)"},
        {"\n\nx tap 1 2", "line 3: expected a time in seconds, got 'x'"},
        {"1 wiggle 1 2", "line 1: unknown gesture 'wiggle'"},
        {"1 drag 1 2 3 4", "line 1: expected the drag's duration"},
        {"1 tap 1 2 3", "line 1: unexpected '3'"},
        {"-1 tap 1 2", "line 1: expected a time in seconds, got '-1'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto script = PointerScript::Parse("0 tap @/Level/Door", error);
    ASSERT_TRUE(script) << error;
    script->SetResolver([](const std::string&) { return std::nullopt; });
    EXPECT_FALSE(script->Feed(0.1, error));
    EXPECT_EQ(error, "line 1: no object '/Level/Door' on screen at this time");
}

}  // namespace
