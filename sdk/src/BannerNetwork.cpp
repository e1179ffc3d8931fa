/*
 * Simulates an ad network with full screen ads and banner views. The ad classes hold little logic
 * and forward to the BannerNetwork singleton, which journals each call, keeps pending loads and
 * the one ad on screen, and tracks banners weakly. Driver calls answer the loads, play or fail the
 * show and raise the events; with the sandbox enabled, timers make those calls instead. Loads may
 * be requested before initialisation, but they are answered only after it has succeeded.
 */
#include "sdk/BannerNetwork.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ProcessReset.hpp"
#include "engine/Guard.hpp"
#include "sdk/AdShows.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace {
constexpr const char* kWho = "BannerNetwork";

// Joins the extras for the journal as comma-separated pairs, so a=1 and b=2 become "a=1,b=2". No
// extras give an empty text.
std::string Extras(const banner::AdRequest& r) {
    std::string out;
    for (auto& [k, v] : r.extras) out += (out.empty() ? "" : ",") + k + "=" + v;
    return out;
}

std::string Micros(const AdValue& v) {
    return fmt::format("{} micros {}", v.value, v.currencyCode);
}

// Converts a revenue in whole currency units to the micros that AdValue carries: 0.0125 becomes
// 12500. Rounding matters because a product such as 12499.999 would lose one micro if it were cut
// off.
AdValue SandboxValue(double min, double max) {
    return {static_cast<int64_t>(std::llround(Sandbox::Revenue(min, max) * 1e6)), "USD",
            AdValue::PrecisionType::Estimated};
}
}  // namespace

namespace banner {

const char* ToString(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}
const char* ToString(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}
const char* ToString(Format format) {
    switch (format) {
        case Format::AppOpen:
            return "AppOpenAd";
        case Format::Interstitial:
            return "InterstitialAd";
        case Format::Rewarded:
            return "RewardedAd";
    }
    return "?";
}

std::string ResponseInfo::ToString() const {
    // The doubled braces are fmt's escape for literal ones, so the text reads "{ ResponseId: x,
    // AdSource: y }". Without adapter information the source is left blank.
    return fmt::format("{{ ResponseId: {}, AdSource: {} }}", responseId,
                       loadedAdapterResponseInfo ? loadedAdapterResponseInfo->adSourceName : std::string());
}

std::string AdError::ToString() const {
    return fmt::format("{} (code {}, {})", message, code, domain);
}

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width) {
    AdSize s;
    s.type = Type::AnchoredAdaptive;
    s.width = width;
    // The limit itself counts as a tablet: width 728 gives height 90, width 727 gives 50.
    s.height = width >= 728 ? 90 : 50;  // phones get the short strip, tablets the tall one
    return s;
}

FullScreenAd::FullScreenAd(Format format, std::string adUnitId, std::optional<ResponseInfo> info, int id)
    : format_(format), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(info)), id_(id) {}

void FullScreenAd::Destroy() {
    BannerNetwork::Instance().DestroyAd(*this);
}

void FullScreenAd::ShowAd(std::function<void(const Reward&)> onReward) {
    // Stored before the show starts, because PlayThrough reads it from the ad when it grants the
    // reward.
    onReward_ = std::move(onReward);
    BannerNetwork::Instance().ShowFullScreen(*this);
}

// Wraps the typed callback in one that takes the base class, so loads of all formats can share one
// pending list. The static cast holds because AnswerLoad creates the class that belongs to the
// format passed here; the two must be changed together. A failed load passes a null ad, which
// stays null through the cast.
void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    BannerNetwork::Instance().LoadFullScreen(
        Format::AppOpen, adUnitId, request,
        [cb = std::move(callback)](std::shared_ptr<FullScreenAd> ad, const auto& e) {
            if (cb) cb(std::static_pointer_cast<AppOpenAd>(ad), e);
        });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    BannerNetwork::Instance().LoadFullScreen(
        Format::Interstitial, adUnitId, request,
        [cb = std::move(callback)](std::shared_ptr<FullScreenAd> ad, const auto& e) {
            if (cb) cb(std::static_pointer_cast<InterstitialAd>(ad), e);
        });
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    BannerNetwork::Instance().LoadFullScreen(
        Format::Rewarded, adUnitId, request,
        [cb = std::move(callback)](std::shared_ptr<FullScreenAd> ad, const auto& e) {
            if (cb) cb(std::static_pointer_cast<RewardedAd>(ad), e);
        });
}

