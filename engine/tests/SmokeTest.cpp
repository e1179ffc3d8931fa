/*
 * Builds a test world and steps it, asserting nothing beyond finishing.
 */
#include <gtest/gtest.h>
#include "engine/testing/TestWorld.hpp"
TEST(Smoke, Tick) { engine::testing::TestWorld w; w.Step(3); }
