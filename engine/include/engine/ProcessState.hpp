#pragma once
// Process-wide state (statics that outlive one engine: time, input, the preferences store, the
// resource cache, the simulated services, the singletons, the game's event table) registers its
// reset here, once, from the library that owns it; ResetAll puts all of it back to a fresh
// process's state. TestWorld runs ResetAll when it is built and again when it goes, so that one
// test world never sees the listeners, singletons or preferences another left behind.
//
// The engine's own state is registered by the engine itself; every other library registers where
// its state is first touched (no static initialisers). A scene load runs none of them: the
// engine's rule is that process-wide state, like the objects kept across loads, survives a load.
// The type registry is not reset: a type's description is fixed for the life of the process and
// registering again changes nothing.
//
// Register may be called from any thread; ResetAll runs on the main thread.
#include <string>
#include <vector>

namespace engine {

class ProcessState {
public:
    using Reset = void (*)();

    // Registers `reset` under `name`; a name already registered is left as it is, so a state may
    // register from every place that first touches it. Resets run in registration order.
    static void Register(const std::string& name, Reset reset);
    // Runs every registered reset; one registered while this runs also runs.
    static void ResetAll();
    // The registered names, in order.
    static std::vector<std::string> Names();
};

// Registers at most once per place, where the state is first touched:
//   static const engine::ProcessStateRegistration once{"sdk simulators", &ResetAll};
struct ProcessStateRegistration {
    ProcessStateRegistration(const std::string& name, ProcessState::Reset reset) {
        ProcessState::Register(name, reset);
    }
};

}  // namespace engine
