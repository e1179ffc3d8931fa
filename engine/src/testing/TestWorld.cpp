#include "engine/testing/TestWorld.hpp"

#include "engine/Input.hpp"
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

}  // namespace engine::testing
