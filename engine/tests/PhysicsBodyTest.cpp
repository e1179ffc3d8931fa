// Bodies and shapes: gravity and write-back, the live controls a level switches, mass, and
// shapes that follow their transforms or are given nonsense.
#include "PhysicsFixture.hpp"

using namespace physics_test;

TEST_F(PhysicsTest, DynamicBodyFallsAndWritesItsPoseBack) {
    SceneObject* parent = Object("Parent", {10, 0, 0});
    // Builders place objects in world space, so under a parent at x = 10 the box has a local x of
    // 0. A write-back that took the world pose for a local one would show up as x = 20.
    SceneObject* o = Object("Box", {10, 0, 3}, parent);
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    Box(o, {1, 1});
    world.StepPhysics(50);  // one second
    Vector3 p = o->transform()->position();
    EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(rb->position().y, p.y, 1e-5f);

    auto* still = Body(Object("Still", {0, 0, 0}), RigidbodyType2D::Dynamic, 0.0f);
    world.StepPhysics(10);
    EXPECT_FLOAT_EQ(still->transform()->position().y, 0.0f) << "gravity scale 0 floats";
}

TEST_F(PhysicsTest, ControlsALevelSwitches) {
    // What a scripted action does to a body: stop it, freeze it, take it out of the simulation.
    SceneObject* o = Object("Body", {0, 0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    Box(o, {1, 1});
    rb->SetVelocity({3, 0});
    rb->SetAngularVelocity(90);
    // Five steps are 0.1 s: 3 * 0.1 = 0.3 along x, and 9 degrees of turn at 90 degrees per second.
    // Both bounds sit below those values.
    world.StepPhysics(5);
    EXPECT_GT(o->transform()->position().x, 0.2f);
    EXPECT_GT(o->transform()->eulerAngles().z, 5.0f) << "a dynamic body's turn is written back";

    // Both velocities are cleared before the freeze, and the pose is read after it, so any later
    // difference comes from gravity or from the impulse.
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
    rb->constraints = RigidbodyConstraints2D::FreezeAll;
    Vector3 at = o->transform()->position();
    float angle = o->transform()->eulerAngles().z;
    world.StepPhysics(25);
    rb->AddForce({100, 100}, ForceMode2D::Impulse);
    world.StepPhysics(5);
    EXPECT_NEAR(o->transform()->position().x, at.x, 1e-5f) << "frozen against gravity and pushes";
    EXPECT_NEAR(o->transform()->position().y, at.y, 1e-5f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, angle, 1e-3f);

    rb->constraints = RigidbodyConstraints2D::FreezePositionX;
    // Unconstrained, this speed would add 5 * 0.1 = 0.5 to x in the five steps. It also sets the y
    // speed to zero, so the fall starts from rest and covers about 0.05, well past the 0.01 asked
    // for.
    rb->SetVelocity({5, 0});
    world.StepPhysics(5);
    EXPECT_NEAR(o->transform()->position().x, at.x, 1e-5f);
    EXPECT_LT(o->transform()->position().y, at.y - 0.01f) << "y is free again";

    rb->constraints = RigidbodyConstraints2D::None;
    rb->simulated = false;
    Vector3 parked = o->transform()->position();
    world.StepPhysics(10);
    EXPECT_EQ(o->transform()->position(), parked) << "not simulated: no gravity";
    rb->simulated = true;
    world.StepPhysics();
    EXPECT_LT(o->transform()->position().y, parked.y);
}

// The two boxes have areas of 0.25 and 9, so a mass worked out from area would differ 36 times
// between the passes and the speeds below could not match both.
TEST_F(PhysicsTest, MassIsTheBodysWhateverItsShape) {
    for (float size : {0.5f, 3.0f}) {
        SceneObject* o = Object("Body", {0, 0, 0});
        auto* rb = Body(o, RigidbodyType2D::Dynamic, 0.0f);
        Box(o, {size, size});
        rb->mass = 2.0f;
        world.StepPhysics();
        rb->AddForce({10, 0});
        world.StepPhysics();
        // a = F / m = 5; after one step v = a * dt.
        EXPECT_NEAR(rb->velocity().x, 5.0f * 0.02f, 1e-4f) << "box of size " << size;
        // An impulse changes the velocity at once, without a step: 2 / 2 = 1 on top of the 0.1
        // gained from the force.
        rb->AddForce({2, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, 0.1f + 1.0f, 1e-4f);
        // Removed before the next size is built at the same spot; two overlapping dynamic boxes
        // would push each other apart and spoil the speeds.
        world.scene().DestroyImmediate(o);
    }
}

// No step is run anywhere in this test, so each point query has to see the transform and the
// collider fields as they are at that moment.
TEST_F(PhysicsTest, ColliderFollowsItsTransformAndFields) {
    SceneObject* o = Object("Box", {0, 0, 0});
    auto* box = Box(o, {1, 1});
    auto hits = [&](Vector2 p) { return Physics2D::OverlapPoint(p) == box; };
    EXPECT_TRUE(hits({0.45f, 0}));
    EXPECT_FALSE(hits({0.9f, 0}));
    // Half the width grows from 0.5 to 1.0, which takes in 0.9 along x, while half the height
    // stays 0.5.
    o->transform()->SetLocalScale({2, 1, 1});
    EXPECT_TRUE(hits({0.9f, 0})) << "scaled with its object";
    EXPECT_FALSE(hits({0, 0.9f}));
    o->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_TRUE(hits({0, 0.9f})) << "turned with its object";
    o->transform()->SetPosition({5, 5, 0});
    EXPECT_TRUE(hits({5, 5.9f}));
    // The offset is scaled before it is turned: 1 * 2 along the local x axis becomes +2 along y,
    // which puts the small box at (5, 7) and leaves (5, 5) empty.
    box->offset = {1, 0};  // local, so turned: now along +y
    box->size = {0.2f, 0.2f};
    EXPECT_TRUE(hits({5, 7}));
    EXPECT_FALSE(hits({5, 5}));
    // Mirrored by a negative scale: the offset flips with it.
    o->transform()->SetEulerAngles({0, 0, 0});
    // The offset of 1 times -1 puts the centre at 5 - 1 = 4.
    o->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(hits({4, 5}));
}

TEST_F(PhysicsTest, BodyAddedOrRemovedMovesItsColliders) {
    SceneObject* o = Object("Thing", {0, 0, 0});
    auto* box = Box(o, {1, 1});
    SceneObject* child = Object("Child", {2, 0, 0}, o);
    auto* childBox = Box(child, {1, 1});
    world.StepPhysics();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    // Half a second of falling is about 1.2 units, so the bound of -0.3 only asks that the body
    // clearly moved.
    world.StepPhysics(25);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(childBox->attachedRigidbody(), rb);
    float fallen = o->transform()->position().y;
    EXPECT_LT(fallen, -0.3f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, child->transform()->position().y}), childBox)
        << "the child falls with it";

    // Only the body component goes; the object and its colliders stay and have to drop their link
    // to it.
    world.scene().DestroyImmediate(rb);
    world.StepPhysics(10);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(o->transform()->position().y, fallen) << "static again";
    EXPECT_EQ(Physics2D::OverlapPoint({0, fallen}), box);

    // Put under a body by code: it becomes that body's shape.
    SceneObject* carrier = Object("Carrier", {10, 0, 0});
    auto* carrierBody = Body(carrier, RigidbodyType2D::Kinematic);
    // The world pose is kept on reparenting: the carrier is at y = 0, yet the box is later
    // expected at its old height plus the ride of 5 * 0.2 = 1.
    o->transform()->SetParent(carrier->transform());
    world.StepPhysics();
    EXPECT_EQ(box->attachedRigidbody(), carrierBody);
    carrierBody->SetVelocity({0, 5});
    world.StepPhysics(10);
    EXPECT_NEAR(o->transform()->position().y, fallen + 1.0f, 1e-3f) << "carried along";
}

TEST_F(PhysicsTest, ShapesThatBox2DWouldRefuseDoNotCrash) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> make;
        // Whether at least one warning must be logged; the number of warnings is not checked.
        // Empty or negative sizes are accepted silently, while bad point lists and positions that
        // are not finite are reported.
        bool warns;
    };
    const Case cases[] = {
        {"zero-size box",
         [this](SceneObject* o) {
             Box(o, {0, 0});
         },
         false},
        {"box at zero scale",
         [this](SceneObject* o) {
             Box(o, {1, 1});
             o->transform()->SetLocalScale({0, 0, 0});
         },
         false},
        {"negative radius", [this](SceneObject* o) { Circle(o, -1); }, false},
        {"polygon of two points",
         [](SceneObject* o) {
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
         },
         true},
        {"collinear polygon",
         [](SceneObject* o) {
             // Four points pass a check on their number, but they enclose no area.
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
         },
         true},
        {"polygon crossing itself",
         [](SceneObject* o) {
             // The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5).
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
         },
         true},
        {"polygon with a not-a-number",
         [](SceneObject* o) {
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {NAN, 1}, {0, 1}};
         },
         true},
        {"box at an infinite position",
         [this](SceneObject* o) {
             Box(o, {1, 1});
             o->transform()->SetPosition({INFINITY, 0, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning from one case would still be in the log when the next one is
        // judged.
        world.log().Clear();
        SceneObject* o = Object("Odd", {0, 0, 0});
        Body(o, RigidbodyType2D::Dynamic);
        c.make(o);
        // The steps and both queries are there to run over the odd shape; their results are
        // dropped, since getting through them is the test.
        world.StepPhysics(3);
        Physics2D::OverlapPointAll({0, 0});
        Physics2D::RaycastAll({-5, 0}, {1, 0});
        EXPECT_EQ(!world.log().Lines(LogLevel::Warning).empty(), c.warns);
        world.scene().DestroyImmediate(o);
    }
}

TEST_F(PhysicsTest, ConcavePolygonIsPickedOnlyInsideIt) {
    // An L: the notch at the top right is outside.
    SceneObject* o = Object("L", {0, 0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    // Box2D polygons are convex, so an L cannot be a single one of them. The point (1.5, 1.5) lies
    // within the L's bounding box but in its notch, so a test against the bounds alone would
    // wrongly pick it.
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    // Clockwise points make the same shape.
    std::reverse(poly->points.begin(), poly->points.end());
    // The list was reversed in place and no step has run, so the query itself must work from the
    // new points.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), poly);
    EXPECT_TRUE(world.log().Lines(LogLevel::Warning).empty());
}
