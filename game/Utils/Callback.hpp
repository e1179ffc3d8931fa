#pragma once
// The game's completion and handler type. A value is unset or a list of handlers that run in
// the order they were combined. Handler identity is (target, operation): a handler bound with
// Bind(target, &T::Op) equals every other handler bound to the same target and operation, even
// one built afresh, which is what lets a listener remove itself without keeping its handler
// around. A handler made from a plain function object equals only its own copies.
//
// A bound handler holds a Ref to its target: when the target is gone, running it throws
// engine::MissingReference, which the engine's guard around every callback logs.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Object.hpp"
#include "engine/Ref.hpp"

namespace game {

template <class... Args>
class BasicCallback {
public:
    using Function = std::function<void(Args...)>;

    BasicCallback() = default;
    BasicCallback(std::nullptr_t) {}  // NOLINT: reads like an unset delegate

    // A single handler without a target.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, BasicCallback> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_v<F&, Args...>)
        BasicCallback(F f) {  // NOLINT: a lambda reads as a completion
        Function fn(std::move(f));
        if (!fn) return;
        Handler h;
        h.serial = NextSerial();
        h.call = std::move(fn);
        handlers_.push_back(std::move(h));
    }

    // A single handler calling `op` on `target`.
    template <class T>
    static BasicCallback Bind(T* target, void (T::*op)(Args...)) {
        static_assert(std::is_base_of_v<engine::Object, T>, "bound handlers target objects or components");
        BasicCallback cb;
        Handler h;
        h.target = target ? target->id() : engine::ObjectId{};
        h.opType = std::type_index(typeid(op));
        static_assert(sizeof(op) <= sizeof(h.opBytes), "member pointer larger than expected");
        std::memcpy(h.opBytes.data(), &op, sizeof(op));
        engine::Ref<T> ref(target);
        h.call = [ref, op](Args... args) { (ref.operator->()->*op)(std::forward<Args>(args)...); };
        cb.handlers_.push_back(std::move(h));
        return cb;
    }
    template <class T>
    static BasicCallback Bind(const engine::Ref<T>& target, void (T::*op)(Args...)) {
        return Bind(target.Get(), op);
    }

    explicit operator bool() const { return !handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    // Runs every handler in order; an exception ends the list there, as it would for the
    // engine's guard around the caller.
    void Invoke(Args... args) const {
        for (const Handler& h : handlers_) h.call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // The handlers one by one, each as a callback of its own (for callers that guard each).
    std::vector<BasicCallback> Split() const {
        std::vector<BasicCallback> out;
        for (const Handler& h : handlers_) {
            BasicCallback one;
            one.handlers_.push_back(h);
            out.push_back(std::move(one));
        }
        return out;
    }

    // Appends the other list's handlers after these.
    BasicCallback& operator+=(const BasicCallback& other) {
        handlers_.insert(handlers_.end(), other.handlers_.begin(), other.handlers_.end());
        return *this;
    }
    // Removes the last handler equal to each of the other's handlers, last first; a handler
    // with no equal here changes nothing.
    BasicCallback& operator-=(const BasicCallback& other) {
        for (auto o = other.handlers_.rbegin(); o != other.handlers_.rend(); ++o) {
            for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
                if (it->SameAs(*o)) {
                    handlers_.erase(std::next(it).base());
                    break;
                }
            }
        }
        return *this;
    }

    // Same handlers in the same order.
    bool operator==(const BasicCallback& other) const {
        if (handlers_.size() != other.handlers_.size()) return false;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (!handlers_[i].SameAs(other.handlers_[i])) return false;
        return true;
    }

private:
    struct Handler {
        engine::ObjectId target;
        std::type_index opType = std::type_index(typeid(void));
        std::array<unsigned char, 2 * sizeof(void*)> opBytes{};
        uint64_t serial = 0;  // function objects: shared by copies only
        Function call;

        bool SameAs(const Handler& o) const {
            if (serial != 0 || o.serial != 0) return serial == o.serial;
            return target == o.target && opType == o.opType && opBytes == o.opBytes;
        }
    };
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::vector<Handler> handlers_;
};

// The no-argument completion the game's asynchronous steps take.
using Callback = BasicCallback<>;

}  // namespace game
