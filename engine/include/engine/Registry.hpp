#pragma once
// The type registry: type name -> constructor, described fields and operations callable from
// data. Templates, records, clones, editor-bound events and Invoke all go through it.
//
// Describing a type: one static function next to the type, registered explicitly.
//
//   class SpriteRenderer : public engine::Behaviour {
//   public:
//       engine::AssetPtr<engine::Sprite> sprite;         // "sprite": "Door"
//       engine::Color color;                             // "color": [1, 1, 1, 0.5]
//       int sortingOrder = 0;                            // "sortingOrder": 3
//       engine::Ref<engine::Transform> follow;           // "follow": {"ref": "Hero"}
//       std::vector<InteractAction> actions;             // records: registered with Register<R>
//       engine::Event<> onShown;                         // "onShown": [{"target": ..., "method": ...}]
//       void Play();
//       void SetAlpha(float a);
//       float alpha() const;
//
//       static void Describe(engine::TypeBuilder<SpriteRenderer>& t) {
//           t.Field("sprite", &SpriteRenderer::sprite);
//           t.Field("color", &SpriteRenderer::color);
//           t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
//           t.Field("follow", &SpriteRenderer::follow);
//           t.Field("actions", &SpriteRenderer::actions);
//           t.Field("onShown", &SpriteRenderer::onShown);
//           t.Property("alpha", &SpriteRenderer::alpha, &SpriteRenderer::SetAlpha);
//           t.Method("Play", &SpriteRenderer::Play);          // no argument
//           t.Method("SetAlpha", &SpriteRenderer::SetAlpha);  // one bool/int/float/string/ref
//       }
//   };
//   void RegisterGameTypes(engine::Registry& r) {
//       r.Register<InteractAction>("InteractAction");               // a plain record
//       r.Register<SpriteRenderer, engine::Behaviour>("SpriteRenderer");
//   }
//
// The base given to Register must be registered first; its fields and operations are inherited
// (a field or operation described again under the same name replaces the inherited one). A type
// without its own Describe has only the inherited ones. A component type is constructible from
// data when it is default-constructible and not abstract. Field defaults are whatever a fresh
// instance holds (TypeInfo::Defaults). Registering the same type under the same name again does
// nothing, so every test may call the register functions. Describe must be public.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/DataCodec.hpp"

namespace engine {

class Component;
template <class T>
class TypeBuilder;

// One described field. `self` always points to an instance of the type the field was described
// on (TypeInfo::FromObject gives that pointer for live objects).
class FieldInfo {
public:
    FieldInfo(std::string name, std::string typeName)
        : name_(std::move(name)), typeName_(std::move(typeName)), typeNameKnown_(true) {}
    // The type's name is for messages and content checks only, and spelling it out (demangling)
    // is most of what registering a type costs: it is worked out when first asked for.
    FieldInfo(std::string name, std::string (*typeNameOf)())
        : name_(std::move(name)), typeNameOf_(typeNameOf) {}
    // The same type name as `sameAs` (a base type's field seen from a derived type).
    FieldInfo(std::string name, const FieldInfo* sameAs) : name_(std::move(name)), sameAs_(sameAs) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& name() const { return name_; }
    const std::string& typeName() const {
        if (sameAs_) return sameAs_->typeName();
        if (!typeNameKnown_.load(std::memory_order_acquire)) {
            std::lock_guard lock(typeNameMutex_);
            if (!typeNameKnown_.load(std::memory_order_relaxed)) {
                typeName_ = typeNameOf_();
                typeNameKnown_.store(true, std::memory_order_release);
            }
        }
        return typeName_;
    }

    virtual data::CompiledValuePtr Compile(const data::Json& j, data::CompileContext& ctx) const = 0;
    virtual void Apply(void* self, const data::CompiledValue& value, const data::ApplyContext& ctx) const = 0;
    virtual void Write(const void* self, data::OrderedJson& out, const data::WriteContext& ctx) const = 0;
    virtual void Copy(void* dst, const void* src, const data::CloneContext& ctx) const = 0;

private:
    std::string name_;
    std::string (*typeNameOf_)() = nullptr;
    const FieldInfo* sameAs_ = nullptr;
    mutable std::mutex typeNameMutex_;
    mutable std::string typeName_;
    mutable std::atomic<bool> typeNameKnown_{false};
};

// An operation callable from data (editor-bound events, Invoke): no argument or one.
class MethodInfo {
public:
    using Call = std::function<void(Object&, const EventArg&)>;
    MethodInfo(std::string name, ArgKind kind, const data::RefTarget* argTarget, Call call,
               const std::type_info* argAsset = nullptr)
        : name_(std::move(name)),
          kind_(kind),
          argTarget_(argTarget),
          argAsset_(argAsset),
          call_(std::move(call)) {}

