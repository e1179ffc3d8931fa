// The shared "spend one stored, or else watch a rewarded advertisement" step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Utils/StoredOrRewarded.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Each callback adds its name to one list, so a test can check which of them ran, how often and in
// what order.
class StoredOrRewardedTest : public GameTest {
protected:
    std::vector<std::string> calls;
    StoredOrRewarded Step(int stored) {
        return {.stored = stored,
                .spendOne = [this] { calls.push_back("spend"); },
                .onStored = [this] { calls.push_back("stored"); },
                .onRewarded = [this] { calls.push_back("rewarded"); }};
    }
};

TEST_F(StoredOrRewardedTest, AStoredUnitPaysAtOnceWithoutAnAdvertisement) {
    LaunchPastLoading();
    SetRewardedReady();
    // An advertisement is ready on purpose, to show that a stored unit is used first and leaves it
    // unshown. The unit is spent before the benefit is given.
    EXPECT_EQ(Step(2).Pay(), StoredOrRewarded::PaidWith::Stored);
    EXPECT_EQ(calls, (std::vector<std::string>{"spend", "stored"}));
    world->StepSeconds(1);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(StoredOrRewardedTest, WithNoneStoredOnlyTheWatchedAdvertisementPays) {
    LaunchPastLoading();
    SetRewardedReady();
    // The return value names the route taken, not a finished payment. The step is a temporary that
    // is gone before the reward comes; its callbacks capture the fixture, so they can still
    // record.
    EXPECT_EQ(Step(0).Pay(), StoredOrRewarded::PaidWith::RewardedAd);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    world->StepSeconds(1);
    EXPECT_TRUE(calls.empty());  // nothing is spent, nothing granted before the reward
    ASSERT_TRUE(PlayThroughRewarded());
    world->StepSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded"}));
}

TEST_F(StoredOrRewardedTest, WithoutAnAdvertisementReadyNothingIsGranted) {
    LaunchPastLoading();
    EXPECT_EQ(Step(0).Pay(), StoredOrRewarded::PaidWith::RewardedAd);
    // A long wait, so that a late grant would be noticed too.
    world->StepSeconds(70);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game::testing
