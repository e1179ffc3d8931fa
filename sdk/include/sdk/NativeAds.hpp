#pragma once
// Simulator of the native-ad SDK. Its holder is a component placed on a screen or a level; the
// game asks it to fetch an ad, shows and hides it with the screen, and listens to its paid
// event (micro-units and a currency code).
//
// SDK face (main thread): NativeAdHolder::Fetch, Show, Hide, OnAdPaid, and its state queries.
// Driver face (NativeAds::Instance()): the live holders, FillFetch/FailFetch, Pay.
//
// Defaults where a real SDK is open:
//   - a holder is shown until hidden; a filled ad is on screen while the holder is shown;
//   - a fetch while fetching joins it; a fetch while an ad is loaded keeps that ad on screen
//     until the result (a failure leaves the holder empty);
//   - nothing is consumed by showing: a native ad stays until it is replaced;
//   - every event is raised on the calling thread. The sandbox fills each fetch after a load
//     delay and pays one impression per fill once the ad is on screen.
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "sdk/Common.hpp"
#include "sdk/EventSource.hpp"
#include "sdk/Journal.hpp"

namespace sdk {

class NativeAdHolder final : public engine::Behaviour {
public:
    NativeAdHolder();
    ~NativeAdHolder() override;

    // Editor value: the native unit to fetch from.
    std::string adUnitId = "native";

    EventSource<const AdValue&> OnAdPaid{"NativeAds.OnAdPaid"};

    void Fetch();
    void Show();
    void Hide();

    bool IsFetching() const { return fetching_; }
    bool IsLoaded() const { return loaded_; }
    bool IsShown() const { return shown_; }
    // On screen: loaded and shown.
    bool IsVisible() const { return loaded_ && shown_; }
    int fetches() const { return fetches_; }
    UnitState State() const;

private:
    friend class NativeAds;
    bool fetching_ = false;
    uint64_t fetchSeq_ = 0;
    bool loaded_ = false;
    bool shown_ = true;
    bool paidThisFill_ = false;
    int fetches_ = 0;
};

class NativeAds final {
public:
    static NativeAds& Instance();
    void Reset();

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    // Live holders in creation order.
    std::vector<engine::Ref<NativeAdHolder>> Holders() const;
    // Answer the holder's fetch; false when none is in flight.
    bool FillFetch(NativeAdHolder& holder);
    bool FailFetch(NativeAdHolder& holder);
    // Raise the holder's paid event (an impression of its ad).
    bool Pay(NativeAdHolder& holder, AdValue value);
    // Every holder with a fetch in flight; how many were answered.
    int FillAllFetches();

    NativeAds(const NativeAds&) = delete;
    NativeAds& operator=(const NativeAds&) = delete;

private:
    NativeAds() = default;
    friend class NativeAdHolder;
    void Register(NativeAdHolder& holder);
    void Unregister(NativeAdHolder& holder);
    void Record(const NativeAdHolder& holder, const char* call);
    void ScheduleSandboxFill(NativeAdHolder& holder);
    void SandboxImpression(NativeAdHolder& holder);

    Journal journal_;
    std::vector<engine::Ref<NativeAdHolder>> holders_;
};

}  // namespace sdk
