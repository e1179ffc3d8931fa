/*
 * Points RIDDLES_CONTENT at the build's test content unless it is already set.
 */
#include <cstdlib>

#include "engine/testing/TestWorld.hpp"

namespace engine::testing {

void DefaultContentToRepository() {
#ifdef RIDDLES_TEST_CONTENT
    ::setenv("RIDDLES_CONTENT", RIDDLES_TEST_CONTENT, /*overwrite=*/0);
#endif
}

}  // namespace engine::testing
