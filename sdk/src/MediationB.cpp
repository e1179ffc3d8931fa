/*
 * Simulates an ad mediation SDK for interstitial and rewarded ads, in memory. Calls on the SDK
 * face are journalled where they come from the game and move a per-kind Unit from loading to ready
 * to showing, while calls on the driver face give the answers a network would give and raise the
 * matching events. In driver mode a request waits until a test answers it; with Sandbox enabled
 * the SDK face schedules those same driver methods through Dispatch. Init has to be followed by
 * CompleteInit before a load can be filled or failed, and PlayThrough needs a preceding successful
 * Show.
 */
#include "sdk/MediationB.hpp"

#include <fmt/format.h>

#include "ProcessReset.hpp"
#include "sdk/AdShows.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace {
constexpr const char* kWho = "MediationB";
// Six decimals keep revenue readable down to a millionth: 0.0123 gives "0.012300", and a missing
// value gives "none" rather than zero.
std::string Money(const std::optional<double>& v) {
    return v ? fmt::format("{:.6f}", *v) : std::string("none");
}
// This spelling goes into AdInfo as the ad unit; mediation_b::ToString supplies a different one
// for traces and AdShown, so the two are not interchangeable.
const char* Format(mediation_b::Kind k) {
    return k == mediation_b::Kind::Interstitial ? "interstitial" : "rewarded_video";
}
}  // namespace

std::string mediation_b::ErrorInfo::ToString() const {
    return fmt::format("{} (code {})", description, code);
}

const char* mediation_b::ToString(Kind kind) {
    return kind == Kind::Interstitial ? "Interstitial" : "Rewarded";
}

void MediationB::InterstitialEvents::Clear() {
    OnAdReady.Clear();
    OnAdLoadFailed.Clear();
    OnAdOpened.Clear();
    OnAdClicked.Clear();
    OnAdShowSucceeded.Clear();
    OnAdShowFailed.Clear();
    OnAdClosed.Clear();
}

void MediationB::RewardedEvents::Clear() {
    OnAdOpened.Clear();
    OnAdClosed.Clear();
    OnAdAvailable.Clear();
    OnAdUnavailable.Clear();
    OnAdShowFailed.Clear();
    OnAdRewarded.Clear();
    OnAdClicked.Clear();
    OnAdLoadFailed.Clear();
    OnAdReady.Clear();
}

MediationB& MediationB::Instance() {
    // Registration comes before the static is built, so the first touch of this simulator already
    // arranges for its reset.
    detail::RegisterProcessReset();
    static MediationB instance;
    return instance;
}

void MediationB::Reset() {
    OnInitializationCompleted.Clear();
    Interstitial.Clear();
    Rewarded.Clear();
    OnImpressionDataReady.Clear();
    journal_.Clear();
    metaData_.clear();
    manualRewarded_ = false;
    appKey_.clear();
    initStarted_ = initialized_ = paused_ = false;
    testSuiteLaunched_ = 0;
    interstitial_ = {};
    rewarded_ = {};
}

// ---- SDK face ----

void MediationB::SetMetaData(const std::string& key, const std::string& value) {
    journal_.Record("SetMetaData", {key, value});
    metaData_[key] = value;
}

// The flag is read once, in CompleteInit, so it has to be set before initialization completes to
// prevent the automatic rewarded load.
void MediationB::SetManualLoadRewardedVideo(bool manual) {
    journal_.Record("SetManualLoadRewardedVideo", {manual ? "true" : "false"});
    manualRewarded_ = manual;
}

void MediationB::Init(const std::string& appKey) {
    Dispatch::Attach();
    journal_.Record("Init", {appKey});
    // The first call wins: a repeated Init is still journalled, but neither replaces the stored
    // key nor starts a second timer.
    if (initStarted_) return;
    initStarted_ = true;
    appKey_ = appKey;
    // A real start without a key never completes; the sandbox does the same.
    if (Sandbox::IsEnabled() && !appKey.empty())
        Dispatch::After(Sandbox::Settings().initDelay, [] { Instance().CompleteInit(); });
}

void MediationB::OnApplicationPause(bool isPaused) {
    journal_.Record("OnApplicationPause", {isPaused ? "true" : "false"});
    paused_ = isPaused;
}

// Readiness is the presence of stored ad info, so there is no separate flag to keep in step.
bool MediationB::IsInterstitialReady() const {
    return interstitial_.ready.has_value();
}
void MediationB::LoadInterstitial() {
    journal_.Record("LoadInterstitial");
    Load(Kind::Interstitial);
}
void MediationB::ShowInterstitial(const std::string& placement) {
    journal_.Record("ShowInterstitial", {placement});
    Show(Kind::Interstitial, placement);
}

bool MediationB::IsRewardedVideoAvailable() const {
    return rewarded_.ready.has_value();
}
void MediationB::LoadRewardedVideo() {
    journal_.Record("LoadRewardedVideo");
    Load(Kind::Rewarded);
}
void MediationB::ShowRewardedVideo(const std::string& placement) {
    journal_.Record("ShowRewardedVideo", {placement});
    Show(Kind::Rewarded, placement);
}

