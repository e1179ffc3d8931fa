/*
 * Simulates native ads that live in scene objects. Holders register themselves with the NativeAds
 * singleton on construction and leave on destruction; their calls are journalled there and their
 * fetches answered by FillFetch or FailFetch. With Sandbox enabled, fetches are filled by a timer
 * and a visible loaded ad is paid once per fill.
 */
#include "sdk/NativeAds.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ProcessReset.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace {
constexpr const char* kWho = "NativeAds";
}

NativeAdHolder::NativeAdHolder() {
    NativeAds::Instance().Register(*this);
}
NativeAdHolder::~NativeAdHolder() {
    NativeAds::Instance().Unregister(*this);
}

UnitState NativeAdHolder::State() const {
    // Loaded wins over fetching: Fetch leaves the present ad in place, so a holder refreshing its
    // ad still reports Ready or Showing.
    if (loaded_) return IsVisible() ? UnitState::Showing : UnitState::Ready;
    return fetching_ ? UnitState::Loading : UnitState::Empty;
}

void NativeAdHolder::Fetch() {
    auto& n = NativeAds::Instance();
    n.Record(*this, "Fetch");
    // Counts joined calls as well, whereas fetchSeq_ advances just for a fetch that really starts.
    ++fetches_;
    if (fetching_) return;  // joins
    fetching_ = true;
    ++fetchSeq_;
    if (Sandbox::IsEnabled()) n.ScheduleSandboxFill(*this);
}

void NativeAdHolder::Show() {
    NativeAds::Instance().Record(*this, "Show");
    shown_ = true;
    // Show and the fill can come in either order, so both try for the impression.
    if (Sandbox::IsEnabled()) NativeAds::Instance().SandboxImpression(*this);
}

void NativeAdHolder::Hide() {
    NativeAds::Instance().Record(*this, "Hide");
    shown_ = false;
}

NativeAds& NativeAds::Instance() {
    detail::RegisterProcessReset();
    static NativeAds instance;
    return instance;
}

void NativeAds::Reset() {
    journal_.Clear();
    // Holders belong to their scenes; they stay registered while they live.
    std::erase_if(holders_, [](const engine::Ref<NativeAdHolder>& r) { return !r; });
}

void NativeAds::Register(NativeAdHolder& holder) {
    holders_.emplace_back(&holder);
}

void NativeAds::Unregister(NativeAdHolder& holder) {
    // The same pass sweeps out references whose holders are already gone.
    std::erase_if(holders_,
                  [&](const engine::Ref<NativeAdHolder>& r) { return r.id() == holder.id() || !r; });
}

void NativeAds::Record(const NativeAdHolder& holder, const char* call) {
    Dispatch::Attach();
    journal_.Record(call, {holder.gameObject() ? holder.name() : std::string(), holder.adUnitId});
}

// Returns a copy without dying holders, so a loop over it is not disturbed when handlers create or
// destroy holders.
std::vector<engine::Ref<NativeAdHolder>> NativeAds::Holders() const {
    std::vector<engine::Ref<NativeAdHolder>> out;
    for (auto& r : holders_)
        if (r && !r->IsDestroying()) out.push_back(r);
    return out;
}

bool NativeAds::FillFetch(NativeAdHolder& holder) {
    if (!holder.fetching_) return false;
    holder.fetching_ = false;
    holder.loaded_ = true;
    // A new fill may earn one new impression.
    holder.paidThisFill_ = false;
    Sandbox::Trace(kWho, fmt::format("{} native ad loaded", holder.name()));
    if (Sandbox::IsEnabled()) SandboxImpression(holder);
    return true;
}

bool NativeAds::FailFetch(NativeAdHolder& holder) {
    if (!holder.fetching_) return false;
    holder.fetching_ = false;
    // A failed refresh also drops the ad loaded earlier.
    holder.loaded_ = false;
    Sandbox::Trace(kWho, fmt::format("{} native ad failed to load", holder.name()));
    return true;
}

// Needs a loaded ad but checks neither visibility nor paidThisFill_, so a driver can pay
// repeatedly.
bool NativeAds::Pay(NativeAdHolder& holder, AdValue value) {
    if (!holder.loaded_) return false;
    Sandbox::Trace(kWho, fmt::format("{} paid {} micros {}", holder.name(), value.value, value.currencyCode));
    holder.OnAdPaid.Raise(value);
    return true;
}

int NativeAds::FillAllFetches() {
    int n = 0;
    for (auto& r : Holders())
        if (r->fetching_ && FillFetch(*r)) ++n;
    return n;
}

void NativeAds::ScheduleSandboxFill(NativeAdHolder& holder) {
    // The holder may be destroyed before the timer fires, so the timer keeps an engine reference
    // and looks it up again.
    engine::Ref<NativeAdHolder> ref(&holder);
    uint64_t seq = holder.fetchSeq_;
    Dispatch::After(Sandbox::LoadDelay(), [ref, seq] {
        NativeAdHolder* h = ref.Get();
        if (!h || !h->fetching_ || h->fetchSeq_ != seq) return;
        Instance().FillFetch(*h);
    });
}

void NativeAds::SandboxImpression(NativeAdHolder& holder) {
    if (!holder.IsVisible() || holder.paidThisFill_) return;
    // Set before Pay, so a handler that calls Show again cannot earn a second payment.
    holder.paidThisFill_ = true;
    // Converts to micros: 0.0012 becomes 1200. Rounding matters because the floating-point product
    // can fall just below the whole number.
    AdValue value{static_cast<int64_t>(std::llround(Sandbox::Revenue(0.0002, 0.004) * 1e6)), "USD",
                  AdValue::PrecisionType::Estimated};
    Pay(holder, value);
}

}  // namespace sdk