BannerView::BannerView(Passkey, std::string adUnitId, AdSize size, AdPosition position, int id)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), id_(id) {}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size,
                                               AdPosition position) {
    return BannerNetwork::Instance().MakeBanner(adUnitId, size, position);
}

void BannerView::LoadAd(const AdRequest& request) {
    BannerNetwork::Instance().LoadBanner(*this, request);
}

// The call is journaled even on a destroyed view, but the visibility of such a view no longer
// changes.
void BannerView::Show() {
    BannerNetwork::Instance().BannerCall(*this, "BannerView.Show");
    if (!destroyed_) hidden_ = false;
}

void BannerView::Hide() {
    BannerNetwork::Instance().BannerCall(*this, "BannerView.Hide");
    if (!destroyed_) hidden_ = true;
}

// Marks the view as finished while its owners may still hold it. FillBanner and the other driver
// calls refuse a destroyed view, so a sandbox fill that is already timed has no effect on it.
void BannerView::Destroy() {
    BannerNetwork::Instance().BannerCall(*this, "BannerView.Destroy");
    destroyed_ = true;
    loading_ = false;
}

}  // namespace banner

BannerNetwork& BannerNetwork::Instance() {
    detail::RegisterProcessReset();
    static BannerNetwork instance;
    return instance;
}

// Returns to the state before initialisation and forgets pending loads, banners, subscribers of
// AppStateChanged and the ad on screen. The counters restart too, so the next ad or banner is #1
// again.
void BannerNetwork::Reset() {
    AppStateChanged.Clear();
    journal_.Clear();
    appPauseOnBackground_ = raiseOnMainThread_ = false;
    requestConfiguration_ = {};
    initialized_ = false;
    initCallback_.reset();
    inspectorCallbacks_.clear();
    pending_.clear();
    showing_.reset();
    banners_.clear();
    nextPending_ = 0;
    nextId_ = 0;
}

// ---- SDK face ----

void BannerNetwork::SetAppPauseOnBackground(bool pause) {
    journal_.Record("SetAppPauseOnBackground", {pause ? "true" : "false"});
    appPauseOnBackground_ = pause;
}

void BannerNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    journal_.Record("SetRaiseAdEventsOnMainThread", {onMainThread ? "true" : "false"});
    raiseOnMainThread_ = onMainThread;
}

void BannerNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::string ids;
    for (auto& id : configuration.testDeviceIds) ids += (ids.empty() ? "" : ",") + id;
    journal_.Record("SetRequestConfiguration",
                    {ids, std::to_string(static_cast<int>(configuration.tagForChildDirectedTreatment))});
    requestConfiguration_ = configuration;
}

void BannerNetwork::Initialize(InitCallback onComplete) {
    Dispatch::Attach();
    journal_.Record("Initialize");
    // The optional itself marks a running initialisation, so it counts as pending even when the
    // caller passed an empty callback. After a failed start both conditions are false and
    // Initialize can be called again.
    if (initialized_ || initCallback_) return;  // one initialisation at a time
    initCallback_ = std::move(onComplete);
    if (Sandbox::IsEnabled()) {
        Dispatch::After(Sandbox::Settings().initDelay, [] {
            InitializationStatus status;
            status.adapterStatusMap["SandboxAdapter"] = {AdapterState::Ready, "Sandbox adapter", 0};
            Instance().CompleteInit(status);
        });
    }
}

