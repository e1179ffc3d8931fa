/*
 * Simulates an ad SDK with interstitial, rewarded and banner units: callers load and show ads, and
 * driver methods decide the outcome and raise the events. Initialize must come before
 * CompleteInit; until that succeeds, full-screen loads are held and their fills refused.
 * Interstitial and rewarded ads share one set of helpers, which take a unit map and a rewarded
 * flag that must agree. With the sandbox on, timers from Dispatch call the driver methods; with it
 * off, loads and shows wait for someone else to call them.
 */
#include "sdk/MediationA.hpp"

#include <fmt/format.h>

#include "ProcessReset.hpp"
#include "sdk/AdShows.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace {
constexpr const char* kWho = "MediationA";
const char* Kind(bool rewarded) {
    return rewarded ? "Rewarded" : "Interstitial";
}
// Six decimals keep small payments visible: 0.0001 prints as 0.000100, where two decimals would
// show zero.
std::string Money(double v) {
    return fmt::format("{:.6f}", v);
}
}  // namespace

// A message of "No fill" with code 7 gives "No fill (code 7)".
std::string mediation_a::ErrorInfo::ToString() const {
    return fmt::format("{} (code {})", message, code);
}

// Reset relies on this to drop subscribers, so an event added to the type must be cleared here too
// or its old handlers outlive a reset.
void MediationA::FullScreenEvents::Clear() {
    OnAdLoaded.Clear();
    OnAdLoadFailed.Clear();
    OnAdDisplayed.Clear();
    OnAdDisplayFailed.Clear();
    OnAdClicked.Clear();
    OnAdHidden.Clear();
    OnAdRevenuePaid.Clear();
}

void MediationA::RewardedEvents::Clear() {
    FullScreenEvents::Clear();
    OnAdReceivedReward.Clear();
}

void MediationA::BannerEvents::Clear() {
    OnAdLoaded.Clear();
    OnAdLoadFailed.Clear();
    OnAdClicked.Clear();
    OnAdExpanded.Clear();
    OnAdCollapsed.Clear();
    OnAdRevenuePaid.Clear();
}

MediationA& MediationA::Instance() {
    detail::RegisterProcessReset();
    static MediationA instance;
    return instance;
}

// Timers already scheduled may still fire after this. They look units up by id and find the maps
// empty, and the raised generation, which is never set back, ends the banner refresh chains begun
// before.
void MediationA::Reset() {
    OnSdkInitialized.Clear();
    Interstitial.Clear();
    Rewarded.Clear();
    Banner.Clear();
    journal_.Clear();
    initStarted_ = initialized_ = false;
    interstitials_.clear();
    rewardeds_.clear();
    banners_.clear();
    ++bannerGeneration_;
    debuggerShown_ = 0;
}

// Views the rewarded events through their base, so the shared helpers can raise the common events
// for either format. The reward event is not in the base and has to be raised through Rewarded
// itself.
MediationA::FullScreenEvents& MediationA::Events(bool rewarded) {
    return rewarded ? static_cast<FullScreenEvents&>(Rewarded) : Interstitial;
}

// ---- SDK face ----

void MediationA::Initialize() {
    Dispatch::Attach();
    journal_.Record("Initialize");
    // A repeated call is journaled but starts nothing, so at most one sandbox timer completes the
    // start.
    if (initStarted_) return;
    initStarted_ = true;
    if (Sandbox::IsEnabled())
        Dispatch::After(Sandbox::Settings().initDelay, [] { Instance().CompleteInit(); });
}

void MediationA::CreateBanner(const std::string& id, BannerPosition position) {
    Dispatch::Attach();
    journal_.Record("CreateBanner", {id, std::to_string(static_cast<int>(position))});
    // A second create for the same id keeps the first banner with its position and settings.
    auto [it, added] = banners_.try_emplace(id);
    if (!added) return;  // one banner per unit, like a real SDK's create
    it->second.created = true;
    it->second.position = position;
    // Before the start no refresh is scheduled here, because CompleteInit schedules one for each
    // banner it finds. Doing both would leave the banner with two refresh chains.
    if (Sandbox::IsEnabled() && initialized_)
        ScheduleSandboxBannerRefresh(id, Sandbox::LoadDelay(), bannerGeneration_);
}

