// Point picking and ray casts: what is found and in which order.
#include "PhysicsFixture.hpp"

using namespace physics_test;
using NameList = std::vector<std::string>;

// Each case fills the shared world, picks one point and empties the world again. The expected
// lists fix the sort keys in turn: smaller z, then higher sorting order, then later creation.
TEST_F(PhysicsTest, OverlapPointAllOrder) {
    struct Pick {
        const char* name;
        float z;
        int order;  // -1000: no renderer
    };
    struct Case {
        const char* name;
        std::vector<Pick> objects;  // in creation order
        NameList expected;
    };
    const Case cases[] = {
        {"nearest z first", {{"Far", 2, 0}, {"Near", -1, 0}, {"Mid", 0, 0}}, {"Near", "Mid", "Far"}},
        {"same z: higher sorting order first",
         {{"Low", 0, 1}, {"High", 0, 7}, {"None", 0, -1000}},
         {"High", "Low", "None"}},
        {"same z and order: newer first",
         {{"Old", 0, 3}, {"New", 0, 3}, {"Newest", 0, 3}},
         {"Newest", "New", "Old"}},
        {"z beats sorting order", {{"BackHigh", 1, 100}, {"FrontLow", 0, -5}}, {"FrontLow", "BackHigh"}},
        {"no renderer counts as order 0",
         {{"Minus", 0, -1}, {"Bare", 0, -1000}, {"Plus", 0, 1}},
         {"Plus", "Bare", "Minus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SceneObject*> made;
        for (const Pick& s : c.objects) {
            SceneObject* o = Object(s.name, {0, 0, s.z});
            // The count before the push is the object's index, so the second object of a case
            // becomes a trigger: "Near" in the first case, "High" in the next.
            Box(o, {1, 1}, made.size() % 2 == 1);  // triggers are picked too
            if (s.order != -1000) o->AddComponent<SpriteRenderer>()->sortingOrder = s.order;
            made.push_back(o);
        }
        // The point lies inside every unit box around the origin, which reaches 0.5 to each side,
        // so all objects are hit and only their order can differ.
        EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, -0.3f})), c.expected);
        EXPECT_EQ(Names(Physics2D::RaycastAll({0.2f, -0.3f}, {0, 0})), c.expected) << "a zero direction";
        // The cases share one world, so a box left behind would turn up in the next case's result.
        for (SceneObject* o : made) world.scene().DestroyImmediate(o);
    }
}

TEST_F(PhysicsTest, OverlapPointSkipsWhatIsNotThere) {
    auto make = [&](const char* name) {
        SceneObject* o = Object(name, {0, 0, 0});
        Box(o, {1, 1});
        return o;
    };
    make("Plain");
    make("Inactive")->SetActive(false);
    world.scene().Destroy(make("Destroyed"));  // still in the scene until the flush
    make("Disabled")->GetComponent<Collider2D>()->SetEnabled(false);
    SceneObject* parked = make("Parked");
    // The collider itself stays enabled here; switching off simulation on its body is enough to
    // take it out of the queries.
    Body(parked, RigidbodyType2D::Kinematic)->simulated = false;
    make("IgnoreRaycast")->layer = Physics2D::IgnoreRaycastLayer;
    make("Elsewhere")->transform()->SetPosition({3, 0, 0});

    // The default mask leaves out the IgnoreRaycast layer. With AllLayers that object comes first,
    // because it is newer than "Plain" at the same z and order.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), NameList{"Plain"});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers)),
              (NameList{"IgnoreRaycast", "Plain"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})), NameList{"Plain"}) << "the edge counts";
    // The box ends at 0.5, so 0.51 is just outside it, while the corner above still counts as a
    // hit.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.51f, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({NAN, 0}).empty());
}

