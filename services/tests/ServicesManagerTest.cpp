/*
 * Drives ServicesManager through its start-up by answering the simulated SDK clients by hand and
 * stepping frames in between. The order is fixed: the dependency check is answered, analytics,
 * messaging and remote configuration start, the fetch is answered, and then the values are
 * activated and applied. SetUp stops with the check pending, so a test chooses how far to go with
 * PassCheck, AnswerFetch or Launch. Results are read from the log, the clients' journals and the
 * fields that receive remote values. Many tests clear the log just before the step they examine,
 * because they compare it whole.
 */
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <thread>

#include "ServicesFixture.hpp"
#include "engine/Application.hpp"
#include "engine/Clock.hpp"
#include "engine/Prefs.hpp"
#include "engine/testing/CaseTable.hpp"
#include "services/Utils/WholeNumber.hpp"

using namespace services_test;
using TORVEXA::AdsManager;
using TORVEXA::ServicesManager;
using Values = std::vector<std::pair<std::string, std::string>>;
using engine::testing::NamedCase;

namespace {

// What the receivers of the remote values hold before any remote value is applied.
constexpr const char* kUntouched = "adduration=0 timeout=30 refresh=15 full=false backup=0 popup=0";

// Holds the advertisement scene and a ServicesManager side by side, since remote values land in
// both. After SetUp the dependency check has been requested but not answered.
class ServicesManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ads = CreateAdsScene();
        engine::SceneObject* object = world->InstantiateJson(
            R"({"name": "ServicesManager", "components": [{"type": "ServicesManager"}]})");
        // A failed instantiation gives null here, and the assertion below then fails SetUp, which
        // keeps the test body from running.
        services = object ? object->GetComponent<ServicesManager>() : nullptr;
        ASSERT_TRUE(services);
        world->Step();  // the first frame: the dependency check starts
    }

    // The check passes and its continuation runs: the services start.
    void PassCheck() {
        // Expects exactly one waiting check, so this helper works once per test and not after a
        // test has answered the check itself. A failed ASSERT leaves this helper but not the test
        // that called it.
        ASSERT_EQ(sdk::Dependencies::Instance().Answer(sdk::DependencyStatus::Available), 1);
        world->Step(2);  // check continuation, then the set-defaults continuation that fetches
        // A pending fetch is what AnswerFetch needs; without it there is nothing to answer.
        ASSERT_EQ(sdk::RemoteConfig::Instance().PendingFetches(), 1);
    }
    // The fetch is answered; the activation and the apply pass follow within a few frames.
    void AnswerFetch(const sdk::RemoteConfig::FetchAnswer& answer) {
        ASSERT_TRUE(sdk::RemoteConfig::Instance().AnswerFetch(answer));
        // Activation and the apply pass run as later continuations, so checking the receivers
        // straight after the answer would be too early.
        world->Step(4);
    }
    void Launch(const Values& values) {
        PassCheck();
        AnswerFetch(sdk::RemoteConfig::FetchAnswer::Success(values));
    }

    // The receivers of the remote values, in one comparable line.
    std::string Applied() const {
        // The values sit in three objects: the manager, the Admob adapter and ServicesManager
        // itself. The backup network is cast to its number so that it can be formatted and
        // compared with the remote value.
        return fmt::format("adduration={} timeout={} refresh={} full={} backup={} popup={}",
                           ads.manager->AdDuration, ads.manager->adTimeOut, ads.admob->bannerRefreshTime,
                           ads.manager->IsUseFullCollapsibleBanner,
                           static_cast<int>(ads.manager->BackupAdNetwork), services->AdDurationPopup);
    }
    // Matches a whole line at one log level, where Logged takes no level. Use it when the severity
    // is part of what is being tested.
    bool HasLine(engine::LogLevel level, const std::string& line) const {
        auto lines = world->log().Lines(level);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // These pointers refer to components in the world's scene, so they must not be used once
    // TearDown has reset the world or the object has been destroyed.
    AdsScene ads;
    ServicesManager* services = nullptr;
};

// One way the check can fail: answer resolves the pending check, and line is the single error
// expected in the log afterwards.
struct DependencyFailure : NamedCase {
    std::function<void()> answer;
    const char* line;
};

class ServicesManagerFailedCheckTest : public ServicesManagerTest,
                                       public ::testing::WithParamInterface<DependencyFailure> {};

