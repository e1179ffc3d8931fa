#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Routine Blink() { co_await WaitForSeconds(0.5f); ... co_await NextFrame{}; ... }
//   StartCoroutine(Blink());
//
// StartCoroutine runs the routine up to its first wait before it returns. Every wait except
// WaitForEndOfFrame resumes on a later frame than the one it began on. A routine stops when it
// is stopped, when its owner is deactivated or destroyed, when its parent routine stops, or
// when it throws (logged). Member routines may use `this`: they never outlive their owner.
//
// With g++ 12, await a named WaitUntil/WaitWhile (`WaitUntil done([&] {...}); co_await done;`)
// rather than a temporary whose predicate owns something with a destructor: that compiler destroys
// such temporaries twice inside co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

class Behaviour;
class RoutineScheduler;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, Seconds, RealtimeSeconds, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // clock value at which Seconds/RealtimeSeconds are due
    int frame = 0;     // frame on which the wait began
    bool begunInEndOfFrame = false;
    std::function<bool()> predicate;
    uint64_t child = 0;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child: it starts at once, the parent resumes when it ends,
    // and it stops with the parent.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
void BeginWait(Routine::Handle h, WaitState w);
WaitState MakeWait(WaitKind kind);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, detail::MakeWait(WaitKind::NextFrame));
    }
    void await_resume() const noexcept {}
};

// Scaled game time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled time: advances while the time scale is 0.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after LateUpdate and rendering of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Owns every running routine of one scene; resumed by the frame loop (steps 6 and 11).
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void RunDue();         // frame step 6
    void RunEndOfFrame();  // frame step 11
    void StopAll();

    bool InEndOfFrame() const { return inEndOfFrame_; }
    // Internal: used by awaiting a child routine.
    bool StartChild(Routine::Handle child, Routine::Handle parent);

private:
    struct Entry;
    Entry* Find(uint64_t id) const;
    void Launch(Entry& e);
    void Resume(Entry& e);
    void Finish(Entry& e);
    void StopEntry(Entry& e);
    bool IsDue(const Entry& e) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

}  // namespace engine
