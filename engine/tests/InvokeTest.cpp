/*
 * Tests delayed calls by method name, where a Behaviour asks to have one of its registered methods
 * run after some game time. Each test schedules calls on Caller components, steps a TestWorld
 * whose frames last 0.1 s, and reads run order and frame numbers from a journal shared by all
 * callers. The fixture registers Caller under its name and empties the journal before each test,
 * since the journal outlives them.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.hpp"
#include "engine/Invoke.hpp"
#include "engine/Time.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace datatest;
using engine::testing::TestWorld;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

class Caller : public Behaviour {
public:
    void A() { Calls().push_back(name() + ".A@" + std::to_string(Time::frameCount)); }
    void B() { Calls().push_back(name() + ".B@" + std::to_string(Time::frameCount)); }
    void Again() {
        Calls().push_back(name() + ".Again@" + std::to_string(Time::frameCount));
        Invoke("Again", 0);  // scheduled while the due calls run: waits for the next frame
    }
    void Boom() { throw std::runtime_error("boom"); }
    void Takes(int) {}
    static void Describe(TypeBuilder<Caller>& t) {
        t.Method("A", &Caller::A);
        t.Method("B", &Caller::B);
        t.Method("Again", &Caller::Again);
        t.Method("Boom", &Caller::Boom);
        t.Method("Takes", &Caller::Takes);
    }
};

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Registry::Instance().Register<Caller, Behaviour>("Caller");
        Calls().clear();
    }
    Caller* Make(const char* name) { return world.Create(name)->AddComponent<Caller>(); }
    TestWorld world{10.0f};  // 0.1 s frames
};

TEST_F(InvokeTest, ACallRunsOnTheFirstFrameWhoseTimeReachesIt) {
    Caller* c = Make("C");
    c->Invoke("A", 0.3f);
    EXPECT_TRUE(c->IsInvoking());
    EXPECT_TRUE(c->IsInvoking("A"));
    EXPECT_FALSE(c->IsInvoking("B"));
    // Two frames reach only 0.2 s; the third reaches 0.3 s and runs the call, once.
    world.Step(2);
    EXPECT_TRUE(Calls().empty());
    world.Step(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"C.A@3"}));
    EXPECT_FALSE(c->IsInvoking());
    world.Step(5);
    EXPECT_EQ(Calls().size(), 1u);

    // Scaled time: at half speed 0.3 s take six frames.
    Calls().clear();
    Time::timeScale = 0.5f;
    // Eight frames have passed. Each now adds 0.05 s, so 0.3 s takes six more and the call lands
    // in frame 14.
    c->Invoke("B", 0.3f);
    world.Step(5);
    EXPECT_TRUE(Calls().empty());
    world.Step(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"C.B@14"}));
}

TEST_F(InvokeTest, DueCallsRunInSchedulingOrderAndOnesScheduledMeanwhileWait) {
    Caller* x = Make("X");
    Caller* y = Make("Y");
    x->Invoke("A", 0.2f);
    y->Invoke("B", 0.1f);
    // A zero delay does not run at once: it waits for the next frame, here frame 1, beside the
    // call due at 0.1 s.
    x->Invoke("B", 0.0f);
    world.Step(2);
    // Both calls due in frame 1 run in the order they were scheduled, not by their times.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Y.B@1", "X.B@1", "X.A@2"}));

    Calls().clear();
    x->Invoke("Again", 0);
    world.Step(3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"X.Again@3", "X.Again@4", "X.Again@5"}));
    // Each run has queued the next one, so a call is pending here and would run in frame 6 without
    // this.
    x->CancelInvoke("Again");
    world.Step(2);
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(InvokeTest, CancelledCallsNeverRun) {
    Caller* c = Make("C");
    Caller* other = Make("O");
    c->Invoke("A", 0.1f);
    c->Invoke("B", 0.1f);
    other->Invoke("A", 0.1f);
    // Cancels by name on this component only: O.A, due in the same frame, still runs.
    c->CancelInvoke("A");
    EXPECT_FALSE(c->IsInvoking("A"));
    EXPECT_TRUE(c->IsInvoking("B"));
    world.Step(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"C.B@1", "O.A@1"}));

    Calls().clear();
    c->Invoke("A", 0.5f);
    c->Invoke("B", 0.2f);
    other->Invoke("B", 0.2f);
    // Without a name it drops all pending calls of c. O.B, scheduled after frame 1 with 0.2 s,
    // runs in frame 3.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    world.Step(10);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"O.B@3"}));
}

TEST_F(InvokeTest, CallsDieWithTheirBehaviourButRunWhileItIsDisabled) {
    Caller* gone = Make("Gone");
    Caller* off = Make("Off");
    Caller* hidden = Make("Hidden");
    gone->Invoke("A", 0.1f);
    off->Invoke("A", 0.1f);
    hidden->Invoke("A", 0.1f);
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    // Destroy only marks the object until the next flush, so gone can still be asked below.
    world.scene().Destroy(gone->gameObject());
    EXPECT_FALSE(gone->IsInvoking());  // destroyed this frame already
    world.Step(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Off.A@1", "Hidden.A@1"}));
    EXPECT_EQ(world.engine().Get<InvokeScheduler>().PendingCount(), 0u);
}

TEST_F(InvokeTest, UnknownNamesAreLoggedAtTheCallAndFailuresAreGuarded) {
    Caller* c = Make("C");
    c->Invoke("Nope", 1);
    c->Invoke("Takes", 1);  // takes an argument: not callable by Invoke
    auto* s = world.Create("S")->AddComponent<Stranger>();
    s->Invoke("A", 1);
    // No frame has been stepped, so the errors come from the Invoke calls themselves; they name
    // the type, not the object.
    EXPECT_EQ(world.log().Lines(LogLevel::Error),
              (std::vector<std::string>{"Trying to Invoke method: Caller.Nope couldn't be called.",
                                        "Trying to Invoke method: Caller.Takes couldn't be called.",
                                        "Trying to Invoke method: Stranger.A couldn't be called."}));
    EXPECT_FALSE(c->IsInvoking());

    world.log().Clear();
    c->Invoke("Boom", 0);
    c->Invoke("A", 0);
    world.Step(1);
    // The exception ends only its own call: the error carries the method name and the exception's
    // text, and A still runs in that frame.
    EXPECT_EQ(world.log().Lines(LogLevel::Error), (std::vector<std::string>{"Invoke Boom: boom"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"C.A@1"}));
}

}  // namespace
