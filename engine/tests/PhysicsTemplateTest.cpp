// Bodies, colliders and cameras built from template data.
#include "PhysicsFixture.hpp"

using namespace physics_test;

// Loads one nested template and checks it twice over: first the fields on the components, then the
// colliders through real point queries, which also prove that offsets, parents and the enabled
// flag took effect.
TEST_F(PhysicsTest, TemplateWithBodyCollidersAndCameraLoads) {
    SceneObject* level = world.InstantiateJson(R"({
        "name": "Level",
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [1, 0, -10]},
             "components": [{"type": "Camera", "orthographicSize": 6, "nearClipPlane": 0.5}]},
            {"name": "Crate", "transform": {"localPosition": [2, 3, 0]},
             "components": [
                 {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "mass": 2.5, "constraints": 4},
                 {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0]}],
             "children": [
                 {"name": "Handle", "transform": {"localPosition": [0, 1, 0]},
                  "components": [{"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true}]}]},
            {"name": "Zone",
             "components": [{"type": "PolygonCollider2D", "points": [[-1, -1], [1, -1], [0, 1]], "enabled": false}]}
        ]})");
    ASSERT_NE(level, nullptr) << ::testing::PrintToString(world.log().Lines());

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_TRUE(cam->orthographic) << "the default stays";
    // The screen point is the middle of the view, so it must land on the camera's own x of 1.
    Vector3 centre = cam->ScreenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(centre.x, 1.0f, 1e-4f);

    Transform* crate = level->transform()->Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* rb = crate->gameObject()->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    // The template gives enums as numbers: bodyType 1 arrives as Kinematic and constraints 4 as
    // FreezeRotation.
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass, 2.5f);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
    // The template does not mention this field, so the default has to survive loading.
    EXPECT_TRUE(rb->simulated);

    // The shapes are live: the box with its offset, the handle on the crate's body.
    Collider2D* box = Physics2D::OverlapPoint({3.4f, 3.0f});
    // The box is centred at 2 + 0.5 = 2.5 and is 2 wide, so it covers 1.5 to 3.5. Without the
    // offset it would end at 3 and miss the point at 3.4.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Crate");
    Collider2D* handle = Physics2D::OverlapPoint({2.0f, 4.2f});
    // The handle sits at (2, 3) + (0, 1) = (2, 4) with radius 0.25, so a point 0.2 above its
    // centre hits it, clear of the crate's box, which ends at y 3.5.
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->isTrigger);
    // The handle has no body of its own and must attach to the one on its parent.
    EXPECT_EQ(handle->attachedRigidbody(), rb);
    // The origin lies inside the zone's triangle, so only the disabled flag can explain the null.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "the zone's collider is disabled";

    // A clone is built from the same descriptions.
    SceneObject* copy = Instantiate(*crate->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* copyBody = copy->GetComponent<Rigidbody2D>();
    auto* copyBox = copy->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(copyBody && copyBox);
    EXPECT_FLOAT_EQ(copyBody->mass, 2.5f);
    EXPECT_EQ(copyBox->size, (Vector2{2, 1}));
}

TEST_F(PhysicsTest, BadPhysicsFieldsRefuseTheTemplate) {
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "bodyTyp": 1})", "bodyTyp"},
        {R"({"type": "CircleCollider2D", "radius": "big"})", "radius"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1]]})", "points"},
        {R"({"type": "Collider2D"})", "Collider2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Otherwise a message from an earlier case could satisfy the checks of this one.
        world.log().Clear();
        std::string json = std::string(R"({"name": "Odd", "components": [)") + c.component + "]}";
        // One bad component refuses the whole object, and the log must name both the offending
        // field or type and the source passed as the third argument.
        EXPECT_EQ(world.InstantiateJson(json, nullptr, "odd.json"), nullptr);
        EXPECT_TRUE(world.log().ContainsSubstring(c.message))
            << ::testing::PrintToString(world.log().Lines());
        EXPECT_TRUE(world.log().ContainsSubstring("odd.json"));
    }
    // Asked after all the cases, so a collider left at the origin by any of them would show up
    // here.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty()) << "nothing half built";
}
