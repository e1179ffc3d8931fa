/*
 * Compiles JSON text describing an object tree into a template, builds live scene objects from it
 * on request, and clones live objects without a template. Compiling is two passes over shared
 * state: BuildShape lists the nodes in preorder, expanding placed files where they stand, then
 * CompileFields turns their JSON into field values. Build later creates the objects, applies the
 * fields and places the roots, inside a Scene::Batch that its caller holds open so that Awake
 * waits until the tree is complete. Clone keeps the same order of create, fill, place, but finds
 * references through a map of ids instead of node indexes.
 */
#include "engine/Template.hpp"

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/Transform.hpp"

namespace engine {

namespace {
// Deeper than any screen needs; it keeps the recursive compile, and the object tree it builds,
// far from the stack's end.
constexpr size_t kMaxNodeDepth = 64;
}  // namespace

using data::CompileContext;
using data::CompiledField;
using data::Json;

namespace {

// One component to create and the values to set on it. `type` is a borrowed pointer to a registry
// entry, so the entry has to outlive the template.
struct ComponentData {
    const TypeInfo* type = nullptr;
    std::vector<CompiledField> fields;
};

// The defaults are what a node gets when its JSON leaves the member out. `parent` and `children`
// are indexes into Impl::nodes, with -1 for a root.
struct NodeData {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    bool active = true;
    int parent = -1;
    std::vector<int> children;
    std::vector<CompiledField> transform;
    std::vector<ComponentData> components;
    // Filled by the first pass, while `components` waits for the second, so a reference can be
    // checked against a node whose fields are not compiled yet. Both lists end up with the same
    // order and length.
    std::vector<const TypeInfo*> componentTypes;
};

// Placing the root before any Awake runs.
using Placement = std::function<void(SceneObject& root)>;

// Preorder puts the first root at index 0.
SceneObject* RootOf(const std::vector<SceneObject*>& objects) {
    return objects.empty() ? nullptr : objects[0];
}

// A quaternion and its negation are the same rotation, so the dot product is squared to drop its
// sign. For unit quaternions the dot is the cosine of half the angle between them: the limit 1e-12
// lets through a half angle of about 1e-6, a difference of some 2e-6 radians.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    double d = Quaternion::Dot(a, b);
    return d * d > 1.0 - 1e-12;
}

// Local values exactly, Euler angles included when they describe the same rotation.
void CopyLocal(Transform& d, const Transform& s) {
    d.SetLocalPosition(s.localPosition());
    d.SetLocalEulerAngles(s.localEulerAngles());
    // If the Euler angles already rebuild the source's rotation they are left as set; otherwise
    // the quaternion is written after them and decides.
    if (!SameRotation(d.localRotation(), s.localRotation())) d.SetLocalRotation(s.localRotation());
    d.SetLocalScale(s.localScale());
}

// The instance's own values are set: from here on a move by code (the placement of the root
// included) wins over the first layout of its user-interface elements.
void MarkInstantiated(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects)
        if (RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr) rt->MarkInstantiated();
}

// A parent decides the scene, even if the current engine runs another one. Null means there is
// neither a parent nor a current engine, and callers must test for it.
Scene* SceneFor(Transform* parent) {
    if (parent) return parent->scene();
    Engine* e = Engine::Current();
    return e ? &e->scene() : nullptr;
}

}  // namespace

// Holds the finished template and, during a compile, the working state of both passes. It is also
// the TemplateShape handed to the CompileContext, through which references in fields look up
// nodes. CompileFields drops the working state at its end, and the const building methods read
// just what remains.
struct Template::Impl final : data::TemplateShape {
    std::string file;
    bool isScene = false;
    // A parent's index is lower than its children's, so Build can create objects in index order
    // and find the parent already made. The same index addresses `nodeSources`, `offsets` and the
    // objects of an instance.
    std::vector<NodeData> nodes;  // preorder
    std::vector<int> roots;
    // Nodes with 2, 0 and 3 components get offsets 0, 2 and 2, with a componentCount of 5.
    // Component k of node i is at offsets[i] + k.
    std::vector<int> offsets;  // first component of each node in the flat list
    size_t componentCount = 0;

