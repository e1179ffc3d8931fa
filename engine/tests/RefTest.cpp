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
        ++updates;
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
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    bool reused = false;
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
    EXPECT_FALSE(base.As<Transform>());
}

}  // namespace
