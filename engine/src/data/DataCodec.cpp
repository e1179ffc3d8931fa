/*
 * Turns parsed JSON into checked, reusable compiled values, applies those to live objects, and
 * writes or copies the same data back out. CompileRecord matches JSON members to the registered
 * fields of a type and lets each field compile its own value, mostly through the readers,
 * CompileRef, CompileAsset and CompileListeners here. A CompileContext travels through that phase,
 * holding the path to the current value for error messages, the template shape for relative
 * references and a memo of loaded assets. ApplyRecord and ApplyListeners run later with an
 * ApplyContext, where ResolveRef turns stored node and component indexes into objects, so the
 * arrays given there must be laid out as the shape used for compiling. Bad data ends in a
 * LoadError carrying the path, while misuse by the program raises std::logic_error.
 */
#include "engine/DataCodec.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Template.hpp"
#include "engine/Transform.hpp"

namespace engine::data {

// The base class is initialised before the members, so it joins the two strings while they are
// still intact; the moves into the members come after that.
LoadError::LoadError(std::string pointer, std::string message)
    : std::runtime_error(pointer + ": " + message),
      pointer_(std::move(pointer)),
      message_(std::move(message)) {}

// Called when a value needs a fresh block: the value takes the start of it and used_ begins just
// past the value. From a blockSize_ of 0 the sizes run 4096, 8192 and so on to 65536. A value of
// 100000 bytes gets a block of exactly that size, and the next ordinary block drops back to 65536.
// Older blocks stay in blocks_, so pointers into them remain valid when the vector grows.
void* CompileArena::Grow(size_t size, size_t align) {
    static_assert(alignof(std::max_align_t) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // A new byte array is aligned for the default new alignment and no more, so a stricter type
    // could not be placed at the start of a block.
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) throw std::logic_error("over-aligned compiled value");
    // Blocks double up to 64 KB, so a small template takes little and a scene few blocks; a value
    // larger than a block gets one of its own.
    blockSize_ = std::max(std::min<size_t>(std::max<size_t>(blockSize_ * 2, 4096), 65536), size);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize_));
    used_ = size;
    return blocks_.back().get();
}

// Assets already loaded during one compile, by asset type and then by the name as written in the
// JSON, without its folder. The shared pointers keep those assets loaded for as long as the
// context lives.
struct CompileContext::AssetMemo {
    // The transparent hash, together with std::equal_to<>, allows a lookup by string_view without
    // building a std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using ByName = std::unordered_map<std::string, std::shared_ptr<Asset>, Hash, std::equal_to<>>;
    // The address of the type_info is the key, so the same type seen under a second address would
    // merely get a memo of its own.
    std::unordered_map<const std::type_info*, ByName> byType;
};

CompileContext::CompileContext(const Registry& registry, const TemplateShape* shape, CompileArena* arena)
    : registry_(&registry), shape_(shape), arena_(arena) {}

// Defined here because destroying the memo needs the full definition of AssetMemo, which this file
// provides.
CompileContext::~CompileContext() = default;

// The memo is created on first use, so a compile that meets no asset never allocates it.
CompileContext::AssetMemo& CompileContext::assets() {
    if (!assets_) assets_ = std::make_unique<AssetMemo>();
    return *assets_;
}

// Builds the path from base_ and the token stack, for example base "/objects/2" with tokens
// "fields" and 0 gives "/objects/2/fields/0". A token with text holds its length in value; one
// without text holds a list index there.
std::string CompileContext::Pointer() const {
    size_t size = base_.size();
    // An estimate for reserve: 20 is the digit count of the largest 64-bit index. Escaping can
    // make a text token longer than counted, in which case the string simply grows.
    for (const Token& t : tokens_) size += 1 + (t.text ? t.value : 20);
    std::string out;
    out.reserve(size);
    out = base_;
    for (const Token& t : tokens_) {
        if (t.text) {
            AppendToken(out, std::string_view(t.text, t.value));
        } else {
            // One slash and at most 20 digits fit in 24 bytes, so the result of to_chars needs no
            // error check.
            char buf[24];
            buf[0] = '/';
            auto res = std::to_chars(buf + 1, buf + sizeof(buf), t.value);
            out.append(buf, static_cast<size_t>(res.ptr - buf));
        }
    }
    if (out.empty()) out = "/";
    return out;
}