// The call is journaled even for an unknown id, but the value is then dropped and not kept for a
// banner created later. The other banner setters below work the same way.
void MediationA::SetBannerExtraParameter(const std::string& id, const std::string& key,
                                         const std::string& value) {
    journal_.Record("SetBannerExtraParameter", {id, key, value});
    if (auto it = banners_.find(id); it != banners_.end()) it->second.extras[key] = value;
}

void MediationA::SetBannerBackgroundColor(const std::string& id, Color color) {
    journal_.Record("SetBannerBackgroundColor",
                    {id, fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a)});
    if (auto it = banners_.find(id); it != banners_.end()) it->second.backgroundColor = color;
}

// Visibility decides whether a refresh pays: RefreshBanner reports revenue only for a visible
// banner.
void MediationA::ShowBanner(const std::string& id) {
    journal_.Record("ShowBanner", {id});
    if (auto it = banners_.find(id); it != banners_.end()) it->second.visible = true;
}

void MediationA::HideBanner(const std::string& id) {
    journal_.Record("HideBanner", {id});
    if (auto it = banners_.find(id); it != banners_.end()) it->second.visible = false;
}

void MediationA::LoadInterstitial(const std::string& id) {
    journal_.Record("LoadInterstitial", {id});
    Load(interstitials_, id, false);
}

// Looks up with find, so asking about an unknown id does not create a unit for it.
bool MediationA::IsInterstitialReady(const std::string& id) const {
    auto it = interstitials_.find(id);
    return it != interstitials_.end() && it->second.ready.has_value();
}

// The custom data goes to the journal only; the placement also travels with the ad into its
// events.
void MediationA::ShowInterstitial(const std::string& id, const std::string& placement,
                                  const std::string& customData) {
    journal_.Record("ShowInterstitial", {id, placement, customData});
    Show(interstitials_, id, false, placement);
}

void MediationA::LoadRewardedAd(const std::string& id) {
    journal_.Record("LoadRewardedAd", {id});
    Load(rewardeds_, id, true);
}

bool MediationA::IsRewardedAdReady(const std::string& id) const {
    auto it = rewardeds_.find(id);
    return it != rewardeds_.end() && it->second.ready.has_value();
}

void MediationA::ShowRewardedAd(const std::string& id, const std::string& placement,
                                const std::string& customData) {
    journal_.Record("ShowRewardedAd", {id, placement, customData});
    Show(rewardeds_, id, true, placement);
}

void MediationA::ShowMediationDebugger() {
    journal_.Record("ShowMediationDebugger");
    ++debuggerShown_;
    Sandbox::Trace(kWho, "mediation debugger opened");
}

// Creates the unit on first use. A load begun before the start stays marked as loading, and
// CompleteInit schedules its fill later. loadSeq goes along so that the timer can tell whether
// this load still waits for an answer.
void MediationA::Load(UnitMap& units, const std::string& id, bool rewarded) {
    Dispatch::Attach();
    Unit& u = units[id];
    u.rewarded = rewarded;
    if (!u.BeginLoad()) return;  // joins the load in flight
    if (Sandbox::IsEnabled() && initialized_) ScheduleSandboxFill(rewarded, id, u.loadSeq);
}

// Only one full-screen ad may show at a time, counted over both maps. A refusal raises the
// display-failed event before this returns; otherwise the unit turns to showing at once and its
// events come later from PlayThrough or FailShow.
void MediationA::Show(UnitMap& units, const std::string& id, bool rewarded, const std::string& placement) {
    Dispatch::Attach();
    Unit& u = units[id];
    u.rewarded = rewarded;
    bool anotherShowing = false;
    for (const UnitMap* all : {&interstitials_, &rewardeds_})
        for (const auto& [unitId, unit] : *all) anotherShowing = anotherShowing || unit.showing.has_value();
    // A unit that is not ready gets that error first. With interstitial A showing, a ready
    // rewarded B fails as already showing, while an unloaded C fails as not ready.
    if (!u.ready || anotherShowing) {
        ErrorInfo error = !u.ready ? ErrorInfo{kAdNotReady, "Ad not ready"}
                                   : ErrorInfo{kAlreadyShowing, "Another ad is showing"};
        AdInfo info{id, rewarded ? "REWARDED" : "INTERSTITIAL", "", placement, 0};
        Sandbox::Trace(kWho, fmt::format("{} {} display failed: {}", Kind(rewarded), id, error.ToString()));
        Events(rewarded).OnAdDisplayFailed.Raise(id, error, info);
        return;
    }
    u.BeginShow();
    // BeginShow has to come first, since it is what fills in the showing ad that this writes to.
    u.showing->placement = placement;
    if (Sandbox::IsEnabled()) {
        // Even a zero delay goes through the timer list, so the caller's show returns before the
        // displayed event is raised. The id is captured by value because the unit may be gone by
        // then.
        Dispatch::After(0, [rewarded, id] {
            auto& a = Instance();
            if (rewarded)
                a.PlayThroughRewarded(id);
            else
                a.PlayThroughInterstitial(id);
        });
    }
}