void BannerNetwork::OpenAdInspector(InspectorCallback onClosed) {
    Dispatch::Attach();
    journal_.Record("OpenAdInspector");
    // Requests are answered in order, oldest first; AnswerInspector takes one callback each time.
    inspectorCallbacks_.push_back(std::move(onClosed));
    if (Sandbox::IsEnabled()) Dispatch::After(0, [] { Instance().AnswerInspector(); });
}

// Gives each request its own pending entry and id, so two loads of the same ad unit are answered
// separately, unlike banner loads, which join. The id is what a timer uses to find the entry
// later.
void BannerNetwork::LoadFullScreen(Format format, const std::string& adUnitId, const AdRequest& request,
                                   ErasedCallback callback) {
    Dispatch::Attach();
    journal_.Record(std::string(ToString(format)) + ".Load", {adUnitId, Extras(request)});
    uint64_t id = ++nextPending_;
    pending_.push_back({id, format, adUnitId, std::move(callback)});
    // Before initialisation the entry just waits in pending_, and CompleteInit schedules it.
    if (Sandbox::IsEnabled() && initialized_) ScheduleSandboxLoad(id);
}

// Starts a show or refuses it with an event raised inside this call. An ad can be shown once:
// shown_ is set on acceptance and not cleared afterwards. A refusal leaves it unset, so an ad
// turned away because another was on screen can be shown later.
void BannerNetwork::ShowFullScreen(FullScreenAd& ad) {
    Dispatch::Attach();
    journal_.Record(std::string(ToString(ad.format())) + ".Show", {ad.adUnitId()});
    std::string why;
    if (ad.destroyed_)
        why = "The ad has been destroyed";
    else if (ad.shown_)
        why = "The ad has already been shown";
    else if (showing_)
        why = "Another full screen ad is showing";
    if (!why.empty()) {
        AdError error{kAdNotReady, "sdk.banner", why};
        Sandbox::Trace(kWho, fmt::format("{} #{} failed to show: {}", ToString(ad.format()), ad.id(), why));
        ad.OnAdFullScreenContentFailed.Raise(error);
        return;
    }
    ad.shown_ = true;
    ad.showing_ = true;
    // shared_from_this needs an ad that a shared_ptr already owns, which holds for the ads
    // AnswerLoad makes with make_shared. The reference is released by PlayThrough, FailShow or
    // Reset.
    showing_ = ad.shared_from_this();  // on screen it lives on, as the platform's activity keeps it
    Sandbox::Trace(kWho, fmt::format("{} #{} showing", ToString(ad.format()), ad.id()));
    if (Sandbox::IsEnabled()) {
        PlayOptions options;
        // The bounds are in currency units and correspond to 2000 and 50000 micros.
        options.paid = SandboxValue(0.002, 0.05);
        Dispatch::After(0, [options] { Instance().PlayThrough(options); });
    }
}

// Only marks the ad, so later shows are refused. An ad already on screen stays in showing_ and can
// still be played to its end.
void BannerNetwork::DestroyAd(FullScreenAd& ad) {
    journal_.Record(std::string(ToString(ad.format())) + ".Destroy", {ad.adUnitId()});
    ad.destroyed_ = true;
}

std::shared_ptr<banner::BannerView> BannerNetwork::MakeBanner(const std::string& adUnitId, AdSize size,
                                                              AdPosition position) {
    Dispatch::Attach();
    journal_.Record("BannerView.Create", {adUnitId, fmt::format("{}x{}", size.width, size.height),
                                          std::to_string(static_cast<int>(position))});
    auto view = std::make_shared<BannerView>(banner::Passkey{}, adUnitId, size, position, ++nextId_);
    // The list holds weak references, so the caller alone keeps a view alive. Expired entries are
    // removed whenever a banner is made, which stops the list from growing with views long gone.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    banners_.push_back(view);
    return view;
}

