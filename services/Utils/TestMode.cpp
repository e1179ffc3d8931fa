#include "services/Utils/TestMode.hpp"

namespace TORVEXA {

void TestMode::OnOpen() {
    if (container) container->SetActive(true);
}

void TestMode::Describe(engine::TypeBuilder<TestMode>& t) {
    t.Field("container", &TestMode::container);
    t.Field("btnShowMAXMediationDebugger", &TestMode::btnShowMAXMediationDebugger);
    t.Field("btnShowIronSourceTestSuite", &TestMode::btnShowIronSourceTestSuite);
    t.Field("btnShowAdmobAdInspector", &TestMode::btnShowAdmobAdInspector);
    t.Method("OnOpen", &TestMode::OnOpen);
}

}  // namespace TORVEXA
