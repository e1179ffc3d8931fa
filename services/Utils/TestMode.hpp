#pragma once
// The ad test panel of test builds: three buttons that open the networks' debugging screens.
// The advertisement manager creates it from the template "TestMode" when its `testMode` is on
// and adds its handlers to the buttons; the template binds its close control to OnClose.
#include "engine/Button.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace TORVEXA {

class TestMode final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Button> btnShowMAXMediationDebugger;
    engine::Ref<engine::Button> btnShowIronSourceTestSuite;
    engine::Ref<engine::Button> btnShowAdmobAdInspector;

    void OnOpen();
    // Hides the content and destroys the panel; nothing creates it again in this run.
    void OnClose();

    static void Describe(engine::TypeBuilder<TestMode>& t);
};

}  // namespace TORVEXA
