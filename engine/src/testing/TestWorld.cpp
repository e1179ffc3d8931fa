/*
 * Runs an engine for tests on a clock that moves only when a test steps it. Construction clears
 * process-wide state before building the engine, and destruction takes the engine down before
 * clearing it again. Pointer methods queue input, and Tap and Drag step after each event so that
 * the engine gets a frame for it. TempFolder gives a test a directory that lasts as long as the
 * object.
 */
#include "engine/testing/TestWorld.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Input.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Prefs.hpp"
#include "engine/ProcessState.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Screen.hpp"
#include "engine/Time.hpp"

namespace engine::testing {

TestWorld::TestWorld(float fps) : dt_(1.0f / fps) {
    DefaultContentToRepository();
    // Whatever an earlier world left behind (time, input, prefs, resources, simulators,
    // singletons, listeners) goes first.
    ProcessState::ResetAll();
    // A fixed seed makes each world start from the same random sequence.
    Random::InitState(0);
    log_ = std::make_unique<LogCapture>();
    clock_ = std::make_shared<ManualClock>();
    // Installed before the Engine is created, so that time read while it is being built already
    // comes from the manual clock.
    Clock::SetCurrent(clock_);
    RegisterEngineTypes(Registry::Instance());
    InstallSceneLoader();
    engine_ = std::make_unique<Engine>();
}

TestWorld::~TestWorld() {
    engine_.reset();
    // After the scene is gone, so that nothing of it is left to touch the state again.
    ProcessState::ResetAll();
    // The capture goes last, so it is still there while the engine and the reset run.
    log_.reset();
}

std::shared_ptr<Template> TestWorld::TemplateFromJson(const std::string& json, const std::string& file,
                                                      std::string* error) {
    return Template::Parse(json, file, error);
}

SceneObject* TestWorld::InstantiateJson(const std::string& json, SceneObject* parent,
                                        const std::string& file) {
    auto t = TemplateFromJson(json, file);
    // A failed parse gives null. Call TemplateFromJson directly to receive the error text.
    return t ? t->Instantiate(scene(), parent ? parent->transform() : nullptr) : nullptr;
}

void TestWorld::UseContent(const std::string& root) {
    Resources::SetRoot(root);
}

TempFolder::TempFolder() {
    namespace fs = std::filesystem;
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // The process id keeps test programs running side by side apart, and the counter does so
        // for folders within one process.
        fs::path p = base / ("riddles-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // Returns false when the directory already exists, for example left by an earlier process
        // with the same id; the next number is then tried.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    throw std::runtime_error("TempFolder: cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload reports failure without a filesystem exception, which must not leave
    // a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& contents) const {
    namespace fs = std::filesystem;
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out) throw std::runtime_error("TempFolder: cannot write " + p.string());
    return p.string();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the tick, so that during the frame it already agrees with the
        // delta passed in.
        clock_->AdvanceSeconds(dt_);
        engine_->Tick(dt_);
    }
}

void TestWorld::StepSeconds(double seconds) {
    // The 1e-9 keeps a rounding error from costing an extra frame. Other durations round up to
    // whole frames: 0.05 seconds at 30 frames a second takes two.
    double start = Time::unscaledTimeAsDouble;
    while (Time::unscaledTimeAsDouble - start + 1e-9 < seconds) Step();
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    double start = Time::unscaledTimeAsDouble;
    // The condition is tested before the first step, so one that already holds uses no frame, and
    // again after each step before the time limit is looked at.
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

void TestWorld::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

// ---- pointer and physics -----------------------------------------------------------------

void TestWorld::Press(float x, float y) {
    // Remembered so that Release, which takes no position, happens where the pointer last was.
    pointer_ = {x, y};
    Input::QueuePress(pointer_);
}

void TestWorld::Move(float x, float y) {
    pointer_ = {x, y};
    Input::QueueMove(pointer_);
}

void TestWorld::Release() {
    Input::QueueRelease(pointer_);
}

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
    // The small subtraction keeps a quotient such as 30.000002 from becoming 31 frames. Even a
    // drag of zero seconds gets one frame.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt_ - 1e-4)));
    for (int k = 1; k <= frames; ++k) {
        // The point at this fraction of the path's length.
        double want = total * k / frames;
        Vector2 p = path.back();
        double walked = 0;
        // Finds the segment that holds the wanted distance. For (0,0), (3,0), (3,1) over 4 frames,
        // frame 2 wants 2 of 4 units and gets (2,0). The last frame skips the search and lands
        // exactly on the final point.
        for (size_t i = 1; i < path.size() && k < frames; ++i) {
            double seg = Vector2::Distance(path[i - 1], path[i]);
            // Repeated points make segments of length 0, which must be passed over to avoid
            // dividing by zero.
            if (walked + seg >= want && seg > 0) {
                p = Vector2::Lerp(path[i - 1], path[i], static_cast<float>((want - walked) / seg));
                break;
            }
            walked += seg;
        }
        Move(p.x, p.y);
        // Queued in the same frame as the last move, so there is no resting frame before the
        // release.
        if (k == frames) Release();
        Step();
    }
}

void TestWorld::StepPhysics(int steps) {
    PhysicsWorld& world = engine_->Get<PhysicsWorld>();
    for (int i = 0; i < steps; ++i) {
        // Code that runs inside the step sees the fixed delta as deltaTime; the frame's own value
        // is put back after each step.
        float frameDelta = Time::deltaTime;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        world.Simulate(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
}

}  // namespace engine::testing