// Adds one path step with JSON Pointer escaping: '~' becomes "~0" and '/' becomes "~1", so "a/b~c"
// is appended as "/a~1b~0c". Without it, a slash inside a key would look like a further level.
void CompileContext::AppendToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    // The empty test comes first because an empty view may have a null data pointer, which must
    // not reach memchr. Tokens with nothing to escape are appended in one piece.
    if (token.empty() ||
        (!std::memchr(token.data(), '~', token.size()) && !std::memchr(token.data(), '/', token.size()))) {
        pointer.append(token);
        return;
    }
    for (char c : token) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

std::string CompileContext::PointerOf(const Tokens& tokens) {
    if (tokens.empty()) return "/";
    std::string out;
    for (const std::string& t : tokens) AppendToken(out, t);
    return out;
}

// Does not return. Callers rely on this and go on as if the tested condition holds, so it must
// keep throwing.
void CompileContext::Fail(const std::string& message) const {
    throw LoadError(Pointer(), message);
}

std::string TypeDisplayName(const std::type_info& type) {
    return TypeName(type);
}

namespace {

const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "a value";
    }
}

[[noreturn]] void Expected(const CompileContext& ctx, const char* what, const Json& got) {
    ctx.Fail(std::string("expected ") + what + ", got " + JsonKind(got));
}

// Reads element i of a list that the caller has already checked for size. A number that fits a
// float returns at once; anything else is sent through ReadFloat with the index on the path, so
// that the error names the element.
float NumberAt(const Json& j, size_t i, CompileContext& ctx) {
    const Json& v = j[i];
    // The path is needed only for an error.
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
            return static_cast<float>(d);
    }
    CompileContext::Scope s(ctx, i);
    return ReadFloat(v, ctx);
}

// Reads {"x": .., "y": ..} style objects: only the given names, each optional.
template <size_t N>
void ReadNamed(const Json& j, CompileContext& ctx, const char* const (&names)[N], float (&out)[N]) {
    // Names missing from the JSON leave their slot in out alone, so the caller's initial values
    // act as defaults: {"y": 2} read over {0, 0} gives {0, 2}.
    for (auto it = j.begin(); it != j.end(); ++it) {
        size_t k = 0;
        while (k < N && it.key() != names[k]) ++k;
        // Entered before the name is checked, so that the error for an unknown member points at
        // that member and not at the object around it.
        CompileContext::Scope s(ctx, it.key());
        if (k == N) ctx.Fail("unknown member '" + it.key() + "'");
        out[k] = ReadFloat(it.value(), ctx);
    }
}

const TypeInfo* TransformType(const Registry& r) {
    return r.Find(typeid(Transform));
}

// True for Transform itself and for registered bases of it. A reference field of such a base type
// therefore gets the transform when the JSON names no component.
bool IsTransformTarget(const Registry& r, const RefTarget& target) {
    if (*target.type == typeid(Transform)) return true;
    const TypeInfo* tt = r.Find(*target.type);
    const TypeInfo* tr = TransformType(r);
    return tt && tr && tr->IsA(*tt);
}

std::string DisplayName(const Registry& r, const RefTarget& target) {
    const TypeInfo* tt = r.Find(*target.type);
    return tt ? tt->name() : TypeName(*target.type);
}

// Uses the dynamic type of the object, so a derived component is named as what it is and not as
// the type of the pointer held to it.
std::string LiveTypeName(const Object& o) {
    const TypeInfo* t = Registry::Instance().FindFor(o);
    return t ? t->name() : TypeName(typeid(o));
}

// The scene object a reference has to go through: the object itself, or the one a component sits
// on. Other kinds of Object have no place in a scene and give null.
const SceneObject* OwnerOf(const Object* o) {
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return so;
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject();
    return nullptr;
}

}  // namespace

// ---- scalars --------------------------------------------------------------------------------

bool ReadBool(const Json& j, CompileContext& ctx) {
    if (!j.is_boolean()) Expected(ctx, "true or false", j);
    return j.get<bool>();
}

int64_t ReadInteger(const Json& j, CompileContext& ctx, int64_t min, int64_t max) {
    // Tested before the signed case, because is_number_integer is also true for unsigned values
    // and a value above INT64_MAX would turn negative when read as int64_t.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(max)) ctx.Fail("whole number " + std::to_string(u) + " out of range");
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < min || v > max) ctx.Fail("whole number " + std::to_string(v) + " out of range");
        return v;
    }
    // A number written with a fraction or exponent is accepted if its value is whole: 3.0 reads as
    // 3, while 3.5 is refused.
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::floor(d) != d || d < static_cast<double>(min) || d > static_cast<double>(max)) {
            ctx.Fail("expected a whole number, got " + j.dump());
        }
        return static_cast<int64_t>(d);
    }
    Expected(ctx, "a whole number", j);
}

