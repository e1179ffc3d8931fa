/*
 * Start-up is a chain of asynchronous steps: dependency check, remote defaults, fetch, activation,
 * then a pass that hands each value to the ad manager, the cross-promotion manager or this object.
 * Each step is started from the main-thread continuation of the one before, and the continuations
 * that need the manager hold a Ref to it and stop once it is gone. Two queues, drained in Update,
 * carry deferred work: the general one runs from the first frame, the analytics one only after
 * isFirebaseInitialized is set. Messaging is started beside the remote-configuration chain and
 * does not wait for it.
 */
#include "services/ServicesManager/ServicesManager.hpp"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "engine/Application.hpp"
#include "engine/Clock.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Ref.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"
#include "sdk/Common.hpp"
#include "sdk/Social.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/Utils/WholeNumber.hpp"

namespace TORVEXA {

namespace {

using sdk::RemoteConfig;

// Whole numbers are held as text, the form ApplyKey parses; the banner flag is the one boolean,
// read through BooleanValue. Each key here has its branch in ApplyKey, so a new setting needs an
// entry in both places.
const RemoteConfig::Defaults& RemoteDefaults() {
    static const RemoteConfig::Defaults defaults{
        {"adduration", "15"},
        {"ad_inhouse", ""},
        {"ad_timeout", "15"},
        {"banner_refresh_time", "15"},
        {"use_full_collapsible_banner", false},
        {"backup_network", "0"},
        {"adduration_popup", "40"},
    };
    return defaults;
}

// "yyyy-MM-dd", whatever the device's culture: the stored date must read back the same.
std::string IsoDate(const engine::DateTime& t) {
    // The zero padding matters: 5 March 2024 becomes "2024-03-05", the ten characters that
    // ParseIsoDate insists on.
    return fmt::format("{:04}-{:02}-{:02}", t.Year(), t.Month(), t.Day());
}

std::optional<engine::DateTime> ParseIsoDate(const std::string& text) {
    // The length is tested first, so that positions 4 and 7 exist when they are read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Reads a fixed run of digits, or gives -1 at the first other character; no valid result is
    // negative, so -1 is unambiguous. For "2024-03-05", digits(5, 2) goes from 0 to 0 to 3.
    auto digits = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    // Digits alone do not make a date, so the three numbers must also pass the calendar check
    // before FromCivil gets them.
    if (year < 0 || month < 0 || day < 0 || !engine::DateTime::IsValidCivil(year, month, day, 0, 0, 0))
        return std::nullopt;
    return engine::DateTime::FromCivil(year, month, day);
}

// One key of the apply pass: false when its whole number does not parse, which ends the pass.
bool ApplyKey(ServicesManager& self, const std::string& key, const RemoteConfig::ConfigValue& value) {
    // Parsing happens only in the branches that call this, so a text value such as the game list
    // is not taken for a malformed number.
    auto whole = [&]() { return ParseWholeNumber(value.StringValue()); };
    // Intervals may be 0 but not negative; time-outs and refresh times must be positive. A
    // refused number leaves the value in force and the pass goes on.
    auto refused = [&](int number) {
        engine::Log::Warning(
            fmt::format("Remote value {} of {} refused; the current value stays", number, key));
    };
    AdsManager* ads = nullptr;
    // Looks the ad manager up on first use and keeps it in ads, which the branches may use only
    // after this has returned non-null. With no manager the value is dropped, but the key still
    // counts as handled and the pass goes on.
    auto manager = [&]() {
        if (!ads) ads = AdsManager::Instance();
        return ads;
    };
    // The numeric branches share this pattern. Here "15" sets 15 seconds and "0" is accepted, "-5"
    // is logged and changes nothing, and text that is no whole number returns false and stops the
    // pass.
    if (key == "adduration") {
        auto n = whole();
        if (!n) return false;
        if (*n < 0)
            refused(*n);
        else if (manager())
            ads->AdDuration = static_cast<float>(*n);
    } else if (key == "ad_inhouse") {
        // An empty list is not passed on, so it does not reach the cross-promotion manager as a
        // new list.
        if (!value.StringValue().empty())
            if (CrossAdsManager* cross = CrossAdsManager::Instance())
                cross->InitCrossAds(value.StringValue());
    } else if (key == "ad_timeout") {
        auto n = whole();
        if (!n) return false;
        if (*n <= 0)
            refused(*n);
        else if (manager())
            ads->adTimeOut = static_cast<float>(*n);
    } else if (key == "banner_refresh_time") {
        auto n = whole();
        if (!n) return false;
        if (*n <= 0)
            refused(*n);
        else if (manager() && ads->admob)
            ads->admob->bannerRefreshTime = static_cast<float>(*n);
    } else if (key == "use_full_collapsible_banner") {
        if (manager()) ads->IsUseFullCollapsibleBanner = value.BooleanValue();
    } else if (key == "backup_network") {
        auto n = whole();
        if (!n) return false;
        // Any number that parses is handed on as it is, negative ones included; no range is
        // checked here.
        if (manager()) ads->SetBackupNetwork(*n);
    } else if (key == "adduration_popup") {
        auto n = whole();
        if (!n) return false;
        if (*n < 0)
            refused(*n);
        else
            self.AdDurationPopup = static_cast<float>(*n);
    }
    // Reached for applied, refused and unknown keys alike, so a remote key without a branch above
    // does not stop the keys after it.
    return true;
}

}  // namespace

ServicesManager::ServicesManager() : topic(engine::Application::identifier) {}

// ---- creation and destruction ----

void ServicesManager::Awake() {
    Singleton<ServicesManager>::Awake();
    // Also in a duplicate that the base is destroying: the social SDK hears of every activation.
    sdk::Social& social = sdk::Social::Instance();
    // An SDK that is already running only needs the activation; returning here avoids a second
    // Init.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            // The callback captures nothing and asks for the SDK again, so it does not depend on
            // this manager still being alive when the SDK answers.
            sdk::Social& s = sdk::Social::Instance();
            if (s.IsInitialized())
                s.ActivateApp();
            else
                engine::Log::Info("Failed to Initialize the Korvo SDK");
        },
        &ServicesManager::OnHideKorvo);
}

