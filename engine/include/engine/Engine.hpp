#pragma once
// The frame loop. Engine::Tick(dt) runs, in this order:
//   1 input sample   2 time   3 pending Starts
//   4 fixed steps: physics sync, FixedUpdate, physics step and its events (while the accumulator
//     holds fixedDeltaTime)
//   5 Update   6 routines   7 invocations by name   8 tweens and their delayed calls
//   9 LateUpdate   10 render   11 end-of-frame waits   12 destroy flush
// Subsystems (UI events, outside services, HTTP, physics, invoke, tweens, render) attach to
// their stage as hooks, each in a named slot. The hooks of one stage run in the order of their
// slots, never in the order they were added: subsystems are created on first use, so that order
// would depend on which was used first.
//   1 input sample: UiEvents (this frame's presses, clicks and drags), then SdkDispatch (the
//     outside services' answers and timers), then HttpCompletions (finished downloads)
//   4 fixed steps: PhysicsSync before FixedUpdate, PhysicsStep after it
//   7 Invokes   8 Tweens   10 Render, then Audio (volumes changed this frame reach the speaker)
// Hooks that share a slot run in the order they were added.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/PassList.hpp"
#include "engine/Scene.hpp"

namespace engine {

enum class FrameStage {
    InputSample,  // after the pointer queue is sampled
    PhysicsSync,  // each fixed step, before FixedUpdate
    PhysicsStep,  // each fixed step, after FixedUpdate: simulate and dispatch events
    Invokes,
    Tweens,
    Render,
    Count
};

// The slots of the stages, in running order (see the table above).
enum class HookSlot {
    UiEvents,
    SdkDispatch,
    HttpCompletions,
    PhysicsSync,
    PhysicsStep,
    Invokes,
    Tweens,
    Render,
    Audio,
};

constexpr FrameStage StageOf(HookSlot slot) {
    switch (slot) {
        case HookSlot::UiEvents:
        case HookSlot::SdkDispatch:
        case HookSlot::HttpCompletions:
            return FrameStage::InputSample;
        case HookSlot::PhysicsSync:
            return FrameStage::PhysicsSync;
        case HookSlot::PhysicsStep:
            return FrameStage::PhysicsStep;
        case HookSlot::Invokes:
            return FrameStage::Invokes;
        case HookSlot::Tweens:
            return FrameStage::Tweens;
        case HookSlot::Render:
        case HookSlot::Audio:
            return FrameStage::Render;
    }
    return FrameStage::Render;
}

// A per-engine service (physics world, tween manager, invoke scheduler...). Created on first use
// through Engine::Get<T>(), which passes the engine to T's constructor so it can attach its
// hooks; destroyed with the engine, after the scene has been cleared.
class Subsystem {
public:
    virtual ~Subsystem() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that owns the running scene (the last one constructed and still alive).
    static Engine* Current();

    Scene& scene() { return *scene_; }
    void Tick(float dt);

    using Hook = std::function<void()>;
    // Runs `hook` at its slot's place in every frame from now on; `name` says what was running
    // when it throws. A hook added during its own stage runs in the same pass if its slot comes
    // later. Returns the token for RemoveHook.
    int AddHook(HookSlot slot, std::string name, Hook hook);
    void RemoveHook(int token);

    template <class T>
    T& Get() {
        static_assert(std::is_base_of_v<Subsystem, T>);
        auto it = subsystems_.find(typeid(T));
        if (it == subsystems_.end()) {
            auto owned = std::make_unique<T>(*this);
            T& ref = *owned;
            subsystemOrder_.push_back(typeid(T));
            subsystems_.emplace(typeid(T), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* Find() {
        auto it = subsystems_.find(typeid(T));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs OnApplicationQuit, then destroys every object (OnDisable, OnDestroy).
    void Shutdown();

private:
    void RunHooks(FrameStage stage);

    struct HookEntry {
        std::string name;
        Hook hook;
    };
    // Keyed by (slot, token); shared so that a hook that removes itself finishes its run.
    using HookList = PassList<std::pair<int, int>, std::shared_ptr<const HookEntry>>;
    std::map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::type_index> subsystemOrder_;
    std::unique_ptr<Scene> scene_;
    HookList hooks_[static_cast<int>(FrameStage::Count)];
    int nextHook_ = 1;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
