#pragma once
// The part of an interstitial or rewarded unit that every network adapter shares: failed loads
// retried after 2, 4, 8, 16, 32 and then every 64 seconds, the counter back to 0 on a success,
// the revenue of each loaded ad entered in the advertisement manager's collection under the
// network's key, the pacing clock moved when the ad closes, and the one reward completion.
//
// One unit has at most one retry waiting: a new load (the manager's stale reload, the end of
// the no-ads day, a display failure) drops the one scheduled, since that load's answer decides
// the next retry. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Component.hpp"
#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Ref.hpp"

namespace TORVEXA {

enum class AdKind { Interstitial, Rewarded };

// 2, 4, 8, 16, 32, then 64 seconds for every further failure.
float RetryDelay(int attempt);

class FullScreenUnit final {
public:
    // `loader` names the owner's described no-argument load operation, which the retries call
    // by name and `load` calls at once; `retryAttempt` is the owner's failure counter of this unit.
    FullScreenUnit(engine::Behaviour& owner, AdKind kind, const char* networkKey, const char* loader,
                   int& retryAttempt, std::function<void()> load);
    FullScreenUnit(const FullScreenUnit&) = delete;
    FullScreenUnit& operator=(const FullScreenUnit&) = delete;

    // Before every load of the unit.
    void BeginLoad();
    // The counter returns to 0; a reported revenue becomes the network's entry (revenue, game
    // clock) in the manager's collection of this kind. A load without revenue writes nothing.
    void Loaded(std::optional<double> revenue);
    // One failure more and one retry after RetryDelay of the new count.
    void LoadFailed();
    bool RetryPending() const;

    // The primary networks' handlers: "OnInterstitialAdLoaded" (or "OnRewardedAdLoaded") and
    // Loaded; "On...AdLoadFailed: " with the error and LoadFailed; a failed show reloads at
    // once; a closed ad moves the pacing clock and reloads.
    void OnLoaded(std::optional<double> revenue);
    void OnLoadFailed(const std::string& error);
    void OnShowFailed();
    void OnClosed();

    // A full-screen ad of this network closed: the manager's pacing clock moves to now.
    static void Closed();

private:
    engine::Behaviour& owner_;
    AdKind kind_;
    const char* networkKey_;
    const char* loader_;
    int& retryAttempt_;
    std::function<void()> load_;
};

// The completion of the rewarded show in progress: a later show replaces it; the reward runs
// it once and clears it. A reward with no completion set does nothing.
void GrantReward(std::function<void()>& OnRewardEarned);

// The SDK's reward handler for an adapter with a completion slot: it may run on the SDK's
// thread, so it only writes `line` to the log and queues the grant, which finds the adapter
// again on the main thread.
template <class T>
auto QueueRewardHandler(std::shared_ptr<engine::MainThreadQueue> queue, T* self, const char* line) {
    // The handle is made here, on the main thread; off it, it is only copied.
    return [queue = std::move(queue), ref = engine::Ref<T>(self), line](auto&&...) {
        engine::Log::Info(line);
        queue->Push([ref] {
            if (T* s = ref.Get()) GrantReward(s->OnRewardEarned);
        });
    };
}

}  // namespace TORVEXA
