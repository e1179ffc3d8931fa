/*
 * Turns a TaskStatus into its name as a static string.
 */
#include "sdk/Task.hpp"

namespace sdk {

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Pending:
            return "Pending";
        case TaskStatus::Completed:
            return "Completed";
        case TaskStatus::Faulted:
            return "Faulted";
        case TaskStatus::Cancelled:
            return "Cancelled";
    }
    // Reached by a value outside the enumerators, for instance one cast from an integer.
    return "?";
}

}  // namespace sdk
