#pragma once
// The scene owns every object. Objects are created active at the root or under a parent;
// Destroy marks them and the end-of-frame flush frees them (OnDisable, then OnDestroy, children
// first). The per-stage Run* operations are called by Engine::Tick in its fixed order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PassList.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);

    void Destroy(SceneObject* obj);
    void Destroy(Component* component);
    // Frees now, running OnDisable and OnDestroy. Never call it on an object whose callback is
    // on the stack.
    void DestroyImmediate(SceneObject* obj);
    void DestroyImmediate(Component* component);
    // Keeps the object's root alive across Load.
    void DontDestroyOnLoad(SceneObject* obj);

    // Replaces every object not kept across loads with the scene at a resource path, built by
    // the loader that the data layer installs. False (and logged) when there is none or it fails.
    using Loader = std::function<bool(Scene&, const std::string& path)>;
    static void SetLoader(Loader loader);
    bool Load(const std::string& path);
    // Destroys everything at once, kept objects too (shutdown).
    void Clear();

    // "/Root/Child" or "Root/Child"; inactive objects included.
    SceneObject* Find(std::string_view path) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    // Moves on whenever an object changes parent or place among its siblings.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // While a batch is open, Awake and OnEnable of new components wait for its end, so that a
    // template is fully built and wired before any of its code runs. Batches nest.
    class Batch {
    public:
        explicit Batch(Scene& s) : scene_(&s) { ++scene_->batchDepth_; }
        ~Batch() { scene_->EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene* scene_;
    };

    RoutineScheduler& routines() { return routines_; }

    // Frame stages.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Internal, used by objects and transforms.
    void RefreshActive(SceneObject* obj);
    void RefreshBehaviour(Behaviour* b);
    void OnParentChanged(SceneObject* obj, Transform* oldParent);

private:
    void EndBatch();
    void RefreshComponent(Component* c);
    void MarkDestroying(SceneObject* obj);
    void RunDestroyCallbacks(SceneObject* obj);
    void RunDestroyCallbacks(Component* c);
    void Detach(SceneObject* obj);
    void FreeObjects(const std::vector<SceneObject*>& roots);
    void FreeComponent(Component* c);
    // Drops freed behaviours from the frame's list.
    void CompactBehaviours();
    // Behaviours by creation sequence.
    using StageList = PassList<uint64_t, ObjectId>;
    template <class F>
    void RunStage(StageList& list, unsigned stageBit, const char* stage, F&& call);
    void AddBehaviour(Behaviour* b);
    // Sets live_, and with it membership of the per-frame stages.
    void SetLive(Behaviour* b, bool live);

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> roots_;                    // root sibling order
    std::vector<ObjectId> behaviours_;                   // creation order, compacted at the flush
    // The behaviours each per-frame stage calls: only live ones (a hidden screen costs nothing
    // per frame), in creation order. A behaviour joins when it becomes live and leaves when it
    // stops being live; one that turns out not to override the stage leaves it for good.
    StageList fixedUpdaters_, updaters_, lateUpdaters_;
    uint64_t behaviourSeq_ = 0;  // the creation sequence of the last behaviour attached
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> batched_;
    int batchDepth_ = 0;
    uint64_t hierarchyVersion_ = 0;
    bool freedSinceCompact_ = false;
    RoutineScheduler routines_;

    friend class SceneObject;
    friend class Transform;
};

}  // namespace engine
