#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider2D.hpp"
#include "engine/Input.hpp"
#include "game/Utils/InputManager.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// What the pickers look for.
class Marker final : public engine::Behaviour {};

class InputManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Launch();
        input = &Must(Must(world->scene().Find("InputManager")).GetComponent<InputManager>());
        auto record = [this](engine::Event<>& e, const char* name) {
            e.AddListener([this, name] { events.push_back(name); });
        };
        record(input->OnMouseDown, "down");
        record(input->OnMouseEnter, "hold");
        record(input->OnMouseUp, "up");
        record(input->OnSwipeLeft, "left");
        record(input->OnSwipeRight, "right");
        record(input->OnSwipeUp, "up-swipe");
        record(input->OnSwipeDown, "down-swipe");
        world->Step();
    }
    std::vector<std::string> Swipes() const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e != "down" && e != "hold" && e != "up") out.push_back(e);
        return out;
    }
    // A collider object at a world point, optionally under a parent and carrying a Marker.
    engine::SceneObject* Collider(const char* name, engine::Vector3 at, bool marked,
                                  engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world->Create(name, parent);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>();
        if (marked) o->AddComponent<Marker>();
        return o;
    }
    void PointAt(float x, float y) {
        world->Move(x, y);
        world->Step();
    }

    InputManager* input = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputManagerTest, PressHoldAndReleaseEachHaveTheirFrame) {
    world->Press(100, 100);
    world->Step();
    world->Step();
    world->Step();
    world->Release();
    world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "hold", "hold", "up"}));

    // A press and a release reported in one frame are only a press.
    events.clear();
    world->Press(100, 100);
    world->Release();
    world->Step();
    world->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

TEST_F(InputManagerTest, ASwipeIsAFrameMoveBeyondTheThreshold) {
    struct Case {
        engine::Vector2 move;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{10.0f, 0.0f}, {}},
        {{10.01f, 0.0f}, {"right"}},
        {{-12.0f, 0.0f}, {"left"}},
        {{0.0f, 15.0f}, {"up-swipe"}},
        {{0.0f, -15.0f}, {"down-swipe"}},
        {{-20.0f, 20.0f}, {"left", "up-swipe"}},  // horizontal first
    };
    for (const Case& c : cases) {
        events.clear();
        world->Press(500, 500);
        world->Step();
        world->Move(500 + c.move.x, 500 + c.move.y);
        world->Step();
        world->Release();
        world->Step();
        EXPECT_EQ(Swipes(), c.expected) << c.move.x << ", " << c.move.y;
    }
}

TEST_F(InputManagerTest, MovesAreMeasuredFrameByFrameAndNotAtTheRelease) {
    // A slow stroke: 8 pixels a frame for 20 frames never swipes, however far it goes.
    world->Press(100, 500);
    world->Step();
    for (int i = 1; i <= 20; ++i) {
        world->Move(100.0f + 8.0f * static_cast<float>(i), 500);
        world->Step();
    }
    // A long move in the release frame itself is never tested.
    world->Move(600, 500);
    world->Release();
    world->Step();
    EXPECT_TRUE(Swipes().empty());

    // A fast stroke raises one event for each frame that moves far enough.
    events.clear();
    world->Press(100, 500);
    world->Step();
    for (int i = 1; i <= 3; ++i) {
        world->Move(100.0f + 30.0f * static_cast<float>(i), 500);
        world->Step();
    }
    world->Release();
    world->Step();
    EXPECT_EQ(Swipes(), (std::vector<std::string>{"right", "right", "right"}));
}

TEST_F(InputManagerTest, TheSwipeWindowIncludesItsEndOnTheDeviceClock) {
    world->Press(500, 500);
    world->Step();
    const engine::DateTime down = input->fingerDownTime;
    // The next frame's clock reads exactly 0.3 s after the press.
    world->clock().Set(down.AddTicks(3'000'000 - engine::TimeSpan::FromSeconds(world->dt()).ticks));
    world->Move(530, 500);
    world->Step();
    EXPECT_EQ((input->fingerUpTime - down).ticks, 3'000'000);
    EXPECT_EQ(Swipes(), (std::vector<std::string>{"right"}));
    world->Move(560, 500);
    world->Step();
    EXPECT_EQ(Swipes(), (std::vector<std::string>{"right"}));
    world->Release();
    world->Step();

    // The game's time scale plays no part.
    events.clear();
    engine::Time::timeScale = 0.0f;
    world->Press(500, 500);
    world->Step();
    world->StepSeconds(0.5);
    world->Move(540, 500);
    world->Step();
    EXPECT_TRUE(Swipes().empty());
    engine::Time::timeScale = 1.0f;
}

TEST_F(InputManagerTest, PointerPositionsAreKeptInScreenAndWorldSpace) {
    world->Press(640, 1060);
    world->Step();
    EXPECT_EQ(input->fingerDown, engine::Vector3(640, 1060, 0));
    EXPECT_EQ(input->fingerUp, engine::Vector2(640, 1060));
    EXPECT_NEAR(input->initialWorldFingerDown.x, 1.0f, 1e-4);
    EXPECT_NEAR(input->initialWorldFingerDown.y, 1.0f, 1e-4);
    world->Move(740, 1060);
    world->Step();
    EXPECT_NEAR(input->runtimeWorldFingerDown.x, 2.0f, 1e-4);
    // The pointer on the z = 0 plane, wherever the camera stands.
    const engine::Vector3 p = input->MousePosToWorld();
    EXPECT_NEAR(p.x, 2.0f, 1e-4);
    EXPECT_NEAR(p.y, 1.0f, 1e-4);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(InputManagerTest, ThePointPickTestsEachHitAndThenItsParentBeforeTheNextHit) {
    engine::SceneObject* parent = world->Create("Parent");
    parent->AddComponent<Marker>();
    // The nearer hit (smaller z) carries nothing itself; its parent does.
    Collider("Near", {0, 0, -1}, false, parent);
    engine::SceneObject* far = Collider("Far", {0, 0, 0}, true);
    PointAt(540, 960);
    EXPECT_EQ(input->GetTouchObjectIncludeChild2D<Marker>(), parent->GetComponent<Marker>());
    // The ray pick looks at the hit objects alone.
    EXPECT_EQ(input->GetTouchObject<Marker>(), far->GetComponent<Marker>());
    EXPECT_EQ(input->GetTouchObject<Marker>(engine::Vector3{0, 0, 5}), far->GetComponent<Marker>());
}

TEST_F(InputManagerTest, OnlyTheDirectParentIsTested) {
    engine::SceneObject* grand = world->Create("Grand");
    grand->AddComponent<Marker>();
    engine::SceneObject* middle = world->Create("Middle", grand);
    Collider("Leaf", {3, 3, 0}, false, middle);
    Collider("Alone", {-3, -3, 0}, false);
    PointAt(840, 1260);
    EXPECT_EQ(input->GetTouchObjectIncludeChild2D<Marker>(), nullptr);
    PointAt(240, 660);
    EXPECT_EQ(input->GetTouchObjectIncludeChild2D<Marker>(), nullptr);
    EXPECT_EQ(input->GetTouchObject<Marker>(), nullptr);
    PointAt(540, 960);  // nothing there at all
    EXPECT_EQ(input->GetTouchObjectIncludeChild2D<Marker>(), nullptr);
}

}  // namespace
}  // namespace game::testing
