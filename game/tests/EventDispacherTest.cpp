/*
 * Checks the rules of a static table that maps event names to handlers: order, duplicates,
 * removal, changes during a dispatch and targets that have been destroyed. Listeners live in the
 * fixture's world and append their labels to one journal, so a test reads from it who ran, how
 * often and in what order. The journal keeps growing across dispatches and has to be cleared
 * before a second one is judged by itself. The table outlives a single test, so tests can reuse
 * one event name only because the world's destruction empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestWorld.hpp"
#include "game/Utils/Callback.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"

namespace game {
namespace {

// A listener that records its calls into a shared journal.
class Listener final : public engine::Behaviour {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before any event
    // reaches the listener.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void OnEvent() { journal->push_back(label); }
    // The suffix tells this operation apart from OnEvent in the journal, should the wrong one run.
    void OnOther() { journal->push_back(label + ":other"); }
};

// The world's destruction empties the event table.
class EventDispacherTest : public ::testing::Test {
protected:
    // The journal and label are set before the listener is handed out, so it can be registered at
    // once. The object belongs to the world's scene; the returned pointer does not own it.
    Listener* Make(const std::string& label) {
        auto* l = world.Create(label)->AddComponent<Listener>();
        l->journal = &journal;
        l->label = label;
        return l;
    }
    static constexpr const char* kName = "DispatcherTestEvent";
    engine::testing::TestWorld world;
    std::vector<std::string> journal;
};

TEST_F(EventDispacherTest, DispatchWithoutListenersDoesNothing) {
    EventDispacher::Dispatch("NobodyListens");
    // Looked up with count(), because operator[] would itself create the entry whose absence is
    // being tested.
    EXPECT_EQ(EventDispacher::eventTable.count("NobodyListens"), 0u);
}

TEST_F(EventDispacherTest, AddedTwiceRunsTwiceAndEachRemovalTakesOne) {
    Listener* a = Make("A");
    EventDispacher::AddListener(kName, Callback::Bind(a, &Listener::OnEvent));
    EventDispacher::AddListener(kName, Callback::Bind(a, &Listener::OnEvent));
    EventDispacher::Dispatch(kName);
    // Registration does not merge duplicates: two equal handlers mean two calls in one dispatch.
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A"}));

    // A handler built afresh for the same target and operation removes a registered one.
    EventDispacher::RemoveListener(kName, Callback::Bind(a, &Listener::OnEvent));
    journal.clear();
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));

    EventDispacher::RemoveListener(kName, Callback::Bind(a, &Listener::OnEvent));
    // Taking the last handler away erases the name itself instead of leaving an empty entry
    // behind.
    EXPECT_EQ(EventDispacher::eventTable.count(kName), 0u);
    journal.clear();
    EventDispacher::Dispatch(kName);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispacherTest, RemovalNeedsTheSameTargetAndOperation) {
    Listener* a = Make("A");
    Listener* b = Make("B");
    EventDispacher::AddListener(kName, Callback::Bind(a, &Listener::OnEvent));
    // Each of these removals differs from the registered handler in one respect, first the target
    // and then the operation, so neither may take it out.
    EventDispacher::RemoveListener(kName, Callback::Bind(b, &Listener::OnEvent));
    EventDispacher::RemoveListener(kName, Callback::Bind(a, &Listener::OnOther));
    // A plain function object equals only its own copies.
    EventDispacher::RemoveListener(kName, Callback([] {}));
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));

    // A function object has no target and operation to compare, so the same `lambda` is kept and
    // passed to both calls. Had the removal failed, the journal below would also hold "lambda".
    Callback lambda([this] { journal.push_back("lambda"); });
    EventDispacher::AddListener(kName, lambda);
    EventDispacher::RemoveListener(kName, lambda);
    journal.clear();
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

TEST_F(EventDispacherTest, RemovingFromAnAbsentNameDoesNothing) {
    Listener* a = Make("A");
    EventDispacher::RemoveListener("NeverAdded", Callback::Bind(a, &Listener::OnEvent));
    EXPECT_EQ(EventDispacher::eventTable.count("NeverAdded"), 0u);
}

// The handlers are A, B, A. Removing A from the end leaves A, B; removing the first match would
// leave B, A, so the order in the journal shows which one went.
TEST_F(EventDispacherTest, RemovalTakesTheLastEqualHandler) {
    Listener* a = Make("A");
    Listener* b = Make("B");
    EventDispacher::AddListener(kName, Callback::Bind(a, &Listener::OnEvent));
    EventDispacher::AddListener(kName, Callback::Bind(b, &Listener::OnEvent));
    EventDispacher::AddListener(kName, Callback::Bind(a, &Listener::OnEvent));
    EventDispacher::RemoveListener(kName, Callback::Bind(a, &Listener::OnEvent));
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventDispacherTest, ListenersRunInRegistrationOrder) {
    Listener* first = Make("first");
    Listener* second = Make("second");
    EventDispacher::AddListener(EventName::On_Skin_Changed, Callback::Bind(first, &Listener::OnEvent));
    EventDispacher::AddListener(EventName::On_Skin_Changed, Callback::Bind(second, &Listener::OnEvent));
    EventDispacher::Dispatch(EventName::On_Skin_Changed);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

// The first dispatch runs only the adder, although it registers `late` while running. The second
// runs only `late`, since the adder has been removed by then; left in place, it would register
// `late` once more.
TEST_F(EventDispacherTest, ChangesMadeByAHandlerCountFromTheNextDispatch) {
    Listener* late = Make("late");
    Callback adder([&] {
        journal.push_back("adder");
        EventDispacher::AddListener(kName, Callback::Bind(late, &Listener::OnEvent));
    });
    EventDispacher::AddListener(kName, adder);
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
    EventDispacher::RemoveListener(kName, adder);
    journal.clear();
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

TEST_F(EventDispacherTest, AHandlerOfAGoneObjectIsLoggedAndTheOthersStillRun) {
    Listener* gone = Make("gone");
    Listener* alive = Make("alive");
    EventDispacher::AddListener(kName, Callback::Bind(gone, &Listener::OnEvent));
    EventDispacher::AddListener(kName, Callback::Bind(alive, &Listener::OnEvent));
    // Destroyed after registration, so the table still holds a handler whose target is gone. It
    // comes before `alive`, which shows that dispatch logs the failure and carries on down the
    // list.
    world.scene().DestroyImmediate(gone->gameObject());
    EventDispacher::Dispatch(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"alive"}));
    EXPECT_TRUE(world.log().ContainsSubstring("MissingReference"));
}

TEST_F(EventDispacherTest, AnUnsetHandlerLeavesAnEmptyEntry) {
    EventDispacher::AddListener(kName, Callback());
    // This must be asserted first: the operator[] below would insert an empty entry for a missing
    // name and pass for the wrong reason.
    ASSERT_EQ(EventDispacher::eventTable.count(kName), 1u);
    EventDispacher::Dispatch(kName);  // nothing to run
    EXPECT_FALSE(EventDispacher::eventTable[kName]);
}

// Both dispatchers use the same name, yet the dispatch without arguments does not reach the int
// handler: `got` holds the 7 and nothing before it.
TEST_F(EventDispacherTest, EachArgumentListHasItsOwnTable) {
    std::vector<int> got;
    BasicCallback<int> handler([&](int v) { got.push_back(v); });
    BasicEventDispacher<int>::AddListener(kName, handler);
    EventDispacher::Dispatch(kName);
    BasicEventDispacher<int>::Dispatch(kName, 7);
    EXPECT_EQ(got, (std::vector<int>{7}));
    BasicEventDispacher<int>::RemoveListener(kName, handler);
    EXPECT_EQ(BasicEventDispacher<int>::eventTable.count(kName), 0u);
}

}  // namespace
}  // namespace game
