#pragma once
// Base of everything that lives in a scene (objects and components) and the process-wide slot
// table that generational handles resolve through. Main thread only.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// Thrown when a destroyed or unassigned reference is dereferenced.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Called by destructors of named objects so that a stale handle's error can name it.
void RecordDeadName(ObjectId id, const std::string& name);

// Readable type name without namespaces, for messages.
std::string TypeName(const std::type_info& info);

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // A component's name is its object's name.
    virtual const std::string& name() const = 0;

    // Resolves a handle; nullptr when the slot was freed or reused. Inline: every handle and
    // every behaviour of a frame goes through it.
    static Object* Resolve(ObjectId id);
    // The name the object had when its slot was freed (empty once the slot is reused).
    static std::string DeadName(ObjectId id);
    static size_t LiveCount();

private:
    ObjectId id_;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    std::string deadName;
};
// The slot table handles resolve through; slot 0 is the null handle once the first object
// exists. Constant-initialised, so it is usable before any static constructor runs.
inline constinit std::vector<ObjectSlot> objectSlots;
}  // namespace detail

// dynamic_cast<T*>(p), as an exact type check where T is final (nothing else can be a T): a
// fraction of the cost, on the paths that test every component of a scene or every handle.
template <class T, class From>
T* ObjectCast(From* p) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<U> && requires { static_cast<T*>(p); }) {
        return p && typeid(*p) == typeid(U) ? static_cast<T*>(p) : nullptr;
    } else {
        return dynamic_cast<T*>(p);
    }
}

inline Object* Object::Resolve(ObjectId id) {
    const std::vector<detail::ObjectSlot>& slots = detail::objectSlots;
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const detail::ObjectSlot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