int32_t ReadInt(const Json& j, CompileContext& ctx) {
    return static_cast<int32_t>(ReadInteger(j, ctx, INT32_MIN, INT32_MAX));
}

double ReadDouble(const Json& j, CompileContext& ctx) {
    if (!j.is_number()) Expected(ctx, "a number", j);
    return j.get<double>();
}

float ReadFloat(const Json& j, CompileContext& ctx) {
    double d = ReadDouble(j, ctx);
    // Checked while still a double, since converting a value beyond the float range is undefined.
    // For example 1e39 is refused, the largest float being about 3.4e38.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        ctx.Fail("number " + j.dump() + " out of range for a float");
    }
    return static_cast<float>(d);
}

std::string ReadString(const Json& j, CompileContext& ctx) {
    return ReadStringRef(j, ctx);
}

// The reference points into j, so it is valid only while that JSON value lives unchanged.
const std::string& ReadStringRef(const Json& j, CompileContext& ctx) {
    if (!j.is_string()) Expected(ctx, "a string", j);
    return j.get_ref<const std::string&>();
}

Vector2 ReadVector2(const Json& j, CompileContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 2) ctx.Fail("expected [x, y]");
        return {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx)};
    }
    if (!j.is_object()) Expected(ctx, "[x, y] or {\"x\": .., \"y\": ..}", j);
    static const char* const names[] = {"x", "y"};
    // Either coordinate may be left out of the object form and is then 0, whereas the list form
    // must have exactly two elements.
    float v[2] = {0, 0};
    ReadNamed(j, ctx, names, v);
    return {v[0], v[1]};
}

Vector3 ReadVector3(const Json& j, CompileContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 3) ctx.Fail("expected [x, y, z]");
        return {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx), NumberAt(j, 2, ctx)};
    }
    if (!j.is_object()) Expected(ctx, "[x, y, z] or {\"x\": .., \"y\": .., \"z\": ..}", j);
    static const char* const names[] = {"x", "y", "z"};
    float v[3] = {0, 0, 0};
    ReadNamed(j, ctx, names, v);
    return {v[0], v[1], v[2]};
}

Color ReadColor(const Json& j, CompileContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) ctx.Fail("expected [r, g, b] or [r, g, b, a]");
        // Alpha is opaque when the list has three elements; the object form gets the same default
        // from the last entry of v.
        float a = j.size() == 4 ? NumberAt(j, 3, ctx) : 1.0f;
        return {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx), NumberAt(j, 2, ctx), a};
    }
    if (!j.is_object()) Expected(ctx, "[r, g, b, a] or {\"r\": .., \"g\": .., \"b\": .., \"a\": ..}", j);
    // Unlike a vector, a colour must spell out r, g and b. ReadNamed treats each name as optional,
    // so their presence is tested before it runs.
    for (const char* required : {"r", "g", "b"}) {
        if (!j.contains(required)) ctx.Fail(std::string("missing '") + required + "'");
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float v[4] = {0, 0, 0, 1};
    ReadNamed(j, ctx, names, v);
    return {v[0], v[1], v[2], v[3]};
}

// Goes through the shortest text that identifies the float, then stores the double nearest to that
// text. So 0.1f is saved as 0.1 rather than 0.10000000149011612, the result of a plain widening.
// Infinity and NaN have no JSON number and become null.
OrderedJson FloatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// A braced list of pairs that each start with a string becomes a JSON object, and OrderedJson
// keeps the members in the order given here.
OrderedJson Vector2Json(Vector2 v) {
    return {{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}};
}
OrderedJson Vector3Json(Vector3 v) {
    return {{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}};
}
OrderedJson ColorJson(Color c) {
    return {{"r", FloatJson(c.r)}, {"g", FloatJson(c.g)}, {"b", FloatJson(c.b)}, {"a", FloatJson(c.a)}};
}

// ---- references -----------------------------------------------------------------------------

