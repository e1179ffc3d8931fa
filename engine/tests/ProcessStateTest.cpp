#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Application.hpp"
#include "engine/Input.hpp"
#include "engine/Prefs.hpp"
#include "engine/ProcessState.hpp"
#include "engine/Resources.hpp"
#include "engine/Time.hpp"
#include "engine/testing/TestWorld.hpp"

namespace engine {
namespace {

// What the resets below ran, in order. The registrations stay for the rest of the process, so
// every name here is this file's own.
std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

// The entries of Ran() among `mine`, in order: other tests' registrations stay for the process.
std::vector<std::string> RanOf(std::initializer_list<std::string> mine) {
    std::vector<std::string> out;
    std::copy_if(Ran().begin(), Ran().end(), std::back_inserter(out),
                 [&](const std::string& r) { return std::find(mine.begin(), mine.end(), r) != mine.end(); });
    return out;
}

long Count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

TEST(ProcessStateTest, EachNameRegistersOnceAndResetsRunInRegistrationOrder) {
    ProcessState::Register("test first", [] { Ran().push_back("first"); });
    ProcessState::Register("test second", [] { Ran().push_back("second"); });
    ProcessState::Register("test first", [] { Ran().push_back("first again"); });

    Ran().clear();
    ProcessState::ResetAll();
    EXPECT_EQ(RanOf({"first", "second", "first again"}), (std::vector<std::string>{"first", "second"}));

    const auto names = ProcessState::Names();
    EXPECT_EQ(Count(names, "test first"), 1);
    EXPECT_EQ(Count(names, "test second"), 1);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "engine time") << "the engine's own state is reset before the rest";
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("engine resources"), at("test first"));
    EXPECT_LT(at("test first"), at("test second"));
}

TEST(ProcessStateTest, AResetThatTouchesAnotherStateRunsThatOneToo) {
    // The inner state is first touched by the outer one's reset, as the simulators' reset touches
    // every simulator.
    ProcessState::Register("test outer", [] {
        Ran().push_back("outer");
        static const ProcessStateRegistration once{"test inner", [] { Ran().push_back("inner"); }};
    });
    Ran().clear();
    ProcessState::ResetAll();
    EXPECT_EQ(RanOf({"outer", "inner"}), (std::vector<std::string>{"outer", "inner"}));
    Ran().clear();
    ProcessState::ResetAll();
    EXPECT_EQ(RanOf({"outer", "inner"}), (std::vector<std::string>{"outer", "inner"})) << "registered once";
}

// The engine's own process-wide state, changed in one world, is back to a fresh process's in the
// next.
TEST(ProcessStateTest, TheNextWorldFindsTheEnginesStateFresh) {
    testing::TempFolder content;
    content.Write("Thing.json", R"({"name": "Thing"})");
    {
        testing::TestWorld first;
        first.UseContent(content.path());
        ASSERT_TRUE(Resources::Load<Template>("Thing"));
        Prefs::SetInt("ProcessStateTestKey", 3);
        Time::timeScale = 0.5f;
        first.Step(3);
        Input::QueuePress({10, 10});
        Application::OpenURL("https://example.com/store");
        Application::SetPaused(true);
        first.SetReachable(false);
    }
    testing::TestWorld next;
    EXPECT_NE(Resources::Root(), content.path());
    EXPECT_EQ(Resources::CachedCount(), 0u);
    EXPECT_FALSE(Prefs::HasKey("ProcessStateTestKey"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(Application::internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
    next.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the last world's press is not this one's";
}

}  // namespace
}  // namespace engine
