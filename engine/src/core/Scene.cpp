/*
 * Owns the objects of a scene and drives their life from waking to destruction. Activation passes
 * from RefreshActive through RefreshComponent to RefreshBehaviour, which lead to Awake, OnEnable
 * and a queued Start; the frame stages then call behaviours that are live and started. Destroy
 * only marks and queues, leaving callbacks and freeing to FlushDestroys, while DestroyImmediate
 * does both at once. Callbacks may change the scene under the running loop, so much of the work is
 * kept as ids that are resolved again before use.
 */
#include "engine/Scene.hpp"

#include <algorithm>
#include <utility>

#include "engine/Guard.hpp"

namespace engine {

namespace {
Scene::Loader& SceneLoader() {
    static Scene::Loader loader;
    return loader;
}

std::string Describe(const char* stage, const Component* c) {
    return std::string(stage) + " of " + c->name() + " (" + TypeName(typeid(*c)) + ")";
}

// Visits descendants before the object itself, so in a teardown children get their callbacks ahead
// of their parent.
template <class F>
void PostOrder(SceneObject* obj, F&& f) {
    auto children = obj->transform()->children();  // snapshot: callbacks may reparent
    for (Transform* c : children) PostOrder(c->gameObject(), f);
    f(obj);
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject* raw = obj.get();
    // objects_ is the owner; roots_ and children_ hold plain pointers, which Detach has to remove
    // before an object is freed.
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // Both flags are copied directly, without a refresh and so without callbacks. An object
        // created under one that is being destroyed is doomed along with it.
        raw->destroying_ = parent->gameObject()->destroying_;
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(raw);
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

// ---- activation ----------------------------------------------------------------------------

void Scene::RefreshActive(SceneObject* obj) {
    Transform* p = obj->transform_->parent_;
    // An object is active when its own flag is set and its parent is active. If the result is
    // unchanged, the subtree needs no visit, since descendants depend on this object only through
    // it.
    bool want = obj->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (want == obj->activeInHierarchy_) return;
    obj->activeInHierarchy_ = want;
    if (!want) {
        // Routines stop with their object, even if it is reactivated in the same frame.
        for (auto& c : obj->components_)
            if (c->AsBehaviour()) routines_.StopAllOf(c->id());
    }
    // Counted beforehand so that components added by a callback are not visited by this loop; the
    // second bound covers components removed by one.
    auto comps = obj->components_.size();
    for (size_t i = 0; i < comps && i < obj->components_.size(); ++i) {
        // A callback may have flipped the object again; the next refresh takes over then.
        if (obj->activeInHierarchy_ != want) return;
        RefreshComponent(obj->components_[i].get());
    }
    auto children = obj->transform_->children_;
    for (Transform* c : children) {
        if (obj->activeInHierarchy_ != want) return;
        RefreshActive(c->gameObject());
    }
}

void Scene::RefreshComponent(Component* c) {
    SceneObject* obj = c->owner_;
    // Nothing wakes on an inactive object, but a behaviour that was live still has to get its
    // OnDisable.
    if (!obj->activeInHierarchy_) {
        if (Behaviour* b = c->AsBehaviour()) RefreshBehaviour(b);
        return;
    }
    if (!c->awoken_) {
        // Inside a batch Awake is put off until EndBatch, so that it runs after the whole batch
        // has been set up. The batched_ flag keeps a component from being queued twice.
        if (batchDepth_ > 0) {
            if (!c->batched_) {
                c->batched_ = true;
                batched_.push_back(c->id());
            }
            return;
        }
        // Set before the call, so that a refresh triggered from within Awake does not call it
        // again.
        c->awoken_ = true;
        if (Behaviour* b = c->AsBehaviour()) {
            ObjectId id = b->id();
            Guarded([&] { return Describe("Awake", b); }, [&] { b->Awake(); });
            // Awake may have destroyed its own component, in which case b and c must not be
            // touched again.
            if (!Object::Resolve(id)) return;
        }
    }
    if (Behaviour* b = c->AsBehaviour()) RefreshBehaviour(b);
}

void Scene::RefreshBehaviour(Behaviour* b) {
    SceneObject* obj = b->owner_;
    // Enabling must not overtake Awake, so an unwoken behaviour goes to RefreshComponent, which
    // wakes it and then comes back here with awoken_ set.
    if (!b->awoken_) {
        if (obj->activeInHierarchy_) RefreshComponent(b);
        return;
    }
    bool want = obj->activeInHierarchy_ && b->enabled_ && !b->destroying_ && !obj->destroying_;
    if (want == b->live_) return;
    // The new state is stored before the callback, so a nested refresh compares against it, and
    // OnEnable and OnDisable take turns.
    SetLive(b, want);
    if (want) {
        Guarded([&] { return Describe("OnEnable", b); }, [&] { b->OnEnable(); });
        // OnEnable may have switched the behaviour off again; Start is then queued by a later
        // enable. startQueued_ prevents a second entry when the behaviour is toggled before its
        // Start.
        if (b->live_ && !b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStarts_.push_back(b->id());
        }
    } else {
        Guarded([&] { return Describe("OnDisable", b); }, [&] { b->OnDisable(); });
    }
}

void Scene::EndBatch() {
    // Only the end of the outermost batch wakes components; inner ones just lower the depth.
    if (--batchDepth_ > 0) return;
    // Moved out first because an Awake may open a batch of its own and fill batched_ again.
    // Components destroyed in the meantime no longer resolve and are skipped.
    auto pending = std::move(batched_);
    batched_.clear();
    for (ObjectId id : pending) {
        if (auto* c = dynamic_cast<Component*>(Object::Resolve(id))) {
            c->batched_ = false;
            RefreshComponent(c);
        }
    }
}

// Expects the transform to hold its new parent already. roots_ changes only when the object gains
// its first parent or loses its last, so a move between two parents leaves it alone.
void Scene::OnParentChanged(SceneObject* obj, Transform* oldParent) {
    ++hierarchyVersion_;
    Transform* p = obj->transform_->parent_;
    if (!oldParent && p) std::erase(roots_, obj);
    if (oldParent && !p) roots_.push_back(obj);
    // Moving under a doomed parent dooms the subtree too, since it will be freed with that parent.
    if (p && p->gameObject()->destroying_ && !obj->destroying_) MarkDestroying(obj);
    RefreshActive(obj);
}

// ---- frame stages --------------------------------------------------------------------------

void Scene::RunPendingStarts() {
    // Repeats until the queue stays empty, so a behaviour enabled by another's Start is itself
    // started in the same call.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (ObjectId id : batch) {
            auto* b = dynamic_cast<Behaviour*>(Object::Resolve(id));
            if (!b) continue;
            b->startQueued_ = false;
            // One that is not live now loses its place but not its Start: with started_ false and
            // startQueued_ cleared, RefreshBehaviour queues it on the next enable.
            if (b->started_ || !b->live_ || b->IsDestroying()) continue;
            b->started_ = true;
            Guarded([&] { return Describe("Start", b); }, [&] { b->Start(); });
        }
    }
}

void Scene::AddBehaviour(Behaviour* b) {
    // The number is the behaviour's key in the stage lists, so disabling and enabling it again
    // puts it back at its old place.
    b->creationSeq_ = ++behaviourSeq_;
    behaviours_.push_back(b->id());
}

void Scene::SetLive(Behaviour* b, bool live) {
    b->live_ = live;
    const std::pair<StageList*, unsigned> stages[] = {{&fixedUpdaters_, Behaviour::kFixedUpdateStage},
                                                      {&updaters_, Behaviour::kUpdateStage},
                                                      {&lateUpdaters_, Behaviour::kLateUpdateStage}};
    // Leaving clears the behaviour from the three lists whatever its bits say, while joining skips
    // the stages marked as unused.
    for (auto [list, bit] : stages) {
        if (!live)
            list->Erase(b->creationSeq_);
        else if (!(b->unusedStages_ & bit))
            list->Insert(b->creationSeq_, b->id());
    }
}

template <class F>
void Scene::RunStage(StageList& list, unsigned stageBit, const char* stage, F&& call) {
    // Behaviours that become live during the pass join in creation order; not having started,
    // newcomers wait for their Start on the next frame.
    list.Run([&](const StageList::Member& m) {
        auto* b = static_cast<Behaviour*>(Object::Resolve(m.value));
        if (!b || !b->live_ || !b->started_ || b->IsDestroying()) return;
        Guarded([&] { return Describe(stage, b); }, [&] { call(b); });
        // Resolved again because the call may have freed the behaviour. If the stage's unused bit
        // is set by now, the behaviour leaves this list, and SetLive will not put it back.
        if (auto* after = static_cast<Behaviour*>(Object::Resolve(m.value));
            after && (after->unusedStages_ & stageBit))
            list.Erase(m.key);
    });
}

void Scene::RunFixedUpdate() {
    RunStage(fixedUpdaters_, Behaviour::kFixedUpdateStage, "FixedUpdate",
             [](Behaviour* b) { b->FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunStage(updaters_, Behaviour::kUpdateStage, "Update", [](Behaviour* b) { b->Update(); });
}
void Scene::RunLateUpdate() {
    RunStage(lateUpdaters_, Behaviour::kLateUpdateStage, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

void Scene::BroadcastApplicationPause(bool paused) {
    // Walked by index because a callback may create behaviours and grow the list; those live by
    // then get the call too.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        auto* b = static_cast<Behaviour*>(Object::Resolve(behaviours_[i]));
        if (!b || !b->live_ || b->IsDestroying()) continue;
        Guarded([&] { return Describe("OnApplicationPause", b); }, [&] { b->OnApplicationPause(paused); });
    }
}

void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        auto* b = static_cast<Behaviour*>(Object::Resolve(behaviours_[i]));
        // Unlike the pause broadcast, this one also reaches live behaviours already marked for
        // destruction.
        if (!b || !b->live_) continue;
        Guarded([&] { return Describe("OnApplicationQuit", b); }, [&] { b->OnApplicationQuit(); });
    }
}

// ---- destruction ---------------------------------------------------------------------------

void Scene::MarkDestroying(SceneObject* obj) {
    // Marks the whole subtree and stops its routines at once, but runs no callbacks; OnDisable and
    // OnDestroy come later from RunDestroyCallbacks.
    obj->destroying_ = true;
    for (auto& c : obj->components_)
        if (c->AsBehaviour()) routines_.StopAllOf(c->id());
    for (Transform* c : obj->transform_->children_) MarkDestroying(c->gameObject());
}

void Scene::Destroy(SceneObject* obj) {
    // A marked object is already queued or goes with a doomed ancestor, so a second request is
    // dropped.
    if (!obj || obj->destroying_) return;
    MarkDestroying(obj);
    destroyQueue_.push_back(obj->id());
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    // Parent and children are reached through transform_, so an object cannot do without its
    // Transform.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Can't destroy Transform component of '" + c->name() + "'; destroy the object instead");
        return;
    }
    c->destroying_ = true;
    if (c->AsBehaviour()) routines_.StopAllOf(c->id());
    destroyQueue_.push_back(c->id());
}

void Scene::RunDestroyCallbacks(Component* c) {
    if (Behaviour* b = c->AsBehaviour()) {
        // OnDisable goes only to live behaviours and OnDestroy only to those that were woken, so
        // one that never became active gets neither.
        if (b->live_) {
            SetLive(b, false);
            Guarded([&] { return Describe("OnDisable", b); }, [&] { b->OnDisable(); });
        }
        if (b->awoken_) Guarded([&] { return Describe("OnDestroy", b); }, [&] { b->OnDestroy(); });
        // Done after the callbacks, since either of them may have started a new routine.
        routines_.StopAllOf(b->id());
    }
}

void Scene::RunDestroyCallbacks(SceneObject* root) {
    PostOrder(root, [&](SceneObject* obj) {
        // Set again here to cover objects that callbacks created or moved into the subtree after
        // it was marked.
        obj->destroying_ = true;
        for (size_t i = 0; i < obj->components_.size(); ++i) RunDestroyCallbacks(obj->components_[i].get());
    });
}

void Scene::Detach(SceneObject* obj) {
    Transform* p = obj->transform_->parent_;
    if (p) {
        std::erase(p->children_, obj->transform_);
        obj->transform_->parent_ = nullptr;
    } else {
        std::erase(roots_, obj);
    }
}

void Scene::FreeObjects(const std::vector<SceneObject*>& roots) {
    // No callback runs from here on, so the subtrees are walked as they stand.
    size_t doomed = 0;
    auto pick = [&doomed](auto& self, SceneObject* o) -> void {
        // The flag makes an object count once even if it is reached twice, as when one of the
        // roots was below another.
        if (!o->freeing_) {
            o->freeing_ = true;
            ++doomed;
        }
        for (Transform* c : o->transform_->children_) self(self, c->gameObject());
    };
    for (SceneObject* r : roots) {
        Detach(r);
        pick(pick, r);
    }
    if (doomed == 0) return;
    // Move out first so destructors never run while objects_ is being rearranged.
    std::vector<std::unique_ptr<SceneObject>> dying;
    std::vector<std::unique_ptr<SceneObject>> kept;
    dying.reserve(doomed);
    // The sizes are unsigned, so the min keeps the difference from wrapping around to a huge
    // number.
    kept.reserve(objects_.size() - std::min(doomed, objects_.size()));
    // A single pass splits the list and keeps the surviving objects in creation order, so the cost
    // does not grow with the number of roots freed.
    for (auto& o : objects_) (o->freeing_ ? dying : kept).push_back(std::move(o));
    objects_ = std::move(kept);
    freedSinceCompact_ = true;
    dying.clear();
}

void Scene::FreeComponent(Component* c) {
    SceneObject* obj = c->owner_;
    auto it = std::find_if(obj->components_.begin(), obj->components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == obj->components_.end()) return;
    // Ownership moves to a local first, so the destructor runs at the end of the function, after
    // components_ is in order again.
    std::unique_ptr<Component> dying = std::move(*it);
    obj->components_.erase(it);
    freedSinceCompact_ = true;
}

void Scene::FlushDestroys() {
    // Destroys requested by the callbacks below land in a new queue and are handled by another
    // turn of the loop, within the same flush.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<SceneObject*> roots;
        std::vector<Component*> comps;
        for (ObjectId id : queue) {
            Object* o = Object::Resolve(id);
            if (auto* obj = dynamic_cast<SceneObject*>(o)) {
                Transform* p = obj->transform_->parent_;
                if (p && p->gameObject()->destroying_) continue;  // freed with its ancestor
                roots.push_back(obj);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                // A component on a doomed object is left out, because it gets its callbacks and is
                // freed with that object.
                if (!c->owner_->destroying_) comps.push_back(c);
            }
        }
        // Callbacks for the whole queue run before its freeing starts, so an OnDestroy can still
        // reach other objects destroyed in the same flush.
        for (Component* c : comps) RunDestroyCallbacks(c);
        for (SceneObject* r : roots) RunDestroyCallbacks(r);
        for (Component* c : comps) FreeComponent(c);
        FreeObjects(roots);
    }
    CompactBehaviours();
}

