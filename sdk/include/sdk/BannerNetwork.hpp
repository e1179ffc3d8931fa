#pragma once
// Simulator of the banner and app-open ad network: global options, a request configuration with
// test devices, an initialisation whose completion carries an adapter status map (or nothing),
// app-open, interstitial and rewarded ads loaded through callbacks and held by the caller as
// objects, adaptive banner views, an app-state notifier and an inspector screen.
//
// SDK face (main thread): BannerNetwork::Instance() for the options, Initialize,
// OpenAdInspector and AppStateChanged; the ad classes AppOpenAd, InterstitialAd, RewardedAd
// (static Load, CanShowAd, Show, Destroy, GetResponseInfo, their events) and BannerView
// (Create, LoadAd, Show, Hide, Destroy, GetResponseInfo, its events).
// Driver face: CompleteInit, FillLoad/FailLoad, PlayThrough/FailShow of the showing ad, the
// banner raisers, RaiseAppStateChanged, AnswerInspector.
//
// Defaults where a real SDK is open:
//   - every Load is its own request with its own callback; the driver answers the oldest
//     pending request of a format and unit first. An ad object is showable once (CanShowAd is
//     false from its Show on), so readiness after a show is consumed; a held ad stays showable
//     while a new load is pending, until the caller destroys it;
//   - loads and banner loads made before the initialisation has completed stay pending;
//   - a Show of an ad that cannot be shown (already shown, destroyed, or while another full-
//     screen ad shows) raises OnAdFullScreenContentFailed at once, from Show;
//   - a banner view is visible once loaded until hidden; a load on a view that is loading
//     joins it;
//   - every event is raised on the calling thread (the adapters set the main-thread option,
//     which is recorded). Revenues are AdValue micro-units with a currency code.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Common.hpp"
#include "sdk/EventSource.hpp"
#include "sdk/Journal.hpp"

namespace sdk {

class BannerNetwork;

namespace banner {

enum class AdapterState { NotReady, Ready };
const char* ToString(AdapterState state);
struct AdapterStatus {
    AdapterState initializationState = AdapterState::Ready;
    std::string description;
    int latency = 0;
};
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapterStatusMap;
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapterStatusMap; }
};

enum class TagForChildDirectedTreatment { Unspecified, False, True };
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
    std::vector<std::string> keywords;
};

struct AdapterResponseInfo {
    std::string adSourceName;
    std::string adSourceId;
    std::string adapterClassName;
};
struct ResponseInfo {
    std::string responseId;
    std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;
    std::optional<AdapterResponseInfo> GetLoadedAdapterResponseInfo() const {
        return loadedAdapterResponseInfo;
    }
    // "{ ResponseId: <id>, AdSource: <name> }"
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string domain = "sdk.banner";
    std::string message;
    const std::string& GetMessage() const { return message; }
    int GetCode() const { return code; }
    std::string ToString() const;  // "<message> (code <code>, <domain>)"
};
struct LoadAdError : AdError {
    std::optional<ResponseInfo> responseInfo;
};
struct AdInspectorError : AdError {};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

enum class AppState { Background, Foreground };
const char* ToString(AppState state);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    enum class Type { Standard, AnchoredAdaptive };
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    Type type = Type::Standard;
    static AdSize Banner() { return {}; }
    // The anchored adaptive size for the current orientation (FullWidth: the screen's width).
    static AdSize CurrentOrientationAnchoredAdaptive(int width);
};

enum class Format { AppOpen, Interstitial, Rewarded };
const char* ToString(Format format);

struct Fill {
    std::string adSourceName = "SimNetwork";
    bool withResponseInfo = true;  // false: the ad gives no response information
};
struct PlayOptions {
    bool click = false;
    bool reward = true;  // rewarded ads only
    Reward rewardGiven;
    std::optional<AdValue> paid = AdValue{10000, "USD", AdValue::PrecisionType::Precise};
};

struct Passkey {
private:
    Passkey() = default;
    friend class sdk::BannerNetwork;
};

// What the three full-screen formats share. Held by the caller through shared_ptr.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    EventSource<const AdValue&> OnAdPaid{"BannerNetwork.OnAdPaid"};
    EventSource<> OnAdImpressionRecorded{"BannerNetwork.OnAdImpressionRecorded"};
    EventSource<> OnAdClicked{"BannerNetwork.OnAdClicked"};
    EventSource<> OnAdFullScreenContentOpened{"BannerNetwork.OnAdFullScreenContentOpened"};
    EventSource<> OnAdFullScreenContentClosed{"BannerNetwork.OnAdFullScreenContentClosed"};
    EventSource<const AdError&> OnAdFullScreenContentFailed{"BannerNetwork.OnAdFullScreenContentFailed"};

    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy();
    std::optional<ResponseInfo> GetResponseInfo() const { return responseInfo_; }

    Format format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    int id() const { return id_; }
    bool IsDestroyed() const { return destroyed_; }
    bool WasShown() const { return shown_; }
    bool IsShowing() const { return showing_; }

