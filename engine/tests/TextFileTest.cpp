// Whole files read under a size cap: sized by the file, and by what is there when the file
// system does not know its size ahead.
#include <gtest/gtest.h>

#include "engine/TextFile.hpp"
#include "engine/testing/TestWorld.hpp"

using engine::ReadTextFile;

TEST(TextFileTest, AFileIsReadWholeUpToTheCapAndNotPastIt) {
    engine::testing::TempFolder dir;
    constexpr size_t kCap = 70000;
    const struct {
        size_t size;
        bool read;
    } cases[] = {{0, true}, {1, true}, {65536, true}, {kCap, true}, {kCap + 1, false}, {3 * kCap, false}};
    for (const auto& c : cases) {
        std::string contents(c.size, ' ');
        for (size_t i = 0; i < c.size; ++i) contents[i] = static_cast<char>('a' + i % 23);
        std::string name = std::to_string(c.size);
        name.append(".txt");
        std::string file = dir.path();
        file.append("/").append(name);
        dir.Write(name, contents);
        std::string out = "stale", error;
        EXPECT_EQ(ReadTextFile(file, kCap, out, error), c.read) << c.size;
        if (c.read) {
            EXPECT_EQ(out, contents) << c.size;
        } else {
            EXPECT_EQ(error, "larger than 70000 bytes");
            EXPECT_TRUE(out.empty());
        }
    }
    // A file that says it is empty but is not (as the kernel's own are): what it holds counts.
    std::string out, error;
    ASSERT_TRUE(ReadTextFile("/proc/self/maps", 1 << 20, out, error)) << error;
    EXPECT_NE(out.find("/"), std::string::npos);
    EXPECT_FALSE(ReadTextFile("/proc/self/maps", 16, out, error));
    EXPECT_EQ(error, "larger than 16 bytes");
}
