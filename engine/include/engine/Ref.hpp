#pragma once
// Generational handle to an object or component. Holds no pointer, so it can be kept across
// frames: a handle to something destroyed tests false, and dereferencing it throws
// MissingReference naming the type and, while known, the object.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/Object.hpp"

namespace engine {

[[noreturn]] void ThrowMissingReference(const std::type_info& type, ObjectId id);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a null reference
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& o) : id_(o.id()) {}  // NOLINT: upcast

    // Checked downcast (like `as`): empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    T* Get() const {
        if (!id_) return nullptr;
        Object* o = Object::Resolve(id_);
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return o;
        } else {
            return ObjectCast<T>(o);
        }
    }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return !Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) ThrowMissingReference(typeid(T), id_);
        return p;
    }
    ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (static_cast<size_t>(r.id().index) << 32) ^ r.id().generation;
    }
};