void Scene::CompactBehaviours() {
    // Only after something was freed: a frame that destroyed nothing scans nothing.
    if (!freedSinceCompact_) return;
    freedSinceCompact_ = false;
    std::erase_if(behaviours_, [](ObjectId id) { return Object::Resolve(id) == nullptr; });
    // A behaviour leaves the stages when it stops being live, before it is freed; this only
    // keeps the lists sound should one be freed otherwise.
    for (StageList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        list->EraseIf([](const StageList::Member& m) { return Object::Resolve(m.value) == nullptr; });
}

void Scene::DestroyImmediate(SceneObject* obj) {
    if (!obj) return;
    // There is no test for an earlier mark as in Destroy, so a queued object can still be
    // destroyed right now. Its id stays in the queue, no longer resolves, and is skipped by
    // FlushDestroys.
    MarkDestroying(obj);
    RunDestroyCallbacks(obj);
    if (Object::Resolve(obj->id())) FreeObjects({obj});
}

void Scene::DestroyImmediate(Component* c) {
    if (!c || dynamic_cast<Transform*>(c)) return;
    c->destroying_ = true;
    RunDestroyCallbacks(c);
    FreeComponent(c);
}

void Scene::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    // Load decides root by root, so the flag goes on the root, and keeping one child keeps its
    // whole tree.
    obj->transform_->root()->gameObject()->keepAcrossLoads_ = true;
}

