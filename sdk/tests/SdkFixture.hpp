#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/MainThreadQueue.hpp"
#include "engine/testing/TestWorld.hpp"
#include "sdk/Sdk.hpp"

// A fresh engine at 60 fps and every simulator back in driver mode.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::TestWorld>(60.0f);
        sdk::ResetAll();
    }
    void TearDown() override {
        sdk::ResetAll();
        world.reset();
    }
    std::unique_ptr<engine::testing::TestWorld> world;
};
