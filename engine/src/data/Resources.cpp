/*
 * Loads content files by relative path and shares the results through a cache keyed by requested
 * type and path. LoadErased is the central route: it looks in the cache, checks the path, picks a
 * loader by kind, stamps the path on assets and stores the result. JSON assets pass through a
 * common read and parse step into a builder, whose LoadError becomes a message naming the file and
 * the place in it. Scenes and raw text are read afresh on each call. The root folder, the cache
 * and the list of templates being compiled live in one shared State.
 */
#include "engine/Resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <typeindex>

#include "engine/DataCodec.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/TextFile.hpp"

namespace engine {

using data::CompileContext;
using data::Json;

namespace {

struct State {
    std::optional<std::string> root;
    // The type is part of the key, so one path can be cached as a sprite and as an audio clip at
    // the same time. The shared_ptr<void> remembers how to destroy the real type.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::vector<std::string> loadingTemplates;  // compiling now, to refuse a template naming itself
};

State& state() {
    static State s;
    return s;
}

// Far above any authored file; a link to a device or a huge file is refused, not read.
constexpr size_t kMaxResourceBytes = 16u << 20;

std::string NotFound(const std::string& path) {
    return path + ".json: no such resource in the content folder '" + Resources::Root() + "'";
}

// A resource path names a file inside the content folder: relative, with no "." or ".." part,
// no empty part and no backslash or NUL. Asset names come from content, which may be hostile.
bool InsideContent(const std::string& path) {
    // The front() test relies on the empty check before it.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "ui/" the second round starts at 3, equal to the
    // size, finds an empty part and refuses the path.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        // The view's length is the end of the part minus its start. For "ui/btn" the parts are 0
        // to 2 and then 3 to 6, giving "ui" and "btn".
        std::string_view part(path.data() + start,
                              (slash == std::string::npos ? path.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// The text of <root>/<path>.json; false with the logged form of the reason in `error`.
std::string Refused(const std::string& path) {
    return "'" + path +
           "': refused: a resource path stays inside the content folder (no \"..\", \".\" or empty part, "
           "no absolute path)";
}

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
    // Checked before the file system is touched, so a refused path is never opened.
    if (!InsideContent(path)) {
        error = Refused(path);
        return false;
    }
    std::string why;
    bool missing = false;
    // The limit is 16 << 20, or 16777216 bytes. The missing flag separates an absent file from one
    // that exists but could not be read, so the two get different messages.
    if (ReadTextFile(Resources::FilePath(path), kMaxResourceBytes, out, why, &missing)) return true;
    error = missing ? NotFound(path) : path + ".json: cannot read: " + why;
    return false;
}

// Width and height from a PNG's header; false when the bytes are not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height) {
    // Only the first 24 bytes are needed: the signature, the length and name of the IHDR chunk,
    // then width at 16 and height at 20. A shorter file fails the read.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof(h))) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        return false;
    // PNG stores numbers with the high byte first, so the bytes 00 00 01 40 give 1 * 256 + 64 =
    // 320. Widening to uint32_t before shifting keeps the top byte out of the sign bit of an int.
    auto be = [&](int at) {
        return static_cast<int>((uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) |
                                (uint32_t{h[at + 2]} << 8) | uint32_t{h[at + 3]});
    };
    width = be(16);
    height = be(20);
    // Zero is refused, and so is a value with the top bit set, which turns negative in the cast.
    return width > 0 && height > 0;
}

// Refuses members outside the allowed list, so a misspelt optional key is reported instead of
// being silently ignored. The object test comes first because key() is valid only when iterating
// an object.
void CheckKeys(const Json& j, CompileContext& ctx, std::initializer_list<const char*> allowed,
               const char* what) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + what);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) {
            // Opened around the failure so that the reported location includes the unknown key.
            CompileContext::Scope s(ctx, it.key());
            ctx.Fail("unknown member '" + it.key() + "'");
        }
    }
}

// The dereference after the check relies on Fail throwing and not returning. The reference points
// into j, so j must outlive it.
const Json& Required(const Json& j, CompileContext& ctx, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) ctx.Fail(std::string("missing \"") + key + "\"");
    return *it;
}

// Zero is accepted.
float NonNegative(const Json& j, CompileContext& ctx) {
    float f = data::ReadFloat(j, ctx);
    if (f < 0) ctx.Fail("must not be negative");
    return f;
}

