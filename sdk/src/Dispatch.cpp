/*
 * Queues work for the main thread, runs it once a frame, and can raise events on worker threads
 * instead. Post fills a next-frame list and After a timer list; the engine hook calls RunFrame,
 * which joins earlier workers, runs the posted actions and then the due timers. The lists, flags
 * and workers sit in one State behind a mutex, which is released before actions run or threads are
 * joined, so that they can call back in.
 */
#include "sdk/Dispatch.hpp"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string_view>
#include <vector>

#include "ProcessReset.hpp"
#include "engine/FrameStamp.hpp"
#include "engine/Guard.hpp"
#include "engine/Time.hpp"

namespace sdk {

namespace {
struct Timer {
    double due;
    uint64_t seq;
    Dispatch::Action action;
};

struct State {
    std::mutex mutex;
    std::vector<Dispatch::Action> next;  // posted for the next frame
    std::vector<Timer> timers;           // main thread only
    uint64_t timerSeq = 0;
    std::thread::id mainThread;
    bool offMain = false;
    // Matters only while offMain is set: with this flag alone, RaiseOffMain still raises inline.
    bool concurrent = false;
    std::vector<std::thread> workers;  // concurrent mode: raised, not yet waited for
};

bool ConcurrentByEnvironment() {
    const char* value = std::getenv("RIDDLES_SDK_DELIVERY");
    return value && std::string_view(value) == "concurrent";
}

State& S() {
    detail::RegisterProcessReset();
    static State* s = [] {
        auto* fresh = new State;  // never destroyed: workers may still look it up at exit
        fresh->offMain = fresh->concurrent = ConcurrentByEnvironment();
        return fresh;
    }();
    return *s;
}
}  // namespace

void Dispatch::Post(Action action) {
    if (!action) return;
    Attach();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.next.push_back(std::move(action));
}

// A negative delay counts as zero, and even then the action waits for a RunFrame instead of
// running inside this call.
void Dispatch::After(double seconds, Action action) {
    if (!action) return;
    Attach();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Any thread may schedule: the frame stamp, not the main thread's Time.
    s.timers.push_back(
        {engine::FrameStamp::Current().time + std::max(0.0, seconds), ++s.timerSeq, std::move(action)});
}

void Dispatch::Attach() {
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        // The first thread to attach becomes the main thread. Any other leaves here, so a worker's
        // Post neither takes over that role nor asks the engine for the hook.
        if (s.mainThread != std::thread::id{} && s.mainThread != std::this_thread::get_id()) return;
        s.mainThread = std::this_thread::get_id();
    }
    if (engine::Engine* e = engine::Engine::Current()) e->Get<DispatchHook>();
}

bool Dispatch::IsMainThread() {
    return MainThreadId() == std::this_thread::get_id();
}

std::thread::id Dispatch::MainThreadId() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.mainThread;
}

void Dispatch::SetOffMainThreadEvents(bool on) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.offMain = on;
}

bool Dispatch::OffMainThreadEvents() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.offMain;
}

void Dispatch::SetConcurrentDelivery(bool on) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.concurrent = on;
}

bool Dispatch::ConcurrentDelivery() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.concurrent;
}

// Delivers in one of three ways: inline on the caller, on a worker joined before this returns, or
// on a worker left running until the next Settle.
void Dispatch::RaiseOffMain(Action raise) {
    if (!raise) return;
    Attach();  // the caller is the main thread: make sure the hook knows it before a worker posts
    auto& s = S();
    bool offMain = false;
    bool concurrent = false;
    {
        std::lock_guard lock(s.mutex);
        offMain = s.offMain;
        concurrent = s.concurrent;
    }
    if (!offMain) {
        raise();
        return;
    }
    std::thread worker([raise = std::move(raise)] { engine::Guarded("sdk worker-thread event", raise); });
    if (!concurrent) {
        worker.join();
        return;
    }
    std::lock_guard lock(s.mutex);
    s.workers.push_back(std::move(worker));
}

// The list is swapped out so that the joins happen without the mutex. A worker that calls Post
// needs that mutex to finish, so joining under it would deadlock.
void Dispatch::Settle() {
    auto& s = S();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(s.mutex);
        workers.swap(s.workers);
    }
    for (auto& w : workers) w.join();
}

size_t Dispatch::PendingActions() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.next.size();
}

size_t Dispatch::PendingTimers() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.timers.size();
}

// Workers are joined first, so that what they post is dropped with the rest. The main thread is
// forgotten until the next Attach or RunFrame names one.
void Dispatch::Reset() {
    Settle();
    auto& s = S();
    std::vector<Action> dropped;
    std::vector<Timer> droppedTimers;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.next);
        droppedTimers.swap(s.timers);
        s.offMain = s.concurrent = ConcurrentByEnvironment();
        s.mainThread = {};
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

void Dispatch::RunFrame() {
    // What the last frame raised concurrently has had that frame to run beside it.
    Settle();
    auto& s = S();
    std::vector<Action> batch;
    {
        std::lock_guard lock(s.mutex);
        s.mainThread = std::this_thread::get_id();
        batch.swap(s.next);
    }
    // An action posted by one of these lands in the emptied list and runs next frame.
    for (auto& a : batch) engine::Guarded("sdk main-thread continuation", a);

    // Timers due at the time the last frame ended, earliest first, then in scheduling order.
    std::vector<Timer> due;
    {
        std::lock_guard lock(s.mutex);
        double now = engine::Time::timeAsDouble;
        // Waiting timers keep their order at the front and the tail is due. The 1e-9 stops
        // rounding in the due time from costing a timer an extra frame.
        auto split = std::stable_partition(s.timers.begin(), s.timers.end(),
                                           [&](const Timer& t) { return t.due > now + 1e-9; });
        std::move(split, s.timers.end(), std::back_inserter(due));
        s.timers.erase(split, s.timers.end());
    }
    // Timers of (due 2.0, seq 5), (2.0, 3) and (1.5, 9) run as seq 9, 3, 5.
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // These have left the shared list, so a timer that schedules another, even with zero delay,
    // cannot loop within this frame.
    for (auto& t : due) engine::Guarded("sdk sandbox timer", t.action);
}

DispatchHook::DispatchHook(engine::Engine& engine)
    : engine_(engine),
      token_(engine.AddHook(engine::HookSlot::SdkDispatch, "sdk dispatch", [] { Dispatch::RunFrame(); })) {}

DispatchHook::~DispatchHook() {
    engine_.RemoveHook(token_);
}

}  // namespace sdk