TEST_P(ServicesManagerFailedCheckTest, AFailingDependencyCheckLeavesEveryServiceOffForTheRun) {
    const DependencyFailure& c = GetParam();
    // Queued before the answer, so the test can show that the event is neither sent nor dropped
    // when the check fails.
    services->LogEventFirebase("LevelLoaded_01");
    world->log().Clear();
    c.answer();
    // Five seconds leave room for a late start or a retry to show itself before the state is
    // checked.
    world->StepSeconds(5);
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error), std::vector<std::string>{c.line});
    EXPECT_FALSE(services->IsFirebaseInitialized());
    EXPECT_TRUE(sdk::Analytics::Instance().Events().empty()) << "queued events are kept, never sent";
    EXPECT_EQ(services->LogEventFirebaseQueue.Size(), 1u);
    EXPECT_FALSE(sdk::Analytics::Instance().CollectionEnabled());
    // Empty journals show that the remote configuration and push clients were not called at all,
    // not merely that their calls failed.
    EXPECT_EQ(sdk::RemoteConfig::Instance().journal().size(), 0u);
    EXPECT_EQ(sdk::Push::Instance().journal().size(), 0u);
    EXPECT_EQ(Applied(), kUntouched);
}

// The first case is a check that completes with a bad status, and that status is named in the log.
// In the other two the task itself faults or is cancelled, so there is no status to name and the
// log says UnavailableOther.
INSTANTIATE_TEST_SUITE_P(
    Failures, ServicesManagerFailedCheckTest,
    ::testing::Values(
        DependencyFailure{
            {"Missing"},
            [] { sdk::Dependencies::Instance().Answer(sdk::DependencyStatus::UnavailableMissing); },
            "Could not resolve all Firebase dependencies: UnavailableMissing"},
        DependencyFailure{
            {"Faulted"},
            [] {
                sdk::Dependencies::Instance().Fail(sdk::TaskStatus::Faulted, {{"no play services", {}}});
            },
            "Could not resolve all Firebase dependencies: UnavailableOther"},
        DependencyFailure{{"Cancelled"},
                          [] { sdk::Dependencies::Instance().Fail(sdk::TaskStatus::Cancelled); },
                          "Could not resolve all Firebase dependencies: UnavailableOther"}),
    engine::testing::CaseName());

TEST_F(ServicesManagerTest, APassingCheckStartsAnalyticsRemoteConfigurationAndMessagingInOrder) {
    // SetUp's single frame already started the check, before this test answers anything.
    EXPECT_EQ(sdk::Dependencies::Instance().journal().Count("CheckAndFixDependenciesAsync"), 1);
    world->log().Clear();
    PassCheck();
    EXPECT_EQ(world->log().Lines(),
              (std::vector<std::string>{"Firebase Initialized", "Firebase Messaging Initialized",
                                        "RemoteConfig configured and ready!", "Fetching data..."}));
    EXPECT_TRUE(services->IsFirebaseInitialized());
    EXPECT_TRUE(sdk::Analytics::Instance().CollectionEnabled());
    const auto defaults = sdk::RemoteConfig::Instance().journal().Last("SetDefaultsAsync");
    ASSERT_TRUE(defaults);
    // These defaults differ from what the receivers hold: adduration is 15 here against 0,
    // ad_timeout 15 against 30 and adduration_popup 40 against 0. That is why the last check of
    // this test can tell whether defaults were applied too early.
    EXPECT_EQ(defaults->args,
              (std::vector<std::string>{"adduration=15", "ad_inhouse=", "ad_timeout=15",
                                        "banner_refresh_time=15", "use_full_collapsible_banner=false",
                                        "backup_network=0", "adduration_popup=40"}));
    EXPECT_EQ(sdk::RemoteConfig::Instance().journal().Count("FetchAsync", {"0"}), 1) << "no cache";
    EXPECT_EQ(sdk::Push::Instance().journal().Calls(),
              (std::vector<std::string>{"SubscribeAsync", "SetTokenRegistrationOnInitEnabled",
                                        "RequestPermissionAsync"}));
    // The JSON in SetUp gives no topic, and the subscription then uses the application's
    // identifier.
    EXPECT_EQ(sdk::Push::Instance().journal().Count("SubscribeAsync", {engine::Application::identifier}), 1);
    EXPECT_FALSE(sdk::Push::Instance().TokenRegistrationOnInitEnabled());
    EXPECT_EQ(Applied(), kUntouched) << "the registered defaults wait for a successful fetch";
}

