/*
 * Runs queued actions in order until none is left, releasing the lock before each one so that an
 * action may queue more.
 */
#include "engine/MainThreadQueue.hpp"

#include "engine/Guard.hpp"

namespace engine {

int MainThreadQueue::Drain() {
    int ran = 0;
    for (;;) {
        Action a;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) break;
            a = std::move(actions_.front());
            actions_.pop_front();
        }
        if (a) Guarded("Queued main-thread action", a);
        ++ran;
    }
    return ran;
}

}  // namespace engine
