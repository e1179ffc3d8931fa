#pragma once
// How each supported C++ field type maps to data. Used by the registry's field descriptions;
// component code never names these directly.
//
// Every value goes through four steps, each with a codec per type:
//   Compile  JSON -> a checked, pre-converted form (at load time; every error is raised here,
//            with the JSON path, except references into the live scene)
//   Apply    compiled form -> the field (at instantiation; resolves references)
//   Write    field -> JSON (ToJson)
//   Copy     field -> field of a clone (references into the cloned subtree are remapped)
//
// Supported: bool, int, float, double, std::string, Vector2, Vector3, Color, enumerations (by
// integer value), std::vector of any of these, registered plain records, Ref<T> to objects and
// components, AssetPtr<T> (assets by name) and Event<...>.
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Ref.hpp"

namespace engine {

class TypeInfo;
class FieldInfo;
class Registry;
class Scene;
class SceneObject;
class Component;

namespace data {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A content error: where (a JSON pointer) and what. The loading boundary adds the file name.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string pointer, std::string message);
    const std::string& pointer() const { return pointer_; }
    const std::string& message() const { return message_; }

private:
    std::string pointer_;
    std::string message_;
};

// Content text: nesting deeper than kMaxContentDepth, or a key given twice in one object, throws
// LoadError with the JSON path; a syntax error throws Json::parse_error, as Json::parse does.
// Nesting is bounded before it recurses, so a deep file cannot exhaust the stack before it is refused.
inline constexpr size_t kMaxContentDepth = 128;
Json ParseContent(const std::string& text);
// The two readers behind it. The quick one takes well-formed content and returns false, leaving
// `out` unspecified, on anything the library would refuse or read differently; the library's
// reader, slower, then reads the text again, so that every error is reported alike.
bool ReadContentQuickly(const std::string& text, Json& out);
Json ParseContentByLibrary(const std::string& text);
// Frees a parsed document children first. The library's own destructor moves a tree's values
// through a stack it grows to the tree's breadth, a large allocation for each wide array or
// object, which makes the allocator sweep its caches each time; a document of the start-up
// content is freed in about half the work this way. Deeper than kMaxContentDepth is left to it.
void FreeContent(Json& doc);

// The node structure of the template being compiled, for references relative to its root.
class TemplateShape {
public:
    virtual ~TemplateShape() = default;
    // Index of the node at a path relative to the root ("" is the root itself), or -1.
    virtual int FindNode(const std::string& path) const = 0;
    virtual const std::string& NodeName(int node) const = 0;
    virtual const std::vector<const TypeInfo*>& NodeComponents(int node) const = 0;
};

class CompileContext {
public:
    CompileContext(const Registry& registry, const TemplateShape* shape);
    const Registry& registry() const { return *registry_; }
    const TemplateShape* shape() const { return shape_; }

    using Tokens = std::vector<std::string>;
    std::string Pointer() const { return PointerOf(tokens_); }
    // A JSON pointer ("/a/0/b~1c"; "/" for the document itself).
    static std::string PointerOf(const Tokens& tokens);
    [[noreturn]] void Fail(const std::string& message) const;
    const std::vector<std::string>& tokens() const { return tokens_; }
    void SetTokens(std::vector<std::string> tokens) { tokens_ = std::move(tokens); }

