/*
 * Raises each listed SDK event with worker delivery off and then on, and checks which thread its
 * handler ran on. A table pairs an event with the calls that make the simulator raise it; the
 * parameterised test resets the SDK state, sets the switch, runs the entry and compares the
 * recorded thread with the main one. Two entries have no event and are judged by the thread their
 * task finished on. The simulated SDKs are singletons shared by the entries, so the reset between
 * them matters. Two further tests cover concurrent delivery and the hand-over of a worker's reward
 * to a main-thread queue.
 */
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SdkFixture.hpp"
#include "engine/SceneObject.hpp"

using namespace sdk;

namespace {

using Mark = std::function<void()>;

// One event and the way to raise it. `mark` records the thread it is called on, so `raise` must
// lead to exactly one call of it.
struct Case {
    const char* event;
    // Counts only while the switch is on; with the switch off, the main thread is expected
    // whatever this says.
    bool offMainWhenSwitched;
    // Subscribes `mark` to the event and makes the simulator raise it once.
    std::function<void(const Mark& mark, engine::testing::TestWorld& world)> raise;
};

// The initialised event comes out of these two calls, so a case that listens for it must subscribe
// before calling this.
void StartA() {
    MediationA::Instance().Initialize();
    MediationA::Instance().CompleteInit();
}
// Takes one ad through its whole life: initialise, load, fill, show, play through. A single run
// raises the loaded, revenue and hidden events, and the reward for a rewarded ad, so a case
// selects its event by what it subscribed to beforehand.
void ShowA(bool rewarded) {
    auto& a = MediationA::Instance();
    StartA();
    if (rewarded) {
        a.LoadRewardedAd("r");
        a.FillRewarded("r");
        a.ShowRewardedAd("r");
        a.PlayThroughRewarded("r");
    } else {
        a.LoadInterstitial("i");
        a.FillInterstitial("i");
        a.ShowInterstitial("i");
        a.PlayThroughInterstitial("i");
    }
}
// ShowB asks for the rewarded video itself, so manual loading is switched on, and that happens
// before Init.
void StartB() {
    MediationB::Instance().SetManualLoadRewardedVideo(true);
    MediationB::Instance().Init("k");
    MediationB::Instance().CompleteInit();
}
// The same path as ShowA for the second SDK. A kind other than Rewarded takes the interstitial
// calls, and the fill and the play-through must get the same kind as the load.
void ShowB(MediationB::Kind k) {
    auto& b = MediationB::Instance();
    StartB();
    k == MediationB::Kind::Rewarded ? b.LoadRewardedVideo() : b.LoadInterstitial();
    b.FillLoad(k);
    k == MediationB::Kind::Rewarded ? b.ShowRewardedVideo() : b.ShowInterstitial();
    b.PlayThrough(k);
}
// Listeners are passed with the call and not subscribed, so a case fills in the one callback it
// checks and leaves the others null. `load` may be left out by cases that look only at the show.
void ShowBackup(BackupNetwork::ShowListener listener, BackupNetwork::LoadListener load = {}) {
    auto& n = BackupNetwork::Instance();
    n.Initialize("g", false, {});
    n.CompleteInit();
    n.Load("p", std::move(load));
    n.FillLoad("p");
    n.Show("p", std::move(listener));
    n.PlayThrough("p", {BackupNetwork::ShowCompletionState::Completed, true});
}
// Returns the ad before it is shown, because its paid event can be subscribed only once the object
// exists. The callback writes to a local captured by reference, so it has to run by the end of
// FillLoad; callers use the pointer without a null test.
std::shared_ptr<BannerNetwork::RewardedAd> LoadBannerRewarded() {
    auto& n = BannerNetwork::Instance();
    n.Initialize(nullptr);
    n.CompleteInit();
    std::shared_ptr<BannerNetwork::RewardedAd> ad;
    BannerNetwork::RewardedAd::Load("u", {}, [&](auto a, auto&) { ad = a; });
    n.FillLoad(BannerNetwork::Format::Rewarded);
    return ad;
}

// Built on the first call and shared by both parameter runs, so an entry must keep no state
// between calls.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // First mediation SDK: reward and revenue from a worker, the rest where raised.
        {"MediationA.OnSdkInitialized", false,
         [](const Mark& m, auto&) {
             // `m` is copied because the handler stays subscribed after this lambda has returned.
             MediationA::Instance().OnSdkInitialized.Subscribe([m](auto&) { m(); });
             StartA();
         }},
        {"MediationA.Interstitial.OnAdLoaded", false,
         [](const Mark& m, auto&) {
             MediationA::Instance().Interstitial.OnAdLoaded.Subscribe([m](auto&, auto&) { m(); });
             ShowA(false);
         }},
        {"MediationA.Interstitial.OnAdHidden", false,
         [](const Mark& m, auto&) {
             MediationA::Instance().Interstitial.OnAdHidden.Subscribe([m](auto&, auto&) { m(); });
             ShowA(false);
         }},
        {"MediationA.Interstitial.OnAdRevenuePaid", true,
         [](const Mark& m, auto&) {
             MediationA::Instance().Interstitial.OnAdRevenuePaid.Subscribe([m](auto&, auto&) { m(); });
             ShowA(false);
         }},
        {"MediationA.Rewarded.OnAdRevenuePaid", true,
         [](const Mark& m, auto&) {
             MediationA::Instance().Rewarded.OnAdRevenuePaid.Subscribe([m](auto&, auto&) { m(); });
             ShowA(true);
         }},
        {"MediationA.Rewarded.OnAdReceivedReward", true,
         [](const Mark& m, auto&) {
             MediationA::Instance().Rewarded.OnAdReceivedReward.Subscribe([m](auto&, auto&, auto&) { m(); });
             ShowA(true);
         }},
        {"MediationA.Banner.OnAdLoaded", false,
         [](const Mark& m, auto&) {
             // Banners do not go through ShowA: creating one and filling it is enough for the
             // loaded event.
             auto& a = MediationA::Instance();
             a.Banner.OnAdLoaded.Subscribe([m](auto&, auto&) { m(); });
             StartA();
             a.CreateBanner("b", MediationA::BannerPosition::BottomCenter);
             a.FillBanner("b");
         }},
        {"MediationA.Banner.OnAdRevenuePaid", true,
         [](const Mark& m, auto&) {
             // No fill is needed here, as the simulator pays revenue for a banner that has only
             // been created.
             auto& a = MediationA::Instance();
             a.Banner.OnAdRevenuePaid.Subscribe([m](auto&, auto&) { m(); });
             StartA();
             a.CreateBanner("b", MediationA::BannerPosition::BottomCenter);
             a.PayBannerRevenue("b", 0.001);
         }},
        // Second mediation SDK: impression data and reward from a worker.
        {"MediationB.Interstitial.OnAdClosed", false,
         [](const Mark& m, auto&) {
             MediationB::Instance().Interstitial.OnAdClosed.Subscribe([m](auto&) { m(); });
             ShowB(MediationB::Kind::Interstitial);
         }},
        {"MediationB.Rewarded.OnAdReady", false,
         [](const Mark& m, auto&) {
             MediationB::Instance().Rewarded.OnAdReady.Subscribe([m](auto&) { m(); });
             ShowB(MediationB::Kind::Rewarded);
         }},
        {"MediationB.OnImpressionDataReady", true,
         [](const Mark& m, auto&) {
             MediationB::Instance().OnImpressionDataReady.Subscribe([m](auto&) { m(); });
             ShowB(MediationB::Kind::Interstitial);
         }},
        {"MediationB.Rewarded.OnAdRewarded", true,
         [](const Mark& m, auto&) {
             MediationB::Instance().Rewarded.OnAdRewarded.Subscribe([m](auto&, auto&) { m(); });
             ShowB(MediationB::Kind::Rewarded);
         }},
        // Backup network: the show follow-ups from a worker.
        {"BackupNetwork.OnAdLoaded", false,
         [](const Mark& m, auto&) {
             // The show still runs to its end, but with an empty show listener the load callback
             // is the only one that can mark.
             ShowBackup({}, {[m](auto&) { m(); }, nullptr});
         }},
        {"BackupNetwork.OnShowStart", true,
         [](const Mark& m, auto&) {
             // The listener is filled by position: the second callback is the start of the show
             // and the fourth its completion.
             ShowBackup({nullptr, [m](auto&) { m(); }, nullptr, nullptr});
         }},
        {"BackupNetwork.OnShowComplete", true,
         [](const Mark& m, auto&) {
             ShowBackup({nullptr, nullptr, nullptr, [m](auto&, auto) { m(); }});
         }},
        // Banner network: always where raised.
        {"BannerNetwork.OnAdPaid", false,
         [](const Mark& m, auto&) {
             // The paid event belongs to the ad object, so the subscription goes between the load
             // and the show.
             auto ad = LoadBannerRewarded();
             ad->OnAdPaid.Subscribe([m](auto&) { m(); });
             ad->Show(nullptr);
             BannerNetwork::Instance().PlayThrough();
         }},
        {"BannerNetwork reward callback", false,
         [](const Mark& m, auto&) {
             // The mark is passed as the reward callback of Show, so no event is subscribed.
             auto ad = LoadBannerRewarded();
             ad->Show([m](auto&) { m(); });
             BannerNetwork::Instance().PlayThrough();
         }},
        {"BannerNetwork.AppStateChanged", false,
         [](const Mark& m, auto&) {
             BannerNetwork::Instance().AppStateChanged.Subscribe([m](auto) { m(); });
             BannerNetwork::Instance().RaiseAppStateChanged(BannerNetwork::AppState::Foreground);
         }},
        {"NativeAds.OnAdPaid", false,
         [](const Mark& m, engine::testing::TestWorld& w) {
             // The holder is a component and needs a scene object, which makes this the one entry
             // that uses the world.
             auto* h = w.Create("N")->AddComponent<NativeAdHolder>();
             h->OnAdPaid.Subscribe([m](auto&) { m(); });
             h->Fetch();
             NativeAds::Instance().FillFetch(*h);
             NativeAds::Instance().Pay(*h, {1, "USD"});
         }},
        // Push: token and messages from a worker.
        {"Push.TokenReceived", true,
         [](const Mark& m, auto&) {
             Push::Instance().TokenReceived.Subscribe([m](auto&) { m(); });
             Push::Instance().RaiseToken("t");
         }},
        {"Push.MessageReceived", true,
         [](const Mark& m, auto&) {
             Push::Instance().MessageReceived.Subscribe([m](auto&) { m(); });
             Push::Instance().RaiseMessage({});
         }},
        // Remote configuration: the activation finishes on a worker; the subscription task does not.
        {"RemoteConfig.ActivateAsync", true, [](const Mark&, auto&) {}},
        {"Push.SubscribeAsync", false, [](const Mark&, auto&) {}},
    };
    return cases;
}

