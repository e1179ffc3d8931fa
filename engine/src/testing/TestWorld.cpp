#include "engine/testing/TestWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Input.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Random.hpp"
#include "engine/Screen.hpp"
#include "engine/Time.hpp"

namespace engine::testing {

TestWorld::TestWorld(float fps) : dt_(1.0f / fps) {
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Random::InitState(0);
    Screen::SetSize(1080, 1920);
    log_ = std::make_unique<LogCapture>();
    clock_ = std::make_shared<ManualClock>();
    Clock::SetCurrent(clock_);
    engine_ = std::make_unique<Engine>();
}

TestWorld::~TestWorld() {
    engine_.reset();
    Clock::SetCurrent(nullptr);
    log_.reset();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->AdvanceSeconds(dt_);
        engine_->Tick(dt_);
    }
}

void TestWorld::StepSeconds(double seconds) {
    double start = Time::unscaledTimeAsDouble;
    while (Time::unscaledTimeAsDouble - start + 1e-9 < seconds) Step();
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    double start = Time::unscaledTimeAsDouble;
    while (!done()) {
        if (Time::unscaledTimeAsDouble - start > maxSeconds) return false;
        Step();
    }
    return true;
}

void TestWorld::SetReachable(bool reachable) {
    Application::internetReachability =
        reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void TestWorld::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

// ---- pointer and physics -----------------------------------------------------------------

void TestWorld::Press(float x, float y) {
    pointer_ = {x, y};
    Input::QueuePress(pointer_);
}

void TestWorld::Move(float x, float y) {
    pointer_ = {x, y};
    Input::QueueMove(pointer_);
}

void TestWorld::Release() { Input::QueueRelease(pointer_); }

void TestWorld::Tap(float x, float y) {
    Press(x, y);
    Step();
    Release();
    Step();
}

void TestWorld::Drag(const std::vector<Vector2>& path, float seconds) {
    if (path.empty()) return;
    Press(path.front().x, path.front().y);
    Step();
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += Vector2::Distance(path[i - 1], path[i]);
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt_ - 1e-4)));
    for (int k = 1; k <= frames; ++k) {
        // The point at this fraction of the path's length.
        double want = total * k / frames;
        Vector2 p = path.back();
        double walked = 0;
        for (size_t i = 1; i < path.size() && k < frames; ++i) {
            double seg = Vector2::Distance(path[i - 1], path[i]);
            if (walked + seg >= want && seg > 0) {
                p = Vector2::Lerp(path[i - 1], path[i], static_cast<float>((want - walked) / seg));
                break;
            }
            walked += seg;
        }
        Move(p.x, p.y);
        if (k == frames) Release();
        Step();
    }
}

void TestWorld::StepPhysics(int steps) {
    PhysicsWorld& world = engine_->Get<PhysicsWorld>();
    for (int i = 0; i < steps; ++i) {
        float frameDelta = Time::deltaTime;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        world.Simulate(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
}

}  // namespace engine::testing
