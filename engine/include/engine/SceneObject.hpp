#pragma once
// A named node of the scene: a transform, components and children. Owned by its Scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Transform.hpp"

namespace engine {

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivation runs OnDisable on the live behaviours of the subtree and stops their routines;
    // reactivation runs OnEnable again (and Awake and Start the first time).
    void SetActive(bool value);
    bool IsDestroying() const { return destroying_; }
    bool keepAcrossLoads() const { return keepAcrossLoads_; }

    // Adds a component; on an active object its Awake and OnEnable run before this returns
    // (deferred to the end of a template batch while one is open).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        T* raw = new T(std::forward<Args>(args)...);
        AttachComponent(std::unique_ptr<Component>(raw));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, self first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o;
             o = o->transform_->parent() ? o->transform_->parent()->gameObject() : nullptr) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;
    SceneObject(Scene* scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
        for (Transform* c : transform_->children())
            c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool keepAcrossLoads_ = false;
    bool freeing_ = false;  // picked by Scene::FreeObjects, about to be freed
};

inline Transform* Component::transform() const {
    return owner_->transform();
}
inline bool Component::IsDestroying() const {
    return destroying_ || owner_->IsDestroying();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return owner_->GetComponentInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return owner_->GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
    return owner_->GetComponentInParent<T>(inc);
}

}  // namespace engine