// ---- Driver face ----

bool MediationA::CompleteInit(SdkConfiguration configuration) {
    // Succeeds once per Initialize: false if the start was never asked for or is already complete.
    if (!initStarted_ || initialized_) return false;
    // Set before the event below, so that loads made by its handlers pass the check in Load and
    // schedule their own fills.
    initialized_ = true;
    if (Sandbox::IsEnabled()) {
        // Loads asked for before the start were held; answer them now. What the started
        // handler asks for schedules itself.
        for (auto& [id, u] : interstitials_)
            if (u.loading) ScheduleSandboxFill(false, id, u.loadSeq);
        for (auto& [id, u] : rewardeds_)
            if (u.loading) ScheduleSandboxFill(true, id, u.loadSeq);
        for (auto& [id, b] : banners_)
            ScheduleSandboxBannerRefresh(id, Sandbox::LoadDelay(), bannerGeneration_);
    }
    Sandbox::Trace(kWho, "SDK started");
    // Raised after the loops above. Handlers may add units, which must not happen while the maps
    // are walked, and a load they begin would otherwise be scheduled a second time.
    OnSdkInitialized.Raise(configuration);
    return true;
}

// Accepts a fill only after the start and for a unit with a load in flight. The unit is updated
// before the event, so a handler can already find the ad ready and show it.
bool MediationA::FillUnit(UnitMap& units, const std::string& id, bool rewarded, const Fill& fill) {
    auto it = units.find(id);
    if (!initialized_ || it == units.end() || !it->second.loading) return false;
    AdInfo info{id, rewarded ? "REWARDED" : "INTERSTITIAL", fill.networkName, fill.placement, fill.revenue};
    it->second.Fill(info);
    Sandbox::Trace(kWho, fmt::format("{} {} loaded from {}, revenue {}", Kind(rewarded), id, info.networkName,
                                     Money(info.revenue)));
    Events(rewarded).OnAdLoaded.Raise(id, info);
    return true;
}

// Holds to the same conditions as FillUnit and also updates the unit first, so a handler can start
// the next load straight away.
bool MediationA::FailUnit(UnitMap& units, const std::string& id, bool rewarded, const ErrorInfo& error) {
    auto it = units.find(id);
    if (!initialized_ || it == units.end() || !it->second.loading) return false;
    it->second.Fail();  // a failed reload ends the old ad too
    Sandbox::Trace(kWho, fmt::format("{} {} failed to load: {}", Kind(rewarded), id, error.ToString()));
    Events(rewarded).OnAdLoadFailed.Raise(id, error);
    return true;
}