RefSpec CompileRef(const Json& j, CompileContext& ctx, const RefTarget& target) {
    RefSpec refDesc;
    if (j.is_null()) return refDesc;
    if (!j.is_object()) Expected(ctx, "a reference {\"ref\": \"Path\"} or null", j);
    // One pass finds both members and refuses any other.
    auto refIt = j.end();
    auto compIt = j.end();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view key = it.key();
        if (key == "ref") {
            refIt = it;
        } else if (key == "component") {
            compIt = it;
        } else {
            CompileContext::Scope s(ctx, it.key());
            ctx.Fail("unknown member '" + it.key() + "' of a reference");
        }
    }
    if (refIt == j.end()) ctx.Fail("a reference needs \"ref\"");
    {
        CompileContext::Scope s(ctx, "ref");
        refDesc.path = ReadString(*refIt, ctx);
    }
    const Registry& reg = ctx.registry();
    if (compIt != j.end()) {
        CompileContext::Scope s(ctx, "component");
        const std::string& name = ReadStringRef(*compIt, ctx);
        refDesc.named = reg.Find(name);
        if (!refDesc.named) ctx.Fail("unknown type '" + name + "'");
        if (!refDesc.named->isComponent()) ctx.Fail("'" + name + "' is not a component type");
        if (target.objectOnly) ctx.Fail("this field takes an object, not a component");
        const TypeInfo* tt = reg.Find(*target.type);
        // The check against the field's type is left out when the field defaults to the object or
        // its type is not registered; the final match in ResolveRef then decides.
        if (tt && !target.objectByDefault && !refDesc.named->IsA(*tt)) {
            ctx.Fail("'" + name + "' is not a " + tt->name());
        }
    }
    // Kept for errors in ResolveRef, which runs without a CompileContext. Taken after the
    // "component" scope has closed, so it names the reference as a whole.
    refDesc.pointer = ctx.Pointer();
    if (!refDesc.path.empty() && refDesc.path.front() == '/') {
        refDesc.kind = RefSpec::Kind::Absolute;
        return refDesc;
    }
    refDesc.kind = RefSpec::Kind::Relative;
    const TemplateShape* shape = ctx.shape();
    if (!shape) ctx.Fail("'" + refDesc.path + "' is relative, but there is no template to resolve it in");
    refDesc.node = shape->FindNode(refDesc.path);
    if (refDesc.node < 0) ctx.Fail("no object '" + refDesc.path + "'");
    const auto& comps = shape->NodeComponents(refDesc.node);
    // Index of the first component on the node that is of the wanted type or derived from it, so
    // with two candidates the earlier one wins. Failing throws, which is why no return follows.
    auto pick = [&](const TypeInfo& want) -> int {
        for (size_t k = 0; k < comps.size(); ++k)
            if (comps[k]->IsA(want)) return static_cast<int>(k);
        ctx.Fail("no component '" + want.name() + "' on '" + shape->NodeName(refDesc.node) + "'");
    };
    // Here component becomes either an index into the node's components or one of the special
    // constants. ResolveRef tests for an index with >= 0 first, so those constants must stay
    // negative.
    if (refDesc.named) {
        const TypeInfo* tr = TransformType(reg);
        // The transform is reached through the object's own accessor and not through an index into
        // the component list.
        refDesc.component = (tr && refDesc.named == tr) ? RefSpec::kTransform : pick(*refDesc.named);
    } else if (target.objectOnly || target.objectByDefault) {
        refDesc.component = RefSpec::kObject;
    } else if (IsTransformTarget(reg, target)) {
        refDesc.component = RefSpec::kTransform;
    } else if (const TypeInfo* tt = reg.Find(*target.type)) {
        refDesc.component = pick(*tt);
    } else {
        refDesc.component = RefSpec::kPickLater;  // an unregistered base: checked on the live objects
    }
    return refDesc;
}