TEST_F(PhysicsTest, PickingFindsAParentThroughItsChildsCollider) {
    // The level's picker: the first hit whose object, or whose parent, carries the component.
    struct Dragable : Behaviour {};
    auto pick = [](Vector2 p) -> Dragable* {
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(p, {0, 0})) {
            // Guards the use of hit.collider on the next line.
            if (!hit) continue;
            if (auto* d = hit.collider->GetComponent<Dragable>()) return d;
            if (Transform* parent = hit.transform()->parent())
                if (auto* d = parent->gameObject()->GetComponent<Dragable>()) return d;
        }
        return nullptr;
    };
    SceneObject* piece = Object("Piece", {1, 1, 0});
    auto* drag = piece->AddComponent<Dragable>();
    SceneObject* handle = Object("Handle", {1, 1, 0}, piece);
    Box(handle, {0.5f, 0.5f});
    SceneObject* grandchild = Object("Knob", {3, 1, 0}, handle);
    Box(grandchild, {0.5f, 0.5f});
    // Positions are world positions even for a child: the handle's box covers 0.75 to 1.25 on both
    // axes, so the point hits it and its parent supplies the component.
    EXPECT_EQ(pick({1.1f, 0.9f}), drag);
    // The knob's parent is the handle, which has no Dragable; the piece that has one is two levels
    // up.
    EXPECT_EQ(pick({3, 1}), nullptr) << "only the direct parent is tried";
    EXPECT_EQ(pick({0, 0}), nullptr);
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedThisFrame) {
    SceneObject* o = Object("Tweened", {0, 0, 0});
    Box(o, {1, 1});
    world.Step();
    o->transform()->SetPosition({4, 0, 0});  // by a tween, between fixed steps
    // No step runs between the move and the query, so the query itself must take up the new
    // transform and give up the old place.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({4, 0})), NameList{"Tweened"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST_F(PhysicsTest, RaycastAlongADirection) {
    // A wall at x covers x - 0.5 to x + 0.5 and y from -2 to 2, which gives the distances below.
    auto wall = [&](const char* name, float x, bool trigger = false) {
        SceneObject* o = Object(name, {x, 0, 0});
        Box(o, {1, 4}, trigger);
        return o;
    };
    wall("Start", 0);
    wall("Near", 3, true);
    wall("Far", 6);
    wall("Behind", -4);

    // Distances are in world units whatever the direction's length: "Near" has its face at 3 - 0.5
    // = 2.5, not at 1.25 steps of the vector.
    auto all = Physics2D::RaycastAll({0, 0}, {2, 0});  // not a unit vector
    ASSERT_EQ(Names(all), (NameList{"Start", "Near", "Far"}));
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f) << "it starts inside";
    EXPECT_NEAR(all[1].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(all[1].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(all[1].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(all[2].distance, 5.5f, 1e-4f);

    // The limit of 3 reaches "Near" at 2.5 but not "Far" at 5.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 3.0f)), (NameList{"Start", "Near"}));
    // The ray starts at 1, already past the right face of "Start" at 0.5, so the first hit is
    // "Near".
    EXPECT_EQ(Physics2D::Raycast({1, 0}, {1, 0}).collider->name(), "Near");
    EXPECT_FALSE(Physics2D::Raycast({1, 5}, {1, 0})) << "nothing up there";
    EXPECT_EQ(Names(Physics2D::RaycastAll({-8, 0}, {-1, 0})), NameList{});
    // Degenerate casts answer as point queries rather than asserting.
    EXPECT_EQ(Names(Physics2D::RaycastAll({6, 0}, {0, 0})), NameList{"Far"});
    // A zero length makes the cast a question about the point (6, 0), which lies within "Far",
    // spanning 5.5 to 6.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({6, 0}, {1, 0}, 0.0f)), NameList{"Far"});
    EXPECT_EQ(Names(Physics2D::RaycastAll({6, 0}, {NAN, 0})), NameList{"Far"});
    EXPECT_EQ(Names(Physics2D::LinecastAll({3, 0}, {3, 0})), NameList{"Near"});
    EXPECT_EQ(Names(Physics2D::LinecastAll({2, 0}, {7, 0})), (NameList{"Near", "Far"}));
}
