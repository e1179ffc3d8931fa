#pragma once
// The 2D physics world of an engine and the static queries the game calls.
//
// PhysicsWorld is the engine's subsystem (Engine::Get<PhysicsWorld>()). Each fixed step it
// syncs registrations and moved transforms into Box2D (FrameStage::PhysicsSync, and again after
// FixedUpdate), steps Box2D, writes moving bodies back into their transforms, then computes the
// contact and trigger changes of the step and dispatches them (FrameStage::PhysicsStep). No
// callback runs inside Box2D. Events of one step go out as exits, then enters, then stays,
// each group in the order the colliders were created. Before every callback both colliders
// are checked again: one destroyed or deactivated meanwhile gets nothing more, and its partner
// gets an exit if the pair had entered: at once when the collider is disabled or its object
// deactivated, at the end-of-frame flush when it is destroyed, after the next step when its
// body stops being simulated.
//
// When: a move by code (a drag, a tween) is seen by the next step. Motion made by a step itself
// shows at once for trigger pairs without a dynamic body (tested after the step), and one step
// later for pairs with one, which Box2D looks at when its step starts.
//
// Queries sync first, so they see objects moved this frame. They skip objects that are
// inactive or being destroyed, disabled colliders and bodies not simulated; triggers count.
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Collider2D.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Rigidbody2D.hpp"

class b2World;
class b2BroadPhase;
class b2Fixture;

namespace engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Vector2 point;
    Vector2 normal;  // zero for a point query
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast's length

    explicit operator bool() const { return static_cast<bool>(collider); }
    Transform* transform() const;
};

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    // One fixed step of `dt` seconds: sync, simulate, write back, dispatch the step's events.
    void Simulate(float dt);
    // Pushes registrations, changed fields and moved transforms into Box2D.
    void SyncTransforms();

    // Colliders containing the point: nearest z first, then higher sorting order of the
    // object's renderer (Renderer::sortingOrder; 0 without one), then the newer collider.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);
    // Hits along the ray, nearest first (ties in picking order). A collider containing the
    // origin is hit at distance 0. A zero direction is a point query.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);

    // Registration, called by the components from OnEnable and OnDisable/OnDestroy.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);

    // Collider pairs touching or overlapping, or entered and not yet exited (for tests).
    size_t ActivePairCount() const { return pairs_.size(); }

private:
    // A component known to the world: Get() checks its id, so a stale handle reads as null
    // without a dynamic_cast.
    template <class T>
    struct Handle {
        ObjectId id;
        T* ptr = nullptr;
        Handle() = default;
        explicit Handle(T* p) : id(p ? p->id() : ObjectId{}), ptr(p) {}
        T* Get() const { return ptr && Object::Resolve(id) ? ptr : nullptr; }
        bool Is(const T* p) const { return p && ptr == p && id == p->id(); }
    };
    // A registered component and its transform. Components leave the registry in OnDisable or
    // OnDestroy, before they are freed, so the per-step loops use the pointers as they are
    // (debug builds check the ids).
    template <class T>
    struct Entry {
        Handle<T> h;
        Transform* t;
        T* Get() const;
    };
    // One collider pair that overlaps or touches, or did until this step.
    struct Pair {
        uint64_t key = 0;
        Handle<Collider2D> a, b;  // a is the older collider
        bool trigger = false;
        int contacts = 0;  // Box2D contacts touching (pairs with a dynamic body)
        int own = 0;       // fixture pairs overlapping by our test (trigger pairs without one)
        bool entered = false;
        bool touching() const { return contacts > 0 || own > 0; }
    };
    // Two fixtures of non-dynamic bodies, one of them a trigger, whose fat boxes overlap.
    struct OwnCandidate {
        int32_t proxyA, proxyB;
        b2Fixture* fa;
        b2Fixture* fb;
        Handle<Collider2D> a, b;
        bool overlap = false;
        bool fresh = true;
    };
    // What Box2D's listener saw: a contact between two colliders began (+1) or ended (-1).
    struct ContactRecord {
        uint64_t key;
        int delta;
        Handle<Collider2D> a, b;
        bool trigger;
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventKind kind;
        uint64_t key;
        Handle<Collider2D> a, b;
        std::vector<ContactPoint2D> contacts;  // for a collision enter: normals from a towards b
    };
    class Listener;
    friend class Listener;

    void SyncStructure();  // builds the bodies registered since the last sync
    void SyncBody(Rigidbody2D& rb, Transform& t);
    void SyncCollider(Collider2D& c, Transform& t);
    void BuildBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void Attach(Collider2D& c, Rigidbody2D* rb);
    void Detach(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void ApplyConfig(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    bool ShapeChanged(const Collider2D& c) const;
    Rigidbody2D* FindBody(const Collider2D& c) const;
    void MarkSubtreeForAttach(SceneObject* root);
    void MarkMoved(Collider2D& c);
    void MarkMoved(Rigidbody2D& rb);
    void MarkMass(Rigidbody2D& rb);  // its mass is applied again at the end of the sync

    void PreStep(Rigidbody2D& rb, float dt);
    void PostStep();
    void ApplyContactRecords();
    void TestOwnOverlaps();
    void AddOwnCandidate(b2Fixture* fa, b2Fixture* fb);
    void AdjustOwn(const OwnCandidate& cd, int delta);
    void CreateProxies(Collider2D& c);
    void DestroyProxies(Collider2D& c);
    void BuildEvents();
    void Dispatch(const Event& e);
    void DispatchSide(EventKind kind, const Handle<Collider2D>& self, const Handle<Collider2D>& other,
                      const std::vector<ContactPoint2D>* contacts, bool flipNormals);
    std::vector<ContactPoint2D> ContactPoints(const Pair& p) const;
    Pair* FindPair(uint64_t key);
    Pair& GetPair(uint64_t key, Collider2D* a, Collider2D* b, bool trigger);
    void Touch(uint64_t key) { dirtyPairs_.push_back(key); }
    void SortPickOrder(std::vector<Collider2D*>& list) const;
    static bool Live(const Collider2D* c);
    static uint64_t PairKey(const Collider2D* a, const Collider2D* b);

    Engine& engine_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    std::vector<Entry<Rigidbody2D>> bodies_;
    std::vector<Entry<Collider2D>> colliders_;
    std::vector<Handle<Rigidbody2D>> pendingBodies_;
    std::vector<Handle<Rigidbody2D>> massDirty_;
    std::vector<Pair> pairs_;                      // sorted by key
    std::vector<ContactRecord> records_;           // filled by the listener, drained after each step
    std::vector<Handle<Collider2D>> moved_;        // non-dynamic shapes that moved or were rebuilt
    std::unique_ptr<b2BroadPhase> ownBroadPhase_;  // the fixtures of non-dynamic bodies
    std::unordered_map<uint64_t, OwnCandidate> ownCandidates_;  // by proxy pair
    std::vector<uint64_t> dirtyPairs_;                          // pairs whose touching may have changed
    std::vector<Event> exits_, enters_, stays_;                 // scratch of one step
    int syncHook_ = 0;
    int stepHook_ = 0;
    bool stepping_ = false;
};

// Static queries on the current engine's world, with the original engine's defaults.
struct Physics2D {
    // Every layer but 2 ("Ignore Raycast").
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    // The hits on the segment from start to end; a zero-length segment is a point query.
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 int layerMask = DefaultRaycastLayers);
    static void SyncTransforms();

    // The current engine's world, created on first use; nullptr without an engine.
    static PhysicsWorld* world();
};

}  // namespace engine
