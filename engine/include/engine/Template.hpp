#pragma once
// Templates (authored object trees) and their instantiation, clones of live objects, and the
// scene loader.
//
// A template file holds one node; a scene file holds {"roots": [node, ...]}. A node:
//   {"name": "Door", "active": true, "tag": "Untagged",
//    "transform": {"localPosition": [0, 1, 0], "localEulerAngles": [0, 0, 90], "localScale": [1, 1, 1]},
//    "components": [{"type": "SpriteRenderer", "sprite": "Door", "color": [1, 1, 1, 1]}],
//    "children": [ ... ]}
// Every key is optional ("name" defaults to "GameObject"). Component members other than "type" are
// described fields of that type.
//
// A placing node puts another template file in its place, resolved when this one is compiled:
//   {"template": "UI/ShopPopup", "name": "ShopPopup", "active": false, "tag": "..",
//    "transform": {"localPosition": [0, 1, 0]},
//    "components": [{"type": "Image", "color": [1, 1, 1, 0.5]}]}
// The file's tree goes in whole; its root takes the node's name, active and tag when given, the
// node's transform fields over its own, and each "components" entry's fields over those of the
// root's one component of that exact type (an entry adds no component). Nothing else is allowed
// on a placing node. Relative references inside the placed file start at its root; those of the
// node's overrides, and of the rest of this file, start at this file's root and may name nodes
// inside the placement by their path, as if it were written inline. A missing file, one placing
// itself (directly or through others) or an error inside it refuses this template, naming the file
// and JSON path where the error is and then where each enclosing file placed it.
//
// References: {"ref": "Panel/Door"} names a descendant of the template root by its path of names
// ("" is the root itself; in a scene file the first name is a root object), {"ref": "/UI/Panel"}
// an object of the live scene (resolved at instantiation), and "component": "Type" picks a
// component of that object; without it a Ref<T> field takes the object's first component that is
// a T. Assets are written by name (Assets.hpp), events as listener lists (Event.hpp).
//
// Loading checks everything: an unknown type, field or operation, a value of the wrong type, or a
// reference to nothing is an error naming the file and the JSON path, e.g.
//   Levels/Level_7.json: /children/2/components/0/actions/1/targetObj: no object 'Door'
// and the template is refused whole (logged; the loader returns null).
//
// Instantiation builds every object and component, sets their fields and resolves references,
// then runs Awake and OnEnable of the active ones (a Scene::Batch), before it returns. If a
// reference into the live scene fails, the instance is destroyed before any of its code has run,
// the error is logged and null is returned. The instance is named like the template root (or the
// cloned object); rename it afterwards when needed.
#include <memory>
#include <string>

#include "engine/Assets.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

class Scene;
class Registry;

class Template final : public Asset {
public:
    ~Template() override;

    // Compiles the JSON text of `file` (the name used in messages, e.g. "Levels/Level_7.json").
    // Null on error: the error is logged and stored in `error` when given.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& file,
                                           std::string* error = nullptr);
    static std::shared_ptr<Template> ParseScene(const std::string& text, const std::string& file,
                                                std::string* error = nullptr);
    // Same, without logging (for loaders that report through their own caller).
    static std::shared_ptr<Template> Compile(const std::string& text, const std::string& file, bool scene,
                                             std::string* error);

    bool isScene() const;
    const std::string& file() const;
    // Objects and components (transforms excluded) one instance creates.
    size_t objectCount() const;
    size_t componentCount() const;

    // Under `parent` (or at the scene root) keeping the root's local values, or, with
    // `worldPositionStays`, taking them as world values.
    SceneObject* Instantiate(Scene& scene, Transform* parent = nullptr,
                             bool worldPositionStays = false) const;
    // At a world position and rotation, under `parent` when given.
    SceneObject* Instantiate(Scene& scene, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr) const;
    // Builds every root of a scene file at the scene root.
    bool InstantiateScene(Scene& scene) const;

private:
    struct Impl;
    Template();
    std::unique_ptr<Impl> impl_;
};

// The scene is the parent's, or the current engine's.
SceneObject* Instantiate(const Template& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Null (and logged) for a null template.
SceneObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);

// Clones a live object and its subtree through the field descriptions: every component must be of
// a registered, constructible type. References to objects inside the subtree point into the clone;
// others are kept. Runtime event listeners are not copied. Without a parent the clone is a root
// object at the original's world position, rotation and scale; under a parent it keeps the
// original's local values unless `worldPositionStays`.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

// Makes Scene::Load(path) build the scene from the scene file at that resource path.
void InstallSceneLoader();

}  // namespace engine
