#pragma once
// Simulator of the first mediation SDK: interstitial, rewarded and banner units addressed by
// unit id, a started event, revenue and reward events, and a mediation debugger screen.
//
// SDK face (main thread): Initialize, the banner calls, Load/IsReady/Show per format,
// ShowMediationDebugger, and the event groups Interstitial, Rewarded, Banner.
// Driver face: CompleteInit, Fill/FailLoad, PlayThrough/FailShow, the banner raisers.
//
// Defaults where a real SDK is open:
//   - one show consumes the ad: IsReady is false from Show on;
//   - a load while loading joins it (one answer serves both);
//   - a load while ready keeps the old ad showable until the result: a fill replaces it, a
//     failure leaves the unit empty;
//   - a load before the SDK has started stays pending: the driver cannot answer it until
//     CompleteInit (the sandbox answers it after the start);
//   - a show of a unit that is not ready raises OnAdDisplayFailed at once, from Show, and so
//     does a show while another full-screen ad of either format shows (kAlreadyShowing; the ad
//     stays ready);
//   - the reward and every revenue-paid event are raised on a worker thread while
//     Dispatch::SetOffMainThreadEvents is on; all other events on the calling thread.
#include <map>
#include <optional>
#include <string>

#include "sdk/Common.hpp"
#include "sdk/EventSource.hpp"
#include "sdk/Journal.hpp"
#include "sdk/SimUnit.hpp"

namespace sdk {

namespace mediation_a {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTERSTITIAL", "REWARDED" or "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars
};
struct ErrorInfo {
    int code = 0;
    std::string message;
    std::string ToString() const;  // "<message> (code <code>)"
};
struct Reward {
    std::string label = "coins";
    int amount = 1;
};
struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "US";
};
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

// A fill as the driver gives it.
struct Fill {
    double revenue = 0.01;
    std::string networkName = "SimNetwork";
    std::string placement;
};
struct PlayOptions {
    bool click = false;
    bool reward = true;  // rewarded units only
    Reward rewardGiven{};
};

}  // namespace mediation_a

class MediationA final {
public:
    using AdInfo = mediation_a::AdInfo;
    using ErrorInfo = mediation_a::ErrorInfo;
    using Reward = mediation_a::Reward;
    using SdkConfiguration = mediation_a::SdkConfiguration;
    using BannerPosition = mediation_a::BannerPosition;
    using Color = mediation_a::Color;
    using Fill = mediation_a::Fill;
    using PlayOptions = mediation_a::PlayOptions;

    static constexpr int kNoFill = 204;
    static constexpr int kAdNotReady = -24;
    static constexpr int kAlreadyShowing = -23;

    struct FullScreenEvents {
        explicit FullScreenEvents(const std::string& n)
            : OnAdLoaded(n + ".OnAdLoaded"),
              OnAdLoadFailed(n + ".OnAdLoadFailed"),
              OnAdDisplayed(n + ".OnAdDisplayed"),
              OnAdDisplayFailed(n + ".OnAdDisplayFailed"),
              OnAdClicked(n + ".OnAdClicked"),
              OnAdHidden(n + ".OnAdHidden"),
              OnAdRevenuePaid(n + ".OnAdRevenuePaid") {}
        EventSource<const std::string&, const AdInfo&> OnAdLoaded;
        EventSource<const std::string&, const ErrorInfo&> OnAdLoadFailed;
        EventSource<const std::string&, const AdInfo&> OnAdDisplayed;
        EventSource<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailed;
        EventSource<const std::string&, const AdInfo&> OnAdClicked;
        EventSource<const std::string&, const AdInfo&> OnAdHidden;
        EventSource<const std::string&, const AdInfo&> OnAdRevenuePaid;  // off-main when switched
        void Clear();
    };
    struct RewardedEvents : FullScreenEvents {
        RewardedEvents()
            : FullScreenEvents("MediationA.Rewarded"),
              OnAdReceivedReward("MediationA.Rewarded.OnAdReceivedReward") {}
        EventSource<const std::string&, const Reward&, const AdInfo&>
            OnAdReceivedReward;  // off-main when switched
        void Clear();
    };
    struct BannerEvents {
        EventSource<const std::string&, const AdInfo&> OnAdLoaded{"MediationA.Banner.OnAdLoaded"};
        EventSource<const std::string&, const ErrorInfo&> OnAdLoadFailed{"MediationA.Banner.OnAdLoadFailed"};
        EventSource<const std::string&, const AdInfo&> OnAdClicked{"MediationA.Banner.OnAdClicked"};
        EventSource<const std::string&, const AdInfo&> OnAdExpanded{"MediationA.Banner.OnAdExpanded"};
        EventSource<const std::string&, const AdInfo&> OnAdCollapsed{"MediationA.Banner.OnAdCollapsed"};
        EventSource<const std::string&, const AdInfo&> OnAdRevenuePaid{
            "MediationA.Banner.OnAdRevenuePaid"};  // off-main
        void Clear();
    };