// Raises the whole life of a shown ad in one call: displayed, click if asked for, revenue, reward
// if rewarded and asked for, then hidden. Returns false without raising anything when the unit is
// not showing.
bool MediationA::PlayThrough(UnitMap& units, const std::string& id, bool rewarded,
                             const PlayOptions& options) {
    auto it = units.find(id);
    if (it == units.end() || !it->second.showing) return false;
    // Copied, because handlers run between here and the end and may change or remove the unit. For
    // the same reason the unit is looked up again before its show is ended.
    AdInfo info = *it->second.showing;
    auto& ev = Events(rewarded);
    Sandbox::Trace(kWho, fmt::format("{} {} displayed", Kind(rewarded), id));
    AdShown().Raise({kWho, Kind(rewarded), id});
    ev.OnAdDisplayed.Raise(id, info);
    if (options.click) {
        Sandbox::Trace(kWho, fmt::format("{} {} clicked", Kind(rewarded), id));
        ev.OnAdClicked.Raise(id, info);
    }
    Sandbox::Trace(kWho, fmt::format("{} {} revenue paid {}", Kind(rewarded), id, Money(info.revenue)));
    // May run on a worker, so id and info are captured by value. With concurrent delivery this
    // handler can still be running when the reward and hidden events are raised.
    Dispatch::RaiseOffMain([&ev, id, info] { ev.OnAdRevenuePaid.Raise(id, info); });
    if (rewarded && options.reward) {
        Reward r = options.rewardGiven;
        Sandbox::Trace(kWho, fmt::format("Rewarded {} reward granted: {} {}", id, r.amount, r.label));
        Dispatch::RaiseOffMain([this, id, r, info] { Rewarded.OnAdReceivedReward.Raise(id, r, info); });
    }
    // The unit is free before the hidden event, whose handler usually loads the next ad.
    if (auto again = units.find(id); again != units.end()) again->second.EndShow();
    Sandbox::Trace(kWho, fmt::format("{} {} hidden", Kind(rewarded), id));
    ev.OnAdHidden.Raise(id, info);
    return true;
}

// Ends a show that had begun, in place of PlayThrough: the unit is freed first, then
// display-failed is raised with the ad it held, and no hidden event follows.
bool MediationA::FailShow(UnitMap& units, const std::string& id, bool rewarded, const ErrorInfo& error) {
    auto it = units.find(id);
    if (it == units.end() || !it->second.showing) return false;
    AdInfo info = *it->second.EndShow();
    Sandbox::Trace(kWho, fmt::format("{} {} display failed: {}", Kind(rewarded), id, error.ToString()));
    Events(rewarded).OnAdDisplayFailed.Raise(id, error, info);
    return true;
}

// This and the wrappers below pair each map with its flag. A mismatch would raise one format's
// events for the other's units.
bool MediationA::FillInterstitial(const std::string& id, Fill fill) {
    return FillUnit(interstitials_, id, false, fill);
}
bool MediationA::FailInterstitial(const std::string& id, ErrorInfo e) {
    return FailUnit(interstitials_, id, false, e);
}
bool MediationA::FillRewarded(const std::string& id, Fill fill) {
    return FillUnit(rewardeds_, id, true, fill);
}
bool MediationA::FailRewarded(const std::string& id, ErrorInfo e) {
    return FailUnit(rewardeds_, id, true, e);
}
bool MediationA::PlayThroughInterstitial(const std::string& id, PlayOptions o) {
    return PlayThrough(interstitials_, id, false, o);
}
bool MediationA::PlayThroughRewarded(const std::string& id, PlayOptions o) {
    return PlayThrough(rewardeds_, id, true, o);
}
bool MediationA::FailShowInterstitial(const std::string& id, ErrorInfo e) {
    return FailShow(interstitials_, id, false, e);
}
bool MediationA::FailShowRewarded(const std::string& id, ErrorInfo e) {
    return FailShow(rewardeds_, id, true, e);
}

// An unknown id reads as Empty, the same as a unit that holds nothing.
UnitState MediationA::InterstitialState(const std::string& id) const {
    auto it = interstitials_.find(id);
    return it == interstitials_.end() ? UnitState::Empty : it->second.State();
}

UnitState MediationA::RewardedState(const std::string& id) const {
    auto it = rewardeds_.find(id);
    return it == rewardeds_.end() ? UnitState::Empty : it->second.State();
}

// Unlike a full-screen unit, a banner needs no load in flight; each call counts as one more load
// and replaces the last ad.
bool MediationA::FillBanner(const std::string& id, Fill fill) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return false;
    AdInfo info{id, "BANNER", fill.networkName, fill.placement, fill.revenue};
    it->second.loaded = true;
    ++it->second.loads;
    it->second.lastAd = info;
    Sandbox::Trace(kWho, fmt::format("Banner {} loaded from {}", id, info.networkName));
    Banner.OnAdLoaded.Raise(id, info);
    return true;
}

// The banner's state stays as it was, so an ad loaded earlier remains its last ad.
bool MediationA::FailBanner(const std::string& id, ErrorInfo error) {
    if (!banners_.count(id)) return false;
    Sandbox::Trace(kWho, fmt::format("Banner {} failed to load: {}", id, error.ToString()));
    Banner.OnAdLoadFailed.Raise(id, error);
    return true;
}