TEST_F(ServicesManagerTest, TheApplyPassSetsEveryReceiverAndLogsEveryKey) {
    // A time after noon shows the 12-hour form in the log: 22:30:05 must come out as 10:30:05 PM,
    // with the month before the day.
    world->clock().Set(engine::DateTime::FromCivil(2026, 12, 27, 22, 30, 5, 0, engine::DateTimeKind::Local));
    world->log().Clear();
    // The values mix plain and awkward forms: " 12 " has spaces around it and "+1" has a sign, yet
    // both must parse. promo_text has no receiver and is there to show that unknown keys are still
    // logged.
    Launch({{"adduration", "20"},
            {"ad_inhouse", "3-https://cdn.example/v3.mp4-market://details?id=com.other-Other"},
            {"ad_timeout", "25"},
            {"banner_refresh_time", " 12 "},
            {"use_full_collapsible_banner", "true"},
            {"backup_network", "+1"},
            {"adduration_popup", "45"},
            {"promo_text", "hello"}});
    EXPECT_EQ(Applied(), "adduration=20 timeout=25 refresh=12 full=true backup=1 popup=45");
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time 12/27/2026 10:30:05 PM)."));
    // Lines carry the raw text, not the parsed number, so " 12 " leaves two spaces after the dash
    // and "+1" keeps its sign.
    for (const char* line :
         {"key: adduration - 20", "key: ad_timeout - 25", "key: banner_refresh_time -  12 ",
          "key: use_full_collapsible_banner - true", "key: backup_network - +1", "key: adduration_popup - 45",
          "key: promo_text - hello", "Init Cross Ads"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_LT(IndexOf("key: adduration_popup - 45"), IndexOf("key: promo_text - hello"))
        << "the client's order";
    // Cross-promotion has its list parsed by the end of one more frame.
    world->Step();
    // An ASSERT, because the next check indexes element 0 and must not run on an empty list.
    ASSERT_EQ(TORVEXA::CrossAdsManager::Instance()->parsed().size(), 1u)
        << "the list reached cross-promotion";
    EXPECT_EQ(TORVEXA::CrossAdsManager::Instance()->parsed()[0].gameName, "Other");
    EXPECT_EQ(sdk::RemoteConfig::Instance().journal().Count("FetchAsync"), 1) << "one fetch per process";
}

// Names the key to spoil, the text to put there, and the state of the receivers once the pass has
// stopped at that key.
struct MalformedValue : NamedCase {
    const char* key;
    const char* text;
    const char* applied;
};

class ServicesManagerMalformedValueTest : public ServicesManagerTest,
                                          public ::testing::WithParamInterface<MalformedValue> {};

TEST_P(ServicesManagerMalformedValueTest, AMalformedWholeNumberEndsThePassAtItsKey) {
    const MalformedValue& c = GetParam();
    // The order matters: the pass takes the keys in this order, so those before the spoiled one
    // are applied and those after it are not.
    Values values{{"adduration", "20"},          {"ad_timeout", "25"},
                  {"banner_refresh_time", "12"}, {"use_full_collapsible_banner", "true"},
                  {"backup_network", "1"},       {"adduration_popup", "45"}};
    // The loop binds by reference so that the replacement changes the list itself; a key missing
    // from the list would leave it unspoiled.
    for (auto& [key, text] : values)
        if (key == c.key) text = c.text;
    Launch(values);
    EXPECT_EQ(Applied(), c.applied);
    // The key is logged before its text is parsed, so even the value that ends the pass appears in
    // the log.
    EXPECT_TRUE(Logged(std::string("key: ") + c.key + " - " + c.text));
    // Nothing is logged after the key that ended the pass.
    EXPECT_EQ(world->log().Lines().back(), std::string("key: ") + c.key + " - " + c.text);
}

// Each expected line keeps what came before the bad key. With backup_network at 2147483648, one
// above the largest int, the results 20, 25, 12 and true are already in place, while backup and
// popup stay at 0. A bad adduration comes first and leaves everything untouched.
// use_full_collapsible_banner has no row because it is not a whole number.
INSTANTIATE_TEST_SUITE_P(
    Keys, ServicesManagerMalformedValueTest,
    ::testing::Values(MalformedValue{{"AdDuration"}, "adduration", "20.5", kUntouched},
                      MalformedValue{{"AdTimeOut"},
                                     "ad_timeout",
                                     "abc",
                                     "adduration=20 timeout=30 refresh=15 full=false backup=0 popup=0"},
                      MalformedValue{{"BannerRefreshTime"},
                                     "banner_refresh_time",
                                     "",
                                     "adduration=20 timeout=25 refresh=15 full=false backup=0 popup=0"},
                      MalformedValue{{"BackupNetwork"},
                                     "backup_network",
                                     "2147483648",
                                     "adduration=20 timeout=25 refresh=12 full=true backup=0 popup=0"},
                      MalformedValue{{"AdDurationPopup"},
                                     "adduration_popup",
                                     "4 5",
                                     "adduration=20 timeout=25 refresh=12 full=true backup=1 popup=0"}),
    engine::testing::CaseName());

// A refused number differs from a malformed one: "-5" parses, so the pass warns and moves on to
// the next key, while "20.5" would end it.
TEST_F(ServicesManagerTest, NegativeIntervalsAndNonPositiveTimesAreRefusedAndThePassGoesOn) {
    // Set to 7 so that keeping the current value can be told apart from falling back to the
    // initial 0.
    ads.manager->AdDuration = 7;
    // The limits differ by key: 0 is refused for ad_timeout, though the interval adduration
    // accepts it. backup_network at 2 leaves the backup at 0.
    Launch({{"adduration", "-5"},
            {"ad_timeout", "0"},
            {"banner_refresh_time", "-1"},
            {"use_full_collapsible_banner", "true"},
            {"backup_network", "2"},
            {"adduration_popup", "-3"}});
    EXPECT_EQ(Applied(), "adduration=7 timeout=30 refresh=15 full=true backup=0 popup=0")
        << "each refused number keeps the value in force; the next keys still apply";
    for (const char* line : {"Remote value -5 of adduration refused; the current value stays",
                             "Remote value 0 of ad_timeout refused; the current value stays",
                             "Remote value -1 of banner_refresh_time refused; the current value stays",
                             "Remote value -3 of adduration_popup refused; the current value stays"})
        EXPECT_TRUE(HasLine(engine::LogLevel::Warning, line)) << line;
    EXPECT_TRUE(Logged("key: adduration_popup - -3")) << "the pass ran to the end";
}

// Intervals of 0 are valid: they turn the pacing off.
TEST_F(ServicesManagerTest, IntervalsOfZeroAreTakenAndTurnThePacingOff) {
    // Starting from 7 means the 0 checked below can only have come from the remote value.
    ads.manager->AdDuration = 7;
    Launch({{"adduration", "0"}, {"adduration_popup", "0"}});
    EXPECT_EQ(ads.manager->AdDuration, 0.0f);
    EXPECT_EQ(services->AdDurationPopup, 0.0f);
}

// Accepted text is an optional sign followed by digits, with whitespace allowed around it but not
// inside, and the result must fit an int. Anything else gives nullopt rather than a partial or
// wrapped number: "1 2" does not become 1, and 2147483648 does not wrap to a negative.
TEST(WholeNumberTest, FollowsTheWholeNumberRuleOfRemoteValues) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"20", 20},
        {" 20\t", 20},
        {"+7", 7},
        {"-7", -7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"20.5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TORVEXA::ParseWholeNumber(text), expected) << '"' << text << '"';
}

