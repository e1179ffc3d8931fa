#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/MainThreadQueue.hpp"
#include "engine/testing/TestWorld.hpp"
#include "sdk/Sdk.hpp"

// A fresh engine at 60 fps and every simulator back in driver mode. The simulators' own tests
// check the order in which events are raised, so everything is raised on the calling thread
// unless a test switches the off-main delivery on (in the mode the environment chose).
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world's construction and destruction put every simulator back in driver mode.
        world = std::make_unique<engine::testing::TestWorld>(60.0f);
        sdk::Dispatch::SetOffMainThreadEvents(false);
    }
    void TearDown() override { world.reset(); }
    std::unique_ptr<engine::testing::TestWorld> world;
};
