/*
 * Checks how transforms combine position, rotation and scale through a parent chain, and how
 * reparenting, sibling order and path lookup act on that chain. Tests build small hierarchies in a
 * fixture world, set local or world values, then read the other side back. Float results go
 * through a tolerance helper, since rotations bring rounding with them.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    engine::testing::TestWorld world;
};

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    auto* parent = world.Create("P")->transform();
    auto* child = world.Create("C", parent->gameObject())->transform();
    parent->SetPosition({1, 2, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1,0,0) becomes (2,0,0), turns 90
    // degrees to (0,2,0), and the parent's (1,2,0) makes it (1,4,0).
    ExpectNear(child->position(), {1, 4, 0});
    EXPECT_FLOAT_EQ(child->eulerAngles().z, 90.0f);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
    child->SetPosition({3, 2, 0});
    // The inverse route: the offset (2,0,0) turned back by 90 degrees is (0,-2,0), and halved by
    // the scale it is (0,-1,0).
    ExpectNear(child->localPosition(), {0, -1, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackAsSetAndWrap) {
    auto* t = world.Create("T")->transform();
    t->SetLocalEulerAngles({0, 0, 370});
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, 10.0f);
    t->SetLocalEulerAngles({0, 0, -90});
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, 270.0f);
    t->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    EXPECT_NEAR(t->localEulerAngles().z, 45.0f, 1e-4f);
    t->SetLocalRotation(Quaternion::Euler(30, 60, 20));
    ExpectNear(t->localEulerAngles(), {30, 60, 20});
}

TEST_F(TransformTest, ZeroAndNegativeScalesStayFinite) {
    auto* p = world.Create("P")->transform();
    auto* c = world.Create("C", p->gameObject())->transform();
    p->SetLocalScale({0, -1, 1});
    c->SetLocalPosition({5, 3, 0});
    ExpectNear(c->position(), {0, -3, 0});
    // No inverse exists on x, where the scale is 0. The result there must be 0, not an infinity or
    // NaN that would spread to later poses.
    Vector3 back = p->InverseTransformPoint({4, 4, 0});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
    ExpectNear(back, {0, -4, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedAndTracksActivity) {
    auto* a = world.Create("A")->transform();
    auto* b = world.Create("B")->transform();
    a->SetPosition({5, 0, 0});
    b->SetPosition({1, 1, 0});
    b->SetParent(a);
    ExpectNear(b->position(), {1, 1, 0});
    ExpectNear(b->localPosition(), {-4, 1, 0});
    // Passing false keeps the local values instead of the world pose, so the local (-4,1,0)
    // becomes the world position.
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {-4, 1, 0});
    a->gameObject()->SetActive(false);
    b->SetParent(a);
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(world.log().ContainsSubstring("child of itself"));
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    auto* root = world.Create("Root");
    auto* x = world.Create("X", root)->transform();
    auto* y = world.Create("Y", root)->transform();
    auto* z = world.Create("Z", y->gameObject())->transform();
    EXPECT_EQ(x->GetSiblingIndex(), 0);
    // Moving x to the end shifts y down to index 0, which the GetChild(0) check relies on.
    x->SetAsLastSibling();
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->GetChild(0), y);
    EXPECT_EQ(root->transform()->Find("Y/Z"), z);
    EXPECT_EQ(root->transform()->Find("Y/Missing"), nullptr);
    EXPECT_EQ(world.scene().Find("/Root/Y/Z"), z->gameObject());
    EXPECT_EQ(z->Path(), "/Root/Y/Z");
    EXPECT_THROW(root->transform()->GetChild(5), std::out_of_range);
}

}  // namespace