    static MediationA& Instance();
    void Reset();

    // ---- SDK face ----
    EventSource<const SdkConfiguration&> OnSdkInitialized{"MediationA.OnSdkInitialized"};
    FullScreenEvents Interstitial{"MediationA.Interstitial"};
    RewardedEvents Rewarded;
    BannerEvents Banner;

    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                          const std::string& customData = {});

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {});

    void ShowMediationDebugger();

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    // Raises OnSdkInitialized (once; false if already started or never asked to start).
    bool CompleteInit(SdkConfiguration configuration = {});
    // Answer the pending load of a unit (false, and nothing raised, when none can be answered).
    bool FillInterstitial(const std::string& adUnitId, Fill fill = {});
    bool FailInterstitial(const std::string& adUnitId, ErrorInfo error = {kNoFill, "No fill"});
    bool FillRewarded(const std::string& adUnitId, Fill fill = {});
    bool FailRewarded(const std::string& adUnitId, ErrorInfo error = {kNoFill, "No fill"});
    // Plays the showing ad of a unit: displayed, (clicked), revenue paid, reward for rewarded
    // units, hidden. False when the unit is not showing.
    bool PlayThroughInterstitial(const std::string& adUnitId, PlayOptions options = {});
    bool PlayThroughRewarded(const std::string& adUnitId, PlayOptions options = {});
    // The showing ad fails to display: OnAdDisplayFailed, and the unit is empty again.
    bool FailShowInterstitial(const std::string& adUnitId, ErrorInfo error = {-1, "Display failed"});
    bool FailShowRewarded(const std::string& adUnitId, ErrorInfo error = {-1, "Display failed"});
    UnitState InterstitialState(const std::string& adUnitId) const;
    UnitState RewardedState(const std::string& adUnitId) const;

    // Banner raisers; false when the banner was never created.
    bool FillBanner(const std::string& adUnitId, Fill fill = {});  // a load or an automatic refresh
    bool FailBanner(const std::string& adUnitId, ErrorInfo error = {kNoFill, "No fill"});
    bool PayBannerRevenue(const std::string& adUnitId, double revenue);
    // The SDK's own refresh: a new load, and its impression's revenue while the banner shows.
    bool RefreshBanner(const std::string& adUnitId, Fill fill = {});
    bool ClickBanner(const std::string& adUnitId);
    bool ExpandBanner(const std::string& adUnitId);
    bool CollapseBanner(const std::string& adUnitId);

    struct BannerState {
        bool created = false;
        bool visible = false;
        bool loaded = false;
        BannerPosition position = BannerPosition::BottomCenter;
        std::map<std::string, std::string> extras;
        std::optional<Color> backgroundColor;
        int loads = 0;
        AdInfo lastAd;
    };
    std::optional<BannerState> BannerStatus(const std::string& adUnitId) const;  // empty until created
    int DebuggerShown() const { return debuggerShown_; }

    MediationA(const MediationA&) = delete;
    MediationA& operator=(const MediationA&) = delete;

private:
    MediationA() = default;
    struct Unit : SimUnit<AdInfo> {
        bool rewarded = false;
    };
    using UnitMap = std::map<std::string, Unit>;

    void Load(UnitMap& units, const std::string& id, bool rewarded);
    void Show(UnitMap& units, const std::string& id, bool rewarded, const std::string& placement);
    bool FillUnit(UnitMap& units, const std::string& id, bool rewarded, const Fill& fill);
    bool FailUnit(UnitMap& units, const std::string& id, bool rewarded, const ErrorInfo& error);
    bool PlayThrough(UnitMap& units, const std::string& id, bool rewarded, const PlayOptions& options);
    bool FailShow(UnitMap& units, const std::string& id, bool rewarded, const ErrorInfo& error);
    FullScreenEvents& Events(bool rewarded);
    void ScheduleSandboxFill(bool rewarded, const std::string& id, uint64_t seq);
    void ScheduleSandboxBannerRefresh(const std::string& id, double delay, uint64_t generation);

    Journal journal_;
    bool initStarted_ = false;
    bool initialized_ = false;
    UnitMap interstitials_;
    UnitMap rewardeds_;
    std::map<std::string, BannerState> banners_;
    uint64_t bannerGeneration_ = 0;  // sandbox refresh loops end with a reset
    int debuggerShown_ = 0;
};

}  // namespace sdk