void MediationB::LaunchTestSuite() {
    journal_.Record("LaunchTestSuite");
    ++testSuiteLaunched_;
    Sandbox::Trace(kWho, "test suite opened");
}

// A load requested before initialization is held: the unit counts as loading, and CompleteInit
// schedules its fill later. In driver mode it stays loading until FillLoad or FailLoad answers it.
void MediationB::Load(Kind kind) {
    Dispatch::Attach();
    Unit& u = U(kind);
    // A request that joins a running load must not schedule another fill, since one answer serves
    // both callers.
    if (!u.BeginLoad()) return;  // joins
    if (Sandbox::IsEnabled() && initialized_) ScheduleSandboxFill(kind);
}

void MediationB::Show(Kind kind, const std::string& placement) {
    Dispatch::Attach();
    Unit& u = U(kind);
    // Showing with nothing ready fails at once, within the call and in driver mode too. The info
    // then carries just the format, with empty names and no revenue, because there is no ad to
    // describe.
    if (!u.ready) {
        ErrorInfo error{kNoAdsToShow, "No ads to show"};
        AdInfo info{Format(kind), "", "", std::nullopt};
        Sandbox::Trace(kWho, fmt::format("{} show failed: {}", ToString(kind), error.ToString()));
        if (kind == Kind::Interstitial)
            Interstitial.OnAdShowFailed.Raise(error, info);
        else
            Rewarded.OnAdShowFailed.Raise(error, info);
        return;
    }
    // PlayThrough and FailShow refuse to act unless the unit is showing, so this has to precede
    // scheduling the playback.
    u.BeginShow();
    u.placement = placement;
    if (kind == Kind::Rewarded) {
        Sandbox::Trace(kWho, "Rewarded unavailable");
        Rewarded.OnAdUnavailable.Raise();
    }
    // Playback is handed to Dispatch instead of being called directly. In driver mode the unit
    // stays showing until PlayThrough or FailShow is called.
    if (Sandbox::IsEnabled()) Dispatch::After(0, [kind] { Instance().PlayThrough(kind); });
}

// ---- Driver face ----

bool MediationB::CompleteInit() {
    if (!initStarted_ || initialized_) return false;
    // Set before the event below, so that a load requested inside a completion handler passes the
    // check in Load and schedules its own fill.
    initialized_ = true;
    Sandbox::Trace(kWho, "initialization complete");
    // The result of BeginLoad can be ignored: if the game has already asked for a rewarded ad,
    // this joins that held load, and the block below schedules one fill for it.
    if (!manualRewarded_ && !rewarded_.ready) rewarded_.BeginLoad();  // automatic loading of rewarded ads
    if (Sandbox::IsEnabled()) {
        // Held loads are answered now; what the completion handler asks for schedules itself.
        if (interstitial_.loading) ScheduleSandboxFill(Kind::Interstitial);
        if (rewarded_.loading) ScheduleSandboxFill(Kind::Rewarded);
    }
    // Raised after the held loads are scheduled. In the opposite order, a load started by a
    // handler would be scheduled by Load and then again here.
    OnInitializationCompleted.Raise();
    return true;
}

// Answers a pending load with an ad. Returns false, with no event, before initialization or when
// nothing is loading, which lets late answers be dropped.
bool MediationB::FillLoad(Kind kind, Fill fill) {
    Unit& u = U(kind);
    if (!initialized_ || !u.loading) return false;
    // Read before Fill changes the unit; afterwards the earlier availability could no longer be
    // told.
    bool wasAvailable = u.ready.has_value();
    AdInfo info{Format(kind), fill.adNetwork, fill.instanceName, fill.revenue};
    u.Fill(info);
    Sandbox::Trace(kWho, fmt::format("{} ready from {}, revenue {}", ToString(kind), info.adNetwork,
                                     Money(info.revenue)));
    if (kind == Kind::Interstitial) {
        Interstitial.OnAdReady.Raise(info);
    } else {
        Rewarded.OnAdReady.Raise(info);
        // OnAdReady comes with each rewarded fill, but OnAdAvailable marks the change from
        // unavailable to available, so replacing an ad that was already ready does not raise it.
        if (!wasAvailable) Rewarded.OnAdAvailable.Raise(info);
    }
    return true;
}

// The counterpart of FillLoad, with the same refusals. A rewarded failure also raises
// OnAdUnavailable if an ad was ready before it.
bool MediationB::FailLoad(Kind kind, ErrorInfo error) {
    Unit& u = U(kind);
    if (!initialized_ || !u.loading) return false;
    bool wasAvailable = u.ready.has_value();
    u.Fail();
    Sandbox::Trace(kWho, fmt::format("{} failed to load: {}", ToString(kind), error.ToString()));
    if (kind == Kind::Interstitial) {
        Interstitial.OnAdLoadFailed.Raise(error);
    } else {
        Rewarded.OnAdLoadFailed.Raise(error);
        if (wasAvailable) Rewarded.OnAdUnavailable.Raise();
    }
    return true;
}