void BannerNetwork::LoadBanner(BannerView& view, const AdRequest& request) {
    Dispatch::Attach();
    journal_.Record("BannerView.LoadAd", {std::to_string(view.id()), view.adUnitId(), Extras(request)});
    // An ignored call is in the journal, but it changes neither the stored request nor loadSeq_,
    // so the timer of the load in flight stays valid.
    if (view.destroyed_ || view.loading_) return;  // a load in flight is joined
    view.lastRequest_ = request;
    view.loading_ = true;
    // A new number makes a timer set for an earlier load of this view recognisable as out of date.
    ++view.loadSeq_;
    if (Sandbox::IsEnabled() && initialized_) ScheduleSandboxBanner(view.shared_from_this());
}

void BannerNetwork::BannerCall(const BannerView& view, const char* call) {
    journal_.Record(call, {std::to_string(view.id()), view.adUnitId()});
}

// ---- Driver face ----

BannerNetwork::InitializationStatus BannerNetwork::DefaultStatus() {
    InitializationStatus status;
    status.adapterStatusMap["SimAdapter"] = {AdapterState::Ready, "Simulated adapter", 0};
    return status;
}

// Ends the pending initialisation. A call without a status means failure: the callback still runs,
// with an empty optional, but initialized_ stays false, loads remain held and Initialize may be
// called again. Returns false when nothing is pending.
bool BannerNetwork::CompleteInit(std::optional<InitializationStatus> status) {
    if (!initCallback_) return false;
    InitCallback cb = std::move(*initCallback_);
    // Cleared before the callback runs, so a callback told of a failure can call Initialize again
    // at once.
    initCallback_.reset();
    initialized_ = status.has_value();
    Sandbox::Trace(
        kWho, status ? fmt::format("initialization complete, {} adapters", status->adapterStatusMap.size())
                     : std::string("initialization completed without a status"));
    if (initialized_ && Sandbox::IsEnabled()) {
        // Loads asked for before the start were held; answer them now. What the callback asks
        // for schedules itself.
        for (auto& p : pending_) ScheduleSandboxLoad(p.id);
        // BannerViews returns owning pointers, so each view stays alive during the loop, and
        // destroyed views are already left out.
        for (auto& view : BannerViews())
            if (view->loading_) ScheduleSandboxBanner(view);
    }
    // Has to come after the loops above. Loads requested by the callback find initialized_ set and
    // schedule themselves; if the loops ran later, they would give those loads a second timer.
    if (cb) engine::Guarded("BannerNetwork initialization callback", [&] { cb(status); });
    return true;
}

// Answers one pending load, either with a fill, which builds the ad, or without one, which gives
// the callback a null ad. Returns false before initialisation and for an id that is unknown or
// already answered, so a second answer to the same load does nothing.
bool BannerNetwork::AnswerLoad(uint64_t id, std::optional<Fill> fill, std::optional<LoadAdError> error) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [&](const PendingLoad& p) { return p.id == id; });
    if (!initialized_ || it == pending_.end()) return false;
    // The entry is moved out and erased before the callback runs. The callback may start another
    // load, which appends to pending_ and could invalidate the iterator.
    PendingLoad p = std::move(*it);
    pending_.erase(it);
    std::shared_ptr<FullScreenAd> ad;
    if (fill) {
        std::optional<ResponseInfo> info;
        if (fill->withResponseInfo)
            info = ResponseInfo{fmt::format("sim-response-{}", p.id),
                                AdapterResponseInfo{fill->adSourceName, "", ""}};
        // Ads and banners share this counter, so a banner #1 can be followed by an ad #2. Pending
        // loads are numbered separately, and a failed load uses up no ad number.
        int adId = ++nextId_;
        switch (p.format) {
            case Format::AppOpen:
                ad = std::make_shared<AppOpenAd>(banner::Passkey{}, p.adUnitId, info, adId);
                break;
            case Format::Interstitial:
                ad = std::make_shared<InterstitialAd>(banner::Passkey{}, p.adUnitId, info, adId);
                break;
            case Format::Rewarded:
                ad = std::make_shared<RewardedAd>(banner::Passkey{}, p.adUnitId, info, adId);
                break;
        }
        Sandbox::Trace(kWho, fmt::format("{} {} loaded as #{} from {}", ToString(p.format), p.adUnitId, adId,
                                         fill->adSourceName));
    } else {
        Sandbox::Trace(kWho, fmt::format("{} {} failed to load: {}", ToString(p.format), p.adUnitId,
                                         error ? error->ToString() : std::string("no ad")));
    }
    // The error is passed on as given, so a failure reported without one reaches the callback with
    // neither an ad nor an error.
    if (p.callback) engine::Guarded("BannerNetwork load callback", [&] { p.callback(ad, error); });
    return true;
}