// The thread each task of the last two cases finished on.
std::thread::id TaskThread(const std::string& event) {
    // Nothing is subscribed for these two, so their `raise` is empty and the thread is read from
    // the finished task.
    if (event == "RemoteConfig.ActivateAsync") {
        auto task = RemoteConfig::Instance().ActivateAsync();
        // Waits for the worker, so the thread is read after the task has finished.
        Dispatch::Settle();
        return task.FinishedOnThread();
    }
    // Any other name also ends up here, so the caller must pass only the two names it tests for.
    auto task = Push::Instance().SubscribeAsync("topic");
    // The simulator has to answer before the task can finish, hence the answer ahead of the wait
    // and the read.
    Push::Instance().AnswerSubscription();
    Dispatch::Settle();
    return task.FinishedOnThread();
}

}  // namespace

// The bool parameter is the state of the worker-delivery switch, so one test body covers both
// runs.
class DeliveryThreadTest : public SdkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeliveryThreadTest, OnlyTheListedEventsComeFromAWorkerThread) {
    const bool switched = GetParam();
    const auto mainId = std::this_thread::get_id();
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.event);
        // Clears what the previous entry left in the shared singletons; its handlers refer to a
        // `seen` that no longer exists. The switch is set afterwards so that a reset cannot undo
        // it.
        sdk::ResetAll();
        Dispatch::SetOffMainThreadEvents(switched);
        std::vector<std::thread::id> seen;
        std::string event = c.event;
        if (event == "RemoteConfig.ActivateAsync" || event == "Push.SubscribeAsync") {
            seen.push_back(TaskThread(event));
        } else {
            // A worker may write to `seen` without a lock; this holds because the test reads it
            // only after Settle.
            c.raise([&seen] { seen.push_back(std::this_thread::get_id()); }, *world);
        }
        // Joined delivery has raised before the raising call returned; concurrent delivery by
        // the time the raising thread is waited for.
        Dispatch::Settle();
        // Guards the access to element 0. A failed ASSERT leaves the test function, so the entries
        // after it are not run.
        ASSERT_EQ(seen.size(), 1u) << "raised once";
        bool offMain = seen[0] != mainId;
        // For MediationA.Rewarded.OnAdRevenuePaid the flag is true, so off expects the main thread
        // and on expects a worker. For MediationA.Banner.OnAdLoaded the flag is false and both
        // runs expect the main thread.
        EXPECT_EQ(offMain, switched && c.offMainWhenSwitched);
    }
}