bool MediationA::PayBannerRevenue(const std::string& id, double revenue) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return false;
    AdInfo info = it->second.lastAd;
    // Identifier and format are written again because lastAd is still blank if nothing has filled
    // the banner yet. The amount changes only in this copy.
    info.adUnitIdentifier = id;
    info.adFormat = "BANNER";
    info.revenue = revenue;
    Sandbox::Trace(kWho, fmt::format("Banner {} revenue paid {}", id, Money(revenue)));
    Dispatch::RaiseOffMain([this, id, info] { Banner.OnAdRevenuePaid.Raise(id, info); });
    return true;
}

bool MediationA::RefreshBanner(const std::string& id, Fill fill) {
    if (!FillBanner(id, fill)) return false;
    // Looked up again after the loaded event, whose handlers may have hidden the banner or reset
    // everything; in either case no revenue is paid.
    auto it = banners_.find(id);
    if (it != banners_.end() && it->second.visible) PayBannerRevenue(id, fill.revenue);
    return true;
}

bool MediationA::ClickBanner(const std::string& id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return false;
    AdInfo info = it->second.lastAd;
    Sandbox::Trace(kWho, fmt::format("Banner {} clicked", id));
    Banner.OnAdClicked.Raise(id, info);
    return true;
}

// Raises the event without recording that the banner is expanded, so CollapseBanner does not
// depend on an earlier expand.
bool MediationA::ExpandBanner(const std::string& id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return false;
    AdInfo info = it->second.lastAd;
    Sandbox::Trace(kWho, fmt::format("Banner {} expanded", id));
    Banner.OnAdExpanded.Raise(id, info);
    return true;
}

bool MediationA::CollapseBanner(const std::string& id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return false;
    AdInfo info = it->second.lastAd;
    Sandbox::Trace(kWho, fmt::format("Banner {} collapsed", id));
    Banner.OnAdCollapsed.Raise(id, info);
    return true;
}

// Returns a copy that later refreshes do not touch; nullopt means the banner was never created or
// has been reset.
std::optional<MediationA::BannerState> MediationA::BannerStatus(const std::string& id) const {
    auto it = banners_.find(id);
    if (it == banners_.end()) return std::nullopt;
    return it->second;
}

// ---- Sandbox ----

void MediationA::ScheduleSandboxFill(bool rewarded, const std::string& id, uint64_t seq) {
    // Delay, revenue and network are drawn now, not when the timer fires, so the outcome is fixed
    // at scheduling.
    double delay = Sandbox::LoadDelay();
    Fill fill{rewarded ? Sandbox::Revenue(0.005, 0.05) : Sandbox::Revenue(0.002, 0.03),
              Sandbox::NetworkName(), ""};
    Dispatch::After(delay, [rewarded, id, seq, fill] {
        auto& a = Instance();
        auto& units = rewarded ? a.rewardeds_ : a.interstitials_;
        auto it = units.find(id);
        // A driver may have filled or failed this load before the timer came. seq ties the timer
        // to its own load, so a late one does not answer for another.
        if (it == units.end() || !it->second.Answers(seq)) return;  // answered already
        a.FillUnit(units, id, rewarded, fill);
    });
}

// Runs a chain in which each timer refreshes the banner and schedules the next one. The first
// delay comes from the caller, the later ones from the bannerRefresh setting.
void MediationA::ScheduleSandboxBannerRefresh(const std::string& id, double delay, uint64_t generation) {
    Fill fill{Sandbox::Revenue(0.0001, 0.002), Sandbox::NetworkName(), ""};
    Dispatch::After(delay, [id, generation, fill] {
        auto& a = Instance();
        // A chain started at generation 0 stops here once Reset has raised the count to 1, even if
        // a banner with the same id exists again with a chain of its own.
        if (a.bannerGeneration_ != generation || !Sandbox::IsEnabled() || !a.banners_.count(id)) return;
        a.RefreshBanner(id, fill);
        // The old generation is passed on, not read afresh: if a handler of the refresh called
        // Reset, the next timer sees the difference and the chain ends.
        a.ScheduleSandboxBannerRefresh(id, Sandbox::Settings().bannerRefresh, generation);
    });
}

}  // namespace sdk
