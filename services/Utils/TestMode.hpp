#pragma once
// PLACEHOLDER of the ad test panel until the panel and the engine's buttons are built: the three
// buttons are click events of their own (the advertisement manager adds its handlers to them),
// and OnOpen switches the panel's content on.
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace TORVEXA {

class TestMode final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> container;
    engine::Event<> btnShowMAXMediationDebugger;
    engine::Event<> btnShowIronSourceTestSuite;
    engine::Event<> btnShowAdmobAdInspector;

    void OnOpen();

    static void Describe(engine::TypeBuilder<TestMode>& t);
};

}  // namespace TORVEXA
