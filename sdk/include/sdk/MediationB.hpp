#pragma once
// Simulator of the second mediation SDK: one interstitial and one rewarded ad (no unit ids),
// metadata, manual loading of rewarded ads, a start with an app key, the pause state, ready and
// availability events, impression data and a test suite.
//
// SDK face (main thread): SetMetaData, SetManualLoadRewardedVideo, Init, OnApplicationPause,
// the interstitial and rewarded calls, LaunchTestSuite, and the events OnInitializationCompleted,
// Interstitial.*, Rewarded.*, OnImpressionDataReady.
// Driver face: CompleteInit, Fill/Fail per kind, PlayThrough/FailShow per kind, RaiseImpression.
//
// Defaults where a real SDK is open (see also MediationA):
//   - a show consumes the ad; a load while loading joins it; a load while ready keeps the old ad
//     until the result (a failure leaves the kind empty); a load before the start stays pending;
//   - without manual rewarded loading, the start begins a rewarded load by itself;
//   - a rewarded fill raises OnAdReady then OnAdAvailable; the rewarded show raises
//     OnAdUnavailable, and so does a failed rewarded load;
//   - a show with nothing ready raises OnAdShowFailed at once, from the show call;
//   - the impression data and the reward are raised on a worker thread while
//     Dispatch::SetOffMainThreadEvents is on; everything else on the calling thread.
#include <map>
#include <optional>
#include <string>

#include "sdk/Common.hpp"
#include "sdk/EventSource.hpp"
#include "sdk/Journal.hpp"
#include "sdk/SimUnit.hpp"

namespace sdk {

namespace mediation_b {

struct AdInfo {
    std::string adUnit;  // the format: "interstitial" or "rewarded_video"
    std::string adNetwork;
    std::string instanceName;
    std::optional<double> revenue;
};
struct ErrorInfo {
    int code = 0;
    std::string description;
    std::string ToString() const;  // "<description> (code <code>)"
};
// The rewarded placement that granted a reward.
struct Placement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "coins";
    int rewardAmount = 1;
};
struct ImpressionData {
    std::string adUnit;  // the format
    std::string adNetwork;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;
};

struct Fill {
    std::optional<double> revenue = 0.01;
    std::string adNetwork = "SimNetwork";
    std::string instanceName = "SimInstance";
};
struct PlayOptions {
    bool click = false;
    bool reward = true;  // rewarded only
    Placement placement{};
    // The impression data sent during the show; by default built from the fill.
    bool sendImpression = true;
};

enum class Kind { Interstitial, Rewarded };
const char* ToString(Kind kind);

}  // namespace mediation_b

class MediationB final {
public:
    using AdInfo = mediation_b::AdInfo;
    using ErrorInfo = mediation_b::ErrorInfo;
    using Placement = mediation_b::Placement;
    using ImpressionData = mediation_b::ImpressionData;
    using Fill = mediation_b::Fill;
    using PlayOptions = mediation_b::PlayOptions;
    using Kind = mediation_b::Kind;

    static constexpr int kNoFill = 509;
    static constexpr int kNoAdsToShow = 1022;

