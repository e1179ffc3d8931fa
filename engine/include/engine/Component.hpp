#pragma once
// Components belong to one scene object. Behaviours add `enabled` and the lifecycle that the
// frame loop calls (see Engine.hpp for the order).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider2D;
class Collision2D;

class Behaviour;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    inline Transform* transform() const;
    Scene* scene() const;
    const std::string& name() const override;
    // True from Destroy until the end-of-frame flush frees it (or its object). This and
    // transform() are inline (in SceneObject.hpp): both are asked hundreds of times a frame.
    inline bool IsDestroying() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // This component as a Behaviour, or null. A flag rather than a dynamic_cast: the scene asks
    // it of every component it attaches, activates or destroys.
    inline Behaviour* AsBehaviour();

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Behaviour;
    SceneObject* owner_ = nullptr;  // the owning object; always outlives its components
    bool behaviour_ = false;        // set by Behaviour's constructor
    bool awoken_ = false;
    bool destroying_ = false;
    bool batched_ = false;  // waiting for the end of a template batch
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable when the change makes the behaviour live or not.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }
    // Grows with every behaviour attached: what "created earlier" means when drawing ties.
    uint64_t creationSequence() const { return creationSeq_; }

    // Lifecycle, called by the engine inside a guard. The frame stops calling the per-frame
    // stages a behaviour does not override: their defaults say so when first called.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { unusedStages_ |= kFixedUpdateStage; }
    virtual void Update() { unusedStages_ |= kUpdateStage; }
    virtual void LateUpdate() { unusedStages_ |= kLateUpdateStage; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks, dispatched after the physics step.
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Routines owned by this behaviour; they stop when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls the described no-argument operation `method` of this behaviour after `seconds` of
    // scaled time (frame step 7; see Invoke.hpp). An operation the registry does not know is
    // logged as an error here and nothing is scheduled. Defined in src/data/Invoke.cpp.
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

protected:
    Behaviour() { behaviour_ = true; }

private:
    friend class Scene;
    static constexpr unsigned kFixedUpdateStage = 1, kUpdateStage = 2, kLateUpdateStage = 4;
    unsigned unusedStages_ = 0;
    uint64_t creationSeq_ = 0;  // set when attached; orders the frame's stages
    bool enabled_ = true;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
};

inline Behaviour* Component::AsBehaviour() {
    return behaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace engine

// transform() and IsDestroying() are inline and need the whole object: every includer gets it.
#include "engine/Transform.hpp"