std::vector<std::string> Strings(const Json& j, CompileContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of names");
    std::vector<std::string> out;
    for (size_t i = 0; i < j.size(); ++i) {
        // The index joins the error location, so a bad third entry is reported at 2.
        CompileContext::Scope s(ctx, i);
        out.push_back(data::ReadString(j[i], ctx));
    }
    return out;
}

std::shared_ptr<void> BuildAudioClip(const Json& j, CompileContext& ctx) {
    CheckKeys(j, ctx, {"length"}, "an audio clip {\"length\": seconds}");
    auto clip = std::make_shared<AudioClip>();
    // Looked up before the scope opens: a missing key is reported on the enclosing object, a bad
    // value on the key itself.
    const Json& length = Required(j, ctx, "length");
    CompileContext::Scope s(ctx, "length");
    clip->length = NonNegative(length, ctx);
    return clip;
}

std::shared_ptr<void> BuildRenderTexture(const Json& j, CompileContext& ctx) {
    CheckKeys(j, ctx, {"width", "height"}, "a render texture {\"width\": .., \"height\": ..}");
    auto tex = std::make_shared<RenderTexture>();
    // Each key is paired with the address of the member it fills, so both sizes go through the
    // same checks, width first.
    for (auto [key, out] : {std::pair{"width", &tex->width}, std::pair{"height", &tex->height}}) {
        const Json& v = Required(j, ctx, key);
        CompileContext::Scope s(ctx, key);
        *out = data::ReadInt(v, ctx);
        // Unlike a clip length, a size of zero is refused here.
        if (*out <= 0) ctx.Fail("must be positive");
    }
    return tex;
}

// All three sections are optional, so an empty object gives a skeleton with empty lists. Inside
// the lists, a name is required for each animation and slot, and a duration for each animation.
// Entries keep their file order.
std::shared_ptr<void> BuildSkeleton(const Json& j, CompileContext& ctx) {
    CheckKeys(j, ctx, {"animations", "skins", "slots"},
              "skeleton data {\"animations\", \"skins\", \"slots\"}");
    auto sk = std::make_shared<SkeletonData>();
    if (auto a = j.find("animations"); a != j.end()) {
        CompileContext::Scope s(ctx, "animations");
        if (!a->is_array()) ctx.Fail("expected a list of animations");
        for (size_t i = 0; i < a->size(); ++i) {
            // Scopes nest with the data: a negative duration in the second animation is reported
            // under animations, then 1, then duration.
            CompileContext::Scope is(ctx, i);
            const Json& e = (*a)[i];
            CheckKeys(e, ctx, {"name", "duration"}, "an animation {\"name\": .., \"duration\": seconds}");
            SkeletonData::Animation anim;
            {
                const Json& n = Required(e, ctx, "name");
                CompileContext::Scope ns(ctx, "name");
                anim.name = data::ReadString(n, ctx);
            }
            {
                const Json& d = Required(e, ctx, "duration");
                CompileContext::Scope ds(ctx, "duration");
                anim.duration = NonNegative(d, ctx);
            }
            sk->animations.push_back(std::move(anim));
        }
    }
    if (auto sn = j.find("skins"); sn != j.end()) {
        CompileContext::Scope s(ctx, "skins");
        sk->skins = Strings(*sn, ctx);
    }
    if (auto sl = j.find("slots"); sl != j.end()) {
        CompileContext::Scope s(ctx, "slots");
        if (!sl->is_array()) ctx.Fail("expected a list of slots");
        for (size_t i = 0; i < sl->size(); ++i) {
            CompileContext::Scope is(ctx, i);
            const Json& e = (*sl)[i];
            CheckKeys(e, ctx, {"name", "attachment", "attachments"},
                      "a slot {\"name\", \"attachment\", \"attachments\"}");
            SkeletonData::Slot slot;
            {
                const Json& n = Required(e, ctx, "name");
                CompileContext::Scope ns(ctx, "name");
                slot.name = data::ReadString(n, ctx);
            }
            // An explicit null counts as absent and leaves the slot's default attachment. The
            // attachments list has no such exception, so null there fails as not being a list.
            if (auto at = e.find("attachment"); at != e.end() && !at->is_null()) {
                CompileContext::Scope as(ctx, "attachment");
                slot.attachment = data::ReadString(*at, ctx);
            }
            if (auto al = e.find("attachments"); al != e.end()) {
                CompileContext::Scope as(ctx, "attachments");
                slot.attachments = Strings(*al, ctx);
            }
            sk->slots.push_back(std::move(slot));
        }
    }
    return sk;
}

