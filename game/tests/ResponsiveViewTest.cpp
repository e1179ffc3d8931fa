// The camera widens on screens narrower than the interface's reference aspect.
#include "GameFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/Screen.hpp"
#include "game/Utils/ResponsiveView.hpp"

namespace game::testing {
namespace {

TEST_F(GameTest, ResponsiveViewWidensOnlyNarrowerScreens) {
    struct Case {
        int width, height;
        bool orthographic;
        float before, after;
    };
    const Case cases[] = {
        {1080, 1440, true, 10.0f, 10.0f},    // 3:4, wider than 9:16: unchanged
        {900, 1950, true, 10.0f, 12.1875f},  // 9:19.5: ratio ~0.82
        {1080, 1920, true, 10.0f, 10.0f},    // the reference itself
        {900, 1950, false, 60.0f, 73.125f},  // perspective: the field of view by the same rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        world->SetScreenSize(c.width, c.height);
        engine::SceneObject* ui = world->Create("UI");
        ui->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        engine::SceneObject* cam = world->Create("Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = c.orthographic;
        camera->orthographicSize = c.orthographic ? c.before : 5.0f;
        camera->fieldOfView = c.orthographic ? 60.0f : c.before;
        auto* view = cam->AddComponent<ResponsiveView>();
        view->UICanvas = ui->GetComponent<engine::CanvasScaler>();
        view->Awake();  // added by code: the fields are set before it acts, as data would
        EXPECT_NEAR(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.after, 1e-3f);
        world->scene().DestroyImmediate(cam);
        world->scene().DestroyImmediate(ui);
    }
}

}  // namespace
}  // namespace game::testing
