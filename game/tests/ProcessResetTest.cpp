#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Prefs.hpp"
#include "engine/ProcessState.hpp"
#include "engine/Registry.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Utils/Callback.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/GameTypes.hpp"
#include "sdk/Sdk.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace game {
namespace {

class Counter final : public engine::Behaviour {
public:
    static inline int calls = 0;
    void OnEvent() { ++calls; }
};

constexpr const char* kEvent = "ProcessResetTestEvent";
constexpr const char* kKey = "ProcessResetTestKey";

// One world leaves a listener on the game's event table, the process-wide bridge and
// advertisement manager (destroyed with their scene, which counts as the application quitting),
// a preference and a simulator switched to its sandbox; the next world finds none of it.
TEST(ProcessResetTest, TheNextWorldStartsWithoutWhatTheLastLeftBehind) {
    Counter::calls = 0;
    {
        engine::testing::TestWorld first;
        RegisterGameTypes(engine::Registry::Instance());
        Counter* c = first.Create("Listener")->AddComponent<Counter>();
        EventDispacher::AddListener(kEvent, Callback::Bind(c, &Counter::OnEvent));
        ASSERT_NE(Bridge::Instance(), nullptr);
        ASSERT_NE(TORVEXA::AdsManager::Instance(), nullptr);
        engine::Prefs::SetInt(kKey, 7);
        sdk::Sandbox::Enable(1);
        EventDispacher::Dispatch(kEvent);
        ASSERT_EQ(Counter::calls, 1);
    }

    engine::testing::TestWorld next;
    RegisterGameTypes(engine::Registry::Instance());
    EXPECT_EQ(EventDispacher::eventTable.count(kEvent), 0u);
    EventDispacher::Dispatch(kEvent);
    EXPECT_EQ(Counter::calls, 1);
    EXPECT_FALSE(next.log().ContainsSubstring("MissingReference")) << "no dead listener was run";

    Bridge* bridge = Bridge::Instance();
    ASSERT_NE(bridge, nullptr) << "a fresh world creates its bridge again";
    EXPECT_EQ(bridge->scene(), &next.scene());
    TORVEXA::AdsManager* ads = TORVEXA::AdsManager::Instance();
    ASSERT_NE(ads, nullptr) << "and its advertisement manager";
    EXPECT_EQ(ads->scene(), &next.scene());

    EXPECT_FALSE(engine::Prefs::HasKey(kKey));
    EXPECT_FALSE(sdk::Sandbox::IsEnabled());
    // Long enough for the sandbox's first answers, had it stayed on.
    next.StepSeconds(2.0);
    EXPECT_FALSE(next.log().ContainsSubstring("already destroyed"))
        << ::testing::PrintToString(next.log().Lines());
    EXPECT_FALSE(next.log().ContainsSubstring("MissingReference"));
}

// Each library's process-wide state registers its reset once, where it is first touched.
TEST(ProcessResetTest, EachStateRegistersItsResetOnce) {
    engine::testing::TestWorld world;
    RegisterGameTypes(engine::Registry::Instance());
    EventDispacher::AddListener(kEvent, Callback());
    EventDispacher::RemoveListener(kEvent, Callback());
    ASSERT_NE(Bridge::Instance(), nullptr);
    ASSERT_NE(TORVEXA::AdsManager::Instance(), nullptr);
    sdk::MediationA::Instance();
    sdk::MediationB::Instance();
    const auto names = engine::ProcessState::Names();
    for (const char* expected : {"engine time", "engine prefs", "sdk simulators",
                                 "services Singleton<AdsManager>", "game Bridge", "game event table"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), expected), 1) << expected;
    }
}

}  // namespace
}  // namespace game
