// The runner opens SDL only for a window: a headless game maps none of its libraries, and a window
// whose libraries are missing says which one and stops before the saved game is touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessLoop.hpp"
#include "Session.hpp"
#include "WindowedRun.hpp"
#include "desktop/Sdl.hpp"
#include "engine/ProcessState.hpp"
#include "engine/testing/TestWorld.hpp"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// The file names of the shared objects mapped into this process now.
std::vector<std::string> Mapped() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && *info->dlpi_name != '\0')
                static_cast<std::vector<std::string>*>(out)->push_back(
                    std::filesystem::path(info->dlpi_name).filename().string());
            return 0;
        },
        &names);
    return names;
}

std::vector<std::string> MappedSdl() {
    std::vector<std::string> sdl;
    for (const std::string& name : Mapped())
        if (name.starts_with("libSDL2")) sdl.push_back(name);
    return sdl;
}

class WindowedRunTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    app::RunOptions Options(const std::string& save) const {
        app::RunOptions o;
        o.seconds = 0.5;
        o.dataDir = folder_.path() + "/" + save;
        return o;
    }

    engine::testing::TempFolder folder_;
};

// Must run before anything in this process loads SDL (the last test here does).
TEST_F(WindowedRunTest, AHeadlessGameMapsNoSdlLibrary) {
    int rc = app::kPlayed;
    std::unique_ptr<app::Session> session = app::Session::Prepare(Options("save"), "app_tests", rc);
    ASSERT_TRUE(session) << "rc " << rc;
    ASSERT_TRUE(session->Start(nullptr, rc)) << "rc " << rc;
    EXPECT_EQ(app::RunHeadless(*session), app::kPlayed);
    EXPECT_GE(session->Time(), 0.5 - 1e-6);
    EXPECT_EQ(session->End(app::kPlayed), app::kPlayed);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() + "/save/prefs.db"));

    // The walk sees the libraries the game did use, so an empty list of SDL's means none is there.
    EXPECT_THAT(Mapped(), Contains("libbox2d.so.2"));
    EXPECT_THAT(MappedSdl(), IsEmpty());
}

TEST_F(WindowedRunTest, AWindowWhoseLibrariesCannotBeLoadedNamesTheOneMissingAndStops) {
    struct Row {
        const char* name;
        std::string desktop::SdlLibraries::*library;
        std::string file;
        std::string reason;  // what the message says after "cannot open a window: "
    };
    const std::vector<Row> rows = {
        {"NoSdl", &desktop::SdlLibraries::sdl, "libriddles-no-sdl.so.0",
         "cannot load libriddles-no-sdl.so.0 (libriddles-no-sdl.so.0: cannot open shared object file"},
        {"NoTtf", &desktop::SdlLibraries::ttf, "libriddles-no-ttf.so.0",
         "cannot load libriddles-no-ttf.so.0 (libriddles-no-ttf.so.0: cannot open shared object file"},
        {"NoImage", &desktop::SdlLibraries::image, "libriddles-no-image.so.0",
         "cannot load libriddles-no-image.so.0 (libriddles-no-image.so.0: cannot open shared object file"},
        {"NoMixer", &desktop::SdlLibraries::mixer, "libriddles-no-mixer.so.0",
         "cannot load libriddles-no-mixer.so.0 (libriddles-no-mixer.so.0: cannot open shared object file"},
        // A library that opens but lacks what the front end calls (an SDL too old, say).
        {"MixerWithoutItsEntryPoints", &desktop::SdlLibraries::mixer, "libm.so.6",
         "libm.so.6 has no entry point Mix_AllocateChannels ("},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int rc = app::kPlayed;
        std::unique_ptr<app::Session> session = app::Session::Prepare(Options(row.name), "app_tests", rc);
        ASSERT_TRUE(session) << "rc " << rc;
        app::WindowOptions window;
        window.libraries.*row.library = row.file;

        ::testing::internal::CaptureStderr();
        rc = app::RunWindowed(*session, window);
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(rc, app::kNoWindow);
        EXPECT_THAT(err, StartsWith("riddles: cannot open a window: " + row.reason));
        EXPECT_THAT(err, HasSubstr("; run with --headless, or install SDL 2"));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.back(), '\n');
        // Stopped before the saved game was opened, and nothing of SDL was kept.
        EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/" + row.name + "/prefs.db"));
        EXPECT_THAT(MappedSdl(), IsEmpty());
    }
}

TEST_F(WindowedRunTest, TheLibrariesAreOpenedOnceWhenAskedFor) {
    std::string error;
    const desktop::SdlApi* api = desktop::LoadSdl(desktop::SdlLibraries{}, error);
    ASSERT_NE(api, nullptr) << error;
    EXPECT_THAT(MappedSdl(), UnorderedElementsAre("libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0",
                                                  "libSDL2_image-2.0.so.0", "libSDL2_mixer-2.0.so.0"));
    // Bound to the library itself: SDL reads the environment as the C library does.
    ASSERT_NE(std::getenv("PATH"), nullptr);
    EXPECT_STREQ(api->SDL_getenv("PATH"), std::getenv("PATH"));

    // Once per process: later names are not looked at, the same table comes back.
    desktop::SdlLibraries missing;
    missing.sdl = "libriddles-no-sdl.so.0";
    EXPECT_EQ(desktop::LoadSdl(missing, error), api);
    EXPECT_EQ(&desktop::Sdl(), api);
}

}  // namespace
