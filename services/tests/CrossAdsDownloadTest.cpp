// Cross-promotion downloads through libcurl against an HTTP server on the loopback address.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CrossAdsFixture.hpp"
#include "engine/testing/LoopbackServer.hpp"

using namespace services_test;
using namespace std::chrono_literals;

namespace {

// The handlers are registered in the constructor body before Start(), so each route is in place
// before a request can arrive.
class PromotionServer : public engine::testing::LoopbackServer {
public:
    PromotionServer() {
        server().Get("/v1.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3000, 'v'), "video/mp4");
        });
        server().Get("/tov1", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/v1.mp4");
        });
        // The client is redirected away from http to a local file. The test expects this to end as
        // an error with nothing cached, so a server cannot have a file of the device copied into
        // the cache.
        server().Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        // 8192 bytes is twice the 4096-byte cap that SetUp sets, while the 3000 bytes of /v1.mp4
        // fit under it.
        server().Get("/big.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(8192, 'b'), "video/mp4");
        });
        server().Get("/slow.mp4", [this](const httplib::Request&, httplib::Response& res) {
            // Up to 600 waits of 10 ms make 6 seconds, twice the client's 3000 ms timeout. Polling
            // stopping() lets the server shut down without sitting out the rest.
            for (int i = 0; i < 600 && !stopping(); ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "video/mp4");
        });
        // Promises 3000 bytes, sends 1000 and hangs up.
        server().Get("/cut.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(3000, "video/mp4", [](size_t offset, size_t, httplib::DataSink& sink) {
                // The first call comes with offset 0 and writes 1000 bytes; the next comes with
                // offset 1000 and returns false, which ends the transfer 2000 bytes short of the
                // promised length.
                if (offset >= 1000) return false;
                std::string part(1000, 'c');
                return sink.write(part.data(), part.size());
            });
        });
        Start();
    }
};

class CrossAdsDownloadTest : public CrossAdsTest {
protected:
    void SetUp() override {
        // This must come before the base SetUp, which reads the flag to decide whether to install
        // the scripted transport.
        scripted = false;
        CrossAdsTest::SetUp();
        ASSERT_TRUE(server.running());
        http->options.maxBytes = 4096;
        http->options.timeout = 3000ms;
        http->options.connectTimeout = 2000ms;
    }
    // Steps frames until every download has completed and its routine has run (bounded).
    bool Settle() {
        // The limit is in real time, not frames, because the transfers run over real sockets. The
        // short sleep in the loop gives them time between frames.
        auto deadline = std::chrono::steady_clock::now() + 15000ms;
        while (http->inFlight() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
            world->Step();
        }
        world->Step(2);
        return true;
    }
    PromotionServer server;
};

TEST_F(CrossAdsDownloadTest, OnlyAWholeVideoOverHttpIsCachedWhateverTheServerDoes) {
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(engine::testing::RefusedPort()) + "/v.mp4";
    const std::vector<std::string> urls = {server.Url("/v1.mp4"),   server.Url("/missing.mp4"),
                                           server.Url("/tofile"),   server.Url("/big.mp4"),
                                           server.Url("/slow.mp4"), refused,
                                           server.Url("/cut.mp4"),  server.Url("/tov1")};
    std::string list;
    // Record i gets id i + 1, so /v1.mp4 is id 1 at index 0 and /tov1 is id 8 at index 7. The six
    // addresses that must fail fill indexes 1 to 6.
    for (size_t i = 0; i < urls.size(); ++i)
        list += fmt::format("{}{}-{}-market://details?id=g{}-Game", i ? ";" : "", i + 1, urls[i], i + 1);
    // No '-' in these addresses: one would start the next field.
    manager->InitCrossAds(list);
    world->Step();
    ASSERT_TRUE(Settle());

    EXPECT_EQ(Files(), (std::vector<std::string>{"cache1.mp4", "cache8.mp4"}))
        << "the success and the redirect within http; no partial or temporary file";
    EXPECT_EQ(CachedText(1), std::string(3000, 'v'));
    EXPECT_EQ(CachedText(8), std::string(3000, 'v'));
    for (int index : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(Stored(index), "") << "nothing recorded for index " << index;
    ASSERT_TRUE(manager->LoadCrossAdsInfo(0) && manager->LoadCrossAdsInfo(7));
    EXPECT_EQ(manager->LoadCrossAdsInfo(0).value().id, 1);
    EXPECT_EQ(manager->LoadCrossAdsInfo(7).value().id, 8);
    EXPECT_EQ(world->log().Count("Completed Download!"), 2);

    std::vector<std::string> errors;
    for (const auto& line : Lines())
        if (line.rfind("Download Error: ", 0) == 0) errors.push_back(line);
    // Eight records less the two successes leave six errors, one for each failing address.
    ASSERT_EQ(errors.size(), 6u) << ::testing::PrintToString(errors);
    EXPECT_EQ(world->log().Count("Download Error: HTTP/1.1 404 Not Found"), 1);
    EXPECT_EQ(world->log().Count("Download Error: Response body exceeds the size cap of 4096 bytes"), 1);
    for (const auto& line : errors) EXPECT_GT(line.size(), std::string("Download Error: ").size()) << line;
}

}  // namespace