bool BannerNetwork::FillLoad(Format format, const std::string& adUnitId, Fill fill) {
    // Entries are in request order, so the oldest match is answered. An empty ad unit id matches
    // every unit of the format. The loop must return right after AnswerLoad, which erases from the
    // list being walked.
    for (auto& p : pending_)
        if (p.format == format && (adUnitId.empty() || p.adUnitId == adUnitId))
            return AnswerLoad(p.id, fill, std::nullopt);
    return false;
}

bool BannerNetwork::FailLoad(Format format, const std::string& adUnitId, std::optional<LoadAdError> error) {
    // Picks the entry by the same rule as FillLoad, and leaves the loop at once for the same
    // reason.
    for (auto& p : pending_)
        if (p.format == format && (adUnitId.empty() || p.adUnitId == adUnitId))
            return AnswerLoad(p.id, std::nullopt, std::move(error));
    return false;
}

int BannerNetwork::PendingLoads(Format format, const std::string& adUnitId) const {
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [&](const PendingLoad& p) {
        return p.format == format && (adUnitId.empty() || p.adUnitId == adUnitId);
    }));
}

bool BannerNetwork::PlayThrough() {
    PlayOptions defaults;
    return PlayThrough(defaults);
}

// Plays the ad on screen through to its close in one call, raising opened, impression, the
// optional click, payment and reward, then closed. Returns false when no ad is showing.
bool BannerNetwork::PlayThrough(const PlayOptions& options) {
    // A second owning reference, which keeps the ad alive even if a handler releases showing_ or
    // the caller drops its own pointer.
    std::shared_ptr<FullScreenAd> ad = showing_;
    if (!ad) return false;
    std::string what = fmt::format("{} #{}", ToString(ad->format()), ad->id());
    Sandbox::Trace(kWho, what + " opened");
    // The format's name without the SDK's "Ad" ending, as the other networks name theirs.
    std::string format = ToString(ad->format());
    // "RewardedAd" becomes "Rewarded": the last two of its ten characters are cut.
    if (format.ends_with("Ad")) format.resize(format.size() - 2);
    AdShown().Raise({kWho, format, ad->adUnitId()});
    ad->OnAdFullScreenContentOpened.Raise();
    Sandbox::Trace(kWho, what + " impression recorded");
    ad->OnAdImpressionRecorded.Raise();
    if (options.click) {
        Sandbox::Trace(kWho, what + " clicked");
        ad->OnAdClicked.Raise();
    }
    if (options.paid) {
        Sandbox::Trace(kWho, what + " paid " + Micros(*options.paid));
        ad->OnAdPaid.Raise(*options.paid);
    }
    // Other formats earn no reward even when the options ask for one. The reward comes before the
    // closed event, so a handler of that event already knows whether it was granted.
    if (ad->format() == Format::Rewarded && options.reward) {
        Sandbox::Trace(kWho, fmt::format("{} reward granted: {} {}", what, options.rewardGiven.amount,
                                         options.rewardGiven.type));
        // Works on a copy, because the callback could call ShowAd on this ad again and so replace
        // onReward_ while it is running.
        if (auto cb = ad->onReward_)
            engine::Guarded("BannerNetwork reward callback", [&] { cb(options.rewardGiven); });
    }
    ad->showing_ = false;
    // A handler above may have ended this show and started another ad, whose reference must not be
    // released here. The slot is freed before the closed event, so its handler can show the next
    // ad.
    if (showing_ == ad) showing_.reset();
    Sandbox::Trace(kWho, what + " closed");
    ad->OnAdFullScreenContentClosed.Raise();
    return true;
}

