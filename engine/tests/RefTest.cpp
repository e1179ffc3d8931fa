/*
 * Pins down how Ref handles behave once their target is gone, how they convert between component
 * types, and how typed look-ups treat final classes. Destroy leaves a handle valid until Step
 * flushes at the end of the frame, while DestroyImmediate ends it at once. Using a dead or unset
 * handle throws MissingReference, which the tests either catch themselves or let escape from
 * Update so that the frame loop logs it.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int updates = 0;
    Ref<SceneObject> other;
    void Update() override {
        // Counted before anything can throw, so a frame whose Update fails still adds one.
        ++updates;
        // Three states are told apart. A live target is given its own name again, a dead one tests
        // false but keeps its id and so reaches the second branch, where the arrow throws, and a
        // handle that was never set does nothing.
        if (other)
            other->SetName(other->name());  // throws once `other` is gone
        else if (other.id())
            other->SetName("x");
    }
};

TEST(RefTest, StaleHandleStaysInvalidAfterSlotReuse) {
    engine::testing::TestWorld world;
    SceneObject* a = &engine::testing::Must(world.Create("Door"));
    Ref<SceneObject> ref = a;
    Ref<Transform> tref = ref->transform();
    EXPECT_TRUE(ref);
    world.scene().Destroy(a);
    EXPECT_TRUE(ref) << "alive until the end-of-frame flush";
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    // Churn through enough objects that the freed slots are handed out again.
    std::vector<SceneObject*> fresh;
    for (int i = 0; i < 64; ++i)
        fresh.push_back(&engine::testing::Must(world.Create("New" + std::to_string(i))));
    // A new object may now sit in the old slot, and the handle must not resolve to it: a matching
    // index alone does not make it the same object.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    bool reused = false;
    // Objects and transforms are both compared, because the freed index may be handed to either.
    for (auto* f : fresh)
        reused |= f->id().index == ref.id().index || f->transform()->id().index == ref.id().index;
    EXPECT_TRUE(reused) << "the test must actually exercise slot reuse";
    EXPECT_THROW(ref->name(), MissingReference);
}

TEST(RefTest, MissingReferenceNamesTypeAndObject) {
    engine::testing::TestWorld world;
    auto* a = world.Create("Door");
    Ref<Transform> tref = a->transform();
    world.scene().DestroyImmediate(a);
    try {
        (void)tref->position();
        FAIL() << "expected MissingReference";
    } catch (const MissingReference& e) {
        std::string what = e.what();
        // The message must still give the object's name, although the object was destroyed before
        // the handle was used.
        EXPECT_NE(what.find("Transform"), std::string::npos) << what;
        EXPECT_NE(what.find("Door"), std::string::npos) << what;
    }
    Ref<SceneObject> unset;
    EXPECT_THROW(unset->name(), MissingReference);
}

TEST(RefTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
    engine::testing::TestWorld world;
    auto* first = world.Create("First")->AddComponent<Counter>();
    auto* second = world.Create("Second")->AddComponent<Counter>();
    auto* victim = world.Create("Victim");
    first->other = victim;
    world.Step();
    world.scene().Destroy(victim);
    world.Step();  // flush frees the victim at the end of this frame
    world.Step();  // first's Update now throws
    // Frames one and two find the victim alive, since Destroy takes effect only at the end of
    // frame two. Frame three throws after the increment, so both counters read 3 and there is a
    // single error.
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 3) << "the next callback still ran";
    auto errors = world.log().Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Update of First (Counter)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("MissingReference"), std::string::npos) << errors[0];
}

TEST(RefTest, UpcastsAndChecksDowncasts) {
    engine::testing::TestWorld world;
    auto* c = world.Create("A")->AddComponent<Counter>();
    Ref<Counter> rc = c;
    Ref<Component> base = rc;
    EXPECT_EQ(base.Get(), c);
    EXPECT_EQ(base.As<Counter>().Get(), c);
    // A downcast to the wrong type gives an empty handle instead of throwing.
    EXPECT_FALSE(base.As<Transform>());
}

}  // namespace

namespace {
// The virtual destructor and the int give this base its own room inside Sealed, so the Behaviour
// part starts at a different address from the whole object.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Open : public Behaviour {};
// Final, with a second base in front of the engine's: a look-up must hand out the component at
// its own address, not the Behaviour part's.
class Sealed final : public Tagged, public Open {
public:
    int value = 0;
};
}  // namespace

TEST(RefTest, FinalTypesAreFoundByTheirExactTypeAtTheirOwnAddress) {
    engine::testing::TestWorld world;
    SceneObject* parent = &engine::testing::Must(world.Create("Parent"));
    SceneObject* child = &engine::testing::Must(world.Create("Child", parent));
    auto* open = parent->AddComponent<Open>();
    auto* first = parent->AddComponent<Sealed>();
    auto* second = parent->AddComponent<Sealed>();
    auto* deep = child->AddComponent<Sealed>();
    first->value = 1;
    second->value = 2;
    deep->value = 3;

    EXPECT_EQ(parent->GetComponent<Sealed>(), first);
    EXPECT_EQ(engine::testing::Must(parent->GetComponent<Sealed>()).value, 1);
    // Reading tag as 7 through the result shows that the pointer is right; with the address of the
    // Behaviour part, the members would be read from the wrong place.
    EXPECT_EQ(engine::testing::Must(parent->GetComponent<Sealed>()).tag, 7);
    EXPECT_EQ(parent->GetComponent<Open>(), open) << "the open base still matches its subclasses after it";
    // Open is not final, so its look-up counts the plain Open and the two Sealed components.
    EXPECT_EQ(parent->GetComponents<Open>().size(), 3u);
    EXPECT_EQ(parent->GetComponents<Sealed>(), (std::vector<Sealed*>{first, second}));
    EXPECT_EQ(parent->GetComponentsInChildren<Sealed>(), (std::vector<Sealed*>{first, second, deep}));
    EXPECT_EQ(engine::testing::Must(child->GetComponent<Sealed>()).value, 3);
    // The search starts at the child itself, so it finds deep before it gets to the parent's
    // components.
    EXPECT_EQ(child->GetComponentInParent<Sealed>(), deep);
    EXPECT_EQ(child->GetComponent<Open>(), deep);
    EXPECT_EQ(world.scene().FindObjectsOfType<Sealed>().size(), 3u);

    Ref<Sealed> ref = second;
    EXPECT_EQ(ref.Get(), second);
    EXPECT_EQ(ref->value, 2);
    // Converting to Behaviour and back has to adjust the address both ways to arrive at second
    // again.
    Ref<Behaviour> asBehaviour = ref;
    EXPECT_EQ(asBehaviour.As<Sealed>().Get(), second);
    EXPECT_EQ(Ref<Behaviour>(open).As<Sealed>().Get(), nullptr);
    world.scene().DestroyImmediate(second);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(parent->GetComponents<Sealed>(), (std::vector<Sealed*>{first}));
}
