/*
 * Checks that a text script of timed taps and drags is parsed, loaded from disk and played into
 * the pointer input frame by frame. Parse and Load give back a script, or a false result with the
 * reason in the error string. A script is then driven by calling Feed with the time of the coming
 * frame and stepping the world after it, so that behaviours updated in that step see the pointer
 * state. A gesture may still fail in Feed, since object names are looked up only then.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "engine/Core.hpp"
#include "engine/PointerScript.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Logs only the frames where the button changes, so held frames leave no entry. The frame number
// in each entry ties the event to the script's clock.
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
        // The time passed is that of the frame about to run, one dt ahead of the current clock.
        ASSERT_TRUE(script->Feed(Time::unscaledTimeAsDouble + world.dt(), error)) << error;
        world.Step();
    }
    // A further frame without a Feed must add no event.
    world.Step();
    // With frames of 0.1 s, the tap at 0.25 falls due in frame 3 (0.3 s) and releases in frame 4.
    // The drag presses at 0.5 s in frame 5, is held in frame 6 and releases 0.2 s later in frame
    // 7.
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"3 down 100,200", "4 up 100,200", "5 down 0,0", "7 up 300,0"}));
}

TEST(PointerScriptTest, BadLinesAndUnknownObjectsAreClearErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank lines count towards the line number, as the second case shows. 1e39 is a valid double
    // but exceeds the largest float, about 3.4e38, and nan and inf are refused although number
    // parsers commonly accept them.
    const Case cases[] = {
        {"1 tap 10", "line 1: expected a point (X Y or @/Path)"},
        {"\n\nx tap 1 2", "line 3: expected a time in seconds, got 'x'"},
        {"1 wiggle 1 2", "line 1: unknown gesture 'wiggle'"},
        {"1 drag 1 2 3 4", "line 1: expected the drag's duration"},
        {"1 tap 1 2 3", "line 1: unexpected '3'"},
        {"-1 tap 1 2", "line 1: expected a time in seconds, got '-1'"},
        {"1 tap 1e39 5", "line 1: a coordinate is beyond the range of screen positions"},
        {"1 drag 0 0 5 -1e300 1", "line 1: a coordinate is beyond the range of screen positions"},
        {"nan tap 1 2", "line 1: expected a time in seconds, got 'nan'"},
        {"1 drag 0 0 1 1 inf", "line 1: expected the drag's duration"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto script = PointerScript::Parse("0 tap @/Level/Door", error);
    ASSERT_TRUE(script) << error;
    // The script parses without knowing the object; the resolver is asked only when the gesture
    // falls due, so the failure comes from Feed.
    script->SetResolver([](const std::string&) { return std::nullopt; });
    EXPECT_FALSE(script->Feed(0.1, error));
    EXPECT_EQ(error, "line 1: no object '/Level/Door' on screen at this time");
}

TEST(PointerScriptTest, OnlyARegularFileUnderTheCapIsRead) {
    engine::testing::TempFolder dir;
    dir.Write("ok.txt", "0 tap 1 2\n");
    ASSERT_EQ(::mkfifo((dir.path() + "/pipe").c_str(), 0600), 0);
    // One byte over the cap, the smallest size that must be refused.
    std::string big(PointerScript::kMaxBytes + 1, ' ');
    dir.Write("big.txt", big);
    // The device would never reach an end, and opening a pipe that has no writer normally blocks,
    // so both have to be refused by their file type.
    const std::pair<std::string, std::string> cases[] = {
        {dir.path(), "a folder, not a file"},
        {"/dev/zero", "not a regular file"},
        {dir.path() + "/pipe", "not a regular file"},
        {dir.path() + "/big.txt", "larger than " + std::to_string(PointerScript::kMaxBytes) + " bytes"},
        {dir.path() + "/none.txt", "No such file or directory"},
    };
    for (const auto& [file, why] : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Load(file, error)) << file;
        EXPECT_EQ(error, "cannot read script '" + file + "': " + why);
    }
    std::string error;
    auto ok = PointerScript::Load(dir.path() + "/ok.txt", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->gestures().size(), 1u);
}

// Every tap of one frame presses in that frame and releases in the next, in time linear in their
// number (finished gestures used to be erased one by one: 100,000 taps took 38 s).
TEST(PointerScriptTest, ManyTapsInOneFrameFinishInLinearTime) {
    engine::testing::TestWorld world(60.0f);
    std::string text;
    const int taps = 200000;
    // A line is 10 characters long, so 12 for each tap avoids regrowing the string.
    text.reserve(taps * 12);
    for (int i = 0; i < taps; ++i) text += "0 tap 5 7\n";
    std::string error;
    auto script = PointerScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    // Started after parsing, so the bound covers feeding and stepping only.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(script->Feed(world.dt(), error));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The second frame's time: the presses of the first frame are released here, all of them at
    // once.
    ASSERT_TRUE(script->Feed(2 * world.dt(), error));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script->Finished());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
