#pragma once
// The frame loop. Engine::Tick(dt) runs, in this order:
//   1 input sample   2 time   3 pending Starts
//   4 fixed steps: physics sync, FixedUpdate, physics step and its events (while the accumulator
//     holds fixedDeltaTime)
//   5 Update   6 routines   7 invocations by name   8 tweens and their delayed calls
//   9 LateUpdate   10 render   11 end-of-frame waits   12 destroy flush
// Subsystems (physics, invoke, tweens, render) attach to their stage as hooks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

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
    int AddHook(FrameStage stage, std::string name, Hook hook);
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
        int token;
        std::string name;
        Hook hook;
    };
    std::map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::type_index> subsystemOrder_;
    std::unique_ptr<Scene> scene_;
    std::vector<HookEntry> hooks_[static_cast<int>(FrameStage::Count)];
    int nextHook_ = 1;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
