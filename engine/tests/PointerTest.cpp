// The pointer as the frame loop samples it, fed by the test world's gestures.
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Journals the pointer state every frame: "D" down, "H" held, "U" up, and the position.
struct Watcher : Behaviour {
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        Vector3 p = Input::mousePosition();
        frames.push_back((s.empty() ? "-" : s) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
};

}  // namespace

TEST(PointerTest, GesturesOfTheTestWorld) {
    engine::testing::TestWorld world;
    auto* w = world.Create("Watcher")->AddComponent<Watcher>();
    world.Step();

    world.Tap(100, 200);
    world.Press(10, 20);
    world.Step();
    world.Move(30, 40);
    world.Step(2);
    world.Release();
    world.Step();
    // Pressed and released within one frame: down and up in the same frame, never held.
    world.Press(5, 5);
    world.Release();
    world.Step();
    using L = std::vector<std::string>;
    EXPECT_EQ(w->frames,
              (L{"- 0,0", "DH 100,200", "U 100,200", "DH 10,20", "H 30,40", "H 30,40", "U 30,40", "DU 5,5"}));

    w->frames.clear();
    // 0.05 s at 60 frames a second: the press frame, then three frames along the path, the last
    // one releasing at its end. The path has two legs; the pointer moves at an even speed.
    world.Drag({{0, 0}, {300, 0}, {300, 300}}, 0.05f);
    EXPECT_EQ(w->frames, (L{"DH 0,0", "H 200,0", "H 300,100", "U 300,300"}));
}