// The push handlers capture a bare this, so they must be unsubscribed before the object goes away.
// A token of 0 stands for "not subscribed"; resetting both keeps that meaning true.
void ServicesManager::OnDestroy() {
    sdk::Push& push = sdk::Push::Instance();
    push.MessageReceived.Unsubscribe(messageToken_);
    push.TokenReceived.Unsubscribe(tokenToken_);
    messageToken_ = tokenToken_ = 0;
    Singleton<ServicesManager>::OnDestroy();
}

void ServicesManager::OnHideKorvo(bool /*isGameShown*/) {
    engine::Log::Info("OnHideKorvo");
}

// ---- start ----

void ServicesManager::Start() {
    // The check can finish after this object has been destroyed. The Ref then gives null and the
    // continuation returns, where a captured this would dangle.
    engine::Ref<ServicesManager> self(this);
    sdk::Dependencies::Instance().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self](sdk::Task<sdk::DependencyStatus> task) {
            ServicesManager* manager = self.Get();
            if (!manager) return;
            // A check that faulted or was cancelled answered nothing: the services stay off.
            manager->dependencyStatus =
                task.IsCompletedSuccessfully() ? task.Result() : sdk::DependencyStatus::UnavailableOther;
            if (manager->dependencyStatus == sdk::DependencyStatus::Available) {
                manager->InitializeFirebase();
            } else {
                engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                                   sdk::ToString(manager->dependencyStatus));
            }
        });
}

void ServicesManager::InitializeFirebase() {
    engine::Log::Info("Firebase Initialized");
    // Opens the analytics queue, yet events already waiting go out only after collection is
    // enabled below: Update runs on this same thread and cannot drain the queue before this method
    // returns.
    isFirebaseInitialized = true;
    sdk::Analytics::Instance().SetAnalyticsCollectionEnabled(true);
    InitializeFirebaseRemoteConfig();
    InitializeFirebaseMessaging();
}

// ---- remote configuration ----

void ServicesManager::InitializeFirebaseRemoteConfig() {
    engine::Ref<ServicesManager> self(this);
    // The outcome of registering the defaults is not looked at: the fetch runs regardless.
    RemoteConfig::Instance()
        .SetDefaultsAsync(RemoteDefaults())
        .ContinueWithOnMainThread([self](sdk::Task<void>) {
            engine::Log::Info("RemoteConfig configured and ready!");
            if (ServicesManager* manager = self.Get()) manager->FetchDataAsync();
        });
}

// The task returned is the continuation's, so it ends after FetchComplete has run and not when the
// fetch itself ends.
sdk::Task<void> ServicesManager::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    engine::Ref<ServicesManager> self(this);
    // A cache expiration of zero: every start-up fetches afresh.
    return RemoteConfig::Instance()
        .FetchAsync(engine::TimeSpan{})
        .ContinueWithOnMainThread([self](sdk::Task<void> fetchTask) {
            if (ServicesManager* manager = self.Get()) manager->FetchComplete(fetchTask);
        });
}