    // Relative paths start at the root of the file the value was written in: the template's own
    // root, a scene file's roots, or the root a placing node put in.
    int FindNode(const std::string& path) const override {
        size_t start = 0;
        int cur = compilingBase;
        // An empty path names the base itself. Without a base, as in a scene file, it goes on to
        // look for a root whose name is empty.
        if (cur >= 0 && path.empty()) return cur;
        // Takes one name per turn. From a base node, "Panel/Title" looks for Panel among the
        // base's children, not the base itself, then for Title among Panel's. The <= gives a
        // trailing slash a last, empty name to match instead of ignoring it.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string_view part(path.data() + start,
                                  (slash == std::string::npos ? path.size() : slash) - start);
            const std::vector<int>& among = cur < 0 ? roots : nodes[static_cast<size_t>(cur)].children;
            int next = -1;
            for (int c : among) {
                // Where siblings share a name, the first in file order is taken.
                if (nodes[static_cast<size_t>(c)].name == part) {
                    next = c;
                    break;
                }
            }
            if (next < 0) return -1;
            cur = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return cur;
    }
    const std::string& NodeName(int node) const override { return nodes[static_cast<size_t>(node)].name; }
    const std::vector<const TypeInfo*>& NodeComponents(int node) const override {
        return nodes[static_cast<size_t>(node)].componentTypes;
    }

    // ---- compiling ----
    //
    // Two passes: the shape (every node, its name and component types, placed files expanded in
    // place) and then the fields, so that a reference may name any node of the whole tree.

    // A file taking part in the compile: the template's own, or one a placing node put in.
    struct Source {
        std::string path;   // resource path, without ".json"
        // -1 for the file the compile began with, which is source 0. Walking placedBy from any
        // source ends there.
        int placedBy = -1;  // the source holding the placing node
        // Also -1 when the placing node is the top node of its file, whose path is empty.
        int placedAt = -1;  // the placing node's JSON path in that source (a path link)
    };
    // What a placing node sets on the root it put in, compiled in its own file's terms.
    struct Override {
        // Points into a parsed document, which has to stay alive until CompileFields has read it.
        const Json* node;
        int at;  // path link of the placing node
        int source;
        int base;
        std::vector<size_t> components;  // the root's component each "components" entry overrides
    };
    // What the second pass needs to read a node's fields: its JSON, plus the source and base that
    // were current when the node was listed. Entry i belongs to nodes[i].
    struct NodeSource {
        const Json* json;
        int at;  // path link of the node
        int source;
        int base;
        std::vector<Override> overrides;  // innermost placing node first
    };

    // The JSON path of every node, kept as a link to the path it extends: a copy of the whole path
    // per node would make a deep tree cost memory with the square of its depth.
    struct PathLink {
        // Index of the link one step nearer the top of the document, or -1 at the top.
        int up;
        std::string token;
    };
    std::vector<PathLink> pathLinks;
    // Gives back an index, not a pointer, because pathLinks moves its elements as it grows.
    int Link(int up, std::string token) {
        pathLinks.push_back({up, std::move(token)});
        return static_cast<int>(pathLinks.size()) - 1;
    }
    CompileContext::Tokens TokensOf(int link) const {
        // Following `up` yields the tokens last to first, so they are reversed at the end. With
        // link 0 = {-1, "children"} and link 1 = {0, "2"}, TokensOf(1) gives "children", "2". Link
        // -1 gives the empty path.
        CompileContext::Tokens tokens;
        for (int l = link; l >= 0; l = pathLinks[static_cast<size_t>(l)].up)
            tokens.push_back(pathLinks[static_cast<size_t>(l)].token);
        std::reverse(tokens.begin(), tokens.end());
        return tokens;
    }

    std::vector<NodeSource> nodeSources;  // by node, while compiling
    std::vector<Source> compileSources;
    // A deque because adding at its end leaves existing elements where they are. NodeSource and
    // Override keep pointers into these documents while nested placements add more of them; a
    // vector would break those pointers when it grows.
    std::deque<Json> placedDocuments;
    // The source and root of what is being compiled: where a relative path starts and which
    // file an error names.
    int compilingSource = 0;
    // -1 means no base node, and a path then starts among the roots.
    int compilingBase = -1;

    // Source 0 is named as the caller gave it; for the others the ".json" that their resource path
    // lacks is put back.
    std::string SourceFile(int source) const {
        return source == 0 ? file : compileSources[static_cast<size_t>(source)].path + ".json";
    }

    // "<file>: <pointer>: <message>", then where each enclosing file placed it.
    std::string ErrorText(const data::LoadError& e) const {
        std::string out = SourceFile(compilingSource) + ": " + e.pointer() + ": " + e.message();
        std::string chain;
        // Goes outward from the failing file and stops at source 0, which nothing placed. If Main
        // places Menu and Menu places Button, an error in Button ends with "(placed at Menu.json:
        // .., placed at Main.json: ..)". Relies on compilingSource still naming the file that
        // failed.
        for (int s = compilingSource; s > 0;) {
            const Source& src = compileSources[static_cast<size_t>(s)];
            chain += (chain.empty() ? " (placed at " : ", placed at ") + SourceFile(src.placedBy) + ": " +
                     CompileContext::PointerOf(TokensOf(src.placedAt));
            s = src.placedBy;
        }
        if (!chain.empty()) out += chain + ")";
        return out;
    }

    // `at` is the node's path link, `depth` how many nodes (placed files' included) enclose it.
    void BuildShape(const Json& j, int parent, CompileContext& ctx, int at, size_t depth) {
        if (!j.is_object())
            ctx.Fail("expected a node {\"name\": .., \"components\": [..], \"children\": [..]}");
        // Depth is 0 at a root, so depths 0 to 63 pass and 64 fails. The root of a placed file
        // takes the depth of its placing node, so placing a file adds no level by itself.
        if (depth >= kMaxNodeDepth)
            ctx.Fail("nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        // A placing node gets no entry in `nodes`: the root of the file it names takes its
        // position under `parent`.
        if (j.contains("template")) {
            Place(j, parent, ctx, at, depth);
            return;
        }
        const Registry& reg = ctx.registry();
        // The node is appended before its children are visited, which is what makes the list
        // preorder.
        int index = static_cast<int>(nodes.size());
        nodes.emplace_back();
        // Source and base are stored now because both members will have moved on to other files by
        // the time the fields are compiled.
        nodeSources.push_back({&j, at, compilingSource, compilingBase, {}});
        nodes.back().parent = parent;
        if (parent >= 0)
            nodes[static_cast<size_t>(parent)].children.push_back(index);
        else
            roots.push_back(index);
        const Json* children = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            CompileContext::Scope s(ctx, key);
            NodeData& node = nodes[static_cast<size_t>(index)];
            if (key == "name") {
                node.name = data::ReadString(it.value(), ctx);
            } else if (key == "active") {
                node.active = data::ReadBool(it.value(), ctx);
            } else if (key == "tag") {
                node.tag = data::ReadString(it.value(), ctx);
            } else if (key == "transform") {
                // Checked for being an object and no more. Its fields wait for the second pass,
                // when the nodes they may refer to are known.
                if (!it.value().is_object()) ctx.Fail("expected an object of Transform fields");
            } else if (key == "components") {
                if (!it.value().is_array()) ctx.Fail("expected a list of components");
                for (size_t k = 0; k < it.value().size(); ++k) {
                    CompileContext::Scope ks(ctx, k);
                    // One type is stored per entry, in order, so entry k of the JSON and
                    // componentTypes[k] stay matched for CompileFields.
                    node.componentTypes.push_back(&ComponentType(it.value()[k], reg, ctx));
                }
            } else if (key == "children") {
                if (!it.value().is_array()) ctx.Fail("expected a list of child nodes");
                // Just remembered until the loop has read the node's other members. Building
                // children grows `nodes`, and a NodeData reference held across that could dangle.
                children = &it.value();
            } else {
                ctx.Fail("unknown member '" + key + "' of a node");
            }
        }
        if (children) {
            CompileContext::Scope s(ctx, "children");
            // The children share this link and add one each: three children cost four links,
            // however deep the node is.
            const int list = Link(at, "children");
            for (size_t i = 0; i < children->size(); ++i) {
                CompileContext::Scope is(ctx, i);
                BuildShape((*children)[i], index, ctx, Link(list, std::to_string(i)), depth + 1);
            }
        }
    }

    // The type of a component entry, checked to be one data may create on a node.
    static const TypeInfo& ComponentType(const Json& c, const Registry& reg, CompileContext& ctx) {
        if (!c.is_object()) ctx.Fail("expected a component {\"type\": .., fields ..}");
        auto typeIt = c.find("type");
        if (typeIt == c.end()) ctx.Fail("a component needs a \"type\"");
        // From here on an error points at the entry's "type" member instead of the whole entry.
        CompileContext::Scope ts(ctx, "type");
        std::string name = data::ReadString(*typeIt, ctx);
        const TypeInfo* type = reg.Find(name);
        if (!type) ctx.Fail("unknown type '" + name + "'");
        if (!type->isComponent()) ctx.Fail("'" + name + "' is not a component type");
        if (type->type() == typeid(Transform)) ctx.Fail("the transform is given by the node's \"transform\"");
        if (!type->CanCreate()) ctx.Fail("type '" + name + "' cannot be created from data");
        return *type;
    }

    // A placing node, {"template": "UI/ShopPopup", ...}: the file's tree goes in here, its root
    // taking the node's name, active and tag, the node's transform fields over its own, and each
    // "components" entry's fields over those of the root's component of that type.
    void Place(const Json& j, int parent, CompileContext& ctx, int at, size_t depth) {
        // Members are checked before the file is read, so a wrong one is reported without loading
        // anything. "children" is refused too: the subtree comes from the placed file alone.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key != "template" && key != "name" && key != "active" && key != "tag" && key != "transform" &&
                key != "components") {
                CompileContext::Scope s(ctx, key);
                ctx.Fail("unknown member '" + key +
                         "' of a placing node (it takes template, name, active, "
                         "tag, transform and components)");
            }
        }
        std::string path;
        {
            CompileContext::Scope s(ctx, "template");
            path = data::ReadString(j["template"], ctx);
            std::vector<std::string> chain;
            // Collects the files enclosing this node, outermost first. If A places B and B places
            // A, the chain is A, B and the message shows A -> B -> A. Files placed elsewhere in
            // the tree are not in the chain, so one file may be placed many times side by side.
            for (int src = compilingSource; src >= 0; src = compileSources[static_cast<size_t>(src)].placedBy)
                chain.insert(chain.begin(), compileSources[static_cast<size_t>(src)].path);
            if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
                std::string cycle;
                for (const std::string& c : chain) cycle += c + " -> ";
                ctx.Fail("'" + path + "' places itself (" + cycle + path + ")");
            }
            std::string text;
            std::string error;
            if (!Resources::ReadText(path, text, &error))
                ctx.Fail("no template '" + path + "' (" + error + ")");
            try {
                placedDocuments.push_back(data::ParseContent(text));
            } catch (const Json::exception& e) {
                // A syntax error leaves no JSON path inside the placed file to point at, so it is
                // reported at the placing node's "template".
                ctx.Fail("'" + path + "' is not valid JSON: " + e.what());
            } catch (const data::LoadError& e) {
                // Where in the placed file, with where it was placed.
                compileSources.push_back({path, compilingSource, at});
                // Left set while the exception travels: ErrorText reads it in Compile to name the
                // placed file and where it was placed.
                compilingSource = static_cast<int>(compileSources.size()) - 1;
                throw;
            }
        }
        const Json& doc = placedDocuments.back();
        const int outerSource = compilingSource;
        const int outerBase = compilingBase;
        const CompileContext::Tokens outerTokens = ctx.tokens();
        compileSources.push_back({path, outerSource, at});
        // The index the placed root is about to get, since BuildShape appends it before anything
        // else. This holds even if that root is itself a placing node, because the inner file's
        // root then lands on the same index.
        const int root = static_cast<int>(nodes.size());
        // An error inside leaves the source naming the placed file, where the message points;
        // the path goes back to the outer one for the scopes unwinding around this call.
        compilingSource = static_cast<int>(compileSources.size()) - 1;
        compilingBase = root;
        // Paths inside the placed file count from its own top, so the tokens start again from
        // empty.
        ctx.SetTokens({});
        try {
            BuildShape(doc, parent, ctx, -1, depth);
        } catch (...) {
            ctx.SetTokens(outerTokens);
            throw;
        }
        compilingSource = outerSource;
        compilingBase = outerBase;
        ctx.SetTokens(outerTokens);

        // Taken after BuildShape, which may have moved the elements of `nodes`.
        NodeData& node = nodes[static_cast<size_t>(root)];
        Override o{&j, at, outerSource, outerBase, {}};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            CompileContext::Scope s(ctx, key);
            if (key == "name") {
                // Written in the first pass, so path lookups in the second already see the final
                // name. A member the placing node omits keeps the placed file's value.
                node.name = data::ReadString(it.value(), ctx);
            } else if (key == "active") {
                node.active = data::ReadBool(it.value(), ctx);
            } else if (key == "tag") {
                node.tag = data::ReadString(it.value(), ctx);
            } else if (key == "transform") {
                if (!it.value().is_object()) ctx.Fail("expected an object of Transform fields");
            } else if (key == "components") {
                if (!it.value().is_array()) ctx.Fail("expected a list of components to override");
                for (size_t k = 0; k < it.value().size(); ++k) {
                    CompileContext::Scope ks(ctx, k);
                    const TypeInfo& type = ComponentType(it.value()[k], ctx.registry(), ctx);
                    // An override names its component by type alone, so exactly one on the root
                    // must match. The comparison is between type entries, so a component of a
                    // derived type does not count.
                    std::vector<size_t> found;
                    for (size_t c = 0; c < node.componentTypes.size(); ++c)
                        if (node.componentTypes[c] == &type) found.push_back(c);
                    CompileContext::Scope ts(ctx, "type");
                    if (found.empty())
                        ctx.Fail("the root of '" + path + "' has no '" + type.name() +
                                 "' component to override");
                    if (found.size() > 1)
                        ctx.Fail("the root of '" + path + "' has more than one '" + type.name() +
                                 "' component");
                    // For a root with Image, Button and Label, an entry of type Button stores 1.
                    // CompileFields uses it to find which component entry k changes.
                    o.components.push_back(found[0]);
                }
            }
        }
        // With nested placements on one root, the inner Place has returned, and added its
        // override, before the outer one gets here. That gives the innermost-first order
        // CompileFields depends on.
        nodeSources[static_cast<size_t>(root)].overrides.push_back(std::move(o));
    }

    // Fields compiled later replace those of the same field compiled before.
    static void Merge(std::vector<CompiledField>& into, std::vector<CompiledField> over) {
        // Fields match by identity of their FieldInfo. A replaced value keeps its position and a
        // new one goes to the end: a=1, b=2 merged with b=5, c=3 gives a=1, b=5, c=3.
        for (CompiledField& f : over) {
            auto same = std::find_if(into.begin(), into.end(),
                                     [&](const CompiledField& g) { return g.field == f.field; });
            if (same != into.end())
                *same = std::move(f);
            else
                into.push_back(std::move(f));
        }
    }

    // The second pass, to be run once the shape of the whole tree is complete. It fills the
    // transform and component values of the nodes, and the offsets, then releases the working
    // state.
    void CompileFields(CompileContext& ctx) {
        const TypeInfo* transformType = ctx.registry().Find(typeid(Transform));
        auto compileTransform = [&](const Json& j) {
            // Tested at the first transform to compile, so a tree that sets none does not need the
            // registration.
            if (!transformType) ctx.Fail("Transform is not registered");
            CompileContext::Scope s(ctx, "transform");
            return data::CompileRecord(j, ctx, *transformType).fields;
        };
        int offset = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            NodeData& node = nodes[i];
            const NodeSource& src = nodeSources[i];
            const Json& j = *src.json;
            // Source, base and tokens are switched for each node, since neighbours in the list can
            // come from different files. Relative paths and error positions then follow the file
            // the value was written in.
            compilingSource = src.source;
            compilingBase = src.base;
            ctx.SetTokens(TokensOf(src.at));
            offsets.push_back(offset);
            offset += static_cast<int>(node.componentTypes.size());
            if (auto t = j.find("transform"); t != j.end()) node.transform = compileTransform(*t);
            if (auto comps = j.find("components"); comps != j.end()) {
                CompileContext::Scope s(ctx, "components");
                for (size_t k = 0; k < comps->size(); ++k) {
                    CompileContext::Scope ks(ctx, k);
                    ComponentData cd;
                    cd.type = node.componentTypes[k];
                    cd.fields = data::CompileRecord((*comps)[k], ctx, *cd.type, "type").fields;
                    node.components.push_back(std::move(cd));
                }
            }
            // Applied from the innermost placing node outward, so the outermost has the last word.
            // If the file's root sets a field to 1, Menu places it with 2 and Main places Menu
            // with 3, the result is 3.
            for (const Override& o : src.overrides) {
                compilingSource = o.source;
                // A path written in an override starts at the base of the file holding the placing
                // node, not at the root being overridden.
                compilingBase = o.base;
                ctx.SetTokens(TokensOf(o.at));
                if (auto t = o.node->find("transform"); t != o.node->end())
                    Merge(node.transform, compileTransform(*t));
                if (auto comps = o.node->find("components"); comps != o.node->end()) {
                    CompileContext::Scope s(ctx, "components");
                    for (size_t k = 0; k < comps->size(); ++k) {
                        CompileContext::Scope ks(ctx, k);
                        ComponentData& cd = node.components[o.components[k]];
                        Merge(cd.fields, data::CompileRecord((*comps)[k], ctx, *cd.type, "type").fields);
                    }
                }
            }
        }
        componentCount = static_cast<size_t>(offset);
        // nodeSources points into the JSON documents, so it is emptied before they are released. A
        // failed compile does not get here; its template is discarded whole.
        nodeSources.clear();
        pathLinks.clear();
        compileSources.clear();
        for (Json& doc : placedDocuments) data::FreeContent(doc);
        placedDocuments.clear();
    }

    // ---- building ----

    // Builds every node, sets fields, places the root(s); destroys everything again on error.
    // Awake and OnEnable run when the batch closes, after this returns to the caller's scope.
    bool Build(Scene& scene, Transform* parent, const Placement& place,
               std::vector<SceneObject*>& objects) const {
        // Starts as nulls, so the clean-up below can tell which roots were created.
        objects.assign(nodes.size(), nullptr);
        std::vector<Component*> comps(componentCount, nullptr);
        data::ApplyContext ctx{&scene, &objects, &comps, &offsets};
        std::string error;
        try {
            // Objects and components are created for the whole tree before any field is applied,
            // because a field may refer to a node later in the list.
            for (size_t i = 0; i < nodes.size(); ++i) {
                const NodeData& node = nodes[i];
                // The parent's index is the lower one, so its object exists. Roots go under the
                // caller's `parent`, or to the top of the scene when it is null.
                Transform* p =
                    node.parent >= 0 ? objects[static_cast<size_t>(node.parent)]->transform() : parent;
                SceneObject* o = scene.CreateObject(node.name, p);
                objects[i] = o;
                o->tag = node.tag;
                if (!node.active) o->SetActive(false);
                size_t base = static_cast<size_t>(offsets[i]);
                for (size_t k = 0; k < node.components.size(); ++k) {
                    comps[base + k] = o->AttachComponent(node.components[k].type->CreateComponent());
                }
            }
            for (size_t i = 0; i < nodes.size(); ++i) {
                const NodeData& node = nodes[i];
                Transform* t = objects[i]->transform();
                for (const CompiledField& f : node.transform) f.field->Apply(t, *f.value, ctx);
                size_t base = static_cast<size_t>(offsets[i]);
                for (size_t k = 0; k < node.components.size(); ++k) {
                    const ComponentData& cd = node.components[k];
                    // Fields are applied through an untyped pointer, so the type first converts
                    // the Component pointer to the address of its own object.
                    void* self = cd.type->FromObject(comps[base + k]);
                    for (const CompiledField& f : cd.fields) f.field->Apply(self, *f.value, ctx);
                }
            }
            // Has to stand after the fields and before the placement: the placement is then
            // treated as a move by code.
            MarkInstantiated(objects);
            if (place) {
                for (int r : roots) place(*objects[static_cast<size_t>(r)]);
            }
        } catch (const data::LoadError& e) {
            error = file + ": " + e.pointer() + ": " + e.message();
        } catch (const std::exception& e) {
            error = file + ": while building: " + e.what();
        }
        if (error.empty()) return true;
        // Nothing of the instance has run yet (the batch holds Awake back): free it silently.
        for (int r : roots)
            if (SceneObject* o = objects[static_cast<size_t>(r)]) scene.DestroyImmediate(o);
        objects.clear();
        Log::Error(error);
        return false;
    }

    SceneObject* InstantiateOne(Scene& scene, Transform* parent, const Placement& place) const {
        if (RefuseScene()) return nullptr;
        std::vector<SceneObject*> objects;
        // The id is kept, not the pointer, because the pointer may be stale once the batch has
        // closed.
        ObjectId id;
        {
            // The inner braces end the batch, and so run Awake and OnEnable, before the root is
            // looked up again below.
            Scene::Batch batch(scene);
            if (!Build(scene, parent, place, objects)) return nullptr;
            SceneObject* root = RootOf(objects);
            if (!root) return nullptr;
            id = root->id();
        }
        // An Awake may have destroyed its own instance.
        return dynamic_cast<SceneObject*>(Object::Resolve(id));
    }

    // True means refused, with the error already logged. A scene may have several roots or none,
    // while InstantiateOne returns a single one.
    bool RefuseScene() const {
        if (isScene) {
            Log::Error(file + ": a scene file is loaded with Scene::Load, not instantiated");
            return true;
        }
        return false;
    }
};