protected:
    FullScreenAd(Format format, std::string adUnitId, std::optional<ResponseInfo> info, int id);
    void ShowAd(std::function<void(const Reward&)> onReward);

private:
    friend class sdk::BannerNetwork;
    Format format_;
    std::string adUnitId_;
    std::optional<ResponseInfo> responseInfo_;
    int id_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    std::function<void(const Reward&)> onReward_;
};

class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const std::optional<LoadAdError>&)>;
    AppOpenAd(Passkey, std::string adUnitId, std::optional<ResponseInfo> info, int id)
        : FullScreenAd(Format::AppOpen, std::move(adUnitId), std::move(info), id) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowAd(nullptr); }
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<LoadAdError>&)>;
    InterstitialAd(Passkey, std::string adUnitId, std::optional<ResponseInfo> info, int id)
        : FullScreenAd(Format::Interstitial, std::move(adUnitId), std::move(info), id) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowAd(nullptr); }
};

class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<LoadAdError>&)>;
    RewardedAd(Passkey, std::string adUnitId, std::optional<ResponseInfo> info, int id)
        : FullScreenAd(Format::Rewarded, std::move(adUnitId), std::move(info), id) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // The callback runs when the user has earned the reward.
    void Show(std::function<void(const Reward&)> userRewardEarnedCallback) {
        ShowAd(std::move(userRewardEarnedCallback));
    }
};

class BannerView final : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(Passkey, std::string adUnitId, AdSize size, AdPosition position, int id);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);

    EventSource<> OnBannerAdLoaded{"BannerNetwork.BannerView.OnBannerAdLoaded"};
    EventSource<const LoadAdError&> OnBannerAdLoadFailed{"BannerNetwork.BannerView.OnBannerAdLoadFailed"};
    EventSource<const AdValue&> OnAdPaid{"BannerNetwork.BannerView.OnAdPaid"};
    EventSource<> OnAdClicked{"BannerNetwork.BannerView.OnAdClicked"};
    EventSource<> OnAdImpressionRecorded{"BannerNetwork.BannerView.OnAdImpressionRecorded"};
    EventSource<> OnAdFullScreenContentOpened{"BannerNetwork.BannerView.OnAdFullScreenContentOpened"};
    EventSource<> OnAdFullScreenContentClosed{"BannerNetwork.BannerView.OnAdFullScreenContentClosed"};

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    std::optional<ResponseInfo> GetResponseInfo() const { return responseInfo_; }

    int id() const { return id_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    bool IsLoading() const { return loading_; }
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }
    // On screen: loaded, not hidden, not destroyed.
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }

private:
    friend class sdk::BannerNetwork;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    int id_;
    AdRequest lastRequest_;
    std::optional<ResponseInfo> responseInfo_;
    bool loading_ = false;
    uint64_t loadSeq_ = 0;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

}  // namespace banner

class BannerNetwork final {
public:
    using AdapterState = banner::AdapterState;
    using AdapterStatus = banner::AdapterStatus;
    using InitializationStatus = banner::InitializationStatus;
    using TagForChildDirectedTreatment = banner::TagForChildDirectedTreatment;
    using RequestConfiguration = banner::RequestConfiguration;
    using AdRequest = banner::AdRequest;
    using AdapterResponseInfo = banner::AdapterResponseInfo;
    using ResponseInfo = banner::ResponseInfo;
    using AdError = banner::AdError;
    using LoadAdError = banner::LoadAdError;
    using AdInspectorError = banner::AdInspectorError;
    using Reward = banner::Reward;
    using AppState = banner::AppState;
    using AdPosition = banner::AdPosition;
    using AdSize = banner::AdSize;
    using Format = banner::Format;
    using Fill = banner::Fill;
    using PlayOptions = banner::PlayOptions;
    using FullScreenAd = banner::FullScreenAd;
    using AppOpenAd = banner::AppOpenAd;
    using InterstitialAd = banner::InterstitialAd;
    using RewardedAd = banner::RewardedAd;
    using BannerView = banner::BannerView;
    using InitCallback = std::function<void(const std::optional<InitializationStatus>&)>;
    using InspectorCallback = std::function<void(const std::optional<AdInspectorError>&)>;

    static constexpr int kNoFill = 3;
    static constexpr int kAdNotReady = 1;

    static BannerNetwork& Instance();
    void Reset();

