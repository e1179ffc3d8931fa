// The lifecycle orders that game components rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Points at the running fixture's journal and is null outside a test. The fixture's journal is
// destroyed before its world, so a callback that runs while the world is torn down must find null
// here, not a dead vector.
std::vector<std::string>* gJournal = nullptr;

// Records every callback as "<object>.<callback>" and runs optional hooks.
class Probe : public Behaviour {
public:
    // Each hook runs after its callback has been noted, so whatever the hook causes appears later
    // in the journal. A hook stays set and runs again on every further call of that callback.
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    void Note(const char* what) {
        if (gJournal) gJournal->push_back(name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
public:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    // Under an active parent and outside a batch, Awake and OnEnable have already run when this
    // returns. Hooks set on the result can therefore catch Start and later callbacks, but not
    // Awake.
    Probe* Make(const std::string& name, SceneObject* parent = nullptr) {
        return world.Create(name, parent)->AddComponent<Probe>();
    }
    // Returns the lines so far and leaves the journal empty. Tests also call it just to drop the
    // lines of their setup.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    engine::testing::TestWorld world;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, OrdersTable) {
    struct Case {
        const char* name;
        std::function<void(LifecycleTest&)> act;
        Lines expected;
    };
    std::vector<Case> cases = {
        {"AddComponent runs Awake and OnEnable at once; Start waits for the frame",
         [](LifecycleTest& t) {
             t.Make("A");
             t.journal.push_back("--");
             t.world.Step();
         },
         {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},
        {"every Awake of a batch runs before any Start",
         [](LifecycleTest& t) {
             {
                 // While the batch is open, Awake is held back, which is why "built" comes first.
                 // The inner braces end the batch before the Step; leaving them wakes A, then its
                 // child B.
                 Scene::Batch batch(t.world.scene());
                 auto* a = t.world.Create("A");
                 a->AddComponent<Probe>();
                 t.world.Create("B", a)->AddComponent<Probe>();
                 t.journal.push_back("built");
             }
             t.world.Step();
         },
         {"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
          "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        {"an inactive object gets Awake and Start on its first activation",
         [](LifecycleTest& t) {
             auto* o = t.world.Create("A");
             // Deactivated before the component is added, so AddComponent does not wake it. The
             // first Step journals nothing, and "activate" precedes every callback.
             o->SetActive(false);
             o->AddComponent<Probe>();
             t.world.Step();
             t.journal.push_back("activate");
             o->SetActive(true);
             t.world.Step();
         },
         {"activate", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"Destroy waits for the flush: OnDisable then OnDestroy, children first",
         [](LifecycleTest& t) {
             auto* p = t.Make("P");
             t.Make("C", p->gameObject());
             t.world.Step();
             t.Take();
             // Only marks P. The next Step flushes it together with its child C, and neither gets
             // another Update or LateUpdate on the way.
             t.world.scene().Destroy(p->gameObject());
             t.journal.push_back("marked");
             t.world.Step();
         },
         {"marked", "C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}},
        {"destroying another object during Update stops its Update that frame",
         [](LifecycleTest& t) {
             auto* a = t.Make("A");
             auto* b = t.Make("B");
             t.world.Step();
             t.Take();
             // A Ref tests false once its object is gone, so the hook would do nothing if it ran
             // in a later frame, where a plain pointer would dangle. B's teardown follows
             // A.LateUpdate because the flush comes after the frame's passes.
             Ref<SceneObject> victim = b->gameObject();
             a->onUpdate = [victim](Probe& self) {
                 if (victim) self.scene()->Destroy(victim.Get());
             };
             t.world.Step();
         },
         {"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}},
        {"objects created during Awake wake at once; Starts follow the order of enabling",
         [](LifecycleTest& t) {
             auto* o = t.world.Create("A");
             auto* p = o->AddComponent<Probe>();
             (void)p;
             t.Take();
             auto* q = t.world.Create("Q");
             // Built by hand because AddComponent would run Awake before a hook could be set.
             // AttachComponent takes ownership and then wakes it.
             auto* probe = new Probe();
             probe->onAwake = [](Probe& self) { self.scene()->CreateObject("N")->AddComponent<Probe>(); };
             q->AttachComponent(std::unique_ptr<Component>(probe));
             // N is enabled inside Q's Awake, before Q's own OnEnable, so Starts run A, N, Q.
             // Updates follow creation instead, and Q's object was created before N: A, Q, N.
             t.world.Step();
         },
         {"Q.Awake", "N.Awake", "N.OnEnable", "Q.OnEnable", "A.Start", "N.Start", "Q.Start", "A.Update",
          "Q.Update", "N.Update", "A.LateUpdate", "Q.LateUpdate", "N.LateUpdate"}},
        {"a component disabled during its own Update gets OnDisable at once and no LateUpdate",
         [](LifecycleTest& t) {
             auto* a = t.Make("A");
             t.world.Step();
             t.Take();
             // The second Step adds no lines: the hook is still set, but a disabled component gets
             // no Update.
             a->onUpdate = [](Probe& self) { self.SetEnabled(false); };
             t.world.Step();
             t.world.Step();
         },
         {"A.Update", "A.OnDisable"}},
        {"SetActive(false) disables the subtree; reactivating the parent enables it again without a second "
         "Start",
         [](LifecycleTest& t) {
             auto* p = t.Make("P");
             t.Make("C", p->gameObject());
             t.world.Step();
             t.Take();
             // Both switches act at once, outside any frame, and go parent first, unlike Destroy,
             // which goes children first.
             p->gameObject()->SetActive(false);
             p->gameObject()->SetActive(true);
             t.world.Step();
         },
         {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable", "P.Update", "C.Update", "P.LateUpdate",
          "C.LateUpdate"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world. Clearing it tears down the previous case's objects, which
        // writes lines of its own, so Take has to come after Clear.
        world.scene().Clear();
        Take();
        c.act(*this);
        EXPECT_EQ(Take(), c.expected);
    }
}

// What the engine's shutdown does: every root torn down in turn, children first, each callback
// once; what teardown callbacks create goes too, and every object is freed.
TEST_F(LifecycleTest, ClearingTheSceneTearsDownEveryRootChildrenFirstAndFreesAll) {
    world.scene().Clear();
    // Counted after the Clear, so that the comparison at the end sees just the objects made by
    // this test.
    const size_t before = Object::LiveCount();
    auto* p = Make("P");
    Make("C", p->gameObject());
    auto* asleep = world.Create("Asleep", p->gameObject());
    asleep->SetActive(false);
    asleep->AddComponent<Probe>();  // never awoken: no OnDestroy either
    auto* q = Make("Q");
    Make("Queued", q->gameObject());
    q->onDestroy = [](Probe& self) {
        // Created while the scene is being cleared: cleared with it.
        self.scene()->CreateObject("Late")->AddComponent<Probe>();
    };
    // A subtree destroyed in a frame is freed whole by its flush.
    auto* gone = world.Create("Gone");
    Ref<SceneObject> goneChild = world.Create("GoneChild", gone);
    Ref<SceneObject> goneGrandchild = world.Create("GoneGrandchild", goneChild.Get());
    world.Step();
    // Destroying the root alone must free the child and grandchild too; the Refs turn false once
    // that has happened.
    world.scene().Destroy(gone);
    world.Step();
    EXPECT_FALSE(goneChild);
    EXPECT_FALSE(goneGrandchild);
    // Queued is now both marked for the flush and a child of Q. Clear must still give it one
    // OnDisable and one OnDestroy, as part of Q's teardown.
    world.scene().Destroy(world.scene().Find("Q/Queued"));  // marked, not yet flushed
    Take();
    world.scene().Clear();
    // Asleep leaves no line since it never woke. Late is created by Q's OnDestroy, wakes as usual,
    // and is then torn down by the same Clear.
    EXPECT_EQ(Take(), (Lines{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy", "Queued.OnDisable",
                             "Queued.OnDestroy", "Q.OnDisable", "Q.OnDestroy", "Late.Awake", "Late.OnEnable",
                             "Late.OnDisable", "Late.OnDestroy"}));
    EXPECT_TRUE(world.scene().roots().empty());
    // The journal shows callbacks only. The count also covers objects without a Probe and the
    // inactive one, which must be freed as well.
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, InactiveChildOfActiveParentStaysAsleep) {
    auto* p = world.Create("P");
    auto* c = world.Create("C", p);
    c->SetActive(false);
    c->AddComponent<Probe>();
    world.Step();
    EXPECT_TRUE(journal.empty());
    // Two flags are at play: the object's own and its parents'. Turning on the child's own flag
    // wakes nothing while P is off.
    p->SetActive(false);
    c->SetActive(true);  // still inactive in the hierarchy
    world.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    auto* a = Make("A");
    auto* obj = a->gameObject();
    world.Step();
    Take();
    // Given a component, Destroy removes just that one at the next flush; the object stays in the
    // scene and can still be found.
    world.scene().Destroy(a);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.scene().Find("A"), obj);
}

// Behaviours that have nothing to do per frame drop out of the frame's stages; those that do keep
// their creation order, newcomers and re-shown ones included.
class LateOnly : public Behaviour {
public:
    // Overrides no Update, so it must show up in the late pass only, between A and B by its
    // creation.
    void LateUpdate() override {
        if (gJournal) gJournal->push_back(name() + ".LateUpdate");
    }
};
struct Silent : Behaviour {};

TEST_F(LifecycleTest, StagesKeepCreationOrderAsIdleBehavioursDropOut) {
    Make("A");
    world.Create("Idle")->AddComponent<Silent>();
    world.Create("L")->AddComponent<LateOnly>();
    Probe* b = Make("B");
    world.Step();
    Take();
    // The Step before has used up the Starts, so both frames here must journal the same five
    // lines.
    world.Step(2);
    Lines frame{"A.Update", "B.Update", "A.LateUpdate", "L.LateUpdate", "B.LateUpdate"};
    Lines two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_EQ(Take(), two);
    b->gameObject()->SetActive(false);
    world.Create("Idle2")->AddComponent<Silent>();
    Make("C");
    // B sits out while Idle2 and C join. When it returns it must come before C, being created
    // earlier, and not at the end of the pass.
    world.Step(2);
    b->gameObject()->SetActive(true);
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Lines{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "L.LateUpdate",
                             "B.LateUpdate", "C.LateUpdate"}));
}

// Hidden behaviours are out of the frame's stages; shown again, or shown for the first time,
// they take their creation place back, also when shown or hidden in the middle of a pass.
TEST_F(LifecycleTest, StagesFollowCreationOrderAcrossHideAndShow) {
    // A, B and C, started and idle at the start of each case.
    struct Case {
        const char* name;
        std::function<void(LifecycleTest&, Probe* a, Probe* b, Probe* c)> act;
        Lines expected;
    };
    auto active = [](Probe* p, bool on) { p->gameObject()->SetActive(on); };
    const Lines everyone{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"};
    std::vector<Case> cases = {
        {"shown again in another order than they were hidden",
         [&](LifecycleTest& t, Probe* a, Probe* b, Probe* c) {
             // Hidden as B, A, C and shown as C, A, B. Neither order may leak into the passes,
             // which must still run A, B, C.
             active(b, false);
             active(a, false);
             active(c, false);
             t.world.Step();
             active(c, true);
             active(a, true);
             active(b, true);
             t.Take();
             t.world.Step();
         },
         everyone},
        {"a behaviour of a screen never shown joins in its creation place",
         [&](LifecycleTest& t, Probe*, Probe*, Probe*) {
             // Created after C but before D; its screen is hidden from the start.
             auto* screen = t.world.Create("S");
             // Hidden before H is made, so H does not wake yet. It keeps its place between C and
             // D, and its first Update runs there two frames later, although D has long been
             // started.
             screen->SetActive(false);
             t.Make("H", screen);
             t.Make("D");
             t.world.Step(2);
             screen->SetActive(true);
             t.world.Step();
         },
         {"D.Awake",      "D.OnEnable",   "D.Start",      "A.Update",     "B.Update",     "C.Update",
          "D.Update",     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "D.LateUpdate", "A.Update",
          "B.Update",     "C.Update",     "D.Update",     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
          "D.LateUpdate", "H.Awake",      "H.OnEnable",   "H.Start",      "A.Update",     "B.Update",
          "C.Update",     "H.Update",     "D.Update",     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
          "H.LateUpdate", "D.LateUpdate"}},
        {"shown during Update by an earlier behaviour: its Update runs in the same frame",
         [&](LifecycleTest& t, Probe* a, Probe*, Probe* c) {
             active(c, false);
             t.Take();
             // The pass is at A and C's place is still ahead, so C is picked up in the same frame.
             // This hook and the ones below capture by reference what belongs to act, so the Step
             // that runs them must come before act returns.
             a->onUpdate = [&](Probe&) { active(c, true); };
             t.world.Step();
         },
         {"A.Update", "C.OnEnable", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        {"shown during Update by a later behaviour: no Update this frame, but its LateUpdate",
         [&](LifecycleTest& t, Probe* a, Probe*, Probe* c) {
             active(a, false);
             t.Take();
             // The Update pass has already gone by A's place, so A must wait a frame for its
             // Update. The late pass has not begun and includes it.
             c->onUpdate = [&](Probe&) { active(a, true); };
             t.world.Step();
         },
         {"B.Update", "C.Update", "A.OnEnable", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        {"hidden during Update by an earlier behaviour: skipped, and the next still runs",
         [&](LifecycleTest& t, Probe* a, Probe* b, Probe*) {
             // B leaves the pass while it is under way, just ahead of the current position. C must
             // move neither out of reach nor out of order.
             a->onUpdate = [&](Probe&) { active(b, false); };
             t.world.Step();
         },
         {"A.Update", "B.OnDisable", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
        {"hiding itself and one already run: the one after still runs",
         [&](LifecycleTest& t, Probe* a, Probe* b, Probe*) {
             // Two entries at or before the current position drop out together. A pass that merely
             // advanced an index over a shrunken list would skip C.
             b->onUpdate = [&](Probe&) {
                 active(a, false);
                 active(b, false);
             };
             t.world.Step();
         },
         {"A.Update", "B.Update", "A.OnDisable", "B.OnDisable", "C.Update", "C.LateUpdate"}},
        {"hidden and shown again before its turn: runs once",
         [&](LifecycleTest& t, Probe* a, Probe*, Probe* c) {
             // OnDisable and OnEnable both run at once, inside A's Update. C must end up in the
             // pass a single time, neither lost nor doubled.
             a->onUpdate = [&](Probe&) {
                 active(c, false);
                 active(c, true);
             };
             t.world.Step();
         },
         {"A.Update", "C.OnDisable", "C.OnEnable", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
          "C.LateUpdate"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh probes for each case, so no hook or hidden state carries over. The Step gets the
        // Starts done, and Take drops the setup lines.
        world.scene().Clear();
        Probe* a = Make("A");
        Probe* b = Make("B");
        Probe* p = Make("C");
        world.Step();
        Take();
        // The third probe is called p because c already names the case; it belongs to object C.
        c.act(*this, a, b, p);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(LifecycleTest, KeepAcrossLoadsSurvivesLoad) {
    auto* kept = world.Create("Kept");
    // Called on the child, yet it keeps the whole root: Kept and Child are both found after the
    // load.
    world.scene().DontDestroyOnLoad(world.Create("Child", kept));
    world.Create("Gone");
    // Stands in for reading a scene: it ignores the path, creates one object and reports success.
    // The loader is set on the class, not on this world, so it is reset after the load to keep it
    // from later tests.
    Scene::SetLoader([](Scene& s, const std::string&) {
        s.CreateObject("Fresh");
        return true;
    });
    EXPECT_TRUE(world.scene().Load("Scenes/Any"));
    Scene::SetLoader(nullptr);
    EXPECT_NE(world.scene().Find("/Kept/Child"), nullptr);
    EXPECT_EQ(world.scene().Find("Gone"), nullptr);
    EXPECT_NE(world.scene().Find("Fresh"), nullptr);
}

TEST_F(LifecycleTest, FindsComponentsThroughTheHierarchy) {
    auto* root = world.Create("Root");
    auto* mid = world.Create("Mid", root);
    auto* leaf = world.Create("Leaf", mid);
    auto* deep = leaf->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), deep);
    // The search upwards starts at the object itself, so leaf finds its own Transform rather than
    // Mid's.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
    // Only Mid is switched off, but Leaf below it counts as inactive too. Searches skip it unless
    // called with true.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), deep);
    EXPECT_EQ(world.scene().FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(world.scene().FindObjectOfType<Probe>(true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
}

}  // namespace
