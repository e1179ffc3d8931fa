/*
 * Drives BackupNetwork through its start, its loads and its shows, and checks the placement states
 * and listener calls that result. The tests act both as the game, with Initialize, Load and Show,
 * and as the network behind it, with calls such as CompleteInit, FillLoad and PlayThrough.
 * Listeners from LoadRec and ShowRec write their calls as text into `events`, so a whole history
 * can be compared with a list of strings. Dispatch::Settle has to come between the end of a show
 * and the checks on it.
 */
#include <string>
#include <vector>

#include "SdkFixture.hpp"

using sdk::BackupNetwork;
using sdk::UnitState;

namespace {
class BackupNetworkTest : public SdkTest {
protected:
    static BackupNetwork& n() { return BackupNetwork::Instance(); }
    // The tag tells apart two listeners on one placement: tag "a" on placement "rw" gives "a
    // loaded rw".
    BackupNetwork::LoadListener LoadRec(const std::string& tag) {
        return {[this, tag](const std::string& p) { events.push_back(tag + " loaded " + p); },
                [this, tag](const std::string& p, BackupNetwork::LoadError e, const std::string&) {
                    events.push_back(tag + " load failed " + p + " " + sdk::backup::ToString(e));
                }};
    }
    // The callbacks are given by position: failure, start, click, completion.
    BackupNetwork::ShowListener ShowRec() {
        return {[this](const std::string& p, BackupNetwork::ShowError e, const std::string&) {
                    events.push_back("show failed " + p + " " + sdk::backup::ToString(e));
                },
                [this](const std::string& p) { events.push_back("start " + p); },
                [this](const std::string& p) { events.push_back("click " + p); },
                [this](const std::string& p, BackupNetwork::ShowCompletionState s) {
                    events.push_back("complete " + p + " " + sdk::backup::ToString(s));
                }};
    }
    // Leaves "init complete" as an entry in `events`, which later comparisons must include or
    // clear.
    void Start() {
        n().Initialize("game", false, {[this] { events.push_back("init complete"); }, nullptr});
        ASSERT_TRUE(n().CompleteInit());
    }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(BackupNetworkTest, PlacementGoesEmptyLoadingReadyShowingEmpty) {
    Start();
    EXPECT_TRUE(n().IsInitialized());
    EXPECT_EQ(n().State("rw"), UnitState::Empty);
    n().Load("rw", LoadRec("a"));
    EXPECT_EQ(n().State("rw"), UnitState::Loading);
    ASSERT_TRUE(n().FillLoad("rw"));
    EXPECT_EQ(n().State("rw"), UnitState::Ready);
    n().Show("rw", ShowRec());
    EXPECT_EQ(n().State("rw"), UnitState::Showing);
    // The second option asks for a click, the source of "click rw" in the expected list.
    ASSERT_TRUE(n().PlayThrough("rw", {BackupNetwork::ShowCompletionState::Completed, true}));
    sdk::Dispatch::Settle();  // the follow-ups may come from the SDK's thread
    EXPECT_EQ(n().State("rw"), UnitState::Empty);
    // The play-through used up the ad, so a show without a new load ends in NOT_READY.
    n().Show("rw", ShowRec());
    EXPECT_EQ(events, (std::vector<std::string>{"init complete", "a loaded rw", "start rw", "click rw",
                                                "complete rw COMPLETED", "show failed rw NOT_READY"}));
}

TEST_F(BackupNetworkTest, EveryCompletionStateReachesTheShowListener) {
    Start();
    for (auto state :
         {BackupNetwork::ShowCompletionState::Skipped, BackupNetwork::ShowCompletionState::Completed,
          BackupNetwork::ShowCompletionState::Unknown}) {
        // A new load is needed in each round, since the play-through before it emptied the
        // placement.
        n().Load("p", LoadRec("l"));
        n().FillLoad("p");
        n().Show("p", ShowRec());
        n().PlayThrough("p", {state, false});
        sdk::Dispatch::Settle();
        EXPECT_EQ(events.back(), std::string("complete p ") + sdk::backup::ToString(state));
    }
}

TEST_F(BackupNetworkTest, LoadBeforeInitFailsAtOnceAndJoinedLoadsAllHearTheAnswer) {
    // Unlike MediationA and BannerNetwork, where an early load waits for the start, this network
    // refuses it at once and leaves the placement Empty.
    n().Load("i", LoadRec("early"));
    EXPECT_EQ(events, (std::vector<std::string>{"early load failed i INITIALIZE_FAILED"}));
    EXPECT_EQ(n().State("i"), UnitState::Empty);
    Start();
    // Drops the early failure and the "init complete" line written by Start.
    events.clear();
    n().Load("i", LoadRec("a"));
    n().Load("i", LoadRec("b"));
    // The second call joins the load under way, so a single FailLoad answers both listeners, in
    // the order in which they asked.
    EXPECT_EQ(n().WaitingLoadListeners("i"), 2);
    ASSERT_TRUE(n().FailLoad("i"));
    EXPECT_EQ(events, (std::vector<std::string>{"a load failed i NO_FILL", "b load failed i NO_FILL"}));
    EXPECT_FALSE(n().FillLoad("i")) << "answered already";
}

TEST_F(BackupNetworkTest, ShowFailsWhenNotInitialisedOrWhileAnotherShowsAndTheDriverCanFailAShow) {
    // Made before Start on purpose, to get NOT_INITIALIZED.
    n().Show("x", ShowRec());
    Start();
    for (const char* p : {"a", "b"}) {
        n().Load(p, LoadRec(p));
        n().FillLoad(p);
    }
    n().Show("a", ShowRec());
    n().Show("b", ShowRec());
    EXPECT_EQ(n().State("b"), UnitState::Ready) << "the refused show leaves b loaded";
    ASSERT_TRUE(n().FailShow("a"));
    sdk::Dispatch::Settle();
    EXPECT_EQ(n().State("a"), UnitState::Empty);
    std::vector<std::string> failures(events.begin(), events.end());
    // rfind with position 0 matches at the beginning of the text alone, so this keeps the lines
    // that begin with "show failed" and drops starts, loads and the rest.
    std::erase_if(failures, [](const std::string& e) { return e.rfind("show failed", 0) != 0; });
    EXPECT_EQ(failures,
              (std::vector<std::string>{"show failed x NOT_INITIALIZED", "show failed b ALREADY_SHOWING",
                                        "show failed a VIDEO_PLAYER_ERROR"}));
}

TEST_F(BackupNetworkTest, InitFailureIsReportedAndTheSupportFlagIsTheDrivers) {
    std::vector<std::string> got;
    // The completion callback is left null; the failure callback is the one expected to run.
    n().Initialize("g", true, {nullptr, [&](BackupNetwork::InitializationError e, const std::string& m) {
                                   got.push_back(std::string(sdk::backup::ToString(e)) + " " + m);
                               }});
    EXPECT_TRUE(n().TestMode());
    EXPECT_EQ(n().GameId(), "g");
    ASSERT_TRUE(n().FailInit());
    EXPECT_EQ(got, (std::vector<std::string>{"INTERNAL_ERROR Initialization failed"}));
    EXPECT_FALSE(n().IsInitialized());
    // A failed start does not change the support flag; SetSupported does.
    EXPECT_TRUE(n().IsSupported());
    n().SetSupported(false);
    EXPECT_FALSE(n().IsSupported());
}