// Turns a compiled reference into a live object. A first step uses what the spec pins down; if
// that leaves result empty, the first matching component of the object is taken; a last check
// confirms the type. A non-null spec thus yields an object of the target type or a LoadError.
Object* ResolveRef(const RefSpec& refDesc, const ApplyContext& ctx, const RefTarget& target) {
    if (refDesc.kind == RefSpec::Kind::Null) return nullptr;
    const Registry& reg = Registry::Instance();
    Object* result = nullptr;
    SceneObject* obj = nullptr;
    std::string where;
    if (refDesc.kind == RefSpec::Kind::Relative) {
        // This pointer stands for all three arrays: components and componentOffsets are used below
        // without a test, so they must be set along with objects.
        if (!ctx.objects)
            throw LoadError(refDesc.pointer,
                            "'" + refDesc.path + "' is relative, but nothing is being built");
        obj = (*ctx.objects)[static_cast<size_t>(refDesc.node)];
        where = obj->name();
        if (refDesc.component >= 0) {
            // Components of all nodes lie in one flat array, with componentOffsets giving where
            // each node starts. With offsets {0, 2, 5}, component 2 of node 1 is entry 2 + 2 = 4.
            result = (*ctx.components)[static_cast<size_t>(
                (*ctx.componentOffsets)[static_cast<size_t>(refDesc.node)] + refDesc.component)];
        } else if (refDesc.component == RefSpec::kTransform) {
            result = obj->transform();
        } else if (refDesc.component == RefSpec::kObject) {
            result = obj;
        }
    } else {
        if (!ctx.scene) throw LoadError(refDesc.pointer, "no scene to find '" + refDesc.path + "' in");
        obj = ctx.scene->Find(refDesc.path);
        if (!obj) throw LoadError(refDesc.pointer, "no object '" + refDesc.path + "' in the scene");
        where = refDesc.path;
        // An absolute path could not be checked against a template, so the named component is
        // searched for here, and the first match is used.
        if (refDesc.named) {
            for (auto& c : obj->components())
                if (refDesc.named->Matches(c.get())) {
                    result = c.get();
                    break;
                }
            if (!result)
                throw LoadError(refDesc.pointer,
                                "no component '" + refDesc.named->name() + "' on '" + where + "'");
        } else if (target.objectOnly || target.objectByDefault) {
            result = obj;
        }
    }
    // Reached by kPickLater and by an absolute path that names no component for a field that wants
    // one.
    if (!result) {
        for (auto& c : obj->components())
            if (target.matches(c.get())) {
                result = c.get();
                break;
            }
        if (!result)
            throw LoadError(refDesc.pointer,
                            "no component '" + DisplayName(reg, target) + "' on '" + where + "'");
    }
    // Needed even after a successful lookup, because CompileRef lets some named components through
    // without comparing them to the field's type.
    if (!target.matches(result)) {
        throw LoadError(refDesc.pointer, "'" + where + "' (" + LiveTypeName(*result) + ") is not a " +
                                             DisplayName(reg, target));
    }
    return result;
}

// The reverse of CompileRef: the object's path, plus a component name when the target is not the
// object itself. A target with no owning scene object is written as null.
OrderedJson WriteRef(const Object* target, const WriteContext&) {
    if (!target) return nullptr;
    const SceneObject* obj = OwnerOf(target);
    if (!obj) return nullptr;
    OrderedJson j = {{"ref", obj->transform()->Path()}};
    if (target != obj) j["component"] = LiveTypeName(*target);
    return j;
}

// ---- assets ---------------------------------------------------------------------------------

namespace {
struct AssetKindInfo {
    Resources::ResourceKind kind;
    const char* folder;
    const char* label;
};

// Compares exact types, so a class derived from one of these is not recognised. Since the type
// comes from code and not from data, a miss is a logic_error and carries no path.
AssetKindInfo AssetKindOf(const std::type_info& type) {
    using K = Resources::ResourceKind;
    if (type == typeid(Sprite)) return {K::Sprite, AssetTraits<Sprite>::folder, AssetTraits<Sprite>::kind};
    if (type == typeid(AudioClip))
        return {K::AudioClip, AssetTraits<AudioClip>::folder, AssetTraits<AudioClip>::kind};
    if (type == typeid(SkeletonData))
        return {K::SkeletonData, AssetTraits<SkeletonData>::folder, AssetTraits<SkeletonData>::kind};
    if (type == typeid(RenderTexture))
        return {K::RenderTexture, AssetTraits<RenderTexture>::folder, AssetTraits<RenderTexture>::kind};
    if (type == typeid(Template))
        return {K::Template, AssetTraits<Template>::folder, AssetTraits<Template>::kind};
    throw std::logic_error("not an asset type: " + TypeName(type));
}

// The pointer is cast to its concrete type before it converts to Asset. Going straight from void
// to Asset would skip any address adjustment between the derived class and its base.
std::shared_ptr<Asset> AsAsset(const std::shared_ptr<void>& p, Resources::ResourceKind kind) {
    using K = Resources::ResourceKind;
    switch (kind) {
        case K::Sprite:
            return std::static_pointer_cast<Sprite>(p);
        case K::AudioClip:
            return std::static_pointer_cast<AudioClip>(p);
        case K::SkeletonData:
            return std::static_pointer_cast<SkeletonData>(p);
        case K::RenderTexture:
            return std::static_pointer_cast<RenderTexture>(p);
        case K::Template:
            return std::static_pointer_cast<Template>(p);
        case K::Record:
            break;
    }
    return nullptr;
}
}  // namespace

