#include "engine/Event.hpp"

#include "engine/Guard.hpp"
#include "engine/Registry.hpp"

namespace engine {

void EventBase::RaisePersistent(const std::vector<PersistentListener>& listeners, const EventArg* raised) {
    for (const PersistentListener& l : listeners) {
        Object* target = l.target.Get();
        if (!target || !l.method) continue;  // destroyed since the data was loaded
        const EventArg& arg = l.dynamic && raised ? *raised : l.arg;
        // The description is built only on failure, when the target may be gone already.
        Guarded(
            [&] {
                Object* t = l.target.Get();
                return "Event listener " + l.method->name() + (t ? " of " + t->name() : std::string());
            },
            [&] { l.method->Invoke(*target, arg); });
    }
}

}  // namespace engine
