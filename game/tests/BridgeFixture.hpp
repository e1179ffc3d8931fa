#pragma once
// A fresh engine with every game type registered; the world itself puts the simulators in driver
// mode and the bridge, the service singletons and the event table back to a fresh process's
// state.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Registry.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Utils/GameTypes.hpp"
#include "sdk/Sdk.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/ServicesManager/ServicesManager.hpp"

namespace game_test {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::TestWorld>(60.0f);
        game::RegisterGameTypes(engine::Registry::Instance());
    }
    void TearDown() override { world.reset(); }

    // The advertisement manager with its four adapters, started, as the game scene holds it.
    TORVEXA::AdsManager* StartedAds() {
        engine::SceneObject* root = world->InstantiateJson(R"({"name": "AdsManager", "components": [
            {"type": "AdsManager", "max": {"ref": "MAX"}, "ironSource": {"ref": "IS"},
             "admob": {"ref": "Admob"}, "korvoAds": {"ref": "Korvo"}}],
          "children": [{"name": "MAX", "components": [{"type": "MAXMediation"}]},
                       {"name": "IS", "components": [{"type": "IronSourceMediation"}]},
                       {"name": "Korvo", "components": [{"type": "KorvoAdsBackup"}]},
                       {"name": "Admob", "components": [{"type": "AdmobMediation"}]}]})");
        EXPECT_TRUE(root);
        if (!root) return nullptr;
        world->Step();
        EXPECT_TRUE(sdk::MediationA::Instance().CompleteInit());
        return root->GetComponent<TORVEXA::AdsManager>();
    }

    bool Logged(const std::string& line) const { return world->log().Contains(line); }

    std::unique_ptr<engine::testing::TestWorld> world;
};

}  // namespace game_test