// Constructor and destructor are defined here because unique_ptr needs the full Impl type to
// destroy it.
Template::Template() : impl_(std::make_unique<Impl>()) {}
Template::~Template() = default;

// The common part of Parse and ParseScene. Returns null on a failure it reports, with the text in
// `error` if that is given; logging is left to the callers. `scene` selects the form of the top
// level, an object with "roots" or a single node.
std::shared_ptr<Template> Template::Compile(const std::string& text, const std::string& file, bool scene,
                                            std::string* error) {
    // Lives to the end of the function, since the nodes' sources point into it until CompileFields
    // has finished.
    Json parsed;
    try {
        parsed = data::ParseContent(text);
    } catch (const Json::exception& e) {
        if (error) *error = file + ": invalid JSON: " + e.what();
        return nullptr;
    } catch (const data::LoadError& e) {
        if (error) *error = file + ": " + e.pointer() + ": " + e.message();
        return nullptr;
    }
    const Json& j = parsed;
    std::shared_ptr<Template> t(new Template());
    Impl& impl = *t->impl_;
    impl.file = file;
    impl.isScene = scene;
    std::string path = file;
    // "UI/Shop.json" becomes "UI/Shop", the form in which placing nodes name files, so the check
    // for a file placing itself can compare the two. A name of just ".json" is left alone.
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    // Must be the first source: SourceFile and ErrorText treat index 0 as the template's own file.
    impl.compileSources.push_back({path, -1, -1});
    impl.compilingBase = scene ? -1 : 0;  // a template's root is its first node
    CompileContext ctx(Registry::Instance(), &impl);
    try {
        if (scene) {
            if (!j.is_object()) ctx.Fail("expected a scene {\"roots\": [..]}");
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() != "roots") {
                    CompileContext::Scope s(ctx, it.key());
                    ctx.Fail("unknown member '" + it.key() + "' of a scene");
                }
            }
            // A scene without "roots" is accepted and has no nodes.
            if (auto roots = j.find("roots"); roots != j.end()) {
                CompileContext::Scope s(ctx, "roots");
                if (!roots->is_array()) ctx.Fail("expected a list of root nodes");
                const int list = impl.Link(-1, "roots");
                for (size_t i = 0; i < roots->size(); ++i) {
                    CompileContext::Scope is(ctx, i);
                    impl.BuildShape((*roots)[i], -1, ctx, impl.Link(list, std::to_string(i)), 0);
                }
            }
        } else {
            impl.BuildShape(j, -1, ctx, -1, 0);
        }
        impl.CompileFields(ctx);
    } catch (const data::LoadError& e) {
        // Works from the state the exception left behind, so it has to be read before `t` goes out
        // of scope.
        if (error) *error = impl.ErrorText(e);
        return nullptr;
    }
    t->SetPath(path);
    return t;
}