void Scene::SetLoader(Loader loader) {
    SceneLoader() = std::move(loader);
}

bool Scene::Load(const std::string& path) {
    // A copy, because DestroyImmediate removes each root from roots_ during the loop.
    auto roots = roots_;
    for (SceneObject* r : roots)
        if (!r->keepAcrossLoads_ && Object::Resolve(r->id())) DestroyImmediate(r);
    CompactBehaviours();
    // The old roots are destroyed by this point, so a call that returns false has already dropped
    // the previous scene.
    if (!SceneLoader()) {
        Log::Error("Scene::Load(\"" + path + "\"): no scene loader installed");
        return false;
    }
    bool ok = false;
    Guarded([&] { return "Loading scene " + path; }, [&] { ok = SceneLoader()(*this, path); });
    return ok;
}

void Scene::Clear() {
    // Bounded: a teardown callback that keeps creating objects must not hang the shutdown.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
        auto roots = roots_;
        for (SceneObject* r : roots)
            if (Object::Resolve(r->id())) DestroyImmediate(r);
    }
    // Whatever is left after the eight passes is freed here without callbacks.
    objects_.clear();
    behaviours_.clear();
    fixedUpdaters_.Clear();
    updaters_.Clear();
    lateUpdaters_.Clear();
    pendingStarts_.clear();
    destroyQueue_.clear();
    routines_.StopAll();
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // "/Panel/Title" loses its leading slash and splits into the root name "Panel" and the rest
    // "Title", which the root's transform searches for. When several roots share the name, the
    // next one is tried if the rest is not found. Inactive roots match as well.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform_->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
