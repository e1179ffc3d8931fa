/*
 * Gives each object a handle of slot index and generation in one shared table, so that a handle
 * kept too long can be told from the slot's next user. The constructor claims a slot, and the
 * destructor raises its generation and queues the index for reuse. A name recorded at death lets
 * ThrowMissingReference say which object is gone.
 */
#include "engine/Object.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Guard.hpp"
#include "engine/Ref.hpp"

namespace engine {

namespace {
using Slot = detail::ObjectSlot;
struct Table {
    std::vector<Slot>& slots = detail::objectSlots;
    std::deque<uint32_t> free;
    size_t live = 0;
    Table() {
        if (slots.empty()) slots.emplace_back();  // slot 0 is the null handle
    }
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

std::string TypeName(const std::type_info& info) {
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                             std::free);
    std::string n = status == 0 && d ? d.get() : info.name();
    auto pos = n.rfind("::");
    return pos == std::string::npos ? n : n.substr(pos + 2);
}

Object::Object() {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.front();
        t.free.pop_front();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // Taken only after the table may have grown, because growth moves the slots.
    Slot& s = t.slots[index];
    s.object = this;
    s.deadName.clear();
    id_ = {index, s.generation};
    ++t.live;
}

Object::~Object() {
    auto& t = table();
    Slot& s = t.slots[id_.index];
    // name() is pure virtual and cannot be called here; the derived destructor records it.
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(id_.index);  // reuse the oldest free slot first, so stale handles stay stale longer
    --t.live;
}

std::string Object::DeadName(ObjectId id) {
    auto& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return {};
    const Slot& s = t.slots[id.index];
    // An object made at generation 4 leaves its slot at 5, so its handle matches 4 + 1 and finds
    // the name. Once a new object takes the slot, the old handle gets an empty string.
    return s.generation == id.generation + 1 && !s.object ? s.deadName : std::string{};
}

size_t Object::LiveCount() {
    return table().live;
}

// Writes by index without comparing generations, so it must run before the slot is reused; the
// next object's constructor clears the name.
void RecordDeadName(ObjectId id, const std::string& name) {
    auto& t = table();
    if (id.index < t.slots.size()) t.slots[id.index].deadName = name;
}

void ThrowMissingReference(const std::type_info& type, ObjectId id) {
    std::string tn = TypeName(type);
    if (!id)
        throw MissingReference("UnassignedReference: the variable of type " + tn + " has not been assigned");
    std::string name = Object::DeadName(id);
    std::string msg = "MissingReference: the object of type " + tn;
    if (!name.empty()) msg += " named '" + name + "'";
    msg += " has been destroyed but you are still trying to access it";
    throw MissingReference(msg);
}

void LogCallbackException(const std::string& what, std::exception_ptr error) {
    try {
        // Rethrowing is the way to reach the exception's type and text. The pointer must hold an
        // exception, as rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(what + ": " + e.what());
    } catch (...) {
        Log::Error(what + ": unknown exception");
    }
}

}  // namespace engine
