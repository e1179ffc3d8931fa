/*
 * Turns the load and close events of one interstitial or rewarded unit into delayed reloads on the
 * owning behaviour, revenue entries and a pacing timestamp. An adapter calls BeginLoad ahead of
 * its SDK request and then passes the SDK's answer to the On... handlers, which update the owner's
 * failure counter through a reference. The grant of a reward stands apart and works only on the
 * slot it is given.
 */
#include "services/AdsManager/Mediations/FullScreenUnit.hpp"

#include <algorithm>
#include <utility>

#include "engine/Time.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace TORVEXA {

float RetryDelay(int attempt) {
    // The clamp caps the wait and keeps the shift in range: attempt 3 gives 1 << 3 = 8 s, while
    // attempt 9 is cut to 6 and gives 64 s.
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

FullScreenUnit::FullScreenUnit(engine::Behaviour& owner, AdKind kind, const char* networkKey,
                               const char* loader, int& retryAttempt, std::function<void()> load)
    : owner_(owner),
      kind_(kind),
      networkKey_(networkKey),
      loader_(loader),
      retryAttempt_(retryAttempt),
      load_(std::move(load)) {}

void FullScreenUnit::BeginLoad() {
    owner_.CancelInvoke(loader_);
}

void FullScreenUnit::Loaded(std::optional<double> revenue) {
    retryAttempt_ = 0;
    if (!revenue) return;
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;  // the application is quitting
    AdCollection& collection =
        kind_ == AdKind::Interstitial ? manager->InterstitialAdCollection : manager->RewardedAdCollection;
    collection[networkKey_] = {*revenue, engine::Time::time};
}

void FullScreenUnit::LoadFailed() {
    retryAttempt_ += 1;
    // Cancelled first so that two failures in a row leave one retry waiting, the later one with
    // the longer delay.
    owner_.CancelInvoke(loader_);
    owner_.Invoke(loader_, RetryDelay(retryAttempt_));
}

bool FullScreenUnit::RetryPending() const {
    return owner_.IsInvoking(loader_);
}

void FullScreenUnit::OnLoaded(std::optional<double> revenue) {
    engine::Log::Info(kind_ == AdKind::Interstitial ? "OnInterstitialAdLoaded" : "OnRewardedAdLoaded");
    Loaded(revenue);
}

void FullScreenUnit::OnLoadFailed(const std::string& error) {
    engine::Log::Info(
        (kind_ == AdKind::Interstitial ? "OnInterstitialAdLoadFailed: " : "OnRewardedAdLoadFailed: ") +
        error);
    LoadFailed();
}

void FullScreenUnit::OnShowFailed() {
    if (load_) load_();
}

void FullScreenUnit::OnClosed() {
    Closed();
    if (load_) load_();
}

void FullScreenUnit::Closed() {
    if (AdsManager* manager = AdsManager::Instance()) manager->LastTimeShowFullScreenAd = engine::Time::time;
}

void GrantReward(std::function<void()>& OnRewardEarned) {
    if (!OnRewardEarned) return;
    // The slot is emptied before the call, so a completion that starts another rewarded show can
    // store its own without losing it here.
    auto completion = std::exchange(OnRewardEarned, nullptr);
    completion();
}

}  // namespace TORVEXA