// Runs a whole show in one call: opened, then show succeeded for interstitials, optional click,
// impression and reward, and finally closed. Returns false if nothing is showing.
bool MediationB::PlayThrough(Kind kind, PlayOptions options) {
    Unit& u = U(kind);
    if (!u.showing) return false;
    // A copy, because the closing event still needs the info after EndShow has ended the show.
    AdInfo info = *u.showing;
    // The name given to Show takes precedence. Show("Shop") yields "Shop", while Show("") falls
    // back to the placement name in the options. AdShown below gets the name as passed to Show,
    // which may be empty.
    std::string placement = u.placement.empty() ? options.placement.placementName : u.placement;
    bool inter = kind == Kind::Interstitial;
    Sandbox::Trace(kWho, fmt::format("{} opened", ToString(kind)));
    AdShown().Raise({kWho, ToString(kind), u.placement});
    if (inter)
        Interstitial.OnAdOpened.Raise(info);
    else
        Rewarded.OnAdOpened.Raise(info);
    if (inter) {
        Sandbox::Trace(kWho, "Interstitial show succeeded");
        Interstitial.OnAdShowSucceeded.Raise(info);
    }
    if (options.click) {
        Sandbox::Trace(kWho, fmt::format("{} clicked", ToString(kind)));
        if (inter)
            Interstitial.OnAdClicked.Raise(info);
        else
            Rewarded.OnAdClicked.Raise(options.placement, info);
    }
    if (options.sendImpression)
        RaiseImpression(
            ImpressionData{info.adUnit, info.adNetwork, info.instanceName, placement, info.revenue});
    if (!inter && options.reward) {
        // The reward amount and name come from the options, but the placement name is the one
        // resolved above, so the reward matches the show that earned it.
        Placement p = options.placement;
        p.placementName = placement;
        Sandbox::Trace(kWho, fmt::format("Rewarded reward granted: {} {}", p.rewardAmount, p.rewardName));
        // The reward goes through RaiseOffMain, unlike the opened and closed events, so handlers
        // must not assume the main thread. The lambda copies its data because these locals end
        // with this call.
        Dispatch::RaiseOffMain([this, p, info] { Rewarded.OnAdRewarded.Raise(p, info); });
    }
    // The show ends before the closed event, so a handler that loads or shows the next ad finds
    // the unit no longer showing.
    U(kind).EndShow();
    Sandbox::Trace(kWho, fmt::format("{} closed", ToString(kind)));
    if (inter)
        Interstitial.OnAdClosed.Raise(info);
    else
        Rewarded.OnAdClosed.Raise(info);
    return true;
}

// Ends a running show as failed, with the info of the ad that was showing. The case of no ready ad
// is handled inside Show instead.
bool MediationB::FailShow(Kind kind, ErrorInfo error) {
    Unit& u = U(kind);
    if (!u.showing) return false;
    AdInfo info = *u.EndShow();
    Sandbox::Trace(kWho, fmt::format("{} show failed: {}", ToString(kind), error.ToString()));
    if (kind == Kind::Interstitial)
        Interstitial.OnAdShowFailed.Raise(error, info);
    else
        Rewarded.OnAdShowFailed.Raise(error, info);
    return true;
}

// Accepts an empty optional, which handlers receive as such, so that a listener's handling of
// absent impression data can be exercised.
void MediationB::RaiseImpression(const std::optional<ImpressionData>& data) {
    Sandbox::Trace(kWho, data ? fmt::format("impression {} from {}, revenue {}", data->adUnit,
                                            data->adNetwork, Money(data->revenue))
                              : std::string("impression without data"));
    Dispatch::RaiseOffMain([this, data] { OnImpressionDataReady.Raise(data); });
}

UnitState MediationB::State(Kind kind) const {
    return U(kind).State();
}

std::optional<std::string> MediationB::MetaData(const std::string& key) const {
    auto it = metaData_.find(key);
    if (it == metaData_.end()) return std::nullopt;
    return it->second;
}

// ---- Sandbox ----

void MediationB::ScheduleSandboxFill(Kind kind) {
    uint64_t seq = U(kind).loadSeq;
    double delay = Sandbox::LoadDelay();
    // Revenue and network are drawn when the load is scheduled, not when it is filled. Changing
    // the order or number of draws changes what a given seed replays. The rewarded range lies
    // higher than the interstitial one.
    Fill fill{kind == Kind::Rewarded ? Sandbox::Revenue(0.005, 0.05) : Sandbox::Revenue(0.002, 0.03),
              Sandbox::NetworkName(), "Sandbox"};
    Dispatch::After(delay, [kind, seq, fill] {
        auto& b = Instance();
        const Unit& u = b.U(kind);
        if (!u.Answers(seq)) return;
        b.FillLoad(kind, fill);
    });
}

}  // namespace sdk