// Loads an asset by name, at most once per context for each type and name. A failed load throws
// before the memo is filled, so failures are not remembered.
std::shared_ptr<Asset> CompileAsset(const Json& j, CompileContext& ctx, const std::type_info& type) {
    if (j.is_null()) return nullptr;
    if (j.is_string()) {
        auto& byName = ctx.assets().byType[&type];
        // A hit returns before the name is checked or loaded; that is sound because only names
        // that loaded successfully are ever stored.
        if (auto it = byName.find(j.get_ref<const std::string&>()); it != byName.end()) return it->second;
    }
    AssetKindInfo info = AssetKindOf(type);
    if (!j.is_string()) {
        const bool vowel = std::string_view("aeiou").find(info.label[0]) != std::string_view::npos;
        Expected(ctx, (std::string("the name of ") + (vowel ? "an " : "a ") + info.label).c_str(), j);
    }
    const std::string& name = j.get_ref<const std::string&>();
    if (name.empty()) ctx.Fail(std::string("empty ") + info.label + " name");
    std::string error;
    auto loaded = Resources::LoadErased(type, info.kind, info.folder + name, &error, false);
    if (!loaded) ctx.Fail(std::string("no ") + info.label + " '" + name + "' (" + error + ")");
    std::shared_ptr<Asset> asset = AsAsset(loaded, info.kind);
    ctx.assets().byType[&type].emplace(name, asset);
    return asset;
}

// Strips the folder that CompileAsset puts in front, so the written name can be read back. A path
// outside that folder is written whole.
OrderedJson WriteAsset(const Asset* asset) {
    if (!asset) return nullptr;
    AssetKindInfo info = AssetKindOf(typeid(*asset));
    std::string_view path = asset->path();
    std::string_view folder = info.folder;
    if (path.substr(0, folder.size()) == folder) path.remove_prefix(folder.size());
    return std::string(path);
}

// ---- events ---------------------------------------------------------------------------------

std::vector<ListenerSpec> CompileListeners(const Json& j, CompileContext& ctx, ArgKind dynamicKind) {
    std::vector<ListenerSpec> out;
    if (j.is_null()) return out;
    if (!j.is_array()) Expected(ctx, "a list of listeners", j);
    const Registry& reg = ctx.registry();
    for (size_t i = 0; i < j.size(); ++i) {
        CompileContext::Scope item(ctx, i);
        const Json& l = j[i];
        if (!l.is_object()) Expected(ctx, "a listener {\"target\": .., \"method\": ..}", l);
        for (auto it = l.begin(); it != l.end(); ++it) {
            const std::string_view key = it.key();
            if (key != "target" && key != "method" && key != "arg") {
                CompileContext::Scope s(ctx, it.key());
                ctx.Fail("unknown member '" + it.key() + "' of a listener");
            }
        }
        ListenerSpec refDesc;
        auto targetIt = l.find("target");
        // Null is refused here because CompileRef would accept it and produce a listener with
        // nothing to call.
        if (targetIt == l.end() || targetIt->is_null()) ctx.Fail("a listener needs a \"target\"");
        {
            CompileContext::Scope s(ctx, "target");
            refDesc.target = CompileRef(*targetIt, ctx, RefTargetOf<Object>());
        }
        // The type whose operations apply: the component named (the one found on the template
        // node when relative, which may be more derived), else the object itself.
        const TypeInfo* type = nullptr;
        // The special negative component values do not index the node's list, so a named transform
        // falls to the second branch and the object itself to the last.
        if (refDesc.target.kind == RefSpec::Kind::Relative && refDesc.target.component >= 0) {
            type = ctx.shape()->NodeComponents(
                refDesc.target.node)[static_cast<size_t>(refDesc.target.component)];
        } else if (refDesc.target.named) {
            type = refDesc.target.named;
        } else {
            type = reg.Find(typeid(SceneObject));
        }
        if (!type) ctx.Fail("SceneObject is not registered");
        auto methodIt = l.find("method");
        if (methodIt == l.end()) ctx.Fail("a listener needs a \"method\"");
        {
            CompileContext::Scope s(ctx, "method");
            const std::string& name = ReadStringRef(*methodIt, ctx);
            refDesc.method = type->FindMethod(name);
            if (!refDesc.method) ctx.Fail("unknown operation '" + name + "' of '" + type->name() + "'");
        }
        const ArgKind kind = refDesc.method->argKind();
        if (auto argIt = l.find("arg"); argIt != l.end()) {
            CompileContext::Scope s(ctx, "arg");
            switch (kind) {
                case ArgKind::None:
                    // Throws, so control does not run on into the Bool case.
                    ctx.Fail("operation '" + refDesc.method->name() + "' takes no argument");
                case ArgKind::Bool:
                    refDesc.arg.value = ReadBool(*argIt, ctx);
                    break;
                case ArgKind::Int:
                    refDesc.arg.value = ReadInt(*argIt, ctx);
                    break;
                case ArgKind::Float:
                    refDesc.arg.value = ReadFloat(*argIt, ctx);
                    break;
                case ArgKind::String:
                    refDesc.arg.value = ReadString(*argIt, ctx);
                    break;
                case ArgKind::Object:
                    // A null argument is allowed for an object, as CompileRef turns it into a null
                    // reference; the asset case below refuses null.
                    refDesc.arg.value = CompileRef(*argIt, ctx, *refDesc.method->argTarget());
                    break;
                case ArgKind::Asset:
                    // Loaded here, so a missing clip refuses the template like a dangling ref.
                    if (argIt->is_null())
                        ctx.Fail("operation '" + refDesc.method->name() + "' needs an asset");
                    refDesc.arg.value = CompileAsset(*argIt, ctx, *refDesc.method->argAsset());
                    break;
            }
        } else if (kind != ArgKind::None) {
            // With no "arg", the method's argument kind must equal dynamicKind and the listener is
            // marked dynamic. If dynamicKind is Float, a Float method is accepted and an Int
            // method fails, as no conversion is made.
            if (kind != dynamicKind) {
                ctx.Fail("operation '" + refDesc.method->name() + "' needs an argument (" + ToString(kind) +
                         ")");
            }
            refDesc.dynamic = true;
        }
        out.push_back(std::move(refDesc));
    }
    return out;
}