    const std::string& name() const { return name_; }
    ArgKind argKind() const { return kind_; }
    // For ArgKind::Object: what the argument must be.
    const data::RefTarget* argTarget() const { return argTarget_; }
    // For ArgKind::Asset: the asset type the argument must be (AudioClip, Sprite ...).
    const std::type_info* argAsset() const { return argAsset_; }
    // Throws when `self` is not of the describing type (callers guard).
    void Invoke(Object& self, const EventArg& arg) const { call_(self, arg); }

private:
    std::string name_;
    ArgKind kind_;
    const data::RefTarget* argTarget_;
    const std::type_info* argAsset_;
    Call call_;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, const TypeInfo* base)
        : name_(std::move(name)), type_(type), base_(base) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    // Scene objects and components (Object-derived) rather than plain records.
    bool isObject() const { return fromObject_ != nullptr; }
    bool isComponent() const { return isComponent_; }
    // This type is `other` or derives from it (through registered bases).
    bool IsA(const TypeInfo& other) const;
    // A live object is of this type (or derives from it).
    bool Matches(const Object* o) const { return matches_ && matches_(o); }

    bool CanCreate() const { return createComponent_ || createRecord_; }
    std::unique_ptr<Component> CreateComponent() const;
    std::shared_ptr<void> CreateRecord() const;
    // The pointer the fields expect, for a live object of this type; null if it is not one.
    void* FromObject(Object* o) const { return fromObject_ ? fromObject_(o) : nullptr; }

    const std::vector<const FieldInfo*>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<const MethodInfo*>& methods() const { return methods_; }
    const MethodInfo* FindMethod(std::string_view name) const;

    // Every field of a fresh instance, as ToJson writes it (null when the type cannot be created).
    data::OrderedJson Defaults(const Registry& registry) const;

private:
    friend class Registry;
    template <class T>
    friend class TypeBuilder;
    void AddField(std::unique_ptr<FieldInfo> f);
    void AddMethod(std::unique_ptr<MethodInfo> m);

    std::string name_;
    std::type_index type_;
    const TypeInfo* base_;
    bool isComponent_ = false;
    bool (*matches_)(const Object*) = nullptr;
    void* (*fromObject_)(Object*) = nullptr;
    std::unique_ptr<Component> (*createComponent_)() = nullptr;
    std::shared_ptr<void> (*createRecord_)() = nullptr;
    std::vector<const FieldInfo*> fields_;
    std::vector<const MethodInfo*> methods_;
    std::vector<std::unique_ptr<FieldInfo>> ownedFields_;
    std::vector<std::unique_ptr<MethodInfo>> ownedMethods_;
};

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The registry that templates, resources, records and Invoke use.
    static Registry& Instance();

    template <class T, class Base = void>
    TypeInfo& Register(const std::string& name);
    // For types that cannot carry a static Describe (the engine's core types).
    template <class T, class Base = void>
    TypeInfo& Register(const std::string& name, void (*describe)(TypeBuilder<T>&));

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered type of a live object's exact dynamic type, or null.
    const TypeInfo* FindFor(const Object& o) const { return Find(typeid(o)); }
    std::vector<const TypeInfo*> Types() const;

private:
    TypeInfo* Begin(const std::string& name, const std::type_info& type, const std::type_info* base,
                    bool* existing);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    // Looked up by a name read from data without building a string for it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    // The same, by the address of the type's type_info: hashing a pointer is much cheaper than
    // hashing the type's name, and a type has one type_info in a program linked as this one is
    // (byType_ answers when it has another).
    std::unordered_map<const std::type_info*, TypeInfo*> byTypeAddress_;
};

// Registers the engine's own types (SceneObject, Component, Behaviour, Transform). The other
// libraries add their own functions; the runner and the tests call them in order.
void RegisterEngineTypes(Registry& registry);
// The audio, skeleton and video components; called by RegisterEngineTypes.
void RegisterMediaTypes(Registry& registry);
// Rigidbody2D, the colliders and Camera; called by RegisterEngineTypes.
void RegisterPhysicsTypes(Registry& registry);

// ---- describing -----------------------------------------------------------------------------

