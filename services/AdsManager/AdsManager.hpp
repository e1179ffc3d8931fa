#pragma once
// The mediation layer over the four ad networks. For every interstitial or rewarded request it
// picks the primary network whose latest loaded ad reported the higher revenue, falls back to the
// other primary network, then to the two backup networks in the configured order. It holds the
// stored no-ads state, the pacing clock shared by every full-screen ad, the revenue collections
// the primary adapters fill, and the banner switch between the normal and the collapsible banner.
//
// Show requests are queued on ExecuteOnMainThread and run in the next per-frame pass; the
// readiness tests, the banner switch and the setters act at once on the caller's (main) thread.
// The adapters write the collections and the clock where their SDKs deliver, on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "sdk/Common.hpp"
#include "services/AdsManager/AdCollection.hpp"
#include "services/AdsManager/Mediations/AdmobMediation.hpp"
#include "services/AdsManager/Mediations/FullScreenUnit.hpp"
#include "services/AdsManager/Mediations/IronSourceMediation.hpp"
#include "services/AdsManager/Mediations/KorvoAdsBackup.hpp"
#include "services/AdsManager/Mediations/MAXMediation.hpp"
#include "services/Utils/Singleton.hpp"

namespace TORVEXA {

class AdsManager final : public Singleton<AdsManager> {
public:
    enum class BackupAdNetworkType { KorvoAds = 0, Admob = 1 };

    // Set in the editor.
    engine::Ref<MAXMediation> max;
    engine::Ref<IronSourceMediation> ironSource;
    engine::Ref<AdmobMediation> admob;
    engine::Ref<KorvoAdsBackup> korvoAds;
    // Attribution event token sent with every ad revenue report.
    std::string adImpressionKeyAdjust;
    // Opens the ad test panel.
    bool testMode = false;

    static constexpr const char* NoAdsKey = "IsNoAds";
    // Interstitial, start-up, banner and app-open ads are removed.
    bool isNoAds = false;
    engine::MainThreadQueue ExecuteOnMainThread;
    // Minimum seconds between full-screen ads (remote "adduration").
    float AdDuration = 0;
    // Game clock of the last full-screen request, show or close.
    float LastTimeShowFullScreenAd = 0;
    AdCollection InterstitialAdCollection;
    AdCollection RewardedAdCollection;
    // Age after which the other primary network's loaded ad is loaded again (remote "ad_timeout").
    float adTimeOut = 30;
    BackupAdNetworkType BackupAdNetwork = BackupAdNetworkType::KorvoAds;
    bool IsUseFullCollapsibleBanner = false;

    // Queued requests.
    void ShowInterstitialAd(bool ignoreAdDuration);
    // `OnCompleted` runs only when a network grants the reward.
    void ShowRewardedAd(std::function<void()> OnCompleted);
    void ShowFirstInterstitialAd();

    // Some network holds an interstitial and the pacing interval has passed; always false while
    // ads are removed, so that nothing counts down to an ad that will not be shown.
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();

    void SetNoAds();
    void SetExpireNoAds1Day();
    bool IsNoAds() const { return isNoAds; }

    // The banner switch: other screens, and the in-level screen.
    void ShowCollabsibleBannerAd();
    void ShowNormalBannerAd();
    void ShowAppOpenAd(bool ignoreAdDuration);

    // Only 0 (KorvoAds) and 1 (Admob) are taken.
    void SetBackupNetwork(int id);
    void SetAdTimeOut(float time);

    // The paid event of the native-ad holders: micro-units to dollars, to attribution.
    void ImmersiveAdsHandleAdPaidEvent(const sdk::AdValue& adValue);

    // The test panel's buttons.
    void OnOpenMAXTestMode();
    void OnOpenISTestMode();
    void OnOpenAdmobTestMode();

    void ShowBackupInterstitialAd();
    void ShowBackupRewardedAd(std::function<void()> OnCompleted);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<AdsManager>& t);

private:
    // One network as a request sees it; `network` is null when the adapter is not set.
    struct Candidate {
        const void* network = nullptr;
        std::function<bool(AdKind)> ready;
        std::function<void(AdKind, const std::function<void()>&)> show;
        std::function<void(AdKind)> load;
        std::function<void(AdKind)> afterShow;
    };
    std::vector<Candidate> Candidates(AdKind kind);
    std::vector<Candidate> Backups();
    template <class Adapter>
    static Candidate Primary(engine::Ref<Adapter>& adapter);
    template <class Adapter>
    static Candidate Backup(engine::Ref<Adapter>& adapter);
    void Route(AdKind kind, std::vector<Candidate> order, const std::function<void()>& OnCompleted);
    bool AnyReady(AdKind kind);

    void InterstitialStep(bool ignoreAdDuration);
    void RewardedStep(const std::function<void()>& OnCompleted);
    void FirstInterstitialStep();
    void OpenTestPanel();
};

}  // namespace TORVEXA