using FetchAnswer = sdk::RemoteConfig::FetchAnswer;

// Pairs an answer to the fetch with the complete log expected after it, so an extra line fails the
// case as well as a missing one.
struct FetchOutcome : NamedCase {
    FetchAnswer answer;
    std::vector<std::string> lines;
};

// Sets the status alone and leaves the rest of the answer at its defaults. The task then still
// counts as completed, which is why such cases log "Fetch completed successfully!" before the line
// for their status.
FetchAnswer AnswerWithStatus(sdk::RemoteConfig::LastFetchStatus status) {
    FetchAnswer answer;
    answer.status = status;
    return answer;
}

class ServicesManagerFetchTest : public ServicesManagerTest,
                                 public ::testing::WithParamInterface<FetchOutcome> {};

TEST_P(ServicesManagerFetchTest, OnlyASuccessfulFetchLeadsToTheApplyPass) {
    PassCheck();
    world->log().Clear();
    AnswerFetch(GetParam().answer);
    // The added time would expose an activation that starts late, which the zero count below rules
    // out.
    world->StepSeconds(2);
    EXPECT_EQ(world->log().Lines(), GetParam().lines);
    EXPECT_EQ(sdk::RemoteConfig::Instance().journal().Count("ActivateAsync"), 0);
    EXPECT_EQ(Applied(), kUntouched);
}