// The whole list is built before the event is touched, so if a reference fails to resolve and
// throws, the event keeps the listeners it had.
void ApplyListeners(EventBase& event, const std::vector<ListenerSpec>& specs, const ApplyContext& ctx) {
    std::vector<PersistentListener> out;
    out.reserve(specs.size());
    for (const ListenerSpec& refDesc : specs) {
        PersistentListener l;
        Object* target = ResolveRef(refDesc.target, ctx, RefTargetOf<Object>());
        l.target = Ref<Object>(target);
        l.method = refDesc.method;
        // An object of the live scene may be of a type derived from the one named: bind to its own
        // operation of that name, as a relative target does.
        if (refDesc.target.kind == RefSpec::Kind::Absolute && target) {
            const TypeInfo* live = Registry::Instance().FindFor(*target);
            const MethodInfo* m = live ? live->FindMethod(refDesc.method->name()) : nullptr;
            // The argument was compiled for the kind of the original method, so the derived type's
            // operation replaces it only if it takes the same kind.
            if (m && m->argKind() == refDesc.method->argKind()) l.method = m;
        }
        l.dynamic = refDesc.dynamic;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // A reference argument is the one alternative that needs live objects and is
                // resolved now; the others were finished at compile time and are copied over.
                if constexpr (std::is_same_v<V, RefSpec>) {
                    l.arg = Ref<Object>(ResolveRef(v, ctx, *refDesc.method->argTarget()));
                } else {
                    l.arg = v;
                }
            },
            refDesc.arg.value);
        out.push_back(std::move(l));
    }
    event.SetPersistentListeners(std::move(out));
}

// Writes the form that CompileListeners reads, leaving out listeners whose target no longer
// exists.
OrderedJson WriteListeners(const EventBase& event, const WriteContext& ctx) {
    OrderedJson out = OrderedJson::array();
    for (const PersistentListener& l : event.persistentListeners()) {
        if (!l.target || !l.method) continue;  // its target is gone: nothing left to call
        OrderedJson j = {{"target", WriteRef(l.target.Get(), ctx)}, {"method", l.method->name()}};
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // No "arg" member is written for an empty argument; CompileListeners tells from
                // the method and dynamicKind whether that means no argument or a dynamic one.
                if constexpr (std::is_same_v<V, std::monostate>) {
                } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                    j["arg"] = WriteRef(v.Get(), ctx);
                } else if constexpr (std::is_same_v<V, std::shared_ptr<Asset>>) {
                    j["arg"] = WriteAsset(v.get());
                } else if constexpr (std::is_same_v<V, float>) {
                    j["arg"] = FloatJson(v);
                } else {
                    j["arg"] = v;
                }
            },
            l.arg);
        out.push_back(std::move(j));
    }
    return out;
}

