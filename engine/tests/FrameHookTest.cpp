// The subsystems' hooks run in the order of their slots within a stage, whatever the order in
// which they were added.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

struct Slot {
    HookSlot slot;
    const char* name;
};
// Every slot, in the order the frame runs them (the input stage's three, then one per stage).
const std::array<Slot, 8> kFrameOrder = {{{HookSlot::UiEvents, "ui"},
                                          {HookSlot::SdkDispatch, "sdk"},
                                          {HookSlot::HttpCompletions, "http"},
                                          {HookSlot::PhysicsSync, "sync"},
                                          {HookSlot::PhysicsStep, "step"},
                                          {HookSlot::Invokes, "invoke"},
                                          {HookSlot::Tweens, "tween"},
                                          {HookSlot::Render, "render"}}};

Lines Names(const std::vector<Slot>& slots) {
    Lines out;
    for (const Slot& s : slots) out.push_back(s.name);
    return out;
}

// One permutation of the adding order per run: the frame's order never changes.
class FrameHookOrderTest : public ::testing::TestWithParam<int> {};

TEST_P(FrameHookOrderTest, SlotsRunInTheirOrderWhateverTheAddingOrder) {
    std::vector<Slot> adding(kFrameOrder.begin(), kFrameOrder.end());
    // The input stage's slots in the permutation of this run, the other stages reversed.
    std::array<int, 3> perm = {0, 1, 2};
    for (int i = 0; i < GetParam(); ++i) std::next_permutation(perm.begin(), perm.end());
    for (int i = 0; i < 3; ++i)
        adding[static_cast<size_t>(i)] = kFrameOrder[static_cast<size_t>(perm[static_cast<size_t>(i)])];
    std::reverse(adding.begin() + 3, adding.end());

    engine::testing::TestWorld world(50.0f);  // one fixed step a frame
    Lines ran;
    for (const Slot& s : adding) world.engine().AddHook(s.slot, s.name, [&ran, s] { ran.push_back(s.name); });
    world.Step();
    EXPECT_EQ(ran, Names({kFrameOrder.begin(), kFrameOrder.end()}));
}
INSTANTIATE_TEST_SUITE_P(EveryAddingOrderOfTheInputStage, FrameHookOrderTest, ::testing::Range(0, 6));

TEST(FrameHookTest, HooksAddedOrRemovedDuringTheirStage) {
    engine::testing::TestWorld world;
    Engine& engine = world.engine();
    Lines ran;
    auto note = [&ran](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    int http = 0, late = 0;
    bool once = false;
    // The sdk slot adds a hook in the UI slot (already passed: from the next frame on) and one in
    // the HTTP slot (still to come: this frame), and removes itself after its first run.
    int sdk = 0;
    sdk = engine.AddHook(HookSlot::SdkDispatch, "sdk", [&] {
        ran.push_back("sdk");
        if (once) return;
        once = true;
        engine.AddHook(HookSlot::UiEvents, "ui", note("ui"));
        http = engine.AddHook(HookSlot::HttpCompletions, "http", note("http"));
        engine.RemoveHook(sdk);
    });
    // Two hooks in one slot run in the order they were added; the first removes the second.
    engine.AddHook(HookSlot::Tweens, "tween 1", [&] {
        ran.push_back("tween 1");
        engine.RemoveHook(late);
    });
    late = engine.AddHook(HookSlot::Tweens, "tween 2", note("tween 2"));
    world.Step();
    EXPECT_EQ(ran, (Lines{"sdk", "http", "tween 1"}));
    ran.clear();
    world.Step();
    EXPECT_EQ(ran, (Lines{"ui", "http", "tween 1"}));
    ran.clear();
    engine.RemoveHook(http);
    world.Step();
    EXPECT_EQ(ran, (Lines{"ui", "tween 1"}));
}

TEST(FrameHookTest, AThrowingHookIsLoggedAndTheStageGoesOn) {
    engine::testing::TestWorld world;
    Lines ran;
    world.engine().AddHook(HookSlot::HttpCompletions, "HTTP completions", [&] { ran.push_back("http"); });
    world.engine().AddHook(HookSlot::UiEvents, "UI event system", [] { throw std::runtime_error("boom"); });
    world.Step(2);
    EXPECT_EQ(ran, (Lines{"http", "http"}));
    EXPECT_EQ(world.log().Count("UI event system: boom"), 2);
}

}  // namespace
