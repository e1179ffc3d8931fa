// The main of every test program: GoogleTest's, after pointing the content at the repository's
// when RIDDLES_CONTENT does not say otherwise, so that a program runs by hand as under CTest.
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.hpp"

int main(int argc, char** argv) {
    engine::testing::DefaultContentToRepository();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
