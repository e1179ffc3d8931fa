#pragma once
// Starts the outside services other than the ad networks and carries the game's traffic to them.
// On creation it starts the social SDK. Before its first frame it runs the service clients'
// dependency check; once that passes it enables analytics, registers the remote-configuration
// defaults, fetches (once per process), activates and applies the remote values, and starts push
// messaging. Analytics events wait in their own queue until analytics has started and then go out
// in the order they were sent; push tokens and attribution events go to the attribution client.
//
// Threads: everything runs on the main thread except the two push handlers, which the messaging
// client may raise on its own thread; they only log and queue. Each queue has its own lock, and
// an action runs with its queue's lock released, so an action may queue more.
#include <string>

#include "engine/MainThreadQueue.hpp"
#include "engine/Registry.hpp"
#include "sdk/Dependencies.hpp"
#include "sdk/Push.hpp"
#include "sdk/RemoteConfig.hpp"
#include "sdk/Task.hpp"
#include "services/Utils/Singleton.hpp"

namespace TORVEXA {

class ServicesManager : public Singleton<ServicesManager> {
public:
    ServicesManager();

    // The last answer of the dependency check.
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    // Opens the analytics queue.
    bool isFirebaseInitialized = false;
    engine::MainThreadQueue ExecuteOnMainThread;
    engine::MainThreadQueue LogEventFirebaseQueue;
    // The push-messaging topic: the app's own package identifier.
    std::string topic;
    // Seconds between in-level ad notices; 0 until a fetched value has been applied.
    float AdDurationPopup = 0;

    static constexpr const char* FirstPlayDateKey = "first_play_date";

    bool IsFirebaseInitialized() const { return isFirebaseInitialized; }
    // Sent once analytics has started, in call order.
    void LogEventFirebase(const std::string& eventName);
    // Tracked in the next per-frame pass, without revenue.
    void LogEventAdjust(const std::string& eventToken);
    void TrackLevelCompletion(int levelNumber);
    // Whole days since the stored first-play date; stores today on the first call.
    int GetDaySinceFirstPlay();

    // Push handlers; any thread.
    virtual void OnMessageReceived(const sdk::Push::MessageReceivedEventArgs& e);
    virtual void OnTokenReceived(const sdk::Push::TokenReceivedEventArgs& token);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ServicesManager>& t);

private:
    void InitializeFirebase();
    void InitializeFirebaseRemoteConfig();
    sdk::Task<void> FetchDataAsync();
    void FetchComplete(const sdk::Task<void>& fetchTask);
    void ActivateAndApply();
    void ApplyRemoteValues();
    void InitializeFirebaseMessaging();
    static bool LogTaskCompletion(const sdk::Task<void>& task, const std::string& operation);
    static void OnHideKorvo(bool isGameShown);

    // The information on the fetch that led to the apply pass.
    sdk::RemoteConfig::ConfigInfo fetchInfo_;
    int messageToken_ = 0;
    int tokenToken_ = 0;
};

}  // namespace TORVEXA
