/*
 * Loads and shows one interstitial and one rewarded placement, told apart by the id the SDK hands
 * back. Initialize starts the SDK, its completion triggers the first loads, a loaded placement
 * raises its flag, and the end or failure of a show lowers the flag and loads again.
 * Initialization and load callbacks act directly, whereas show callbacks wait in the queue for
 * Update. The ids come from the settings record, so LoadAdsSettings has to run before Initialize.
 */
#include "services/AdsManager/Mediations/KorvoAdsBackup.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/Log.hpp"
#include "engine/Ref.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/AdsManager/Mediations/FullScreenUnit.hpp"
#include "services/AdsManager/Mediations/SdkSubscriptions.hpp"

namespace TORVEXA {

namespace {

using Network = sdk::BackupNetwork;

Network& Sdk() {
    return Network::Instance();
}

// The show moves the pacing clock like a close does for the other networks.
void MoveClock() {
    FullScreenUnit::Closed();
}

// A listener callback that runs `method` on the main thread, in the adapter's next pass, with
// the callback's arguments copied; nothing else is touched where the SDK calls.
template <class Method>
auto Queued(const std::shared_ptr<engine::MainThreadQueue>& queue, KorvoAdsBackup* self, Method method) {
    // The parameters are taken by value because the drain runs after the SDK's call has returned,
    // when a string passed by reference may no longer exist. The bound call is made while Show
    // runs, not on the thread of the callback.
    return [queue, call = BindLive(self, method)](auto... args) {
        queue->Push([call, args...] { call(args...); });
    };
}

}  // namespace

// The queue exists from construction on, so Show and Update use it without a null test.
KorvoAdsBackup::KorvoAdsBackup() : ExecuteOnMainThread(std::make_shared<engine::MainThreadQueue>()) {}

void KorvoAdsBackup::LoadAdsSettings() {
    korvoAdsSettings = KorvoAdsSettings::LoadInstance();
    if (!korvoAdsSettings) return;  // the load error is logged; the network stays off
    // The three ids are copied together; when no record is found they all keep their values, and
    // an empty game id then turns Initialize and both shows into no-ops.
    korvoAdsGameId = korvoAdsSettings->androidGameID;
    korvoAdsInterstitialAdUnitId = korvoAdsSettings->androidInterstitialAdUnitID;
    korvoAdsRewardedAdUnitId = korvoAdsSettings->androidRewardedAdUnitID;
}

void KorvoAdsBackup::Initialize() {
    if (korvoAdsGameId.empty()) {
        engine::Log::Info("KorvoAds is not used.");
        return;
    }
    // Goes on only when neither this adapter nor the SDK itself counts as initialized and the SDK
    // supports the device.
    if (isInitialized || Sdk().IsInitialized() || !Sdk().IsSupported()) return;
    Network::InitializationListener listener;
    listener.OnInitializationComplete = BindLive(this, &KorvoAdsBackup::OnInitializationComplete);
    listener.OnInitializationFailed = BindLive(this, &KorvoAdsBackup::OnInitializationFailed);
    Sdk().Initialize(korvoAdsGameId, false, std::move(listener));
}

void KorvoAdsBackup::OnInitializationComplete() {
    engine::Log::Info("Korvo Ads initialization complete.");
    // Set only here, on success, and before the first loads are requested.
    isInitialized = true;
    InititializeAllAds();
}

void KorvoAdsBackup::OnInitializationFailed(Network::InitializationError error, const std::string& message) {
    // Nothing but the log changes: isInitialized stays false, so that flag does not stop a later
    // Initialize.
    engine::Log::Info(
        fmt::format("Korvo Ads Initialization Failed: {0} - {1}", sdk::backup::ToString(error), message));
}

void KorvoAdsBackup::InititializeAllAds() {
    engine::Log::Info("Korvo Ads Loading...");
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;  // the application is quitting
    // No test of the game id or the SDK here: a load the SDK cannot perform reports a failure.
    if (!manager->isNoAds) Load(korvoAdsInterstitialAdUnitId);
    // Requested even in the no-ads state, which holds back only the interstitial.
    Load(korvoAdsRewardedAdUnitId);
}

void KorvoAdsBackup::Load(const std::string& placementId) {
    Network::LoadListener listener;
    // Bound directly, unlike the callbacks in Show, so the loaded flags are written during the
    // SDK's call and depend on its arriving on the main thread.
    listener.OnAdLoaded = BindLive(this, &KorvoAdsBackup::OnAdLoaded);
    listener.OnAdFailedToLoad = BindLive(this, &KorvoAdsBackup::OnAdFailedToLoad);
    Sdk().Load(placementId, std::move(listener));
}

void KorvoAdsBackup::OnAdLoaded(const std::string& placementId) {
    engine::Log::Info("Ad Loaded: " + placementId);
    // The SDK reports both placements through this one callback, so the id decides which flag
    // rises; an id that matches neither changes nothing.
    if (placementId == korvoAdsInterstitialAdUnitId) isInterstitialAdLoaded = true;
    if (placementId == korvoAdsRewardedAdUnitId) isRewardedAdLoaded = true;
}

void KorvoAdsBackup::OnAdFailedToLoad(const std::string& placementId, Network::LoadError error,
                                      const std::string& message) {
    // The flags are left alone. After Reload the placement's flag is already false, so it stays
    // not ready until some later load succeeds.
    engine::Log::Info(fmt::format("Error loading Ad Unit {0}: {1} - {2}", placementId,
                                  sdk::backup::ToString(error), message));
}

bool KorvoAdsBackup::IsInterstitialAdReady() {
    // Answers from the flag without asking the SDK. During a show the flag is still true; it falls
    // when the queued completion or failure is drained.
    return !korvoAdsGameId.empty() && isInterstitialAdLoaded;
}

bool KorvoAdsBackup::IsRewardedAdReady() {
    return !korvoAdsGameId.empty() && isRewardedAdLoaded;
}

void KorvoAdsBackup::ShowInterstitialAd() {
    if (korvoAdsGameId.empty()) return;
    engine::Log::Info("Korvo Interstitial Ad Show: " + korvoAdsInterstitialAdUnitId);
    // The clock moves when the show is requested and again when it completes, so after a finished
    // ad the pacing counts from its end and not from its start.
    MoveClock();
    Show(korvoAdsInterstitialAdUnitId);
}

void KorvoAdsBackup::ShowRewardedAd(std::function<void()> OnCompleted) {
    if (korvoAdsGameId.empty()) return;
    // Set before the SDK is asked to show, so the completion is ready for OnShowComplete. Without
    // a game id the method has already returned and the completion is not run.
    OnRewardEarned = std::move(OnCompleted);
    engine::Log::Info("Korvo Rewarded Ad Show: " + korvoAdsRewardedAdUnitId);
    MoveClock();
    Show(korvoAdsRewardedAdUnitId);
}

void KorvoAdsBackup::Show(const std::string& placementId) {
    Network::ShowListener listener;
    // All four callbacks go through Queued, one queue entry each, so the handlers below may touch
    // the flags, the clock and the reward slot freely.
    listener.OnShowFailure = Queued(ExecuteOnMainThread, this, &KorvoAdsBackup::OnShowFailure);
    listener.OnShowStart = Queued(ExecuteOnMainThread, this, &KorvoAdsBackup::OnShowStart);
    listener.OnShowClick = Queued(ExecuteOnMainThread, this, &KorvoAdsBackup::OnShowClick);
    listener.OnShowComplete = Queued(ExecuteOnMainThread, this, &KorvoAdsBackup::OnShowComplete);
    Sdk().Show(placementId, std::move(listener));
}

void KorvoAdsBackup::OnShowFailure(const std::string& placementId, Network::ShowError error,
                                   const std::string& message) {
    engine::Log::Info(fmt::format("Error showing Ad Unit {0}: {1} - {2}", placementId,
                                  sdk::backup::ToString(error), message));
    // The placement's ad is spent or unusable: clear its flag and load it again, so that the
    // other backup network is tried next time rather than this one failing again.
    Reload(placementId);
}

void KorvoAdsBackup::OnShowStart(const std::string& placementId) {
    engine::Log::Info("Start Show Ad Unit " + placementId);
}

void KorvoAdsBackup::OnShowClick(const std::string& placementId) {
    engine::Log::Info("Click Ad Unit " + placementId);
}

void KorvoAdsBackup::OnShowComplete(const std::string& placementId, Network::ShowCompletionState state) {
    engine::Log::Info("Complete Show Ad Unit " + placementId);
    MoveClock();
    // Both tests are needed, since interstitials end here too and a show can end in a state other
    // than Completed. A rewarded ad that ends in such a state is loaded again but grants nothing.
    if (placementId == korvoAdsRewardedAdUnitId && state == Network::ShowCompletionState::Completed) {
        engine::Log::Info("Korvo Ads Rewarded Ad Completed");
        MoveClock();
        GrantReward(OnRewardEarned);
    }
    Reload(placementId);
}

void KorvoAdsBackup::Reload(const std::string& placementId) {
    if (placementId == korvoAdsInterstitialAdUnitId) {
        // Lowered before the load is requested: if the SDK answered within the call, lowering it
        // afterwards would wipe out the flag that OnAdLoaded had just raised. The rewarded branch
        // keeps the same order.
        isInterstitialAdLoaded = false;
        Load(korvoAdsInterstitialAdUnitId);
    } else if (placementId == korvoAdsRewardedAdUnitId) {
        isRewardedAdLoaded = false;
        Load(korvoAdsRewardedAdUnitId);
    }
}

void KorvoAdsBackup::Update() {
    // What the show handlers do, from the reward to the reload, happens inside this call.
    ExecuteOnMainThread->Drain();
}

void KorvoAdsBackup::Describe(engine::TypeBuilder<KorvoAdsBackup>& t) {
    // The methods registered here take no arguments; ShowRewardedAd needs a completion and is not
    // among them.
    t.Method("Initialize", &KorvoAdsBackup::Initialize);
    t.Method("InititializeAllAds", &KorvoAdsBackup::InititializeAllAds);
    t.Method("ShowInterstitialAd", &KorvoAdsBackup::ShowInterstitialAd);
}

}  // namespace TORVEXA
