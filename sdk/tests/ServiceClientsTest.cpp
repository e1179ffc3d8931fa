/*
 * Plays the server's side for the dependency, analytics, attribution, social, remote config and
 * push clients. Checks, fetches, subscriptions and permission requests return tasks that stay
 * pending until the test answers them. A task changes as soon as it is answered, but continuations
 * added with ContinueWithOnMainThread wait for world->Step. Tests therefore read tasks straight
 * away and step before looking at what a continuation wrote. Calls are also journalled with their
 * arguments as text, which several tests compare.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SdkFixture.hpp"

using namespace sdk;

using ServiceClientsTest = SdkTest;

TEST_F(ServiceClientsTest, DependencyCheckAnswersEveryPendingCheckOnTheNextFrame) {
    auto& d = Dependencies::Instance();
    std::vector<std::string> got;
    for (int i = 0; i < 2; ++i)
        d.CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [&](Task<DependencyStatus> t) { got.push_back(ToString(t.Result())); });
    EXPECT_EQ(d.PendingChecks(), 2);
    // One answer settles every waiting check, and the return value is how many there were.
    EXPECT_EQ(d.Answer(DependencyStatus::UnavailableOther), 2);
    // The tasks are done by now, but their continuations are queued for the main thread and run in
    // the step below.
    EXPECT_TRUE(got.empty());
    world->Step();
    EXPECT_EQ(got, (std::vector<std::string>{"UnavailableOther", "UnavailableOther"}));
    auto t = d.CheckAndFixDependenciesAsync();
    EXPECT_EQ(d.Fail(TaskStatus::Faulted, {{"broken", std::nullopt}}), 1);
    // Read from the task itself, so no step is needed.
    EXPECT_TRUE(t.IsFaulted());
}

TEST_F(ServiceClientsTest, AnalyticsRecordsEventsWithOrderedTypedParameters) {
    auto& a = Analytics::Instance();
    // Logged before collection is enabled: the event is still recorded, with collectionEnabled
    // false, so a test can tell early events apart.
    a.LogEvent("early");
    a.SetAnalyticsCollectionEnabled(true);
    // The parameter's type follows the C++ value: 0.25 is kept as a double and 3 as a long. Their
    // order is kept as well.
    a.LogEvent("ad_impression", {{"ad_platform", "SimPlatform"}, {"value", 0.25}, {"count", 3}});
    ASSERT_EQ(a.Events().size(), 2u);
    EXPECT_FALSE(a.Events()[0].collectionEnabled);
    const auto& e = a.Events()[1];
    EXPECT_TRUE(e.collectionEnabled);
    ASSERT_EQ(e.parameters.size(), 3u);
    EXPECT_EQ(e.parameters[0], (Analytics::Parameter{"ad_platform", "SimPlatform"}));
    EXPECT_TRUE(e.parameters[1].IsDouble());
    EXPECT_TRUE(e.parameters[2].IsLong());
    EXPECT_EQ(a.Count("ad_impression"), 1);
    // The journal flattens the event to its name followed by one "name=value" text per parameter.
    EXPECT_EQ(
        a.journal().Count("LogEvent", {"ad_impression", "ad_platform=SimPlatform", "value=0.25", "count=3"}),
        1);
}

TEST_F(ServiceClientsTest, AttributionRecordsRevenueEventsAndPushToken) {
    auto& at = Attribution::Instance();
    Attribution::AdRevenue r("sim_sdk");
    r.SetRevenue(0.0125, "USD");
    r.adRevenueNetwork = "Net";
    r.adRevenueUnit = "unit";
    r.adRevenuePlacement = "place";
    at.TrackAdRevenue(r);
    Attribution::Event e("tok");
    e.SetRevenue(0.0125, "USD");
    at.TrackEvent(e);
    at.TrackEvent(Attribution::Event("plain"));
    at.SetPushToken("push-1");
    ASSERT_EQ(at.AdRevenues().size(), 1u);
    EXPECT_EQ(at.AdRevenues()[0].adRevenuePlacement, "place");
    ASSERT_EQ(at.Events().size(), 2u);
    EXPECT_EQ(at.Events()[0].revenue, 0.0125);
    // An event that was given no revenue holds an empty optional, not zero.
    EXPECT_FALSE(at.Events()[1].revenue);
    EXPECT_EQ(at.PushToken(), "push-1");
    // The journal writes this revenue with six decimals, 0.0125 as "0.012500", while the recorded
    // object keeps the double unchanged.
    EXPECT_EQ(at.journal().Count("TrackAdRevenue", {"sim_sdk", "0.012500", "USD", "Net", "unit", "place"}),
              1);
}

TEST_F(ServiceClientsTest, AttributionRefusesAnEventWithoutItsToken) {
    auto& at = Attribution::Instance();
    Attribution::Event unnamed("");
    unnamed.SetRevenue(0.5, "USD");
    at.TrackEvent(unnamed);
    at.TrackEvent(Attribution::Event("tok"));
    ASSERT_EQ(at.Events().size(), 1u) << "only the named event is recorded";
    EXPECT_EQ(at.Events()[0].eventToken, "tok");
    EXPECT_EQ(at.RefusedEvents(), 1);
    // Two calls give two journal entries, but they split into one recorded and one refused event.
    // Journal counts alone therefore do not show what was accepted.
    EXPECT_EQ(at.journal().Count("TrackEvent"), 2) << "the call itself is still journalled";
    EXPECT_TRUE(world->log().Contains("[sdk] Attribution: event refused: missing event token"));
}

TEST_F(ServiceClientsTest, SocialInitialisesThroughItsCallbacksAndCountsActivations) {
    auto& s = Social::Instance();
    std::vector<std::string> got;
    // The callback gets no result and has to ask IsInitialized, since it runs after a failed start
    // too.
    s.Init([&] { got.push_back(s.IsInitialized() ? "init ok" : "init failed"); },
           [&](bool shown) { got.push_back(shown ? "shown" : "hidden"); });
    EXPECT_TRUE(s.InitPending());
    EXPECT_FALSE(s.IsInitialized());
    ASSERT_TRUE(s.CompleteInit(false));
    // The failed answer above already used up the request, so a new Init is needed before another
    // CompleteInit can succeed.
    EXPECT_FALSE(s.CompleteInit()) << "nothing pending";
    s.Init([&] { got.push_back(s.IsInitialized() ? "init ok" : "init failed"); }, nullptr);
    ASSERT_TRUE(s.CompleteInit(true));
    // The second Init replaced the first one's hide callback with null, so nobody is told and
    // "hidden" does not appear in got.
    EXPECT_FALSE(s.RaiseHide(false)) << "the later init gave no hide callback";
    s.ActivateApp();
    EXPECT_EQ(got, (std::vector<std::string>{"init failed", "init ok"}));
    EXPECT_EQ(s.Activations(), 1);
    EXPECT_EQ(s.journal().Calls(), (std::vector<std::string>{"Init", "Init", "ActivateApp"}));
}

// ---- Remote configuration ----

TEST_F(ServiceClientsTest, RemoteConfigListsDefaultsThenFetchedKeysAndActivationMakesThemCurrent) {
    auto& rc = RemoteConfig::Instance();
    bool defaultsDone = false;
    // Defaults of different types are stored as text: the bool false reads back as "false" below.
    rc.SetDefaultsAsync(
          {{"adduration", "15"}, {"use_full_collapsible_banner", false}, {"backup_network", "0"}})
        .ContinueWithOnMainThread([&](Task<void> t) { defaultsDone = t.IsCompletedSuccessfully(); });
    world->Step();
    EXPECT_TRUE(defaultsDone);
    EXPECT_EQ(rc.GetValue("adduration").source, RemoteConfig::ValueSource::DefaultValue);
    EXPECT_EQ(rc.GetValue("use_full_collapsible_banner").StringValue(), "false");
    EXPECT_EQ(rc.Info().lastFetchStatus, RemoteConfig::LastFetchStatus::NoFetchYet);

    std::vector<std::string> steps;
    rc.FetchAsync(engine::TimeSpan{}).ContinueWithOnMainThread([&](Task<void> t) {
        steps.push_back(std::string("fetch ") + ToString(t.Status()));
    });
    // The zero TimeSpan appears in the journal as "0".
    EXPECT_EQ(rc.journal().Count("FetchAsync", {"0"}), 1);
    // The fetched keys are deliberately in another order than the defaults, and backup_network is
    // left out, so the later checks can tell merging from replacing.
    ASSERT_TRUE(rc.AnswerFetch(RemoteConfig::FetchAnswer::Success(
        {{"extra_key", "x"}, {"adduration", "20"}, {"use_full_collapsible_banner", "true"}})));
    EXPECT_EQ(rc.Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Success);
    // The clock is read with no step in between, so the two times can be compared for equality.
    EXPECT_EQ(rc.Info().fetchTime, engine::Clock::Current().Now());
    EXPECT_EQ(rc.GetValue("adduration").StringValue(), "15") << "fetched values wait for the activation";
    // Runs the fetch continuation before the activation is asked for, which fixes the order of
    // entries in steps.
    world->Step();
    rc.ActivateAsync().ContinueWithOnMainThread(
        [&](Task<bool> t) { steps.push_back(t.Result() ? "activated" : "unchanged"); });
    world->Step();
    // Nothing was fetched since the first activation, so this one completes with false.
    rc.ActivateAsync().ContinueWithOnMainThread(
        [&](Task<bool> t) { steps.push_back(t.Result() ? "activated" : "unchanged"); });
    world->Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"fetch Completed", "activated", "unchanged"}));
    // Defaults keep their places and new keys follow. adduration stays first although it came
    // second in the fetch, and extra_key goes to the end.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"adduration", "use_full_collapsible_banner",
                                                   "backup_network", "extra_key"}));
    auto v = rc.GetValue("adduration");
    EXPECT_EQ(v.StringValue(), "20");
    EXPECT_EQ(v.source, RemoteConfig::ValueSource::RemoteValue);
    EXPECT_EQ(v.LongValue(), 20);
    EXPECT_TRUE(rc.GetValue("use_full_collapsible_banner").BooleanValue());
    // A key the fetch did not bring keeps its default after the activation.
    EXPECT_EQ(rc.GetValue("backup_network").source, RemoteConfig::ValueSource::DefaultValue);
    // A key known to neither set still gives a value, marked StaticValue, so callers can look at
    // the source instead of handling an error.
    EXPECT_EQ(rc.GetValue("missing").source, RemoteConfig::ValueSource::StaticValue);
}

TEST_F(ServiceClientsTest, RemoteConfigFetchOutcomesAndStatuses) {
    using RC = RemoteConfig;
    auto until = engine::DateTime::FromCivil(2026, 1, 1, 13, 0, 0, 0, engine::DateTimeKind::Local);
    // Changes just the status of a default answer. The table below shows what remains: the task
    // completes and the failure reason is Invalid.
    RC::FetchAnswer pending;
    pending.status = RC::LastFetchStatus::Pending;
    // One row pairs the answer given with what the task and the fetch info must show. The two are
    // listed apart because they can differ: a cancelled fetch ends its task as Cancelled but is
    // reported as Failure.
    struct Case {
        const char* name;
        RC::FetchAnswer answer;
        TaskStatus outcome;
        RC::LastFetchStatus status;
        RC::FetchFailureReason reason;
    };
    std::vector<Case> cases = {
        {"failure", RC::FetchAnswer::Failure(), TaskStatus::Faulted, RC::LastFetchStatus::Failure,
         RC::FetchFailureReason::Error},
        {"throttled", RC::FetchAnswer::Throttled(until), TaskStatus::Faulted, RC::LastFetchStatus::Failure,
         RC::FetchFailureReason::Throttled},
        {"cancelled", RC::FetchAnswer::Cancelled(), TaskStatus::Cancelled, RC::LastFetchStatus::Failure,
         RC::FetchFailureReason::Error},
        {"pending", pending, TaskStatus::Completed, RC::LastFetchStatus::Pending,
         RC::FetchFailureReason::Invalid},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a client that has not fetched, so status and reason cannot be left
        // over from the row before.
        sdk::ResetAll();
        auto& rc = RC::Instance();
        auto task = rc.FetchAsync(engine::TimeSpan{});
        ASSERT_TRUE(rc.AnswerFetch(c.answer));
        EXPECT_EQ(task.Status(), c.outcome);
        EXPECT_EQ(rc.Info().lastFetchStatus, c.status);
        EXPECT_EQ(rc.Info().lastFetchFailureReason, c.reason);
        // None of the four answers brought values to activate, not even the one whose task
        // completed, so no keys may appear.
        rc.ActivateAsync();
        EXPECT_TRUE(rc.Keys().empty()) << "nothing fetched, nothing activated";
    }
    EXPECT_EQ(RC::Instance().PendingFetches(), 0);
    // Answering with no fetch pending is refused, even with a success.
    EXPECT_FALSE(RC::Instance().AnswerFetch(RC::FetchAnswer::Success({})));
    sdk::ResetAll();
    RC::Instance().FetchAsync(engine::TimeSpan{});
    RC::Instance().AnswerFetch(RC::FetchAnswer::Throttled(until));
    // A throttled answer also tells when fetching may resume, and the info must hold that time
    // unchanged.
    EXPECT_EQ(RC::Instance().Info().throttledEndTime, until);
}

TEST_F(ServiceClientsTest, RemoteConfigValueConversions) {
    // The text and what each of the three conversions must make of it.
    struct Case {
        const char* text;
        bool boolean;
        int64_t whole;
        double real;
    };
    // Letter case does not matter for "true", and "1" counts as true while "-7" does not. A whole
    // number must take up the full text: "20.5" gives 0 and is not cut to 20. Text that is no
    // number gives 0 instead of failing.
    for (auto c : std::vector<Case>{{"true", true, 0, 0},
                                    {"TRUE", true, 0, 0},
                                    {"1", true, 1, 1},
                                    {"0", false, 0, 0},
                                    {"20.5", false, 0, 20.5},
                                    {"-7", false, -7, -7},
                                    {"", false, 0, 0},
                                    {"abc", false, 0, 0}}) {
        SCOPED_TRACE(c.text);
        RemoteConfig::ConfigValue v{c.text, RemoteConfig::ValueSource::RemoteValue};
        EXPECT_EQ(v.BooleanValue(), c.boolean);
        EXPECT_EQ(v.LongValue(), c.whole);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.real);
    }
}

TEST_F(ServiceClientsTest, RemoteConfigContentFileGivesTheSandboxAnswer) {
    // $RIDDLES_CONTENT: the repository's content unless set otherwise.
    auto answer = RemoteConfig::AnswerFromContent(Sandbox::ContentPath());
    EXPECT_EQ(answer.outcome, TaskStatus::Completed);
    std::vector<std::string> keys;
    // Values are kept as an ordered list of pairs, so file order can be checked and entry 4 below
    // is use_full_collapsible_banner.
    for (auto& [k, v] : answer.values) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"adduration", "ad_inhouse", "ad_timeout", "banner_refresh_time",
                                        "use_full_collapsible_banner", "backup_network", "adduration_popup"}))
        << "the file's order is kept";
    ASSERT_EQ(answer.values.size(), 7u);
    // A boolean in the content arrives as text, in the same form that a default takes.
    EXPECT_EQ(answer.values[4].second, "false");

    auto dir = std::filesystem::temp_directory_path() /
               ("sdk-rc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // The folder exists but holds no file yet, so this must run before the file is written below.
    auto missing = RemoteConfig::AnswerFromContent(dir.string());
    EXPECT_EQ(missing.outcome, TaskStatus::Faulted);
    EXPECT_EQ(missing.status, RemoteConfig::LastFetchStatus::Failure);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. The text is an array that is never closed, so it cannot be parsed.
    std::ofstream(dir / "RemoteConfig.json") << "[1, 2";
    auto malformed = RemoteConfig::AnswerFromContent(dir.string());
    EXPECT_EQ(malformed.outcome, TaskStatus::Faulted);
    // Two reads have faulted by now, yet a single line at Error level is expected.
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error).size(), 1u);
    std::filesystem::remove_all(dir);
}

// ---- Push ----

TEST_F(ServiceClientsTest, PushSubscriptionAndPermissionEndAsTheDriverSays) {
    auto& p = Push::Instance();
    std::vector<std::string> got;
    // Builds a continuation that writes one line per finished task. The label is captured by copy
    // because the parameter is gone when the continuation runs; got outlives it and is captured by
    // reference.
    auto report = [&](const char* what) {
        return [&got, what](Task<void> t) {
            std::string line = std::string(what) + " " + ToString(t.Status());
            // An error with a code is written as "[InvalidTopicName: bad topic]", one without as
            // "[plain failure]".
            for (auto& e : t.Errors())
                line += " [" +
                        (e.code ? std::string(push::ToString(static_cast<push::ErrorCode>(*e.code))) + ": "
                                : "") +
                        e.message + "]";
            got.push_back(line);
        };
    };
    p.SubscribeAsync("com.torvexa.riddles").ContinueWithOnMainThread(report("subscribe"));
    p.SubscribeAsync("second").ContinueWithOnMainThread(report("subscribe"));
    p.RequestPermissionAsync().ContinueWithOnMainThread(report("permission"));
    p.SetTokenRegistrationOnInitEnabled(false);
    EXPECT_FALSE(p.TokenRegistrationOnInitEnabled());
    EXPECT_EQ(p.PendingSubscriptions(), 2);
    // Subscriptions are answered one at a time, oldest first: this completes the first topic, and
    // the next call faults "second" with two errors.
    ASSERT_TRUE(p.AnswerSubscription());
    ASSERT_TRUE(p.AnswerSubscription(
        TaskStatus::Faulted,
        {push::Error(push::ErrorCode::InvalidTopicName, "bad topic"), {"plain failure", std::nullopt}}));
    ASSERT_TRUE(p.AnswerPermission(TaskStatus::Cancelled));
    // The single permission request was used up by the cancellation, so there is nothing left to
    // answer.
    EXPECT_FALSE(p.AnswerPermission());
    world->Step();
    EXPECT_EQ(got,
              (std::vector<std::string>{"subscribe Completed",
                                        "subscribe Faulted [InvalidTopicName: bad topic] [plain failure]",
                                        "permission Cancelled"}));
    // Just the topic whose subscription completed is listed; the faulted one leaves no trace here.
    EXPECT_EQ(p.Topics(), (std::vector<std::string>{"com.torvexa.riddles"}));
    EXPECT_FALSE(p.PermissionGranted());
}

TEST_F(ServiceClientsTest, PushRaisesTokensAndMessagesToItsSubscribers) {
    auto& p = Push::Instance();
    std::vector<std::string> got;
    p.TokenReceived.Subscribe(
        [&](const Push::TokenReceivedEventArgs& a) { got.push_back("token " + a.token); });
    // Reads the notification, its Android part and the first data pair unchecked, so a message
    // raised here must fill all three, as the one below does.
    p.MessageReceived.Subscribe([&](const Push::MessageReceivedEventArgs& a) {
        const auto& m = a.message;
        got.push_back("message " + m.from + " " + m.notification->title + " " +
                      m.notification->android->channelId + " " + m.data.at(0).first + "=" +
                      m.data.at(0).second);
    });
    p.RaiseToken("abc");
    Push::Message m;
    m.from = "sender";
    m.notification = Push::Notification{"Title", "Body", Push::AndroidNotificationParams{"chan"}};
    m.data = {{"k", "v"}};
    p.RaiseMessage(m);
    // No step is needed: the fixture has events raised on the calling thread, so both handlers
    // have run by now.
    EXPECT_EQ(got, (std::vector<std::string>{"token abc", "message sender Title chan k=v"}));
}
