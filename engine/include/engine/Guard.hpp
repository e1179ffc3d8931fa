#pragma once
// Every callback the engine runs goes through Guarded: an exception is logged at error level
// with what was running, and the caller goes on with the next callback.
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.hpp"

namespace engine {

void LogCallbackException(const std::string& what, std::exception_ptr error);

template <class What, class F>
bool Guarded(const What& what, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<const What&>) {
            LogCallbackException(what(), std::current_exception());
        } else {
            LogCallbackException(std::string(what), std::current_exception());
        }
        return false;
    }
}

}  // namespace engine