    struct InterstitialEvents {
        EventSource<const AdInfo&> OnAdReady{"MediationB.Interstitial.OnAdReady"};
        EventSource<const ErrorInfo&> OnAdLoadFailed{"MediationB.Interstitial.OnAdLoadFailed"};
        EventSource<const AdInfo&> OnAdOpened{"MediationB.Interstitial.OnAdOpened"};
        EventSource<const AdInfo&> OnAdClicked{"MediationB.Interstitial.OnAdClicked"};
        EventSource<const AdInfo&> OnAdShowSucceeded{"MediationB.Interstitial.OnAdShowSucceeded"};
        EventSource<const ErrorInfo&, const AdInfo&> OnAdShowFailed{"MediationB.Interstitial.OnAdShowFailed"};
        EventSource<const AdInfo&> OnAdClosed{"MediationB.Interstitial.OnAdClosed"};
        void Clear();
    };
    struct RewardedEvents {
        EventSource<const AdInfo&> OnAdOpened{"MediationB.Rewarded.OnAdOpened"};
        EventSource<const AdInfo&> OnAdClosed{"MediationB.Rewarded.OnAdClosed"};
        EventSource<const AdInfo&> OnAdAvailable{"MediationB.Rewarded.OnAdAvailable"};
        EventSource<> OnAdUnavailable{"MediationB.Rewarded.OnAdUnavailable"};
        EventSource<const ErrorInfo&, const AdInfo&> OnAdShowFailed{"MediationB.Rewarded.OnAdShowFailed"};
        EventSource<const Placement&, const AdInfo&> OnAdRewarded{
            "MediationB.Rewarded.OnAdRewarded"};  // off-main
        EventSource<const Placement&, const AdInfo&> OnAdClicked{"MediationB.Rewarded.OnAdClicked"};
        EventSource<const ErrorInfo&> OnAdLoadFailed{"MediationB.Rewarded.OnAdLoadFailed"};
        EventSource<const AdInfo&> OnAdReady{"MediationB.Rewarded.OnAdReady"};
        void Clear();
    };

    static MediationB& Instance();
    void Reset();

    // ---- SDK face ----
    EventSource<> OnInitializationCompleted{"MediationB.OnInitializationCompleted"};
    InterstitialEvents Interstitial;
    RewardedEvents Rewarded;
    // Absent data is possible and must be tolerated by the handler. Off-main when switched.
    EventSource<const std::optional<ImpressionData>&> OnImpressionDataReady{
        "MediationB.OnImpressionDataReady"};

    void SetMetaData(const std::string& key, const std::string& value);
    void SetManualLoadRewardedVideo(bool manual);
    void Init(const std::string& appKey);
    void OnApplicationPause(bool isPaused);

    bool IsInterstitialReady() const;
    void LoadInterstitial();
    void ShowInterstitial(const std::string& placement = {});

    bool IsRewardedVideoAvailable() const;
    void LoadRewardedVideo();
    void ShowRewardedVideo(const std::string& placement = {});

    void LaunchTestSuite();

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    bool CompleteInit();
    bool FillLoad(Kind kind, Fill fill = {});
    bool FailLoad(Kind kind, ErrorInfo error = {kNoFill, "No fill"});
    // opened, (clicked), show succeeded (interstitial), impression data, reward (rewarded),
    // closed. False when nothing of that kind is showing.
    bool PlayThrough(Kind kind, PlayOptions options = {});
    bool FailShow(Kind kind, ErrorInfo error = {kNoAdsToShow, "Show failed"});
    // Raises OnImpressionDataReady with any data, absent included.
    void RaiseImpression(const std::optional<ImpressionData>& data);
    UnitState State(Kind kind) const;

    std::optional<std::string> MetaData(const std::string& key) const;
    bool ManualLoadRewardedVideo() const { return manualRewarded_; }
    const std::string& AppKey() const { return appKey_; }
    bool IsInitialized() const { return initialized_; }
    bool IsPaused() const { return paused_; }
    int TestSuiteLaunched() const { return testSuiteLaunched_; }

    MediationB(const MediationB&) = delete;
    MediationB& operator=(const MediationB&) = delete;

private:
    MediationB() = default;
    struct Unit : SimUnit<AdInfo> {
        std::string placement;
    };
    Unit& U(Kind kind) { return kind == Kind::Interstitial ? interstitial_ : rewarded_; }
    const Unit& U(Kind kind) const { return kind == Kind::Interstitial ? interstitial_ : rewarded_; }
    void Load(Kind kind);
    void Show(Kind kind, const std::string& placement);
    void ScheduleSandboxFill(Kind kind);

    Journal journal_;
    std::map<std::string, std::string> metaData_;
    bool manualRewarded_ = false;
    std::string appKey_;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool paused_ = false;
    int testSuiteLaunched_ = 0;
    Unit interstitial_;
    Unit rewarded_;
};

}  // namespace sdk
