#pragma once
// A locked first-in-first-out list of actions. Any thread may push; the owner drains it on the
// main thread: each action is taken off under the lock and run with the lock released, until the
// list is empty, so actions queued while draining run in the same pass.
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    void Push(Action action) {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }

    // Runs every queued action, each guarded; returns how many ran.
    int Drain();

    size_t Size() const {
        std::lock_guard lock(mutex_);
        return actions_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace engine