namespace data {

template <class T, class C, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V C::*member)
        : FieldInfo(std::move(name), &Codec<V>::Name), member_(member) {}
    CompiledValuePtr Compile(const Json& j, CompileContext& ctx) const override {
        return MakeCompiled<CompiledAs<V>>(ctx, Codec<V>::Compile(j, ctx));
    }
    void Apply(void* self, const CompiledValue& v, const ApplyContext& ctx) const override {
        Codec<V>::Apply(Get(self), static_cast<const CompiledAs<V>&>(v).value, ctx);
    }
    void Write(const void* self, OrderedJson& out, const WriteContext& ctx) const override {
        Codec<V>::Write(Get(const_cast<void*>(self)), out, ctx);
    }
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override {
        Codec<V>::Copy(Get(dst), Get(const_cast<void*>(src)), ctx);
    }

private:
    V& Get(void* self) const { return static_cast<C&>(*static_cast<T*>(self)).*member_; }
    V C::*member_;
};

template <class T, class V, class G, class S>
class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string name, G getter, S setter)
        : FieldInfo(std::move(name), &Codec<V>::Name), getter_(getter), setter_(setter) {}
    CompiledValuePtr Compile(const Json& j, CompileContext& ctx) const override {
        return MakeCompiled<CompiledAs<V>>(ctx, Codec<V>::Compile(j, ctx));
    }
    void Apply(void* self, const CompiledValue& v, const ApplyContext& ctx) const override {
        T& obj = *static_cast<T*>(self);
        V value = std::invoke(getter_, std::as_const(obj));  // records keep the members not given
        Codec<V>::Apply(value, static_cast<const CompiledAs<V>&>(v).value, ctx);
        std::invoke(setter_, obj, std::move(value));
    }
    void Write(const void* self, OrderedJson& out, const WriteContext& ctx) const override {
        const V value = std::invoke(getter_, *static_cast<const T*>(self));
        Codec<V>::Write(value, out, ctx);
    }
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override {
        T& d = *static_cast<T*>(dst);
        V value = std::invoke(getter_, std::as_const(d));
        Codec<V>::Copy(value, std::invoke(getter_, *static_cast<const T*>(src)), ctx);
        std::invoke(setter_, d, std::move(value));
    }

private:
    G getter_;
    S setter_;
};

// A base type's field seen from a derived type.
template <class T, class B>
class InheritedField final : public FieldInfo {
public:
    explicit InheritedField(const FieldInfo* inner) : FieldInfo(inner->name(), inner), inner_(inner) {}
    CompiledValuePtr Compile(const Json& j, CompileContext& ctx) const override {
        return inner_->Compile(j, ctx);
    }
    void Apply(void* self, const CompiledValue& v, const ApplyContext& ctx) const override {
        inner_->Apply(Up(self), v, ctx);
    }
    void Write(const void* self, OrderedJson& out, const WriteContext& ctx) const override {
        inner_->Write(Up(const_cast<void*>(self)), out, ctx);
    }
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override {
        inner_->Copy(Up(dst), Up(const_cast<void*>(src)), ctx);
    }

private:
    static void* Up(void* p) { return static_cast<B*>(static_cast<T*>(p)); }
    const FieldInfo* inner_;
};

// Parameter types an operation may take from data.
template <class A>
struct ArgTraits {
    static constexpr bool supported = false;
};
template <>
struct ArgTraits<bool> {
    static constexpr bool supported = true;
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const EventArg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
    static constexpr bool supported = true;
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const EventArg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr bool supported = true;
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const EventArg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr bool supported = true;
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& Get(const EventArg& a) { return std::get<std::string>(a); }
};
template <class X>
struct ArgTraits<X*> {
    static constexpr bool supported = std::is_base_of_v<Object, X>;
    static constexpr ArgKind kind = ArgKind::Object;
    static const RefTarget* Target() { return &RefTargetOf<std::remove_cv_t<X>>(); }
    static X* Get(const EventArg& a) { return dynamic_cast<X*>(std::get<Ref<Object>>(a).Get()); }
};
template <class X>
struct ArgTraits<Ref<X>> {
    static constexpr bool supported = std::is_base_of_v<Object, X>;
    static constexpr ArgKind kind = ArgKind::Object;
    static const RefTarget* Target() { return &RefTargetOf<X>(); }
    static Ref<X> Get(const EventArg& a) { return Ref<X>(dynamic_cast<X*>(std::get<Ref<Object>>(a).Get())); }
};

template <class X>
struct ArgTraits<std::shared_ptr<X>> {
    static constexpr bool supported = std::is_base_of_v<Asset, X>;
    static constexpr ArgKind kind = ArgKind::Asset;
    static const std::type_info* AssetType() { return &typeid(X); }
    static std::shared_ptr<X> Get(const EventArg& a) {
        return std::dynamic_pointer_cast<X>(std::get<std::shared_ptr<Asset>>(a));
    }
};

