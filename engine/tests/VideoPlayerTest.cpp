/*
 * Exercises VideoPlayer against small files in a data folder, following its prepared, playing,
 * paused and stopped states. A shared fixture builds a looping player and records its prepared and
 * error callbacks as text, so tests can compare both the state and the exact events. Play prepares
 * the url first if needed, and a failure there gives an error event and a log line instead of
 * playback.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DataFolder.hpp"
#include "engine/Core.hpp"
#include "engine/VideoPlayer.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

// Members are initialised in the order they are declared: obj needs world, and player needs obj,
// so that order must stay. Each test gets a fresh fixture and therefore an empty event list.
struct VideoPlayerTest : ::testing::Test {
    engine::testing::TestWorld world;
    engine::testing::DataFolder folder;
    SceneObject* obj = world.Create("CrossAds");
    VideoPlayer* player = obj->AddComponent<VideoPlayer>();
    std::vector<std::string> events;

    void SetUp() override {
        player->prepareCompleted = [&](VideoPlayer& p) { events.push_back("prepared " + p.preparedPath()); };
        player->errorReceived = [&](VideoPlayer&, const std::string& m) { events.push_back("error " + m); };
        auto texture = std::make_shared<RenderTexture>();
        // The texture's name is the last part of this path, which the deactivation test relies on.
        texture->SetPath("CrossAds/CrossAdsView");
        player->targetTexture = texture;
        player->isLooping = true;
    }
    std::string Make(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
};

TEST_F(VideoPlayerTest, AMissingOrEmptyFileIsAnErrorEventAndNothingPlays) {
    struct Case {
        std::string url;
        std::string message;
    };
    std::string empty = Make("empty.mp4", "");
    std::string missing = folder / "cache7.mp4";
    // The last case is a directory: it exists, but is reported as not found because it is no file.
    std::vector<Case> cases = {
        {missing, "video file \"" + missing + "\" not found"},
        {empty, "video file \"" + empty + "\" is empty or unreadable"},
        {"", "no video url set"},
        {"https://example.invalid/a.mp4", "\"https://example.invalid/a.mp4\" is not a local file"},
        {folder.path().string(), "video file \"" + folder.path().string() + "\" not found"},
    };
    for (const Case& c : cases) {
        // Each case must raise exactly one event, so those of the case before are dropped.
        events.clear();
        player->url = c.url;
        player->Play();
        EXPECT_FALSE(player->isPlaying()) << c.url;
        EXPECT_FALSE(player->isPrepared()) << c.url;
        EXPECT_EQ(events, std::vector<std::string>{"error " + c.message});
        EXPECT_TRUE(world.log().Contains("VideoPlayer CrossAds: " + c.message));
    }
}

TEST_F(VideoPlayerTest, AFileThatExistsPreparesOnceAndPlaysUntilStopped) {
    // The content is plain text: preparing asks only for a local file that is not empty.
    std::string path = Make("cache3.mp4", "not really a movie");
    player->url = path;
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(events, std::vector<std::string>{"prepared " + path});
    // The player loops, so playback does not end by itself however long the world runs.
    world.StepSeconds(5);
    EXPECT_TRUE(player->isPlaying());
    player->Play();
    EXPECT_EQ(events.size(), 1u) << "already prepared";
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    // Stop also discards the preparation, whereas Play after Pause resumes without a new prepared
    // event.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPrepared());

    // A file:// URL names the same file; a new url is prepared afresh.
    player->url = "file://" + path;
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(events.back(), "prepared " + path);
    player->url = Make("cache4.mp4", "x");
    EXPECT_FALSE(player->isPlaying()) << "a new url has to be prepared";
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    // One event each for the first Play, the Play after Stop and the Prepare of the new url;
    // resuming after Pause added none.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(VideoPlayerTest, DeactivationStopsAndAnInactivePlayerDoesNotStart) {
    player->url = Make("cache1.mp4", "frames");
    player->Play();
    // Deactivating the object stops playback for good: activating it again does not resume, and
    // only a new Play does.
    obj->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(world.log().Contains("VideoPlayer CrossAds: cannot play while disabled"));
    obj->SetActive(true);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->targetTexture->name(), "CrossAdsView");
}

}  // namespace
