/*
 * Keeps the engine's runtime type descriptions: a single registry owns one TypeInfo per C++ type
 * and finds it by name or by type_info. Begin creates the entry, after which AddField and
 * AddMethod fill it, and the find methods, Defaults and the creators read it. A base has to be
 * registered before the types derived from it, since Begin looks the base up and stores a pointer
 * to it. Pointers handed out stay valid as the registry grows, because each TypeInfo sits in its
 * own allocation.
 */
#include "engine/Registry.hpp"

#include <algorithm>

#include "engine/Component.hpp"

namespace engine {

const char* ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Asset:
            return "asset";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

namespace data {
void ThrowWrongTarget(const std::string& method, const Object& self) {
    throw std::logic_error("operation '" + method + "' called on " + TypeName(typeid(self)) + " '" +
                           self.name() + "', which does not have it");
}
}  // namespace data

// ---- TypeInfo -------------------------------------------------------------------------------

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Starts at this type, so a type is also its own kind. Comparing addresses is enough because
    // the registry keeps one TypeInfo per type.
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return createComponent_ ? createComponent_() : nullptr;
}

std::shared_ptr<void> TypeInfo::CreateRecord() const {
    return createRecord_ ? createRecord_() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo* f : fields_)
        if (f->name() == name) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo* m : methods_)
        if (m->name() == name) return m;
    return nullptr;
}

// fields_ is the lookup list of plain pointers, while ownedFields_ keeps the objects alive. A
// replaced field of this type stays in ownedFields_, so pointers given out earlier do not dangle.
void TypeInfo::AddField(std::unique_ptr<FieldInfo> f) {
    // Described again under the same name: replaces the inherited one, keeping its place.
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldInfo* x) { return x->name() == f->name(); });
    if (it != fields_.end()) {
        *it = f.get();
    } else {
        fields_.push_back(f.get());
    }
    // The move comes last because f.get() above would yield null once ownership had passed on.
    ownedFields_.push_back(std::move(f));
}

void TypeInfo::AddMethod(std::unique_ptr<MethodInfo> m) {
    auto it = std::find_if(methods_.begin(), methods_.end(),
                           [&](const MethodInfo* x) { return x->name() == m->name(); });
    if (it != methods_.end()) {
        *it = m.get();
    } else {
        methods_.push_back(m.get());
    }
    ownedMethods_.push_back(std::move(m));
}

// Builds a temporary instance, writes its fields as JSON and destroys it on return, so the
// defaults are whatever the constructor sets. A type with no creator yields JSON null.
data::OrderedJson TypeInfo::Defaults(const Registry& registry) const {
    data::WriteContext ctx{&registry};
    if (createComponent_) {
        auto c = createComponent_();
        return data::WriteRecord(*this, FromObject(c.get()), ctx);
    }
    if (createRecord_) {
        auto r = createRecord_();
        return data::WriteRecord(*this, r.get(), ctx);
    }
    return nullptr;
}

// ---- Registry -------------------------------------------------------------------------------

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

// Each check that can throw runs before the first table is changed, so a refused registration
// leaves the registry as it was. The same type under the same name is no error: its entry comes
// back with *existing set to true.
TypeInfo* Registry::Begin(const std::string& name, const std::type_info& type, const std::type_info* base,
                          bool* existing) {
    if (auto it = byType_.find(type); it != byType_.end()) {
        if (it->second->name() != name) {
            throw std::logic_error("type " + TypeName(type) + " is already registered as '" +
                                   it->second->name() + "'");
        }
        *existing = true;
        return it->second;
    }
    if (byName_.count(name))
        throw std::logic_error("type name '" + name + "' is already registered for another type");
    const TypeInfo* baseInfo = nullptr;
    if (base) {
        baseInfo = Find(*base);
        if (!baseInfo) {
            throw std::logic_error("register the base " + TypeName(*base) + " before '" + name + "'");
        }
    }
    types_.push_back(std::make_unique<TypeInfo>(name, std::type_index(type), baseInfo));
    TypeInfo* info = types_.back().get();
    byName_.emplace(name, info);
    byType_.emplace(type, info);
    byTypeAddress_.emplace(&type, info);
    *existing = false;
    return info;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const std::type_info& type) const {
    // The address lookup is a shortcut. One type can have several type_info objects, for instance
    // across shared libraries, so a miss falls back to comparing by type.
    if (auto at = byTypeAddress_.find(&type); at != byTypeAddress_.end()) return at->second;
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::Types() const {
    std::vector<const TypeInfo*> out;
    out.reserve(types_.size());
    // Registration order, which puts a base ahead of its derived types.
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
