#pragma once
// The 2D physics world of an engine and the static queries the game calls.
//
// PhysicsWorld is the engine's subsystem (Engine::Get<PhysicsWorld>()). Each fixed step it
// syncs registrations and moved transforms into Box2D (FrameStage::PhysicsSync, and again after
// FixedUpdate), steps Box2D, writes moving bodies back into their transforms, then computes the
// contact and trigger changes of the step and dispatches them (FrameStage::PhysicsStep). No
// callback runs inside Box2D. Events of one step go out as exits, then enters, then stays,
// each group in the order the colliders were created. Before every callback both colliders
// are checked again: one destroyed or deactivated meanwhile gets nothing, and its partner gets
// an exit when the pair had entered (at once when it is disabled, destroyed or its object
// deactivated; at the next step when it stops being simulated).
//
// Queries sync first, so they see objects moved this frame. They skip objects that are
// inactive or being destroyed, disabled colliders and bodies not simulated; triggers count.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Collider2D.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Rigidbody2D.hpp"

class b2World;
class b2Contact;

namespace engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Vector2 point;
    Vector2 normal;       // zero for a point query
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
    // object's renderer (SortingSource), then the newer collider.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);
    // Hits along the ray, nearest first (ties in picking order). A collider containing the
    // origin is hit at distance 0. A zero direction is a point query.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);

    // Registration, called by the components from OnEnable and OnDisable/OnDestroy.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);

    // Pairs that have entered and not exited (for tests and diagnostics).
    size_t ActivePairCount() const { return pairs_.size(); }

private:
    // A registered component: its id checked on every use, so a stale entry reads as null
    // without a dynamic_cast on the hot paths.
    template <class T>
    struct Handle {
        ObjectId id;
        T* ptr = nullptr;
        Handle() = default;
        explicit Handle(T* p) : id(p ? p->id() : ObjectId{}), ptr(p) {}
        T* Get() const { return ptr && Object::Resolve(id) ? ptr : nullptr; }
        bool Is(const T* p) const { return p && ptr == p && id == p->id(); }
    };
    struct Pair {
        uint64_t key = 0;
        Handle<Collider2D> a, b;  // a is the older collider
        bool trigger = false;
        bool entered = false;
    };
    struct Candidate {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        b2Contact* contact;
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventKind kind;
        uint64_t key;
        Handle<Collider2D> a, b;
        std::vector<ContactPoint2D> contacts;  // for a collision enter: normals from a towards b
    };

    void SyncStructure();  // builds the bodies registered since the last sync
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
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

    void PreStep(float dt);
    void PostStep();
    void CollectCandidates();
    void DiffAndDispatch();
    void Dispatch(const Event& e);
    void DispatchSide(EventKind kind, const Handle<Collider2D>& self, const Handle<Collider2D>& other,
                      const std::vector<ContactPoint2D>* contacts, bool flipNormals);
    Pair* FindPair(uint64_t key);
    void SortPickOrder(std::vector<Collider2D*>& list) const;
    static bool Live(const Collider2D* c);
    static uint64_t PairKey(const Collider2D* a, const Collider2D* b);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Handle<Rigidbody2D>> bodies_;
    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Handle<Rigidbody2D>> pendingBodies_;
    std::vector<Pair> pairs_;             // sorted by key
    std::vector<Candidate> candidates_;   // scratch, reused every step
    std::vector<Event> events_;           // scratch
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
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    static void SyncTransforms();

    // The current engine's world, created on first use; nullptr without an engine.
    static PhysicsWorld* world();
};

}  // namespace engine
