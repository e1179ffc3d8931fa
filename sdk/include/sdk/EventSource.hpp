#pragma once
// A list of handlers for one SDK event. Subscribing returns a token for unsubscribing, and the
// list counts its subscribers so tests can prove that an adapter attaches its handlers once.
// Raising iterates over a snapshot taken under the lock and runs each handler guarded, without
// the lock, so a handler may subscribe, unsubscribe or raise again, from any thread.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Guard.hpp"

namespace sdk {

template <class... Args>
class EventSource {
public:
    using Handler = std::function<void(Args...)>;

    explicit EventSource(std::string name = "sdk event") : name_(std::move(name)) {}
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // Returns a token > 0; an empty handler is refused with 0.
    int Subscribe(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        int token = ++next_;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }

    // False when the token is unknown (already removed, never added, or 0).
    bool Unsubscribe(int token) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == token) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    int SubscriberCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(handlers_.size());
    }

    void Raise(Args... args) const {
        std::vector<std::pair<int, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (auto& entry : snapshot) {
            engine::Guarded([this] { return name_ + " handler"; }, [&] { entry.second(args...); });
        }
    }

    void Clear() {
        std::vector<std::pair<int, Handler>> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(handlers_);
    }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 0;
};

}  // namespace sdk
