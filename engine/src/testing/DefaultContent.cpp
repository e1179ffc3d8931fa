// Test programs and benchmarks read the repository's content unless RIDDLES_CONTENT says
// otherwise, so that they also run by hand from the build folder, not only under CTest.
#include <cstdlib>

namespace {

#ifdef RIDDLES_TEST_CONTENT
[[maybe_unused]] const bool contentDefaulted = [] {
    ::setenv("RIDDLES_CONTENT", RIDDLES_TEST_CONTENT, /*overwrite=*/0);
    return true;
}();
#endif

}  // namespace