void ServicesManager::FetchComplete(const sdk::Task<void>& fetchTask) {
    // These tests only choose the log line. Whether anything is applied depends on lastFetchStatus
    // below, not on the state of the task.
    if (fetchTask.IsCanceled())
        engine::Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted())
        engine::Log::Info("Fetch completed successfully!");

    const RemoteConfig::ConfigInfo info = RemoteConfig::Instance().Info();
    // Kept in a member because the apply pass runs later, after activation, and logs the time of
    // this fetch.
    fetchInfo_ = info;
    switch (info.lastFetchStatus) {
        case RemoteConfig::LastFetchStatus::Success: {
            engine::Ref<ServicesManager> self(this);
            // Activation starts from Update's next drain of this queue instead of inside the fetch
            // continuation.
            ExecuteOnMainThread.Push([self] {
                if (ServicesManager* manager = self.Get()) manager->ActivateAndApply();
            });
            break;
        }
        // This case and those below apply nothing and start no new fetch, so the settings keep the
        // values they have.
        case RemoteConfig::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + engine::FormatGeneral(info.throttledEndTime));
            else if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case RemoteConfig::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
        default:
            engine::Log::Info("Default");
            break;
    }
}

void ServicesManager::ActivateAndApply() {
    engine::Ref<ServicesManager> self(this);
    // The activation's result is not looked at: the pass applies what the client lists.
    RemoteConfig::Instance().ActivateAsync().ContinueWithOnMainThread([self](sdk::Task<bool>) {
        if (ServicesManager* manager = self.Get()) manager->ApplyRemoteValues();
    });
}

void ServicesManager::ApplyRemoteValues() {
    engine::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {}).",
                                  engine::FormatGeneral(fetchInfo_.fetchTime)));
    RemoteConfig& config = RemoteConfig::Instance();
    // The order of the client's keys matters because a failed key ends the loop. If it lists
    // adduration "20", ad_timeout "x" and adduration_popup "30" in that order, 20 is applied and
    // AdDurationPopup stays as it was.
    for (const std::string& key : config.Keys()) {
        const RemoteConfig::ConfigValue value = config.GetValue(key);
        engine::Log::Info("key: " + key + " - " + value.StringValue());
        // A malformed whole number ends the pass here; the keys before it stay applied.
        if (!ApplyKey(*this, key, value)) return;
    }
}

// ---- push messaging ----