// A missing image is not an error: the sprite comes back with its default size and no file set.
// Only a file that exists but has no usable PNG header fails. The path is not checked here, so
// callers must have done that already.
std::shared_ptr<void> LoadSprite(const std::string& path, std::string& error) {
    auto sprite = std::make_shared<Sprite>();
    std::string png = Resources::Root() + "/" + path + ".png";
    std::error_code ec;
    // With the error_code overload, a file system problem reads as "not a regular file" and does
    // not throw.
    if (std::filesystem::is_regular_file(png, ec)) {
        if (!ReadPngSize(png, sprite->width, sprite->height)) {
            error = path + ".png: not a PNG image";
            return nullptr;
        }
        sprite->file = png;
    }
    return sprite;
}

using Builder = std::shared_ptr<void> (*)(const Json&, CompileContext&);

// Reads and parses <root>/<path>.json; on failure returns nullopt with the reason in `error`.
std::optional<Json> ReadJsonResource(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return std::nullopt;
    // Two kinds of failure end up in the same error string: broken JSON syntax, and content that
    // ParseContent itself rejects, which also carries a location.
    try {
        return data::ParseContent(text);
    } catch (const Json::exception& e) {
        error = path + ".json: invalid JSON: " + e.what();
        return std::nullopt;
    } catch (const data::LoadError& e) {
        error = path + ".json: " + e.pointer() + ": " + e.message();
        return std::nullopt;
    }
}

// Builders report problems by throwing through ctx, and this is where the exception turns into a
// null result plus a message, so they need no error handling of their own.
std::shared_ptr<void> LoadJsonAsset(const std::string& path, Builder build, std::string& error) {
    auto j = ReadJsonResource(path, error);
    if (!j) return nullptr;
    std::string file = path + ".json";
    CompileContext ctx(Registry::Instance(), nullptr);
    try {
        return build(*j, ctx);
    } catch (const data::LoadError& e) {
        error = file + ": " + e.pointer() + ": " + e.message();
        return nullptr;
    }
}

std::shared_ptr<void> LoadTemplate(const std::string& path, std::string& error) {
    State& s = state();
    std::string file = path + ".json";
    // The list works as a stack of templates in progress. If a names b and b names a, the second
    // request for a finds it still listed and fails; without this the loads would recurse without
    // end, as a template enters the cache only once it is finished.
    if (std::find(s.loadingTemplates.begin(), s.loadingTemplates.end(), path) != s.loadingTemplates.end()) {
        error = file + ": the template refers to itself";
        return nullptr;
    }
    std::string text;
    if (!ReadFile(path, text, error)) return nullptr;
    s.loadingTemplates.push_back(path);
    auto t = Template::Compile(text, file, false, &error);
    // Popped whether or not the compile succeeded, so a template that failed can be tried again
    // later.
    s.loadingTemplates.pop_back();
    return t;
}

std::shared_ptr<void> LoadRecord(const std::type_info& type, const std::string& path, std::string& error) {
    const TypeInfo* info = Registry::Instance().Find(type);
    // Tested before the file is read, so a wrong type is reported even when the file is missing
    // too. The later CreateRecord call depends on CanCreate.
    if (!info || info->isObject() || !info->CanCreate()) {
        error = path + ".json: " + TypeName(type) + " is not a registered record type";
        return nullptr;
    }
    auto j = ReadJsonResource(path, error);
    if (!j) return nullptr;
    std::string file = path + ".json";
    auto record = info->CreateRecord();
    std::string e;
    // The record is filled in place. On failure the half-filled object is dropped and not
    // returned.
    if (!JsonUtility::FromJsonValue(*info, record.get(), *j, &e)) {
        error = file + ": " + e;
        return nullptr;
    }
    return record;
}

// A void pointer must first be cast back to the exact type that was stored; going straight to
// Asset* would skip any pointer adjustment for the base class. The kind therefore has to match the
// loader that made the object. Records are not assets and give null.
Asset* AssetOf(const std::shared_ptr<void>& p, Resources::ResourceKind kind) {
    using K = Resources::ResourceKind;
    switch (kind) {
        case K::Template:
            return static_cast<Template*>(p.get());
        case K::Sprite:
            return static_cast<Sprite*>(p.get());
        case K::AudioClip:
            return static_cast<AudioClip*>(p.get());
        case K::SkeletonData:
            return static_cast<SkeletonData*>(p.get());
        case K::RenderTexture:
            return static_cast<RenderTexture*>(p.get());
        case K::Record:
            break;
    }
    return nullptr;
}

}  // namespace

