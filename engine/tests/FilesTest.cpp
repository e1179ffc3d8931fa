/*
 * Checks writing, reading and deleting under a data folder made for each test: round trips,
 * refused names, symbolic links, and a write cut off just before its rename. What reached the disk
 * is read back with plain streams, so it is judged independently of Files. Refusals and errors are
 * checked through both return values and captured log lines. The rename hook is static state
 * shared between tests, so the fixture clears it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataFolder.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"

using namespace engine;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A file that can't be opened gives "", the same as an empty one, so callers compare with
// non-empty text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts direct entries, folders included, without descending into them.
size_t FilesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

struct FilesTest : ::testing::Test {
    LogCapture log;
    engine::testing::DataFolder folder;
    // The hook may capture a test's locals by reference, and a failed ASSERT can leave the test
    // before it clears the hook itself.
    void TearDown() override { Files::beforeRename = nullptr; }
};

TEST_F(FilesTest, WriteReadExistsDeleteUnderTheDataFolder) {
    EXPECT_FALSE(Files::Exists("cache7.mp4"));
    EXPECT_TRUE(Files::WriteAllBytes("cache7.mp4", Bytes("movie")));
    EXPECT_TRUE(Files::Exists("cache7.mp4"));
    EXPECT_EQ(Slurp(folder / "cache7.mp4"), "movie");
    EXPECT_EQ(Files::ReadAllBytes("cache7.mp4"), Bytes("movie"));
    // Overwrite, nested folders, an empty file, and the absolute path the game builds.
    EXPECT_TRUE(Files::WriteAllBytes(folder / "cache7.mp4", Bytes("sequel")));
    EXPECT_EQ(Files::ReadAllBytes("cache7.mp4"), Bytes("sequel"));
    EXPECT_TRUE(Files::WriteAllText("videos/a/b.bin", ""));
    // An empty file reads as an empty vector, while a missing one gives nullopt, as checked below.
    EXPECT_EQ(Files::ReadAllBytes("videos/a/b.bin"), std::vector<std::uint8_t>{});
    EXPECT_TRUE(Files::Delete("cache7.mp4"));
    EXPECT_FALSE(Files::Exists("cache7.mp4"));
    EXPECT_TRUE(Files::Delete("cache7.mp4")) << "nothing to delete is not a failure";
    EXPECT_EQ(Files::ReadAllBytes("cache7.mp4"), std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("Files: cannot read"));
    // The one entry is the videos folder; b.bin lies two levels down and isn't counted.
    EXPECT_EQ(FilesIn(folder.path()), 1u) << "no temporary file is left behind";
}

TEST_F(FilesTest, NamesThatCouldLeaveTheDataFolderAreRefused) {
    // The same file that "../escaped.txt" would reach, given as an absolute path; the end of the
    // test checks that it was not created.
    std::string outside = (folder.path().parent_path() / "escaped.txt").string();
    struct Case {
        std::string name;
        std::string why;
    };
    // The last name is built with an explicit length of 3, since a plain literal would end at the
    // NUL and become just "a".
    std::vector<Case> cases = {
        {"", "empty name"},
        {"../escaped.txt", "a \"..\" part leaves the data folder"},
        {"videos/../../escaped.txt", "a \"..\" part leaves the data folder"},
        {outside, "outside the data folder"},
        {"/etc/passwd", "outside the data folder"},
        {folder.path().string(), "outside the data folder"},
        {std::string("a\0b", 3), "NUL in name"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(Files::WriteAllBytes(c.name, Bytes("x"))) << c.name;
        EXPECT_FALSE(Files::Exists(c.name));
        EXPECT_FALSE(Files::Delete(c.name));
        EXPECT_EQ(Files::ReadAllBytes(c.name), std::nullopt);
        // Four refusals, one for each of the calls above.
        EXPECT_EQ(log.Count("Files: refused \"" + c.name + "\": " + c.why), 4) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists("/etc/passwd")) << "(sanity)";
}

// A link already in the folder (planted, or left by something else) is not a way out of it.
TEST_F(FilesTest, LinksInsideTheFolderThatLeadOutOfItAreNotFollowed) {
    engine::testing::TempFolder elsewhere;
    // One link stands for a folder and the other for a file, so the way out is tried both in the
    // middle of a path and at its end.
    std::filesystem::create_symlink(elsewhere.path(), folder / "cache");
    std::filesystem::create_symlink(elsewhere.path() + "/victim.txt", folder / "video.mp4");
    std::ofstream(elsewhere.path() + "/victim.txt") << "keep";
    std::filesystem::create_directory(folder / "inside");
    std::filesystem::create_symlink(folder / "inside", folder / "alias");
    for (const std::string name : {"cache/cache7.mp4", "video.mp4", "cache/victim.txt"}) {
        log.Clear();
        EXPECT_FALSE(Files::WriteAllText(name, "overwritten")) << name;
        EXPECT_EQ(Files::ReadAllBytes(name), std::nullopt) << name;
        EXPECT_FALSE(Files::Delete(name)) << name;
        // Three refusals: the write, the read and the delete.
        EXPECT_EQ(log.Count("Files: refused \"" + name + "\": a link inside the data folder leads out of it"),
                  3)
            << name;
    }
    EXPECT_EQ(Slurp(elsewhere.path() + "/victim.txt"), "keep");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() + "/cache7.mp4"));
    // A link that stays inside is an ordinary way in.
    EXPECT_TRUE(Files::WriteAllText("alias/a.txt", "ok"));
    EXPECT_EQ(Slurp(folder / "inside/a.txt"), "ok");
}

TEST_F(FilesTest, AWriteInterruptedBeforeTheRenameLeavesThePreviousFileIntact) {
    ASSERT_TRUE(Files::WriteAllText("save.json", "{\"coins\":120}"));

    // Abandoned at the last step: an error, the old content, no temporary file.
    std::string seenTemp;
    // The hook receives the temporary file's path once the new bytes are written; returning false
    // abandons the write before the old file is replaced.
    Files::beforeRename = [&](const std::string& temp) {
        seenTemp = temp;
        EXPECT_EQ(Slurp(temp), "{\"coins\":999}") << "the new bytes are complete on disk";
        return false;
    };
    EXPECT_FALSE(Files::WriteAllText("save.json", "{\"coins\":999}"));
    EXPECT_TRUE(log.Contains("Files: cannot write \"" + (folder / "save.json") +
                             "\": interrupted before the rename"));
    EXPECT_EQ(Slurp(folder / "save.json"), "{\"coins\":120}");
    EXPECT_FALSE(std::filesystem::exists(seenTemp));

    // The process dies there: the old file is still whole.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // _exit skips destructors and exit handlers, so the child neither cleans up the fixture's
        // folder nor goes on running tests.
        Files::beforeRename = [](const std::string&) -> bool { _exit(0); };
        Files::WriteAllText("save.json", "{\"coins\":0}");
        // Reached if the write returns without calling the hook; status 1 then tells the parent
        // so.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child died at the rename";
    EXPECT_EQ(Slurp(folder / "save.json"), "{\"coins\":120}");

    // The child replaced the hook in its own memory, so the parent still has the one returning
    // false and the next write would be abandoned.
    Files::beforeRename = nullptr;
    EXPECT_TRUE(Files::WriteAllText("save.json", "{\"coins\":121}"));
    EXPECT_EQ(Slurp(folder / "save.json"), "{\"coins\":121}");
}

}  // namespace