void ServicesManager::InitializeFirebaseMessaging() {
    sdk::Push& push = sdk::Push::Instance();
    // The handlers are attached before the requests below, so that a message or token arriving
    // meanwhile finds them in place. The token guards keep a repeated call from subscribing twice.
    if (!messageToken_)
        messageToken_ = push.MessageReceived.Subscribe(
            [this](const sdk::Push::MessageReceivedEventArgs& e) { OnMessageReceived(e); });
    if (!tokenToken_)
        tokenToken_ = push.TokenReceived.Subscribe(
            [this](const sdk::Push::TokenReceivedEventArgs& e) { OnTokenReceived(e); });
    push.SubscribeAsync(topic).ContinueWithOnMainThread(
        [](sdk::Task<void> task) { LogTaskCompletion(task, "SubscribeAsync"); });
    engine::Log::Info("Firebase Messaging Initialized");
    push.SetTokenRegistrationOnInitEnabled(false);
    push.RequestPermissionAsync().ContinueWithOnMainThread(
        [](sdk::Task<void> task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

// Returns true only for a task that completed successfully; cancelled, faulted and unfinished
// tasks all give false. Both messaging requests use it just for its log lines.
bool ServicesManager::LogTaskCompletion(const sdk::Task<void>& task, const std::string& operation) {
    if (task.IsCanceled()) {
        engine::Log::Info(operation + " canceled.");
        return false;
    }
    if (task.IsFaulted()) {
        engine::Log::Info(operation + " encounted an error.");
        for (const sdk::TaskError& error : task.Errors()) {
            // The code is optional. When present it is read as a push error code and named in the
            // log; otherwise the message stands alone.
            if (error.code)
                engine::Log::Info(fmt::format(
                    "Error.{}: {}", sdk::push::ToString(static_cast<sdk::push::ErrorCode>(*error.code)),
                    error.message));
            else
                engine::Log::Info(error.message);
        }
        return false;
    }
    if (task.IsCompletedSuccessfully()) {
        engine::Log::Info(operation + " completed");
        return true;
    }
    // Reached only by a task that is neither cancelled, faulted nor successfully completed;
    // nothing is logged for it.
    return false;
}

void ServicesManager::OnMessageReceived(const sdk::Push::MessageReceivedEventArgs& e) {
    const sdk::Push::Message& message = e.message;
    engine::Log::Info("Received a new message");
    // The notification, and the Android part inside it, are optional, so each is tested before it
    // is read; a message carrying only data skips this block.
    if (message.notification) {
        engine::Log::Info("title: " + message.notification->title);
        engine::Log::Info("body: " + message.notification->body);
        if (message.notification->android)
            engine::Log::Info("android channel_id: " + message.notification->android->channelId);
    }
    if (!message.from.empty()) engine::Log::Info("from: " + message.from);
    if (!message.link.empty()) engine::Log::Info("link: " + message.link);
    if (!message.data.empty()) {
        engine::Log::Info("data:");
        for (const auto& [key, value] : message.data) engine::Log::Info(" " + key + ": " + value);
    }
}

void ServicesManager::OnTokenReceived(const sdk::Push::TokenReceivedEventArgs& token) {
    // The token is a credential of this device: never logged whole.
    engine::Log::Info("Received Registration Token: " + sdk::ShortSecret(token.token));
    // The handler may be on the messaging client's thread, so the attribution call is left to
    // Update. The action owns a copy of the token, since the event arguments may be gone by then.
    ExecuteOnMainThread.Push([value = token.token] { sdk::Attribution::Instance().SetPushToken(value); });
}

// ---- the game's traffic ----

void ServicesManager::LogEventFirebase(const std::string& eventName) {
    // The name is copied into the action because the wait can be long: nothing leaves this queue
    // until the dependency check has passed.
    LogEventFirebaseQueue.Push([eventName] { sdk::Analytics::Instance().LogEvent(eventName); });
}

void ServicesManager::LogEventAdjust(const std::string& eventToken) {
    // Uses the general queue, which drains regardless of isFirebaseInitialized, so attribution
    // events do not wait for the dependency check.
    ExecuteOnMainThread.Push(
        [eventToken] { sdk::Attribution::Instance().TrackEvent(sdk::Attribution::Event(eventToken)); });
}

void ServicesManager::TrackLevelCompletion(int levelNumber) {
    engine::Ref<ServicesManager> self(this);
    ExecuteOnMainThread.Push([self, levelNumber] {
        ServicesManager* manager = self.Get();
        if (!manager) return;
        // The day is worked out when the action runs, and if no date is stored yet this call also
        // stores today's. Level 12 finished on day 3 is sent as "completed_level_12" with
        // "day_of_play_level_12" set to "D3".
        const int days = manager->GetDaySinceFirstPlay();
        sdk::Analytics::Instance().LogEvent(
            fmt::format("completed_level_{}", levelNumber),
            {sdk::Analytics::Parameter(fmt::format("day_of_play_level_{}", levelNumber),
                                       fmt::format("D{}", days))});
        engine::Log::Info(fmt::format("Logged: Level {} completed on day {}", levelNumber, days));
    });
}

// The cast at the end cuts toward zero: a difference of 2.7 days gives 2. A clock set back before
// the stored date can give a negative count, for example -1.5 days gives -1, so callers must not
// assume a minimum of 0.
int ServicesManager::GetDaySinceFirstPlay() {
    const engine::DateTime now = engine::Clock::Current().Now();
    const std::string stored = engine::Prefs::GetString(FirstPlayDateKey, "");
    // A missing entry and an empty one read alike through the default, and either one starts the
    // count today.
    if (stored.empty()) {
        engine::Prefs::SetString(FirstPlayDateKey, IsoDate(now));
        return 0;
    }
    std::optional<engine::DateTime> first = ParseIsoDate(stored);
    if (!first) {
        // Kept as it is: the saved game is not rewritten on a guess.
        engine::Log::Error("first_play_date is not a date: " + stored);
        return 0;
    }
    // Clock-time difference; the fraction of a day is dropped.
    return static_cast<int>((now - *first).TotalDays());
}

// ---- per frame ----

void ServicesManager::Update() {
    ExecuteOnMainThread.Drain();
    // Until the flag is set the events stay queued in order and are not dropped. The general queue
    // is drained first, so an event that one of its actions adds here can go out in the same
    // frame.
    if (isFirebaseInitialized) LogEventFirebaseQueue.Drain();
}

void ServicesManager::Describe(engine::TypeBuilder<ServicesManager>& t) {
    t.Field("topic", &ServicesManager::topic);
}

}  // namespace TORVEXA