// Starts from the listeners of src and redirects targets and object arguments through the clone's
// id mapping. Where the mapped id resolves to no object, the reference taken from src stays as it
// was.
void CopyListeners(EventBase& dst, const EventBase& src, const CloneContext& ctx) {
    std::vector<PersistentListener> out = src.persistentListeners();
    for (PersistentListener& l : out) {
        if (Object* t = Object::Resolve(ctx.Remap(l.target.id()))) l.target = Ref<Object>(t);
        if (auto* r = std::get_if<Ref<Object>>(&l.arg)) {
            if (Object* a = Object::Resolve(ctx.Remap(r->id()))) *r = Ref<Object>(a);
        }
    }
    dst.SetPersistentListeners(std::move(out));
}

// ---- records --------------------------------------------------------------------------------

const TypeInfo& RecordType(const Registry* registry, const std::type_info& type) {
    const Registry& reg = registry ? *registry : Registry::Instance();
    const TypeInfo* info = reg.Find(type);
    if (!info) throw std::logic_error("type " + TypeName(type) + " is not registered");
    return *info;
}

CompiledRecord CompileRecord(const Json& j, CompileContext& ctx, const std::type_info& type) {
    const TypeInfo* info = ctx.registry().Find(type);
    if (!info) ctx.Fail("type '" + TypeName(type) + "' is not registered");
    return CompileRecord(j, ctx, *info);
}

// Compiles the members of one object into fields sorted by declaration, so applying them does not
// depend on the order in the JSON. Fields absent from the JSON get no entry. A member equal to
// skipKey is passed over and left to the caller. The result points at type, which must outlive it.
CompiledRecord CompileRecord(const Json& j, CompileContext& ctx, const TypeInfo& type, const char* skipKey) {
    if (!j.is_object()) Expected(ctx, (std::string("an object (") + type.name() + ")").c_str(), j);
    CompiledRecord rec;
    rec.type = &type;
    rec.fields.reserve(j.size());
    // Each compiled field's place among the type's fields, to put them in declaration order.
    uint32_t local[32];
    std::unique_ptr<uint32_t[]> spill;
    uint32_t* order = local;
    if (j.size() > std::size(local)) {
        spill = std::make_unique<uint32_t[]>(j.size());
        order = spill.get();
    }
    const auto& all = type.fields();
    const std::string_view skip = skipKey ? std::string_view(skipKey) : std::string_view();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (skipKey && key == skip) continue;
        CompileContext::Scope s(ctx, key);
        auto f = std::find_if(all.begin(), all.end(), [&](const FieldInfo* x) { return x->name() == key; });
        if (f == all.end()) ctx.Fail("unknown field '" + key + "' of '" + type.name() + "'");
        // Indexed by the number of fields compiled so far and not by the member's position, since
        // a skipped member would otherwise leave a gap between order and rec.fields.
        order[rec.fields.size()] = static_cast<uint32_t>(f - all.begin());
        rec.fields.push_back(CompiledField{*f, (*f)->Compile(it.value(), ctx)});
    }
    // Insertion sort: a handful of fields, often nearly in order already.
    for (size_t i = 1; i < rec.fields.size(); ++i) {
        // Both arrays are swapped together so that each position still describes its field. For
        // example, order 2, 0, 1 becomes 0, 2, 1 and then 0, 1, 2.
        for (size_t k = i; k > 0 && order[k - 1] > order[k]; --k) {
            std::swap(order[k - 1], order[k]);
            std::swap(rec.fields[k - 1], rec.fields[k]);
        }
    }
    return rec;
}

// self must point to an object of record.type, as the void pointer allows no check. Fields without
// an entry keep their current value, and if one field throws, those applied before it stay
// changed.
void ApplyRecord(void* self, const CompiledRecord& record, const ApplyContext& ctx) {
    for (const CompiledField& f : record.fields) f.field->Apply(self, *f.value, ctx);
}

// Writes every field in declaration order, whether or not its value differs from the default.
OrderedJson WriteRecord(const TypeInfo& type, const void* self, const WriteContext& ctx) {
    OrderedJson out = OrderedJson::object();
    for (const FieldInfo* f : type.fields()) {
        OrderedJson v;
        f->Write(self, v, ctx);
        out[f->name()] = std::move(v);
    }
    return out;
}

// dst and src must both be objects of the given type. The clone context goes to each field, so
// that references can be redirected as in CopyListeners.
void CopyRecord(const TypeInfo& type, void* dst, const void* src, const CloneContext& ctx) {
    for (const FieldInfo* f : type.fields()) f->Copy(dst, src, ctx);
}

}  // namespace engine::data