// Ends the show with an error instead of playing it. The screen is free before the event is
// raised, so a handler can show another ad, but this one keeps shown_ and cannot be shown again.
bool BannerNetwork::FailShow(AdError error) {
    std::shared_ptr<FullScreenAd> ad = showing_;
    if (!ad) return false;
    ad->showing_ = false;
    showing_.reset();
    Sandbox::Trace(
        kWho, fmt::format("{} #{} failed to show: {}", ToString(ad->format()), ad->id(), error.ToString()));
    ad->OnAdFullScreenContentFailed.Raise(error);
    return true;
}

// Returns the views that are alive and not destroyed, in the order they were created. The owning
// pointers let callers raise events without a view vanishing halfway.
std::vector<std::shared_ptr<banner::BannerView>> BannerNetwork::BannerViews() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& w : banners_)
        if (auto s = w.lock(); s && !s->destroyed_) out.push_back(s);
    return out;
}

bool BannerNetwork::FillBanner(const std::shared_ptr<BannerView>& view, Fill fill) {
    if (!view || !initialized_ || view->destroyed_ || !view->loading_) return false;
    // The state is complete before the event is raised, so a handler can read the new response
    // information or call LoadAd again without being treated as joining this load.
    view->loading_ = false;
    view->loaded_ = true;
    // Cleared first, so a fill without response information does not leave that of the previous ad
    // behind. With it, view 3 at loadSeq_ 2 gets the id "sim-banner-3-2".
    view->responseInfo_.reset();
    if (fill.withResponseInfo)
        view->responseInfo_ = ResponseInfo{fmt::format("sim-banner-{}-{}", view->id(), view->loadSeq_),
                                           AdapterResponseInfo{fill.adSourceName, "", ""}};
    Sandbox::Trace(kWho, fmt::format("BannerView #{} loaded from {}", view->id(), fill.adSourceName));
    view->OnBannerAdLoaded.Raise();
    return true;
}

bool BannerNetwork::FailBanner(const std::shared_ptr<BannerView>& view, LoadAdError error) {
    if (!view || !initialized_ || view->destroyed_ || !view->loading_) return false;
    // Only the load ends: loaded_ and the response information of an earlier fill are kept, so a
    // banner that was filled before can still be refreshed.
    view->loading_ = false;
    Sandbox::Trace(kWho, fmt::format("BannerView #{} failed to load: {}", view->id(), error.ToString()));
    view->OnBannerAdLoadFailed.Raise(error);
    return true;
}

bool BannerNetwork::FillNextBanner(Fill fill) {
    // Takes the view created first among those loading, which need not be the one whose load was
    // requested first.
    for (auto& v : BannerViews())
        if (v->loading_) return FillBanner(v, fill);
    return false;
}

bool BannerNetwork::FailNextBanner(LoadAdError error) {
    for (auto& v : BannerViews())
        if (v->loading_) return FailBanner(v, error);
    return false;
}

// Simulates the network replacing the ad in a banner that has been filled at least once. The
// payment follows only if the view is visible after the loaded event, whose handlers may have
// hidden or destroyed it.
bool BannerNetwork::RefreshBanner(const std::shared_ptr<BannerView>& view, Fill fill, AdValue paid) {
    if (!view || view->destroyed_ || !view->loaded_) return false;
    // FillBanner accepts only a view that is loading, so the refresh poses as a load. The new
    // sequence number also makes a sandbox timer still waiting for this view ignore it.
    view->loading_ = true;
    ++view->loadSeq_;
    if (!FillBanner(view, fill)) return false;
    if (view->IsVisible()) PayBanner(view, paid);
    return true;
}