void Resources::SetRoot(std::string root) {
    state().root = std::move(root);
    // Cached entries are keyed by relative path, so after a change of root they would answer for
    // files of the old folder.
    ClearCache();
}

// Decided on first use and then remembered, so later changes to the environment variable have no
// effect. An empty variable counts as unset and gives "content".
std::string Resources::Root() {
    State& s = state();
    if (!s.root) {
        const char* env = std::getenv("RIDDLES_CONTENT");
        s.root = env && *env ? std::string(env) : std::string("content");
    }
    return *s.root;
}

std::string Resources::FilePath(const std::string& path) {
    return Root() + "/" + path + ".json";
}

bool Resources::ReadText(const std::string& path, std::string& text, std::string* error) {
    std::string why;
    if (ReadFile(path, text, why)) return true;
    if (error) *error = why;
    return false;
}

// Returns the cached object if there is one, otherwise loads it. Failures are not cached, so a
// later call tries the file again. The caller gets the message through error, the log or both, and
// null in either case.
std::shared_ptr<void> Resources::LoadErased(const std::type_info& type, ResourceKind kind,
                                            const std::string& path, std::string* error, bool log) {
    State& s = state();
    auto key = std::make_pair(std::type_index(type), path);
    // Looked up before the path check, which is sound because only paths that passed it are ever
    // stored.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    std::string err;
    std::shared_ptr<void> result;
    // Needed here although ReadFile checks as well, because sprites build their file name without
    // going through ReadFile.
    if (!InsideContent(path)) {
        if (error) *error = Refused(path);
        if (log) Log::Error(Refused(path));
        return nullptr;
    }
    switch (kind) {
        case ResourceKind::Template:
            result = LoadTemplate(path, err);
            break;
        case ResourceKind::Sprite:
            result = LoadSprite(path, err);
            break;
        case ResourceKind::AudioClip:
            result = LoadJsonAsset(path, BuildAudioClip, err);
            break;
        case ResourceKind::SkeletonData:
            result = LoadJsonAsset(path, BuildSkeleton, err);
            break;
        case ResourceKind::RenderTexture:
            result = LoadJsonAsset(path, BuildRenderTexture, err);
            break;
        case ResourceKind::Record:
            result = LoadRecord(type, path, err);
            break;
    }
    if (!result) {
        if (error) *error = err;
        if (log) Log::Error(err);
        return nullptr;
    }
    // Set before the object is cached or returned, so no caller gets an asset without its path.
    if (Asset* asset = AssetOf(result, kind)) asset->SetPath(path);
    s.cache.emplace(key, result);
    return result;
}

// Bypasses the cache, so each call compiles a new template and edits to the file are picked up.
// Failures are logged whether or not the caller passes error.
std::shared_ptr<Template> Resources::LoadScene(const std::string& path, std::string* error) {
    std::string text;
    std::string err;
    std::shared_ptr<Template> t;
    if (ReadFile(path, text, err)) {
        t = Template::Compile(text, path + ".json", true, &err);
    }
    if (!t) {
        Log::Error(err);
        if (error) *error = err;
    }
    return t;
}

size_t Resources::UnloadUnusedAssets() {
    State& s = state();
    size_t released = 0;
    // Repeat: a released template may have been the last holder of the assets it names.
    for (bool again = true; again;) {
        again = false;
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            // A count of one means that the cache is the sole holder. Say a sprite is visited
            // before the template using it: the first pass skips the sprite at 2 and erases the
            // template, the second erases the sprite at 1, the third finds nothing, and the result
            // is 2.
            if (it->second.use_count() == 1) {
                // erase returns the next entry; the erased iterator itself may no longer be
                // advanced.
                it = s.cache.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

// Drops only the cache's own references. Objects still held elsewhere live on, but the next load
// of the same path creates a separate object.
void Resources::ClearCache() {
    state().cache.clear();
}
// Counts type and path pairs, so one path loaded as two types counts twice.
size_t Resources::CachedCount() {
    return state().cache.size();
}

}  // namespace engine
