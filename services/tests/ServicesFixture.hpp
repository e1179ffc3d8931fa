#pragma once
// A fresh engine with the services registered; the world itself puts every simulator in driver
// mode and the service singletons back to a fresh process's state. AdsScene() builds the advertisement
// manager with its four adapters, the fragment the game scene holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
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
    }
    // The world's construction and destruction put the simulators and the singletons back.
    void TearDown() override { world.reset(); }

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

    // The scene with every network's SDK started, each adapter's first loads pending.
    AdsScene LiveAdsScene(const std::string& managerFields = "") {
        AdsScene s = StartedAdsScene(managerFields);
        EXPECT_TRUE(B().CompleteInit());
        EXPECT_TRUE(K().CompleteInit());
        EXPECT_TRUE(G().CompleteInit());
        return s;
    }

    static sdk::MediationA& A() { return sdk::MediationA::Instance(); }
    static sdk::MediationB& B() { return sdk::MediationB::Instance(); }
    static sdk::BackupNetwork& K() { return sdk::BackupNetwork::Instance(); }
    static sdk::BannerNetwork& G() { return sdk::BannerNetwork::Instance(); }
    static sdk::MediationB::Fill RevenueB(std::optional<double> revenue) {
        sdk::MediationB::Fill fill;
        fill.revenue = revenue;
        return fill;
    }

    // Show calls each network has received for one kind, in the manager's fixed order.
    struct Shows {
        int max = 0, ironSource = 0, korvoAds = 0, admob = 0;
        bool operator==(const Shows&) const = default;
    };
    Shows ShowCalls(const AdsScene& s, TORVEXA::AdKind kind) const {
        const bool inter = kind == TORVEXA::AdKind::Interstitial;
        Shows n;
        n.max = inter ? A().journal().Count("ShowInterstitial", {s.max->interstitialAdUnitId, "", ""})
                      : A().journal().Count("ShowRewardedAd", {s.max->rewardedAdUnitId, "", ""});
        n.ironSource = B().journal().Count(inter ? "ShowInterstitial" : "ShowRewardedVideo");
        n.korvoAds = K().journal().Count("Show", {inter ? s.korvoAds->korvoAdsInterstitialAdUnitId
                                                        : s.korvoAds->korvoAdsRewardedAdUnitId});
        n.admob = G().journal().Count(inter ? "InterstitialAd.Show" : "RewardedAd.Show");
        return n;
    }
    // The one network whose show count grew since `before`: "max", "ironSource", "korvoAds",
    // "admob", "none", or "several".
    std::string ShownSince(const AdsScene& s, TORVEXA::AdKind kind, const Shows& before) const {
        const Shows now = ShowCalls(s, kind);
        std::vector<std::string> who;
        if (now.max > before.max) who.push_back("max");
        if (now.ironSource > before.ironSource) who.push_back("ironSource");
        if (now.korvoAds > before.korvoAds) who.push_back("korvoAds");
        if (now.admob > before.admob) who.push_back("admob");
        if (who.empty()) return "none";
        return who.size() == 1 ? who[0] : "several";
    }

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
    std::unique_ptr<engine::testing::TestWorld> world;
};

}  // namespace services_test
