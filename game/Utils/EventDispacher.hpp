#pragma once
// The string-keyed event dispatcher: a static table from event name to the handlers
// registered for it. Adding and removing take the table's lock; dispatching looks the name up,
// copies its handlers out and runs them with the lock released, so a handler may add or
// remove listeners (the change counts from the next dispatch). Each handler runs inside the
// engine's guard: one that throws is logged and the next one still runs.
//
// Every distinct list of argument types has its own table; the game itself uses only the
// no-argument one, `EventDispacher`.
#include <map>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Guard.hpp"
#include "engine/ProcessState.hpp"
#include "game/Utils/Callback.hpp"

namespace game {

template <class... Args>
class BasicEventDispacher {
public:
    using Handler = BasicCallback<Args...>;

    // A name is present while it has handlers (and after the addition of an unset handler).
    static inline std::map<std::string, Handler> eventTable;

    static void AddListener(const std::string& eventType, const Handler& handler) {
        RegisterProcessReset();
        std::lock_guard lock(Mutex());
        eventTable[eventType] += handler;
    }

    static void RemoveListener(const std::string& eventType, const Handler& handler) {
        std::lock_guard lock(Mutex());
        auto it = eventTable.find(eventType);
        if (it == eventTable.end()) return;
        it->second -= handler;
        if (!it->second) eventTable.erase(it);
    }

    static void Dispatch(const std::string& eventType, Args... args) {
        Handler handlers;
        {
            // Held only for the copy: the handlers run without it.
            std::lock_guard lock(Mutex());
            auto it = eventTable.find(eventType);
            if (it == eventTable.end() || !it->second) return;
            handlers = it->second;
        }
        for (const Handler& one : handlers.Split()) {
            engine::Guarded([&] { return "Event handler of \"" + eventType + "\""; },
                            [&] { one.Invoke(args...); });
        }
    }

private:
    // The table is process-wide: the first listener registers its clearing, so that a fresh test
    // world starts with none of an earlier one's listeners.
    static void RegisterProcessReset() {
        static const engine::ProcessStateRegistration once{
            sizeof...(Args) == 0 ? std::string("game event table")
                                 : std::string("game event table ") + typeid(BasicEventDispacher).name(),
            &Clear};
    }
    static void Clear() {
        std::map<std::string, Handler> dropped;
        {
            std::lock_guard lock(Mutex());
            dropped.swap(eventTable);
        }
        // Destroyed outside the lock: a handler's captures may remove listeners.
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
};

using EventDispacher = BasicEventDispacher<>;

}  // namespace game
