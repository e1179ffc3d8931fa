// Screen and world conversions, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/Core.hpp"
#include "engine/ScreenPoints.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Compares each component on its own with an absolute tolerance, not the distance between the
// points.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The tag and position are set before the camera is added, so the camera is already tagged when it
// comes into being. Calling this twice gives two separate cameras of the same name and tag, which
// the test of the main camera relies on.
Camera* MainCamera(engine::testing::TestWorld& world, Vector3 pos) {
    SceneObject* o = world.Create("Main Camera");
    o->tag = "MainCamera";
    o->transform()->SetPosition(pos);
    return o->AddComponent<Camera>();
}

}  // namespace

TEST(CameraTest, OrthographicRoundTripsOnSeveralScreens) {
    engine::testing::TestWorld world;
    Camera* cam = MainCamera(world, {1, 2, -10});
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1080, 1920}, Size{1080, 2340}, Size{1536, 2048}, Size{1920, 1080}, Size{1, 1}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        world.SetScreenSize(s.w, s.h);
        float aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
        // The centre of the screen looks at the camera's x and y; the top right corner is
        // orthographicSize up and size * aspect across.
        ExpectNear(cam->ScreenToWorldPoint({W / 2, H / 2, 10}), {1, 2, 0});
        // With a half height of 5 on a 1080x1920 screen the aspect is 0.5625, so the corner lies
        // at x = 1 + 2.8125 and y = 2 + 5.
        ExpectNear(cam->ScreenToWorldPoint({W, H, 10}), {1 + 5 * aspect, 7, 0});
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {1 - 5 * aspect, -3, -10});  // z 0 is the camera plane
        for (Vector3 world_point : {Vector3{0, 0, 0}, Vector3{-2.5f, 4.25f, 0}, Vector3{3, -1, 7}}) {
            Vector3 screen = cam->WorldToScreenPoint(world_point);
            // Screen z is the depth in front of the camera, not a world z: with the camera at -10,
            // a point at z = 7 has depth 17.
            EXPECT_NEAR(screen.z, world_point.z + 10, 1e-4f);
            ExpectNear(cam->ScreenToWorldPoint(screen), world_point);
        }
        // The same trip the other way. The tolerance is wider because these values are pixels in
        // the thousands, where float rounding is coarser.
        for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{W * 0.3f, H * 0.8f, 10}, Vector3{W, H, 3}})
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 1e-2f);
        Ray ray = cam->ScreenPointToRay({W / 4, H / 4, 0});
        ExpectNear(ray.direction, {0, 0, 1});
        // The ray starts on the near plane, not at the camera, and the z of the screen point given
        // does not move it.
        ExpectNear(ray.origin, cam->ScreenToWorldPoint({W / 4, H / 4, cam->nearClipPlane}));
    }
    world.SetScreenSize(1000, 2000);
    cam->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f) << "set by code, it stays";
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // An empty screen must give an aspect of 1, since 0 / 0 would put NaN into every conversion.
    world.SetScreenSize(0, 0);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f) << "no screen divides by nothing";
}

TEST(CameraTest, PerspectiveAndTurnedCameras) {
    engine::testing::TestWorld world;
    world.SetScreenSize(1000, 1000);
    Camera* cam = MainCamera(world, {0, 0, -10});
    cam->orthographic = false;
    cam->fieldOfView = 90;  // half height = distance
    // At 90 degrees the half height at depth 10 is 10 * tan(45) = 10, and the square screen makes
    // the half width the same. Depth is measured along the camera's forward axis, not along the
    // slanted ray.
    ExpectNear(cam->ScreenToWorldPoint({1000, 500, 10}), {10, 0, 0});
    // 5 is half of the 10 units from centre to edge, so it lands half way across that side: 500 +
    // 250 = 750.
    ExpectNear(cam->WorldToScreenPoint({5, 5, 0}), {750, 750, 10});
    Ray ray = cam->ScreenPointToRay({1000, 500, 0});
    ExpectNear(ray.direction, Vector3{1, 0, 1}.normalized());
    // Turned half round about z: screen right is world left.
    cam->orthographic = true;
    cam->transform()->SetEulerAngles({0, 0, 180});
    ExpectNear(cam->ScreenToWorldPoint({1000, 500, 10}), {-5, 0, 0});
}

// Follows which camera is main through enabling, disabling, destroying and deactivating. The
// untagged camera stays enabled throughout and must never be chosen, even when no tagged one is
// left.
TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedSo) {
    engine::testing::TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject* other = world.Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    Camera* a = MainCamera(world, {});
    Camera* b = MainCamera(world, {});
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);
    // Enabling a again puts it behind b, so the main camera does not jump back.
    EXPECT_EQ(Camera::main(), b) << "in the order they were enabled";
    world.scene().DestroyImmediate(b->gameObject());
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, ProjectsForCanvasesAndPointerScripts) {
    engine::testing::TestWorld world;
    world.SetScreenSize(1000, 2000);
    Camera* cam = MainCamera(world, {0, 0, -10});
    SceneObject* door = world.Create("Door");
    // The view is 5 wide and 10 high on this 1000x2000 screen, so one unit is 200 pixels: x = 500
    // + 250 and y = 1000 - 500.
    door->transform()->SetPosition({1.25f, -2.5f, 0});  // a quarter in from the right and the bottom
    door->AddComponent<SpriteRenderer>();
    // Called through the base type, which needs no knowledge of cameras to project a point.
    const ScreenProjector* projector = cam;
    ExpectNear(projector->WorldToScreenPoint({1.25f, -2.5f, 0}), {750, 500, 10});
    auto at = ScreenPositionOf(world.scene(), "/Door", Camera::main());
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 750, 1e-2f);
    EXPECT_NEAR(at->y, 500, 1e-2f);
}
