// Every input the fuzzers were started from or ever crashed on (fuzz/corpus/<target>/), run
// through its target in the ordinary build: a crash found once stays a test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Targets.hpp"

namespace {

// The name serves twice: as the folder of saved inputs and as the suffix of the test's name, so it
// must match the folder and hold only characters valid in a test name.
struct Target {
    const char* name;
    void (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"TemplateLoader", fuzz::TemplateLoader},         {"PointerScriptParser", fuzz::PointerScriptParser},
    {"RoomListDecoder", fuzz::RoomListDecoder},       {"DateTexts", fuzz::DateTexts},
    {"RemoteConfigValues", fuzz::RemoteConfigValues}, {"CrossPromotionList", fuzz::CrossPromotionList},
};

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, EverySavedInputRunsClean) {
    const std::filesystem::path dir = std::filesystem::path(RIDDLES_FUZZ_CORPUS) / GetParam().name;
    // A missing folder ends the test here, before directory_iterator would throw on it.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        // Names the input file in any failure reported while it runs.
        SCOPED_TRACE(entry.path().string());
        // There is no result to compare: a target that finds a broken promise aborts the process,
        // so returning is the pass.
        GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    // An empty folder would otherwise pass without having run anything.
    EXPECT_GT(inputs, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });

}  // namespace