// Compile writes to a local string, so the error is logged even when the caller passes no `error`.
std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& file,
                                          std::string* error) {
    std::string e;
    auto t = Compile(text, file, false, &e);
    if (!t) {
        Log::Error(e);
        if (error) *error = e;
    }
    return t;
}

std::shared_ptr<Template> Template::ParseScene(const std::string& text, const std::string& file,
                                               std::string* error) {
    std::string e;
    auto t = Compile(text, file, true, &e);
    if (!t) {
        Log::Error(e);
        if (error) *error = e;
    }
    return t;
}

bool Template::isScene() const {
    return impl_->isScene;
}
const std::string& Template::file() const {
    return impl_->file;
}
// Counts nodes after expansion, those of placed files included; a placing node and its file's root
// are one.
size_t Template::objectCount() const {
    return impl_->nodes.size();
}
// Transforms are not counted, and overrides add nothing, as they change components that already
// exist.
size_t Template::componentCount() const {
    return impl_->componentCount;
}

// Without the flag, or without a parent, the authored values are local ones. For a position of
// (1,0,0) and an unrotated, unscaled parent at (10,0,0), the root ends at world (11,0,0); with the
// flag it stays at world (1,0,0).
SceneObject* Template::Instantiate(Scene& scene, Transform* parent, bool worldPositionStays) const {
    if (worldPositionStays && parent) {
        // Built at the scene root with the authored values as world values, then moved under.
        return impl_->InstantiateOne(
            scene, nullptr, [parent](SceneObject& root) { root.transform()->SetParent(parent, true); });
    }
    return impl_->InstantiateOne(scene, parent, nullptr);
}

