#pragma once
// Stand-in for the editor-bound event until engine::Event lands with the data layer: runtime
// listeners added and removed by token and raised in the order they were added. Raising
// iterates over a snapshot, so a listener may add or remove listeners; each runs guarded.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Guard.hpp"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int token = next_++;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.token)) continue;  // removed by an earlier listener of this raise
            Guarded("event listener", [&] { e.listener(args...); });
        }
    }

private:
    struct Entry {
        int token;
        Listener listener;
    };
    bool Contains(int token) const {
        for (const Entry& e : listeners_)
            if (e.token == token) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    int next_ = 1;
};

}  // namespace engine
