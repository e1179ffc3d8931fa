/*
 * Checks how events call their listeners: those wired in JSON, those added in code, and what a
 * raise does when a listener removes, throws or destroys something in the middle of it. The JSON
 * tests build probes in a TestWorld, raise an event and compare the strings recorded in calls with
 * an expected list, so the order is checked along with the set. One test uses a bare Event<int>
 * with no scene. The probe type has to be registered before JSON that names it is instantiated,
 * which the fixture does in SetUp.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TestWorld;

namespace {

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }

    // A root Probe whose onFire is wired by data to the children's probes.
    Probe* Build(const char* listeners) {
        // The listeners text is pasted in unchanged, so it must be a complete JSON value. A and B
        // exist so that listeners can refer to them by name; an empty ref means the object holding
        // the event.
        std::string json = std::string(R"({"name": "Root", "components": [{"type": "Probe", "onFire": )") +
                           listeners +
                           R"(}], "children": [{"name": "A", "components": [{"type": "Probe"}]},
                                               {"name": "B", "components": [{"type": "Probe"}]}]})";
        SceneObject* root = world.InstantiateJson(json);
        // Null is passed on so that a test can stop at its ASSERT instead of dereferencing it.
        return root ? root->GetComponent<Probe>() : nullptr;
    }
    Probe* Child(Probe* root, const char* name) {
        // Nothing is checked on the way, so root must be non-null and name must be one of its
        // children, "A" or "B".
        return root->transform()->Find(name)->gameObject()->GetComponent<Probe>();
    }
    TestWorld world;
};

TEST_F(EventTest, PersistentListenersRunFirstThenRuntimeOnesEachInOrder) {
    // One listener for each kind of authored argument: text, integer, fraction, object reference
    // and null.
    Probe* p = Build(R"([{"target": {"ref": "", "component": "Probe"}, "method": "Say", "arg": "first"},
                         {"target": {"ref": "", "component": "Probe"}, "method": "Add", "arg": 2},
                         {"target": {"ref": "", "component": "Probe"}, "method": "Scale", "arg": 0.5},
                         {"target": {"ref": "", "component": "Probe"}, "method": "Aim", "arg": {"ref": "B"}},
                         {"target": {"ref": "", "component": "Probe"}, "method": "Touch", "arg": null}])");
    ASSERT_TRUE(p);
    // Added before the data's listeners exist would make no difference: persistent ones go first.
    p->onFire.AddListener([p] { p->calls.push_back("runtime 1"); });
    p->onFire.AddListener([p] { p->calls.push_back("runtime 2"); });
    // The two counts don't overlap: five listeners from the JSON, two from code.
    EXPECT_EQ(p->onFire.GetPersistentEventCount(), 5);
    EXPECT_EQ(p->onFire.ListenerCount(), 2);
    p->onFire.Invoke();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Say first", "Add 2", "Scale 0.500000", "Aim B",
                                                  "Touch null", "runtime 1", "runtime 2"}));
}

TEST_F(EventTest, RemovalByTokenTakesEffectDuringARaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Captured by reference because the lambdas that remove these listeners are created before the
    // tokens are known.
    int second = 0, fourth = 0;
    int first = e.AddListener([&](int v) {
        calls.push_back("1:" + std::to_string(v));
        e.RemoveListener(second);                               // not yet called: skipped now
        e.AddListener([&](int) { calls.push_back("added"); });  // waits for the next raise
    });
    second = e.AddListener([&](int) { calls.push_back("2"); });
    e.AddListener([&](int) {
        calls.push_back("3");
        e.RemoveListener(fourth);
    });
    fourth = e.AddListener([&](int) { calls.push_back("4"); });
    // Listener 1 logs "1:7" and removes 2; listener 3 logs "3" and removes 4. Neither removed one
    // runs, and "added" waits.
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:7", "3"}));
    calls.clear();
    // With the first listener gone, no further "added" is registered, so the next raise logs it
    // once.
    e.RemoveListener(first);
    e.RemoveListener(12345);  // unknown tokens are ignored
    e.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"3", "added"}));
}

TEST_F(EventTest, ListenersWhoseTargetIsGoneAreSkippedAndFailuresAreGuarded) {
    Probe* p = Build(R"([{"target": {"ref": "A", "component": "Probe"}, "method": "Ping"},
                         {"target": {"ref": "B", "component": "Probe"}, "method": "Fail"},
                         {"target": {"ref": "B", "component": "Probe"}, "method": "Ping"},
                         {"target": {"ref": "B"}, "method": "SetActive", "arg": false}])");
    ASSERT_TRUE(p);
    Probe* a = Child(p, "A");
    Probe* b = Child(p, "B");
    SceneObject* owner = world.Create("Owner");
    int ownedCalls = 0, throwingCalls = 0, lastCalls = 0;
    // Passing an owner ties the listener to that object: once it is destroyed, the listener is
    // skipped.
    p->onFire.AddListener(owner, [&] { ++ownedCalls; });
    p->onFire.AddListener([&] {
        ++throwingCalls;
        throw std::runtime_error("listener broke");
    });
    p->onFire.AddListener([&] { ++lastCalls; });

    // Both objects go before the raise, and a dangles from here on, so the checks below use b
    // alone.
    world.scene().DestroyImmediate(a->gameObject());
    world.scene().DestroyImmediate(owner);
    p->onFire.Invoke();
    // Ping comes after Fail in the data, so its entry shows that the exception didn't end the
    // raise.
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(ownedCalls, 0);
    EXPECT_EQ(throwingCalls, 1);
    EXPECT_EQ(lastCalls, 1);
    // A listener from data is logged with its method and target; one from code has neither, so
    // just the message follows.
    EXPECT_TRUE(world.log().Contains("Event listener Fail of B: probe failure"));
    EXPECT_TRUE(world.log().Contains("Event listener: listener broke"));
}

TEST_F(EventTest, AListenerMayDestroyTheEventsOwner) {
    Probe* p = Build(R"([{"target": {"ref": "A", "component": "Probe"}, "method": "Ping"}])");
    ASSERT_TRUE(p);
    Probe* a = Child(p, "A");
    SceneObject* root = p->gameObject();
    int after = 0;
    // This frees p along with its onFire while Invoke is still running, so p can't be used after
    // the raise. The lambdas capture locals of the test, which outlive it.
    p->onFire.AddListener([&] { world.scene().DestroyImmediate(root); });
    p->onFire.AddListener([&] { ++after; });
    p->onFire.Invoke();  // runs on snapshots: must not touch the freed event
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.scene().Find("Root"), nullptr);
    (void)a;
}

TEST_F(EventTest, ValuedEventsPassTheirValueToListenersWithoutAnAuthoredArgument) {
    SceneObject* root = world.InstantiateJson(R"({"name": "R", "components": [{"type": "Probe",
        "onToggle": [{"target": {"ref": "", "component": "Probe"}, "method": "SetFlag"},
                     {"target": {"ref": "", "component": "Probe"}, "method": "SetFlag", "arg": false},
                     {"target": {"ref": "", "component": "Probe"}, "method": "Ping"}]}]})");
    ASSERT_TRUE(root);
    auto* p = root->GetComponent<Probe>();
    bool seen = false;
    p->onToggle.AddListener([&](bool v) { seen = v; });
    p->onToggle.Invoke(true);
    // Without an authored argument SetFlag gets the raised true; the authored false wins over it;
    // Ping takes no value.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"SetFlag true", "SetFlag false", "Ping"}));
    EXPECT_TRUE(seen);

    // A copy owns its own listeners.
    Event<bool> copy = p->onToggle;
    // Drops the copy's runtime listeners but keeps its three persistent ones, and leaves the
    // original's lambda in place to set seen again.
    copy.RemoveAllListeners();
    seen = false;
    p->onToggle.Invoke(true);
    EXPECT_TRUE(seen);
    EXPECT_EQ(copy.GetPersistentEventCount(), 3);
}

}  // namespace