// Cancelled and Failed end with the unknown-reason line, Invalid logs nothing after the general
// error, and Throttled adds the time when fetching may resume. That time is 15:04:05 on 2 January,
// written as 1/2/2027 3:04:05 PM without leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Answers, ServicesManagerFetchTest,
    ::testing::Values(
        FetchOutcome{
            {"Cancelled"}, FetchAnswer::Cancelled(), {"Fetch canceled.", "Fetch failed for unknown reason"}},
        FetchOutcome{{"Failed"},
                     FetchAnswer::Failure(),
                     {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        FetchOutcome{{"Invalid"},
                     FetchAnswer::Failure(sdk::RemoteConfig::FetchFailureReason::Invalid),
                     {"Fetch encountered an error."}},
        FetchOutcome{{"Throttled"},
                     FetchAnswer::Throttled(engine::DateTime::FromCivil(2027, 1, 2, 15, 4, 5)),
                     {"Fetch encountered an error.", "Fetch throttled until 1/2/2027 3:04:05 PM"}},
        FetchOutcome{{"Pending"},
                     AnswerWithStatus(sdk::RemoteConfig::LastFetchStatus::Pending),
                     {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        FetchOutcome{{"NeverFetched"},
                     AnswerWithStatus(sdk::RemoteConfig::LastFetchStatus::NoFetchYet),
                     {"Fetch completed successfully!", "Default"}}),
    engine::testing::CaseName());

TEST_F(ServicesManagerTest, AnalyticsEventsWaitForTheServicesAndThenGoOutInOrder) {
    for (const char* name : {"LevelLoaded_01", "Hint_01", "Lucky_Spin"}) services->LogEventFirebase(name);
    // The check is still unanswered, so however many frames pass, the queue must hold.
    world->StepSeconds(5);
    EXPECT_TRUE(sdk::Analytics::Instance().Events().empty());
    services->LogEventFirebase("NoAds1Day");
    // Answered directly instead of through PassCheck, which steps two frames and would hide
    // whether one frame is enough to send the queue.
    ASSERT_EQ(sdk::Dependencies::Instance().Answer(sdk::DependencyStatus::Available), 1);
    world->Step();
    std::vector<std::string> sent;
    for (const auto& e : sdk::Analytics::Instance().Events()) {
        sent.push_back(e.name);
        // Analytics collection has to be on before the queue is drained, and each event records
        // whether it was.
        EXPECT_TRUE(e.collectionEnabled) << e.name;
        EXPECT_TRUE(e.parameters.empty()) << e.name;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"LevelLoaded_01", "Hint_01", "Lucky_Spin", "NoAds1Day"}))
        << "sent in the first pass after the check, in call order";
    services->LogEventFirebase("LevelLoaded_02");
    EXPECT_EQ(sdk::Analytics::Instance().Events().size(), 4u) << "queued, not sent inside the call";
    world->Step();
    EXPECT_EQ(sdk::Analytics::Instance().Events().back().name, "LevelLoaded_02");
}

TEST_F(ServicesManagerTest, ThePushTokenAndMessagesArriveOffTheMainThreadAndAreActedOnFromTheQueue) {
    PassCheck();
    // From here the client raises its events on a thread of its own, so handlers run outside the
    // frame loop.
    sdk::Dispatch::SetOffMainThreadEvents(true);
    auto& push = sdk::Push::Instance();
    std::thread::id raisedOn;
    // The handler writes raisedOn on the client's thread; Settle must come before the test reads
    // it.
    push.TokenReceived.Subscribe([&](const auto&) { raisedOn = std::this_thread::get_id(); });
    world->log().Clear();
    const std::string token = "fcm0123456789abcdefTOKEN";
    push.RaiseToken(token);
    sdk::Dispatch::Settle();  // the client's thread has delivered
    EXPECT_NE(raisedOn, std::this_thread::get_id()) << "the handlers ran on the client's thread";
    // The log shows the first eight characters, fcm01234, followed by dots.
    EXPECT_EQ(world->log().Lines(), std::vector<std::string>{"Received Registration Token: fcm01234..."});
    EXPECT_FALSE(world->log().ContainsSubstring(token)) << "the token is never logged whole";
    EXPECT_FALSE(sdk::Attribution::Instance().PushToken()) << "handed over from the queue, not the handler";
    // One frame runs the queued work, and attribution then receives the whole token, not the
    // shortened one from the log.
    world->Step();
    EXPECT_EQ(sdk::Attribution::Instance().PushToken(), token);

    world->log().Clear();
    sdk::Push::Message full;
    full.from = "/topics/com.torvexa.riddles";
    full.link = "https://torvexa.com/news";
    full.data = {{"campaign", "winter"}, {"level", "12"}};
    full.notification = sdk::Push::Notification{"New levels", "Ten more riddles",
                                                sdk::Push::AndroidNotificationParams{"news"}};
    push.RaiseMessage(full);
    sdk::Dispatch::Settle();
    // A message with no fields set logs its heading alone: no empty title, sender, link or data
    // lines.
    push.RaiseMessage(sdk::Push::Message{});
    // No frame is stepped before the log is compared, so these lines are written by the handler
    // itself and not from the main queue.
    sdk::Dispatch::Settle();
    EXPECT_EQ(
        world->log().Lines(),
        (std::vector<std::string>{"Received a new message", "title: New levels", "body: Ten more riddles",
                                  "android channel_id: news", "from: /topics/com.torvexa.riddles",
                                  "link: https://torvexa.com/news", "data:", " campaign: winter",
                                  " level: 12", "Received a new message"}));
}

TEST_F(ServicesManagerTest, SubscriptionAndPermissionOutcomesAreOnlyLogged) {
    PassCheck();
    auto& push = sdk::Push::Instance();
    world->log().Clear();
    // The first error carries a code, which is logged as a prefix, Error.InvalidTopicName; the
    // second has none and appears as its bare text.
    ASSERT_TRUE(push.AnswerSubscription(
        sdk::TaskStatus::Faulted, {sdk::push::Error(sdk::push::ErrorCode::InvalidTopicName, "bad topic"),
                                   {"socket closed", std::nullopt}}));
    ASSERT_TRUE(push.AnswerPermission(sdk::TaskStatus::Cancelled));
    // The answers are logged by continuations that need a frame to run.
    world->Step();
    EXPECT_EQ(
        world->log().Lines(),
        (std::vector<std::string>{"SubscribeAsync encounted an error.", "Error.InvalidTopicName: bad topic",
                                  "socket closed", "RequestPermissionAsync canceled."}));
}

TEST_F(ServicesManagerTest, CompletedSubscriptionAndPermissionAreLoggedAndNothingIsRetried) {
    PassCheck();
    world->log().Clear();
    ASSERT_TRUE(sdk::Push::Instance().AnswerSubscription());
    ASSERT_TRUE(sdk::Push::Instance().AnswerPermission());
    world->StepSeconds(2);
    EXPECT_EQ(world->log().Lines(),
              (std::vector<std::string>{"SubscribeAsync completed", "RequestPermissionAsync completed"}));
    EXPECT_EQ(sdk::Push::Instance().PendingSubscriptions(), 0) << "nothing is retried";
}

TEST_F(ServicesManagerTest, TheFirstPlayDateIsStoredInIsoFormAndCountsWholeDays) {
    world->clock().Set(
        engine::DateTime::FromCivil(2026, 12, 9, 23, 50, 0, 0, engine::DateTimeKind::Local, 60));
    // The first call stores today's date and returns 0; later calls count from the stored date.
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 0);
    EXPECT_EQ(engine::Prefs::GetString("first_play_date"), "2026-12-09");
    world->clock().AdvanceSeconds(5 * 60);  // 23:55: still the first day
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 0);
    // Ten minutes after the first call the count is already 1, because calendar dates are compared
    // and not spans of 24 hours.
    world->clock().AdvanceSeconds(5 * 60);  // past midnight
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 1);
    EXPECT_EQ(engine::Prefs::GetString("first_play_date"), "2026-12-09") << "written once";

    // Two more days move the clock from 10 to 12 December, three dates after the 9th, hence D3 and
    // "day 3" below.
    world->clock().AdvanceSeconds(2 * 86400);
    world->log().Clear();
    services->TrackLevelCompletion(7);
    EXPECT_TRUE(sdk::Analytics::Instance().Events().empty()) << "queued";
    world->Step();
    const auto& events = sdk::Analytics::Instance().Events();
    ASSERT_EQ(events.size(), 1u) << "sent from the main queue, without waiting for analytics to start";
    EXPECT_EQ(events[0].name, "completed_level_7");
    EXPECT_EQ(events[0].parameters, (std::vector<sdk::Analytics::Parameter>{{"day_of_play_level_7", "D3"}}));
    EXPECT_EQ(world->log().Lines(), std::vector<std::string>{"Logged: Level 7 completed on day 3"});

    // A date in another form is not misread as some other day, and is left as it is.
    engine::Prefs::SetString("first_play_date", "12/09/2026");
    // The result 0 is the same as on the first day, so the error line is what tells an unreadable
    // date from a real one.
    EXPECT_EQ(services->GetDaySinceFirstPlay(), 0);
    EXPECT_TRUE(HasLine(engine::LogLevel::Error, "first_play_date is not a date: 12/09/2026"));
    EXPECT_EQ(engine::Prefs::GetString("first_play_date"), "12/09/2026");
}

