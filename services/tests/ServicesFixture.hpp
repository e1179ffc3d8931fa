#pragma once
// A fresh engine with the services registered, every simulator in driver mode, and the service
// singletons back to a fresh process's state. AdsScene() builds the advertisement manager with
// its four adapters, the fragment the game scene holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Time.hpp"
#include "engine/testing/TestWorld.hpp"
#include "sdk/Sdk.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/ServicesManager/ServicesManager.hpp"
#include "services/Utils/ServiceTypes.hpp"

namespace services_test {

inline void ResetServiceSingletons() {
    TORVEXA::Singleton<TORVEXA::AdsManager>::ResetStaticState();
    TORVEXA::Singleton<TORVEXA::CrossAdsManager>::ResetStaticState();
    TORVEXA::Singleton<TORVEXA::ServicesManager>::ResetStaticState();
}

struct AdsScene {
    TORVEXA::AdsManager* manager = nullptr;
    TORVEXA::MAXMediation* max = nullptr;
    TORVEXA::IronSourceMediation* ironSource = nullptr;
    TORVEXA::KorvoAdsBackup* korvoAds = nullptr;
    TORVEXA::AdmobMediation* admob = nullptr;
};

// The manager's object with one child per adapter; `managerFields` adds fields to the manager
// (a leading comma is expected, e.g. R"(, "testMode": true)").
inline std::string AdsSceneJson(const std::string& managerFields = "") {
    return R"({"name": "AdsManager", "components": [{"type": "AdsManager", "adImpressionKeyAdjust": "imp01",
        "max": {"ref": "MAXMediation"}, "ironSource": {"ref": "IronSourceMediation"},
        "admob": {"ref": "AdmobMediation"}, "korvoAds": {"ref": "KorvoAdsBackup"})" +
           managerFields + R"(}],
      "children": [{"name": "MAXMediation", "components": [{"type": "MAXMediation"}]},
                   {"name": "IronSourceMediation", "components": [{"type": "IronSourceMediation"}]},
                   {"name": "KorvoAdsBackup", "components": [{"type": "KorvoAdsBackup"}]},
                   {"name": "AdmobMediation", "components": [{"type": "AdmobMediation"}]}]})";
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::TestWorld>(60.0f);
        TORVEXA::RegisterServiceTypes(engine::Registry::Instance());
        sdk::ResetAll();
        ResetServiceSingletons();
    }
    void TearDown() override {
        world.reset();
        sdk::ResetAll();
        ResetServiceSingletons();
    }

    AdsScene CreateAdsScene(const std::string& managerFields = "") {
        engine::SceneObject* root = world->InstantiateJson(AdsSceneJson(managerFields));
        EXPECT_TRUE(root) << ::testing::PrintToString(world->log().Lines());
        AdsScene s;
        if (!root) return s;
        s.manager = root->GetComponent<TORVEXA::AdsManager>();
        s.max = root->GetComponentInChildren<TORVEXA::MAXMediation>();
        s.ironSource = root->GetComponentInChildren<TORVEXA::IronSourceMediation>();
        s.korvoAds = root->GetComponentInChildren<TORVEXA::KorvoAdsBackup>();
        s.admob = root->GetComponentInChildren<TORVEXA::AdmobMediation>();
        return s;
    }

    // The scene, its first frame (the adapters start) and the first network's SDK started.
    AdsScene StartedAdsScene(const std::string& managerFields = "") {
        AdsScene s = CreateAdsScene(managerFields);
        world->Step();
        EXPECT_TRUE(sdk::MediationA::Instance().CompleteInit());
        return s;
    }

    static sdk::MediationA& A() { return sdk::MediationA::Instance(); }
    static sdk::MediationA::Fill Revenue(double revenue, std::string network = "SimNetwork",
                                         std::string placement = "") {
        sdk::MediationA::Fill fill;
        fill.revenue = revenue;
        fill.networkName = std::move(network);
        fill.placement = std::move(placement);
        return fill;
    }

    // The game clock the next frame will have.
    float NextFrameTime() const {
        return static_cast<float>(engine::Time::timeAsDouble + static_cast<double>(world->dt()));
    }

    std::vector<std::string> Lines() const { return world->log().Lines(); }
    bool Logged(const std::string& line) const { return world->log().Contains(line); }
    // Index of the first exact line, or -1.
    int IndexOf(const std::string& line) const {
        auto lines = Lines();
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // The placeholder lines of the three other adapters, in order.
    std::vector<std::string> PlaceholderLines() const {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.find(" placeholder: ") != std::string::npos) out.push_back(l);
        return out;
    }

    std::unique_ptr<engine::testing::TestWorld> world;
};

}  // namespace services_test