// Position and rotation are world values, set after the root is under `parent`. They replace the
// authored ones, while the authored scale stays.
SceneObject* Template::Instantiate(Scene& scene, Vector3 position, Quaternion rotation,
                                   Transform* parent) const {
    return impl_->InstantiateOne(scene, parent, [position, rotation](SceneObject& root) {
        root.transform()->SetPosition(position);
        root.transform()->SetRotation(rotation);
    });
}

// The batch spans the whole call, so Awake runs as it returns, with the roots and their fields
// complete. A scene without nodes succeeds and creates nothing.
bool Template::InstantiateScene(Scene& scene) const {
    std::vector<SceneObject*> objects;
    Scene::Batch batch(scene);
    return impl_->Build(scene, nullptr, nullptr, objects);
}

// ---- free functions -------------------------------------------------------------------------

SceneObject* Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
    Scene* scene = SceneFor(parent);
    if (!scene) {
        Log::Error("Instantiate(" + original.file() + "): no scene is running");
        return nullptr;
    }
    return original.Instantiate(*scene, parent, worldPositionStays);
}

SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    Scene* scene = SceneFor(parent);
    if (!scene) {
        Log::Error("Instantiate(" + original.file() + "): no scene is running");
        return nullptr;
    }
    return original.Instantiate(*scene, position, rotation, parent);
}