    // Extends the JSON path for the lifetime of the scope.
    class Scope {
    public:
        Scope(CompileContext& ctx, std::string token) : ctx_(ctx) {
            ctx_.tokens_.push_back(std::move(token));
        }
        Scope(CompileContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { ctx_.tokens_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CompileContext& ctx_;
    };

private:
    const Registry* registry_;
    const TemplateShape* shape_;
    std::vector<std::string> tokens_;
};

// What the objects of an instance are, while its fields are set.
struct ApplyContext {
    Scene* scene = nullptr;                               // for "/Absolute/Paths"
    const std::vector<SceneObject*>* objects = nullptr;   // by template node
    const std::vector<Component*>* components = nullptr;  // flat, by node offset + index
    const std::vector<int>* componentOffsets = nullptr;
};

struct WriteContext {
    const Registry* registry = nullptr;
};

// Source id -> clone id, for every object and component of a cloned subtree.
struct CloneContext {
    const Registry* registry = nullptr;
    std::unordered_map<uint64_t, ObjectId> remap;
    static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    ObjectId Remap(ObjectId id) const {
        auto it = remap.find(Key(id));
        return it == remap.end() ? id : it->second;
    }
};

// ---- references -----------------------------------------------------------------------------

// What a Ref<T> field (or an operation's argument) accepts.
struct RefTarget {
    const std::type_info* type;
    bool objectOnly;       // T is SceneObject: the object itself
    bool objectByDefault;  // T is Object: the object unless a component is named
    bool (*matches)(const Object*);
};

template <class T>
const RefTarget& RefTargetOf() {
    static const RefTarget target{&typeid(T), std::is_same_v<T, SceneObject>, std::is_same_v<T, Object>,
                                  [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
    return target;
}

struct RefSpec {
    enum class Kind : uint8_t { Null, Relative, Absolute };
    static constexpr int kObject = -1;     // the object itself
    static constexpr int kTransform = -2;  // its transform
    static constexpr int kPickLater = -3;  // the first component that fits, found at instantiation
    Kind kind = Kind::Null;
    int node = -1;
    int component = kObject;
    std::string path;                 // as written
    const TypeInfo* named = nullptr;  // "component": the type asked for
    std::string pointer;              // JSON path, for errors found at instantiation
};

RefSpec CompileRef(const Json& j, CompileContext& ctx, const RefTarget& target);
// Null for a null reference; throws LoadError when it does not resolve.
Object* ResolveRef(const RefSpec& refDesc, const ApplyContext& ctx, const RefTarget& target);
OrderedJson WriteRef(const Object* target, const WriteContext& ctx);

// ---- scalars --------------------------------------------------------------------------------

bool ReadBool(const Json& j, CompileContext& ctx);
int32_t ReadInt(const Json& j, CompileContext& ctx);
int64_t ReadInteger(const Json& j, CompileContext& ctx, int64_t min, int64_t max);
float ReadFloat(const Json& j, CompileContext& ctx);
double ReadDouble(const Json& j, CompileContext& ctx);
std::string ReadString(const Json& j, CompileContext& ctx);
Vector2 ReadVector2(const Json& j, CompileContext& ctx);
Vector3 ReadVector3(const Json& j, CompileContext& ctx);
Color ReadColor(const Json& j, CompileContext& ctx);
// Shortest text that reads back as the same float.
OrderedJson FloatJson(float f);
OrderedJson Vector2Json(Vector2 v);
OrderedJson Vector3Json(Vector3 v);
OrderedJson ColorJson(Color c);

// ---- assets, events, records ----------------------------------------------------------------

std::shared_ptr<Asset> CompileAsset(const Json& j, CompileContext& ctx, const std::type_info& type);
OrderedJson WriteAsset(const Asset* asset);

struct ArgSpec {
    std::variant<std::monostate, bool, int, float, std::string, RefSpec, std::shared_ptr<Asset>> value;
};
struct ListenerSpec {
    RefSpec target;
    const MethodInfo* method = nullptr;
    ArgSpec arg;
    bool dynamic = false;
};
std::vector<ListenerSpec> CompileListeners(const Json& j, CompileContext& ctx, ArgKind dynamicKind);
void ApplyListeners(EventBase& event, const std::vector<ListenerSpec>& specs, const ApplyContext& ctx);
OrderedJson WriteListeners(const EventBase& event, const WriteContext& ctx);
void CopyListeners(EventBase& dst, const EventBase& src, const CloneContext& ctx);

struct CompiledValue {
    virtual ~CompiledValue() = default;
};
struct CompiledField {
    const FieldInfo* field;
    std::unique_ptr<CompiledValue> value;
};
struct CompiledRecord {
    const TypeInfo* type = nullptr;
    std::vector<CompiledField> fields;  // in declaration order
};
// Compiles the members of a JSON object against a registered type's fields (but `skipKey`).
CompiledRecord CompileRecord(const Json& j, CompileContext& ctx, const TypeInfo& type,
                             const char* skipKey = nullptr);
CompiledRecord CompileRecord(const Json& j, CompileContext& ctx, const std::type_info& type);
void ApplyRecord(void* self, const CompiledRecord& record, const ApplyContext& ctx);
OrderedJson WriteRecord(const TypeInfo& type, const void* self, const WriteContext& ctx);
void CopyRecord(const TypeInfo& type, void* dst, const void* src, const CloneContext& ctx);
const TypeInfo& RecordType(const Registry* registry, const std::type_info& type);

std::string TypeDisplayName(const std::type_info& type);

// ---- codecs ---------------------------------------------------------------------------------

template <class V>
struct PlainCodec {
    using Compiled = V;
    static void Apply(V& out, const Compiled& v, const ApplyContext&) { out = v; }
    static void Copy(V& dst, const V& src, const CloneContext&) { dst = src; }
};

// Registered plain records; anything else is refused at compile time.
template <class V, class Enable = void>
struct Codec {
    static_assert(std::is_class_v<V> && !std::is_pointer_v<V>,
                  "unsupported field type: use bool, int, float, double, std::string, Vector2, Vector3, "
                  "Color, an enum, std::vector, a registered record, Ref<T>, AssetPtr<T> or Event<...>");
    static_assert(std::is_default_constructible_v<V>, "a record field needs a default constructor");
    using Compiled = CompiledRecord;
    static Compiled Compile(const Json& j, CompileContext& ctx) { return CompileRecord(j, ctx, typeid(V)); }
    static void Apply(V& out, const Compiled& v, const ApplyContext& ctx) { ApplyRecord(&out, v, ctx); }
    static void Write(const V& v, OrderedJson& out, const WriteContext& ctx) {
        out = WriteRecord(RecordType(ctx.registry, typeid(V)), &v, ctx);
    }
    static void Copy(V& dst, const V& src, const CloneContext& ctx) {
        CopyRecord(RecordType(ctx.registry, typeid(V)), &dst, &src, ctx);
    }
    static std::string Name() { return TypeDisplayName(typeid(V)); }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
    static bool Compile(const Json& j, CompileContext& ctx) { return ReadBool(j, ctx); }
    static void Write(bool v, OrderedJson& out, const WriteContext&) { out = v; }
    static std::string Name() { return "bool"; }
};
template <>
struct Codec<int> : PlainCodec<int> {
    static int Compile(const Json& j, CompileContext& ctx) { return ReadInt(j, ctx); }
    static void Write(int v, OrderedJson& out, const WriteContext&) { out = v; }
    static std::string Name() { return "int"; }
};
template <>
struct Codec<float> : PlainCodec<float> {
    static float Compile(const Json& j, CompileContext& ctx) { return ReadFloat(j, ctx); }
    static void Write(float v, OrderedJson& out, const WriteContext&) { out = FloatJson(v); }
    static std::string Name() { return "float"; }
};
template <>
struct Codec<double> : PlainCodec<double> {
    static double Compile(const Json& j, CompileContext& ctx) { return ReadDouble(j, ctx); }
    static void Write(double v, OrderedJson& out, const WriteContext&) { out = v; }
    static std::string Name() { return "double"; }
};
template <>
struct Codec<std::string> : PlainCodec<std::string> {
    static std::string Compile(const Json& j, CompileContext& ctx) { return ReadString(j, ctx); }
    static void Write(const std::string& v, OrderedJson& out, const WriteContext&) { out = v; }
    static std::string Name() { return "string"; }
};
template <>
struct Codec<Vector2> : PlainCodec<Vector2> {
    static Vector2 Compile(const Json& j, CompileContext& ctx) { return ReadVector2(j, ctx); }
    static void Write(Vector2 v, OrderedJson& out, const WriteContext&) { out = Vector2Json(v); }
    static std::string Name() { return "Vector2"; }
};
template <>
struct Codec<Vector3> : PlainCodec<Vector3> {
    static Vector3 Compile(const Json& j, CompileContext& ctx) { return ReadVector3(j, ctx); }
    static void Write(Vector3 v, OrderedJson& out, const WriteContext&) { out = Vector3Json(v); }
    static std::string Name() { return "Vector3"; }
};
template <>
struct Codec<Color> : PlainCodec<Color> {
    static Color Compile(const Json& j, CompileContext& ctx) { return ReadColor(j, ctx); }
    static void Write(Color v, OrderedJson& out, const WriteContext&) { out = ColorJson(v); }
    static std::string Name() { return "Color"; }
};

// Enumerations are stored by their integer value; values without a name are kept as they are.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    using U = std::underlying_type_t<E>;
    static E Compile(const Json& j, CompileContext& ctx) {
        static_assert(sizeof(U) <= 4, "enumerations wider than 32 bits are not supported");
        return static_cast<E>(
            ReadInteger(j, ctx, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    }
    static void Write(E v, OrderedJson& out, const WriteContext&) {
        out = static_cast<int64_t>(static_cast<U>(v));
    }
    static std::string Name() { return "enum " + TypeDisplayName(typeid(E)); }
};

template <class E>
struct Codec<std::vector<E>> {
    using Compiled = std::vector<typename Codec<E>::Compiled>;
    static Compiled Compile(const Json& j, CompileContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        Compiled out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            CompileContext::Scope s(ctx, i);
            out.push_back(Codec<E>::Compile(j[i], ctx));
        }
        return out;
    }
    static void Apply(std::vector<E>& out, const Compiled& v, const ApplyContext& ctx) {
        std::vector<E> built;
        built.reserve(v.size());
        for (const auto& item : v) {
            E e{};
            Codec<E>::Apply(e, item, ctx);
            built.push_back(std::move(e));
        }
        out = std::move(built);
    }
    static void Write(const std::vector<E>& v, OrderedJson& out, const WriteContext& ctx) {
        out = OrderedJson::array();
        for (const auto& item : v) {
            OrderedJson j;
            Codec<E>::Write(item, j, ctx);
            out.push_back(std::move(j));
        }
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const CloneContext& ctx) {
        std::vector<E> built;
        built.reserve(src.size());
        for (const auto& item : src) {
            E e{};
            Codec<E>::Copy(e, item, ctx);
            built.push_back(std::move(e));
        }
        dst = std::move(built);
    }
    static std::string Name() { return "vector<" + Codec<E>::Name() + ">"; }
};

template <class T>
struct Codec<Ref<T>> {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an object or component type");
    using Compiled = RefSpec;
    static Compiled Compile(const Json& j, CompileContext& ctx) {
        return CompileRef(j, ctx, RefTargetOf<T>());
    }
    static void Apply(Ref<T>& out, const Compiled& v, const ApplyContext& ctx) {
        Object* o = ResolveRef(v, ctx, RefTargetOf<T>());
        out = Ref<T>(o ? dynamic_cast<T*>(o) : nullptr);
    }
    static void Write(const Ref<T>& v, OrderedJson& out, const WriteContext& ctx) {
        out = WriteRef(v.Get(), ctx);
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneContext& ctx) {
        Object* o = Object::Resolve(ctx.Remap(src.id()));
        dst = o ? Ref<T>(dynamic_cast<T*>(o)) : src;  // a dead reference stays dead
    }
    static std::string Name() { return "Ref<" + TypeDisplayName(typeid(T)) + ">"; }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static_assert(std::is_base_of_v<Asset, T>, "shared pointers in data are asset references (AssetPtr<T>)");
    using Compiled = std::shared_ptr<T>;
    static Compiled Compile(const Json& j, CompileContext& ctx) {
        return std::static_pointer_cast<T>(CompileAsset(j, ctx, typeid(T)));
    }
    static void Apply(std::shared_ptr<T>& out, const Compiled& v, const ApplyContext&) { out = v; }
    static void Write(const std::shared_ptr<T>& v, OrderedJson& out, const WriteContext&) {
        out = WriteAsset(v.get());
    }
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CloneContext&) {
        dst = src;
    }
    static std::string Name() { return TypeDisplayName(typeid(T)); }
};

template <class... A>
struct Codec<Event<A...>> {
    using Compiled = std::vector<ListenerSpec>;
    static Compiled Compile(const Json& j, CompileContext& ctx) {
        return CompileListeners(j, ctx, Event<A...>::kDynamicKind);
    }
    static void Apply(Event<A...>& out, const Compiled& v, const ApplyContext& ctx) {
        ApplyListeners(out, v, ctx);
    }
    static void Write(const Event<A...>& v, OrderedJson& out, const WriteContext& ctx) {
        out = WriteListeners(v, ctx);
    }
    static void Copy(Event<A...>& dst, const Event<A...>& src, const CloneContext& ctx) {
        CopyListeners(dst, src, ctx);
    }
    static std::string Name() {
        if constexpr (sizeof...(A) == 0)
            return "Event";
        else
            return "Event<" + (TypeDisplayName(typeid(std::remove_cvref_t<A>)) + ...) + ">";
    }
};

template <class V>
struct CompiledAs final : CompiledValue {
    typename Codec<V>::Compiled value;
};

}  // namespace data
}  // namespace engine