// The name generator makes the runs end in Off and On instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Switch, DeliveryThreadTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? std::string("On") : std::string("Off"); });

// The concurrent mode: the raise returns while the worker still runs, beside the frame; the next
// frame's start waits for it.
TEST_F(SdkTest, ConcurrentDeliveryRunsBesideTheCallerUntilTheNextFrame) {
    Dispatch::SetOffMainThreadEvents(true);
    Dispatch::SetConcurrentDelivery(true);
    Dispatch::Attach();
    std::mutex m;
    std::condition_variable cv;
    bool callerGoes = false;
    bool delivered = false;
    // If the raise waited for its worker, the test would hang: the worker waits for `callerGoes`,
    // which this thread sets only after the call returns.
    Dispatch::RaiseOffMain([&] {
        std::unique_lock lock(m);
        // The predicate also covers a notify that comes before the wait: `callerGoes` is then true
        // already and the wait returns at once.
        cv.wait(lock, [&] { return callerGoes; });  // holds until the caller has moved on
        delivered = true;
    });
    {
        std::lock_guard lock(m);
        callerGoes = true;  // reached only because the raise did not wait for the worker
    }
    // Called after the lock is released, so the woken worker can take the mutex.
    cv.notify_all();
    world->Step();  // the frame's start waits for what the last frame raised
    // `delivered` is written under this mutex, so it is read under it as well.
    std::lock_guard lock(m);
    EXPECT_TRUE(delivered);
}

TEST_F(SdkTest, WorkerDeliveredRewardReachesAMainThreadQueueForTheNextPass) {
    // The shape an adapter uses: queue the reward, run it from its per-frame pass.
    Dispatch::SetOffMainThreadEvents(true);
    engine::MainThreadQueue queue;
    std::vector<std::thread::id> ranOn;
    auto& a = MediationA::Instance();
    // The handler runs on the worker and does nothing but push. `ranOn` is touched inside the
    // queued action, so the thread that drains is the one that writes it.
    a.Rewarded.OnAdReceivedReward.Subscribe(
        [&](auto&, auto&, auto&) { queue.Push([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    a.Initialize();
    a.CompleteInit();
    a.LoadRewardedAd("r");
    a.FillRewarded("r");
    a.ShowRewardedAd("r");
    a.PlayThroughRewarded("r");
    // After this wait the reward is surely in the queue, so an empty `ranOn` means queued but not
    // run.
    Dispatch::Settle();
    EXPECT_TRUE(ranOn.empty());
    EXPECT_EQ(queue.Drain(), 1);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
}
