/*
 * Owns the scene, the subsystems and the hooks, and runs them through a frame in a fixed order. A
 * tick samples input, advances time, runs starts and fixed steps, then updates, routines, late
 * updates and rendering, and flushes destroyed objects last. Engines nest: a new one becomes
 * current and gives the place back when destroyed.
 */
#include "engine/Engine.hpp"

#include <algorithm>

#include "engine/FrameStamp.hpp"
#include "engine/Guard.hpp"
#include "engine/Input.hpp"
#include "engine/Prefs.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {
Engine*& CurrentEngine() {
    static Engine* e = nullptr;
    return e;
}
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>()) {
    previous_ = CurrentEngine();
    CurrentEngine() = this;
    FrameStamp::Set(Time::timeAsDouble, Time::frameCount);
}

Engine::~Engine() {
    // The scene is cleared and freed while the subsystems still exist, so components can use them
    // as they go.
    Shutdown();
    scene_.reset();
    // Newest first: a subsystem may use one created before it.
    for (auto it = subsystemOrder_.rbegin(); it != subsystemOrder_.rend(); ++it) subsystems_.erase(*it);
    if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine* Engine::Current() {
    return CurrentEngine();
}

int Engine::AddHook(HookSlot slot, std::string name, Hook hook) {
    int t = nextHook_++;
    hooks_[static_cast<int>(StageOf(slot))].Insert(
        {static_cast<int>(slot), t},
        std::make_shared<const HookEntry>(HookEntry{std::move(name), std::move(hook)}));
    return t;
}

void Engine::RemoveHook(int token) {
    // The token does not tell the stage, so every list is searched; tokens are unique across them.
    for (auto& list : hooks_) list.EraseIf([&](const HookList::Member& m) { return m.key.second == token; });
}

void Engine::RunHooks(FrameStage stage) {
    hooks_[static_cast<int>(stage)].Run([](const HookList::Member& m) {
        const HookEntry& h = *m.value;
        Guarded([&] { return h.name; }, h.hook);
    });
}

void Engine::Tick(float dt) {
    if (shutDown_) return;
    // 1. Input.
    Input::Sample();
    RunHooks(FrameStage::InputSample);

    // 2. Time.
    float raw = std::max(0.0f, dt);
    // Only scaled time is clamped; unscaled time keeps the full length of a long frame.
    float clamped = std::min(raw, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = raw;
    Time::unscaledTimeAsDouble += raw;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::deltaTime = clamped * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;
    FrameStamp::Set(Time::timeAsDouble, Time::frameCount);

    // 3. Starts.
    scene_->RunPendingStarts();

    // 4. Fixed steps on scaled time.
    fixedAccumulator_ += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    // A tiny slack keeps 50 steps in a second of 1/60 frames despite rounding.
    while (Time::fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
        // The rest carries over: 0.05 s at a 0.02 s step runs two steps and leaves 0.01 for the
        // next frame.
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Code run inside the step reads the fixed step as deltaTime; the frame's own value is put
        // back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        RunHooks(FrameStage::PhysicsSync);
        scene_->RunFixedUpdate();
        RunHooks(FrameStage::PhysicsStep);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }

    // 5-9.
    scene_->RunUpdate();
    scene_->routines().RunDue();
    RunHooks(FrameStage::Invokes);
    RunHooks(FrameStage::Tweens);
    scene_->RunLateUpdate();

    // 10-12.
    RunHooks(FrameStage::Render);
    scene_->routines().RunEndOfFrame();
    // Comes after the end-of-frame routines, so objects destroyed in this frame are flushed only
    // once those have run.
    scene_->FlushDestroys();
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        Prefs::EndStartup();
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the broadcast, so a Shutdown or Tick called from a quit handler returns at once.
    shutDown_ = true;
    scene_->BroadcastApplicationQuit();
    scene_->Clear();
}

}  // namespace engine
