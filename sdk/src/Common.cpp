/*
 * Turns a unit state into its name, or "?" for one without a case, and cuts a secret to its first
 * eight characters plus dots.
 */
#include "sdk/Common.hpp"

namespace sdk {

const char* ToString(UnitState state) {
    switch (state) {
        case UnitState::Empty:
            return "Empty";
        case UnitState::Loading:
            return "Loading";
        case UnitState::Ready:
            return "Ready";
        case UnitState::Showing:
            return "Showing";
    }
    return "?";
}

std::string ShortSecret(const std::string& secret) {
    return secret.substr(0, 8) + "...";
}

}  // namespace sdk
