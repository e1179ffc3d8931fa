/*
 * Exercises the singleton behaviour of the service managers: lookup, creation on first use,
 * rejection of duplicates, and refusal once the registered instance has been destroyed. Tests
 * build on the fixture's world and compare Instance() with the pointer from CreateAdsScene().
 * Destruction and scene loads are followed by world->Step() before their results are checked.
 */
#include <thread>

#include "ServicesFixture.hpp"
#include "engine/Scene.hpp"

using namespace services_test;
using TORVEXA::AdsManager;
using TORVEXA::CrossAdsManager;
using TORVEXA::ServicesManager;

namespace {

// Compared with the logged text, so a change to the wording of that warning has to be repeated
// here.
const char* kAdsRefusal =
    "[Singleton] Instance 'TORVEXA.AdsManager' already destroyed on application quit. Won't create again - "
    "returning null.";

class SingletonTest : public ServicesTest {};

TEST_F(SingletonTest, TheSceneInstanceIsFoundAndKeptAcrossLoads) {
    AdsScene s = CreateAdsScene();
    ASSERT_TRUE(s.manager);
    EXPECT_EQ(AdsManager::Instance(), s.manager);
    EXPECT_TRUE(s.manager->gameObject()->keepAcrossLoads());

    engine::testing::TempFolder content;
    content.Write("Scenes/Empty.json", R"({"roots": [{"name": "Plain"}]})");
    world->UseContent(content.path());
    // Serves as the control: it vanishes with the load while the manager stays, which shows that
    // the load really cleared ordinary objects.
    world->Create("Transient");
    ASSERT_TRUE(world->scene().Load("Scenes/Empty"));
    world->Step();
    EXPECT_TRUE(world->scene().Find("AdsManager"));
    EXPECT_FALSE(world->scene().Find("Transient"));
    EXPECT_EQ(AdsManager::Instance(), s.manager);
}

TEST_F(SingletonTest, WithoutOneInTheSceneTheFirstUseCreatesItUnderItsName) {
    // Taken before the first Instance() call, so before + 1 proves that the repeated call added no
    // second object.
    const size_t before = world->scene().ObjectCount();
    ServicesManager* services = ServicesManager::Instance();
    ASSERT_TRUE(services);
    EXPECT_EQ(services->gameObject()->name(), "ServicesManager");
    EXPECT_TRUE(services->gameObject()->keepAcrossLoads());
    EXPECT_EQ(ServicesManager::Instance(), services);
    EXPECT_EQ(world->scene().ObjectCount(), before + 1);
    EXPECT_EQ(CrossAdsManager::Instance()->gameObject()->name(), "CrossAdsManager");
}

TEST_F(SingletonTest, ASecondInstanceDestroysItselfAndChangesNothing) {
    AdsScene first = CreateAdsScene();
    AdsScene second = CreateAdsScene();
    ASSERT_TRUE(first.manager && second.manager);
    // After the step the raw pointer may dangle, so the check there goes through this Ref, which
    // tests false once its target is destroyed.
    engine::Ref<AdsManager> secondRef(second.manager);
    EXPECT_TRUE(second.manager->gameObject()->IsDestroying());
    world->Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdsManager::Instance(), first.manager);
    EXPECT_FALSE(world->log().ContainsSubstring("[Singleton]"));
}

TEST_F(SingletonTest, OnceTheRegisteredOneIsDestroyedNoneIsHandedOutOrCreated) {
    AdsScene s = CreateAdsScene();
    ServicesManager* services = ServicesManager::Instance();
    world->scene().Destroy(s.manager->gameObject());
    world->Step();
    // Counted after the step, with the services object already present, so any growth could only
    // come from the refused calls.
    const size_t objects = world->scene().ObjectCount();

    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_EQ(world->log().Count(kAdsRefusal), 2);
    // Two refused calls give two warnings, and none of any other kind.
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(world->scene().ObjectCount(), objects);

    // Each type has its own state: the other services are unaffected.
    EXPECT_EQ(ServicesManager::Instance(), services);
    EXPECT_TRUE(CrossAdsManager::Instance());
}

TEST_F(SingletonTest, AnotherThreadReadsTheRegisteredInstanceAndTheQuit) {
    AdsScene s = CreateAdsScene();
    AdsManager* seen = nullptr;
    std::thread([&] { seen = AdsManager::Instance(); }).join();
    EXPECT_EQ(seen, s.manager);

    world->scene().Destroy(s.manager->gameObject());
    world->Step();
    // Reset to non-null so that a null result must come from the second thread.
    seen = s.manager;
    std::thread([&] { seen = AdsManager::Instance(); }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(Logged(kAdsRefusal));
}

}  // namespace
