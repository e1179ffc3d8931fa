#pragma once
// Editor-bound events: a component field that level content wires to operations of other
// objects, and that code may also listen to.
//
//   engine::Event<> actionsCompleted;          // described with t.Field("actionsCompleted", ...)
//   "actionsCompleted": [{"target": {"ref": "Door", "component": "DoActions"},
//                         "method": "DoListActions"},
//                        {"target": {"ref": "Door"}, "method": "SetActive", "arg": false}]
//
// Persistent listeners come from data: a target (object or component, held as a Ref), an
// operation described in the registry, and the authored argument ("arg"; absent when the
// operation takes none; an asset argument is written as the asset's name, as an asset field is,
// and is loaded and checked with the template). On an Event<T> whose T is bool, int, float or string, a
// listener without "arg" whose operation takes a T receives the raised value instead. Runtime listeners are
// added by code and removed by the token AddListener returned.
//
// Invoke calls the persistent listeners, then the runtime ones, each in the order they were
// added and each inside the engine's guard (an exception is logged and the next one runs). A
// listener whose target or owner is gone is skipped. Listeners added during a raise wait for the
// next one; a listener removed during a raise is not called by it any more.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Guard.hpp"
#include "engine/Object.hpp"
#include "engine/Ref.hpp"

namespace engine {

class MethodInfo;
class Asset;

// The argument of an operation called from data.
using EventArg =
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, std::shared_ptr<Asset>>;

enum class ArgKind { None, Bool, Int, Float, String, Object, Asset };
const char* ToString(ArgKind kind);

struct PersistentListener {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    EventArg arg;          // the authored argument; monostate when the operation takes none
    bool dynamic = false;  // passes the raised value instead of `arg`
};

namespace detail {
template <class T>
constexpr ArgKind DynamicArgKind() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<U, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<U, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<U, std::string>)
        return ArgKind::String;
    else
        return ArgKind::None;
}
}  // namespace detail

// The part shared by every Event<...>: the persistent listeners.
class EventBase {
public:
    const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }
    void SetPersistentListeners(std::vector<PersistentListener> listeners) {
        persistent_ = std::move(listeners);
    }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

protected:
    EventBase() = default;
    // `listeners` is a snapshot; `raised` is the raised value for dynamic listeners (may be null).
    static void RaisePersistent(const std::vector<PersistentListener>& listeners, const EventArg* raised);

    std::vector<PersistentListener> persistent_;
};

template <class... Args>
class Event final : public EventBase {
    static_assert(sizeof...(Args) <= 1, "an editor-bound event carries at most one value");

public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copies are independent: each owns its own copy of every listener.
    Event(const Event& o) : EventBase(o), nextToken_(o.nextToken_) { CopyRuntime(o); }
    Event& operator=(const Event& o) {
        if (this != &o) {
            EventBase::operator=(o);
            nextToken_ = o.nextToken_;
            CopyRuntime(o);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    static constexpr ArgKind kDynamicKind = [] {
        if constexpr (sizeof...(Args) == 1)
            return (detail::DynamicArgKind<Args>(), ...);
        else
            return ArgKind::None;
    }();

    // Returns a token for RemoveListener (never 0).
    int AddListener(Handler handler) { return Add(std::move(handler), nullptr); }
    // The listener is skipped once `owner` has been destroyed.
    int AddListener(const Object* owner, Handler handler) { return Add(std::move(handler), owner); }
    void RemoveListener(int token) {
        for (auto it = runtime_.begin(); it != runtime_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                runtime_.erase(it);
                return;
            }
        }
    }
    // Runtime listeners only; the persistent ones belong to the data.
    void RemoveAllListeners() {
        for (auto& e : runtime_) e->removed = true;
        runtime_.clear();
    }
    int ListenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) {
        // Snapshots first: a listener may destroy the event's owner, or add and remove listeners.
        auto persistent = persistent_;
        auto runtime = runtime_;
        if constexpr (sizeof...(Args) == 1 && kDynamicKind != ArgKind::None) {
            EventArg raised{args...};
            RaisePersistent(persistent, &raised);
        } else {
            RaisePersistent(persistent, nullptr);
        }
        for (auto& e : runtime) {
            if (e->removed || (e->owned && !e->owner)) continue;
            Guarded("Event listener", [&] { e->handler(args...); });
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        int token = 0;
        Handler handler;
        Ref<Object> owner;
        bool owned = false;
        bool removed = false;
    };
    void CopyRuntime(const Event& o) {
        runtime_.clear();
        for (auto& e : o.runtime_) runtime_.push_back(std::make_shared<Entry>(*e));
    }
    int Add(Handler handler, const Object* owner) {
        auto e = std::make_shared<Entry>();
        e->token = nextToken_++;
        e->handler = std::move(handler);
        if (owner) {
            e->owner = Ref<Object>(const_cast<Object*>(owner));
            e->owned = true;
        }
        runtime_.push_back(std::move(e));
        return runtime_.back()->token;
    }

    std::vector<std::shared_ptr<Entry>> runtime_;
    int nextToken_ = 1;
};

}  // namespace engine