TEST_F(ServicesManagerTest, TheSocialSdkStartsOnceAndHearsOfEveryActivation) {
    auto& social = sdk::Social::Instance();
    // Creating the manager in SetUp already asked for the social SDK to start, independently of
    // the dependency check, which is still pending here.
    EXPECT_EQ(social.journal().Count("Init", {"no-auth"}), 1);
    EXPECT_TRUE(social.CompleteInit(true));
    EXPECT_EQ(social.Activations(), 1);
    ASSERT_TRUE(social.RaiseHide(false));
    EXPECT_TRUE(Logged("OnHideKorvo"));

    // A duplicate runs its creation steps before the base destroys it.
    engine::SceneObject* second =
        world->InstantiateJson(R"({"name": "Second", "components": [{"type": "ServicesManager"}]})");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsDestroying());
    // The social SDK is already running, so the duplicate's creation adds an activation, taking
    // the count from 1 to 2.
    EXPECT_EQ(social.Activations(), 2);
    world->Step();
    EXPECT_EQ(ServicesManager::Instance(), services);
    EXPECT_EQ(sdk::Dependencies::Instance().journal().Count("CheckAndFixDependenciesAsync"), 1)
        << "the duplicate never starts the clients";

    // Returns the simulators to their starting state, so the next manager asks for initialization
    // again and this time it can be made to fail. The first manager is still alive, so the third
    // is a duplicate as well, but its creation steps run all the same.
    sdk::ResetAll();
    world->InstantiateJson(R"({"name": "Third", "components": [{"type": "ServicesManager"}]})");
    EXPECT_TRUE(sdk::Social::Instance().CompleteInit(false));
    EXPECT_TRUE(Logged("Failed to Initialize the Korvo SDK"));
}

TEST_F(ServicesManagerTest, DestructionRemovesThePushHandlers) {
    PassCheck();
    auto& push = sdk::Push::Instance();
    // The counts of 1 confirm that the handlers were attached; without them the zeros after
    // destruction would prove nothing.
    EXPECT_EQ(push.TokenReceived.SubscriberCount(), 1);
    EXPECT_EQ(push.MessageReceived.SubscriberCount(), 1);
    world->scene().Destroy(services->gameObject());
    // Destruction takes effect by the end of this frame, so the counts are read after it.
    world->Step();
    EXPECT_EQ(push.TokenReceived.SubscriberCount(), 0);
    EXPECT_EQ(push.MessageReceived.SubscriberCount(), 0);
    // A token raised now must find no handler; if one remained, it would run for a destroyed
    // manager and pass the token on.
    push.RaiseToken("late-token-123456");
    world->Step();
    EXPECT_FALSE(sdk::Attribution::Instance().PushToken());
    EXPECT_EQ(ServicesManager::Instance(), nullptr) << "none is created after the quit";
}

}  // namespace