    // ---- SDK face ----
    void SetAppPauseOnBackground(bool pause);
    void SetRaiseAdEventsOnMainThread(bool onMainThread);
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    void Initialize(InitCallback onComplete);
    void OpenAdInspector(InspectorCallback onClosed);
    // The app-state notifier.
    EventSource<AppState> AppStateChanged{"BannerNetwork.AppStateChanged"};

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    static InitializationStatus DefaultStatus();
    // Runs the pending initialisation callback with the status (nullopt: a completion without a
    // status, after which the SDK is still not initialised). False when none is pending.
    bool CompleteInit(std::optional<InitializationStatus> status = DefaultStatus());
    bool IsInitialized() const { return initialized_; }
    // Answer the oldest pending load of a format (and unit, when given). FailLoad with nullopt
    // completes without an ad and without an error.
    bool FillLoad(Format format, const std::string& adUnitId = {}, Fill fill = {});
    bool FailLoad(Format format, const std::string& adUnitId = {},
                  std::optional<LoadAdError> error = LoadAdError{{kNoFill, "sdk.banner", "No fill"},
                                                                 std::nullopt});
    int PendingLoads(Format format, const std::string& adUnitId = {}) const;
    // The full-screen ad on screen, if any.
    std::shared_ptr<FullScreenAd> Showing() const { return showing_; }
    // opened, impression, (clicked), paid, reward (rewarded), closed.
    bool PlayThrough(const PlayOptions& options);
    bool PlayThrough();
    bool FailShow(AdError error = {0, "sdk.banner", "Full screen content failed"});

    // Live (not destroyed) banner views in creation order.
    std::vector<std::shared_ptr<BannerView>> BannerViews() const;
    bool FillBanner(const std::shared_ptr<BannerView>& view, Fill fill = {});
    bool FailBanner(const std::shared_ptr<BannerView>& view,
                    LoadAdError error = LoadAdError{{kNoFill, "sdk.banner", "No fill"}, std::nullopt});
    // The oldest view whose load is pending.
    bool FillNextBanner(Fill fill = {});
    bool FailNextBanner(LoadAdError error = LoadAdError{{kNoFill, "sdk.banner", "No fill"}, std::nullopt});
    // A new load of the same view (OnBannerAdLoaded again), then its impression while visible.
    bool RefreshBanner(const std::shared_ptr<BannerView>& view, Fill fill = {}, AdValue paid = {1000, "USD"});
    bool PayBanner(const std::shared_ptr<BannerView>& view, AdValue value);
    bool ClickBanner(const std::shared_ptr<BannerView>& view);
    // A collapsible banner expanding to, or collapsing from, full-screen content.
    bool OpenBanner(const std::shared_ptr<BannerView>& view);
    bool CloseBanner(const std::shared_ptr<BannerView>& view);

    void RaiseAppStateChanged(AppState state);
    bool AnswerInspector(std::optional<AdInspectorError> error = std::nullopt);

    bool AppPauseOnBackground() const { return appPauseOnBackground_; }
    bool RaisesAdEventsOnMainThread() const { return raiseOnMainThread_; }
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    BannerNetwork(const BannerNetwork&) = delete;
    BannerNetwork& operator=(const BannerNetwork&) = delete;

private:
    BannerNetwork() = default;
    friend class banner::FullScreenAd;
    friend class banner::AppOpenAd;
    friend class banner::InterstitialAd;
    friend class banner::RewardedAd;
    friend class banner::BannerView;

    using ErasedCallback =
        std::function<void(std::shared_ptr<FullScreenAd>, const std::optional<LoadAdError>&)>;
    struct PendingLoad {
        uint64_t id;
        Format format;
        std::string adUnitId;
        ErasedCallback callback;
    };
    void LoadFullScreen(Format format, const std::string& adUnitId, const AdRequest& request,
                        ErasedCallback callback);
    void ShowFullScreen(FullScreenAd& ad);
    void DestroyAd(FullScreenAd& ad);
    std::shared_ptr<BannerView> MakeBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    void LoadBanner(BannerView& view, const AdRequest& request);
    void BannerCall(const BannerView& view, const char* call);
    bool AnswerLoad(uint64_t id, std::optional<Fill> fill, std::optional<LoadAdError> error);
    void ScheduleSandboxLoad(uint64_t pendingId);
    void ScheduleSandboxBanner(const std::shared_ptr<BannerView>& view);

    Journal journal_;
    bool appPauseOnBackground_ = false;
    bool raiseOnMainThread_ = false;
    RequestConfiguration requestConfiguration_;
    bool initialized_ = false;
    std::optional<InitCallback> initCallback_;
    std::vector<InspectorCallback> inspectorCallbacks_;
    std::vector<PendingLoad> pending_;
    uint64_t nextPending_ = 0;
    int nextId_ = 0;
    std::shared_ptr<FullScreenAd> showing_;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace sdk