// Accepts a handle that may be null, as a failed load leaves it, and turns that into a logged
// error and a null result before anything is dereferenced.
SceneObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent,
                         bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the template is null (it failed to load or was never set)");
        return nullptr;
    }
    return Instantiate(*original, parent, worldPositionStays);
}

namespace {

// Copies a live subtree. The sources are listed in full before the first clone is created, so
// cloning under a parent inside the source's own subtree does not walk into the new objects. Later
// steps index `sources`, `parents` and `clones` alike, with the root at 0.
SceneObject* Clone(const SceneObject& src, Transform* parent, const Placement& place) {
    const Registry& reg = Registry::Instance();
    std::vector<const SceneObject*> sources;
    std::vector<int> parents;
    std::function<void(const SceneObject&, int)> collect = [&](const SceneObject& o, int p) {
        int index = static_cast<int>(sources.size());
        sources.push_back(&o);
        parents.push_back(p);
        for (Transform* c : o.transform()->children()) collect(*c->gameObject(), index);
    };
    collect(src, -1);
    for (const SceneObject* o : sources) {
        // Starts at 1 because index 0 is the transform, which a new object already has and
        // CopyLocal fills. Checking the whole subtree first means a type that cannot be cloned is
        // refused with nothing to undo.
        for (size_t k = 1; k < o->components().size(); ++k) {
            const Component& c = *o->components()[k];
            const TypeInfo* type = reg.FindFor(c);
            if (!type || !type->CanCreate()) {
                Log::Error("Instantiate: cannot clone '" + src.name() + "': its component " +
                           TypeName(typeid(c)) + " on '" + o->name() +
                           "' is not a registered type that data can create");
                return nullptr;
            }
        }
    }
    // The clone goes into the parent's scene, or the source's when there is no parent, so
    // whichever is used must belong to a scene.
    Scene& scene = parent ? *parent->scene() : *src.scene();
    data::CloneContext ctx;
    ctx.registry = &reg;
    struct Pair {
        const TypeInfo* type;
        Component* dst;
        const Component* src;
    };
    std::vector<Pair> pairs;
    std::vector<SceneObject*> clones;
    ObjectId rootId;
    {
        Scene::Batch batch(scene);
        std::string error;
        try {
            for (size_t i = 0; i < sources.size(); ++i) {
                const SceneObject& s = *sources[i];
                Transform* p =
                    parents[i] >= 0 ? clones[static_cast<size_t>(parents[i])]->transform() : parent;
                SceneObject* o = scene.CreateObject(s.name(), p);
                clones.push_back(o);
                o->tag = s.tag;
                o->layer = s.layer;
                if (!s.activeSelf()) o->SetActive(false);
                CopyLocal(*o->transform(), *s.transform());
                // Objects, transforms and components have separate entries, as a reference may
                // name any of them. If a source with id 7 is cloned as id 42, a field referring to
                // 7 can be pointed at 42. Ids outside the subtree get no entry.
                ctx.remap[data::CloneContext::Key(s.id())] = o->id();
                ctx.remap[data::CloneContext::Key(s.transform()->id())] = o->transform()->id();
                for (size_t k = 1; k < s.components().size(); ++k) {
                    const Component* sc = s.components()[k].get();
                    const TypeInfo* type = reg.FindFor(*sc);
                    Component* dc = o->AttachComponent(type->CreateComponent());
                    ctx.remap[data::CloneContext::Key(sc->id())] = dc->id();
                    pairs.push_back({type, dc, sc});
                }
            }
            // Every clone exists: references into the subtree can now be remapped.
            for (const Pair& pr : pairs) {
                void* d = pr.type->FromObject(pr.dst);
                // FromObject takes a non-const pointer, hence the cast; the result is held as
                // const, so the source is just read.
                const void* sv = pr.type->FromObject(const_cast<Component*>(pr.src));
                for (const FieldInfo* f : pr.type->fields()) f->Copy(d, sv, ctx);
            }
            MarkInstantiated(clones);
            if (place) place(*clones[0]);
        } catch (const std::exception& e) {
            error = "Instantiate: cloning '" + src.name() + "' failed: " + e.what();
        }
        if (!error.empty()) {
            // The list is empty if not even the root was created. Otherwise the root is at index 0
            // and the rest hangs below it.
            if (!clones.empty()) scene.DestroyImmediate(clones[0]);
            Log::Error(error);
            return nullptr;
        }
        // Kept as an id for the same reason as in InstantiateOne: Awake runs when the batch closes
        // and may destroy the clone.
        rootId = clones[0]->id();
    }
    return dynamic_cast<SceneObject*>(Object::Resolve(rootId));
}

// Puts the clone's root where the source stands in the world. A source with local scale 3 under a
// parent of scale 2 has a world scale of 6, and a clone at the top of the scene needs that 6 as
// its local scale.
void PlaceAtWorld(SceneObject& root, const SceneObject& src) {
    Transform& t = *root.transform();
    if (!src.transform()->parent() && !t.parent()) return;  // local values are the world values
    t.SetPosition(src.transform()->position());
    t.SetRotation(src.transform()->rotation());
    if (!t.parent()) t.SetLocalScale(src.transform()->lossyScale());
}

}  // namespace

// Take an original at world x = 11, local x = 1, and a new parent at x = 5, unrotated and
// unscaled. With no parent given the clone stands at world 11. With worldPositionStays it is
// placed at 11 first and then moved under the parent, keeping 11. Otherwise it keeps its local 1
// and stands at world 6.
SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    if (!parent) return Clone(original, nullptr, [&](SceneObject& root) { PlaceAtWorld(root, original); });
    if (worldPositionStays) {
        return Clone(original, nullptr, [&](SceneObject& root) {
            PlaceAtWorld(root, original);
            root.transform()->SetParent(parent, true);
        });
    }
    return Clone(original, parent, nullptr);
}

// World values again, written over the position and rotation copied from the original; its local
// scale is kept.
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    return Clone(original, parent, [position, rotation](SceneObject& root) {
        root.transform()->SetPosition(position);
        root.transform()->SetRotation(rotation);
    });
}

// Gives Scene a way to turn a path into objects through templates. The loader returns false both
// when the file does not load and when building it fails.
void InstallSceneLoader() {
    Scene::SetLoader([](Scene& scene, const std::string& path) {
        auto t = Resources::LoadScene(path);
        return t && t->InstantiateScene(scene);
    });
}

}  // namespace engine
