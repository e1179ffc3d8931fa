#pragma once
// Where and when the simulated SDKs deliver their answers.
//
// - Post: any thread may post; the action runs on the main thread at the start of the next frame
//   (the engine's input-sample stage), never inline. Actions posted while that batch runs wait
//   for the frame after, so "next frame" holds for chained continuations too.
// - After: a timer on scaled game time (Time::timeAsDouble), checked by the same hook; used by
//   the sandbox to answer by itself after a delay.
// - Off-main delivery: when the switch is on, the events that a device delivers from the SDK's
//   own thread are raised on a worker thread. By default the raising call joins the worker
//   before it returns, so tests stay deterministic while the handlers really run elsewhere. In
//   the concurrent mode the raise returns at once and the worker runs alongside the rest of the
//   frame; the next frame's start (or Settle) waits for it, so that a thread sanitizer sees any
//   handler that touches game state off the main thread. RIDDLES_SDK_DELIVERY=concurrent in the
//   environment makes that mode, with the switch on, what Reset leaves.
//
// The hook attaches itself to the current engine on the first main-thread call of any simulator.
#include <cstdint>
#include <functional>
#include <thread>

#include "engine/Engine.hpp"

namespace sdk {

class Dispatch final {
public:
    using Action = std::function<void()>;

    static void Post(Action action);
    // Runs `action` once `seconds` of scaled game time have passed (checked at frame start).
    static void After(double seconds, Action action);

    // Hooks the current engine, if there is one (main thread only; a no-op elsewhere).
    static void Attach();
    static bool IsMainThread();
    static std::thread::id MainThreadId();

    static void SetOffMainThreadEvents(bool on);
    static bool OffMainThreadEvents();
    static void SetConcurrentDelivery(bool on);
    static bool ConcurrentDelivery();
    // With the switch off, runs `raise` here. With it on, runs it on a fresh worker thread and
    // waits for it, or, in the concurrent mode, lets it run. `raise` must own what it uses.
    static void RaiseOffMain(Action raise);
    // Waits for every worker still raising (a no-op unless delivery is concurrent).
    static void Settle();

    // Actions and timers waiting; for tests.
    static size_t PendingActions();
    static size_t PendingTimers();

    // Waits for the workers, drops every pending action and timer, and returns the switch and
    // the mode to their defaults (see RIDDLES_SDK_DELIVERY above).
    static void Reset();

    // Called by the hook; public for the hook subsystem only.
    static void RunFrame();
};

// The engine subsystem that runs Dispatch::RunFrame at the start of every frame.
class DispatchHook final : public engine::Subsystem {
public:
    explicit DispatchHook(engine::Engine& engine);
    ~DispatchHook() override;
    DispatchHook(const DispatchHook&) = delete;
    DispatchHook& operator=(const DispatchHook&) = delete;

private:
    engine::Engine& engine_;
    int token_;
};

}  // namespace sdk