// Needs a view that is not destroyed, but checks neither visibility nor a fill; the callers that
// care test IsVisible first.
bool BannerNetwork::PayBanner(const std::shared_ptr<BannerView>& view, AdValue value) {
    if (!view || view->destroyed_) return false;
    Sandbox::Trace(kWho, fmt::format("BannerView #{} paid {}", view->id(), Micros(value)));
    view->OnAdPaid.Raise(value);
    return true;
}

bool BannerNetwork::ClickBanner(const std::shared_ptr<BannerView>& view) {
    if (!view || view->destroyed_) return false;
    Sandbox::Trace(kWho, fmt::format("BannerView #{} clicked", view->id()));
    view->OnAdClicked.Raise();
    return true;
}

bool BannerNetwork::OpenBanner(const std::shared_ptr<BannerView>& view) {
    if (!view || view->destroyed_) return false;
    Sandbox::Trace(kWho, fmt::format("BannerView #{} opened full screen content", view->id()));
    view->OnAdFullScreenContentOpened.Raise();
    return true;
}

bool BannerNetwork::CloseBanner(const std::shared_ptr<BannerView>& view) {
    if (!view || view->destroyed_) return false;
    Sandbox::Trace(kWho, fmt::format("BannerView #{} closed full screen content", view->id()));
    view->OnAdFullScreenContentClosed.Raise();
    return true;
}

void BannerNetwork::RaiseAppStateChanged(AppState state) {
    Sandbox::Trace(kWho, std::string("app state ") + ToString(state));
    AppStateChanged.Raise(state);
}

bool BannerNetwork::AnswerInspector(std::optional<AdInspectorError> error) {
    if (inspectorCallbacks_.empty()) return false;
    // Taken out of the queue before it runs, so a callback that opens the inspector again adds a
    // new request and is not answered twice. An empty error means that the inspector opened.
    InspectorCallback cb = std::move(inspectorCallbacks_.front());
    inspectorCallbacks_.erase(inspectorCallbacks_.begin());
    Sandbox::Trace(kWho, error ? "inspector failed: " + error->ToString() : std::string("inspector opened"));
    if (cb) engine::Guarded("BannerNetwork inspector callback", [&] { cb(error); });
    return true;
}

// ---- Sandbox ----

void BannerNetwork::ScheduleSandboxLoad(uint64_t pendingId) {
    Fill fill{Sandbox::NetworkName(), true};
    // The timer carries the id and not a reference, since pending_ may have changed by then. If
    // the driver has already answered the load, AnswerLoad finds no entry and does nothing.
    Dispatch::After(Sandbox::LoadDelay(),
                    [pendingId, fill] { Instance().AnswerLoad(pendingId, fill, std::nullopt); });
}

// Times a fill for the view's current load and, if the view is visible after it, a payment. The
// weak reference keeps the timer from prolonging the life of a view its owner has dropped.
void BannerNetwork::ScheduleSandboxBanner(const std::shared_ptr<BannerView>& view) {
    std::weak_ptr<BannerView> weak = view;
    uint64_t seq = view->loadSeq_;
    Fill fill{Sandbox::NetworkName(), true};
    // These bounds correspond to 100 and 2000 micros, well below those of a full screen ad.
    AdValue paid = SandboxValue(0.0001, 0.002);
    Dispatch::After(Sandbox::LoadDelay(), [weak, seq, fill, paid] {
        auto v = weak.lock();
        // Skips a view that is gone or whose load has been superseded: a timer set at loadSeq_ 1
        // does nothing once RefreshBanner or a new LoadAd has raised it to 2.
        if (!v || v->loadSeq_ != seq) return;
        auto& n = Instance();
        if (n.FillBanner(v, fill) && v->IsVisible()) n.PayBanner(v, paid);
    });
}

}  // namespace sdk
