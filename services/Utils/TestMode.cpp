/*
 * Shows and hides the panel's content and describes its fields and handlers to the engine by name.
 * Closing is final, because OnClose destroys the object that carries this component.
 */
#include "services/Utils/TestMode.hpp"

#include "engine/Scene.hpp"

namespace TORVEXA {

void TestMode::OnOpen() {
    if (container) container->SetActive(true);
}

void TestMode::OnClose() {
    // An unset container does not keep the panel from being destroyed.
    if (container) container->SetActive(false);
    scene()->Destroy(gameObject());
}

void TestMode::Describe(engine::TypeBuilder<TestMode>& t) {
    t.Field("container", &TestMode::container);
    t.Field("btnShowMAXMediationDebugger", &TestMode::btnShowMAXMediationDebugger);
    t.Field("btnShowIronSourceTestSuite", &TestMode::btnShowIronSourceTestSuite);
    t.Field("btnShowAdmobAdInspector", &TestMode::btnShowAdmobAdInspector);
    t.Method("OnOpen", &TestMode::OnOpen);
    t.Method("OnClose", &TestMode::OnClose);
}

}  // namespace TORVEXA