template <class F>
struct MethodTraits;
template <class R, class C>
struct MethodTraits<R (C::*)()> {
    using Class = C;
    static constexpr int arity = 0;
};
template <class R, class C>
struct MethodTraits<R (C::*)() const> : MethodTraits<R (C::*)()> {};
template <class R, class C>
struct MethodTraits<R (C::*)() noexcept> : MethodTraits<R (C::*)()> {};
template <class R, class C>
struct MethodTraits<R (C::*)() const noexcept> : MethodTraits<R (C::*)()> {};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
    static constexpr int arity = 1;
};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A) const> : MethodTraits<R (C::*)(A)> {};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A) noexcept> : MethodTraits<R (C::*)(A)> {};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A) const noexcept> : MethodTraits<R (C::*)(A)> {};

[[noreturn]] void ThrowWrongTarget(const std::string& method, const Object& self);

}  // namespace data

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }

    // A public member of T (or of one of its bases).
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(!std::is_function_v<V>, "Field takes a data member; use Property for accessors");
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described type or a base");
        info_.AddField(std::make_unique<data::MemberField<T, C, V>>(std::move(name), member));
        return *this;
    }

    // A value read through a getter and written through a setter (member functions or callables
    // taking the object first).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_invocable_v<S, T&, V>, "the setter must accept the getter's value type");
        info_.AddField(std::make_unique<data::PropertyField<T, V, G, S>>(std::move(name), getter, setter));
        return *this;
    }

    // A member function taking nothing or one bool, int, float, std::string, X*, Ref<X> or
    // AssetPtr<X>.
    template <class F>
    TypeBuilder& Method(std::string name, F method) {
        using Traits = data::MethodTraits<F>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<Object, C>, "operations are called on objects and components");
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the described type or a base");
        std::string label = name;
        if constexpr (Traits::arity == 0) {
            auto call = [method, label](Object& o, const EventArg&) {
                C* self = dynamic_cast<C*>(&o);
                if (!self) data::ThrowWrongTarget(label, o);
                (self->*method)();
            };
            info_.AddMethod(std::make_unique<MethodInfo>(std::move(name), ArgKind::None, nullptr, call));
        } else {
            using A = typename Traits::Arg;
            using AT = data::ArgTraits<A>;
            static_assert(AT::supported,
                          "an operation's argument must be bool, int, float, std::string, X*, Ref<X> or "
                          "AssetPtr<X>");
            const data::RefTarget* target = nullptr;
            const std::type_info* asset = nullptr;
            if constexpr (AT::kind == ArgKind::Object) target = AT::Target();
            if constexpr (AT::kind == ArgKind::Asset) asset = AT::AssetType();
            auto call = [method, label](Object& o, const EventArg& arg) {
                C* self = dynamic_cast<C*>(&o);
                if (!self) data::ThrowWrongTarget(label, o);
                (self->*method)(AT::Get(arg));
            };
            info_.AddMethod(std::make_unique<MethodInfo>(std::move(name), AT::kind, target, call, asset));
        }
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace data {
template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};
}  // namespace data

template <class T, class Base>
TypeInfo& Registry::Register(const std::string& name) {
    return Register<T, Base>(name, nullptr);
}

template <class T, class Base>
TypeInfo& Registry::Register(const std::string& name, void (*describe)(TypeBuilder<T>&)) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base class of T");
    const std::type_info* baseType = nullptr;
    if constexpr (!std::is_void_v<Base>) baseType = &typeid(Base);
    bool existing = false;
    TypeInfo* info = Begin(name, typeid(T), baseType, &existing);
    if (existing) return *info;

    if constexpr (std::is_base_of_v<Object, T>) {
        info->matches_ = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        info->fromObject_ = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<T*>(o)); };
        info->isComponent_ = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>) {
            info->createComponent_ = [] { return std::unique_ptr<Component>(new T()); };
        }
    } else if constexpr (std::is_default_constructible_v<T>) {
        info->createRecord_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    if constexpr (!std::is_void_v<Base>) {
        for (const FieldInfo* f : info->base()->fields_)
            info->AddField(std::make_unique<data::InheritedField<T, Base>>(f));
        for (const MethodInfo* m : info->base()->methods_) info->methods_.push_back(m);
    }
    TypeBuilder<T> builder(*info);
    if (describe) {
        describe(builder);
    } else if constexpr (data::Describable<T>) {
        T::Describe(builder);
    }
    return *info;
}

}  // namespace engine
