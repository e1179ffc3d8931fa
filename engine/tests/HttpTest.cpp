/*
 * Checks downloads from request to completion. The scripted tests answer from a table or a
 * callback, which ties results to exact frames; the loopback tests run real transfers against a
 * local server. In both, Http::Download returns a request at once, a later world step completes it
 * on the main thread, and its callback then reads result, status, error text and bytes. The tests
 * therefore have to step the world before they look at an outcome. Options are set on the
 * HttpSystem of the fixture's own world, before the requests they are meant for.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataFolder.hpp"
#include "engine/Core.hpp"
#include "engine/Files.hpp"
#include "engine/Http.hpp"
#include "engine/testing/LoopbackServer.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Turns text into the byte vector that response bodies are compared with.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// ---- Scripted transport: the contract seen from the main thread ----

struct HttpScriptedTest : ::testing::Test {
    engine::testing::TestWorld world;
    // Members are initialised in the order of declaration: world has to come first, then http,
    // because net is obtained from it.
    HttpSystem& http = world.engine().Get<HttpSystem>();
    ScriptedHttpTransport& net = http.UseScripted();
};

TEST_F(HttpScriptedTest, CompletionRunsOnTheNextFrameWithTheWholeOutcome) {
    net.Route("https://cdn.example/v/7.mp4", HttpResponse{HttpResult::Success, 200, {}, Bytes("MOVIE")});
    // The failed response is given a body on purpose, so that the test can see it being dropped.
    net.Route("https://cdn.example/v/8.mp4",
              HttpResponse{HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", Bytes("<html>")});
    std::vector<std::string> seen;
    // Flattens an outcome to "result status error size". An empty error leaves two spaces in a
    // row, as in "Success 200  5".
    auto record = [&](HttpRequest& r) {
        seen.push_back(std::string(ToString(r.result())) + " " + std::to_string(r.responseCode()) + " " +
                       r.error() + " " + std::to_string(r.data().size()));
    };
    auto ok = Http::Download("https://cdn.example/v/7.mp4", record);
    auto missing = Http::Download("https://cdn.example/v/8.mp4", record);
    // No route matches this one, which the scripted transport reports as a failed connection with
    // status 0.
    auto unrouted = Http::Download("http://nowhere.example/", record);
    EXPECT_TRUE(seen.empty()) << "never inside Download";
    EXPECT_FALSE(ok->isDone());
    EXPECT_EQ(ok->result(), HttpResult::InProgress);
    EXPECT_EQ(http.inFlight(), 3);
    world.Step();
    // Completions arrive in the order in which the downloads were started.
    EXPECT_EQ(seen, (std::vector<std::string>{"Success 200  5", "ProtocolError 404 HTTP/1.1 404 Not Found 0",
                                              "ConnectionError 0 Cannot connect to destination host 0"}));
    EXPECT_TRUE(ok->isDone());
    EXPECT_EQ(ok->data(), Bytes("MOVIE"));
    EXPECT_TRUE(missing->data().empty()) << "a failed request never carries bytes";
    EXPECT_EQ(http.inFlight(), 0);
    EXPECT_EQ(net.requested().size(), 3u);
}

TEST_F(HttpScriptedTest, OnlyHttpAndHttpsReachTheTransport) {
    std::vector<std::string> errors;
    for (std::string url : {"file:///etc/passwd", "ftp://example/x", "gopher://x", "/etc/passwd", "https://",
                            "HTTPS://cdn.example/ok"}) {
        Http::Download(url, [&](HttpRequest& r) { errors.push_back(r.error()); });
    }
    world.Step();
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Unsupported protocol: file", "Unsupported protocol: ftp", "Unsupported protocol: gopher",
                  "Malformed URL", "Unsupported protocol: https", "Cannot connect to destination host"}));
    // The one URL that got through is handed over as written, its case unchanged.
    EXPECT_EQ(net.requested(), std::vector<std::string>{"HTTPS://cdn.example/ok"});
    EXPECT_TRUE(
        world.log().Contains("Http: refused \"file:///etc/passwd\": only http and https are fetched"));
}

TEST_F(HttpScriptedTest, ARoutineAwaitsTheDownloadAndAThrowingCompletionIsContained) {
    // Holds answers back until RespondPending, so the test picks the frame in which the downloads
    // complete.
    net.autoRespond = false;
    net.Route("https://cdn.example/a", HttpResponse{HttpResult::Success, 200, {}, Bytes("abc")});
    struct Fetcher : Behaviour {
        std::string got;
        // Starts at -1 so that a routine that never resumed can be told from one that did.
        int resumedFrame = -1;
        Routine Fetch() {
            // The routine is suspended here until the request is done and then receives it, so the
            // lines below run in a later frame.
            HttpRequestPtr r = co_await Http::Get("https://cdn.example/a");
            resumedFrame = Time::frameCount;
            got = std::string(r->data().begin(), r->data().end());
        }
    };
    auto* f = world.Create("Fetcher")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch());
    // A second request for the same URL whose handler throws; the routine's own download must
    // still be delivered.
    Http::Download("https://cdn.example/a", [](HttpRequest&) { throw std::runtime_error("bad handler"); });
    // Several frames go by unanswered to show that the routine keeps waiting and both requests
    // stay pending.
    world.Step(3);
    EXPECT_TRUE(f->got.empty());
    EXPECT_EQ(net.pending(), 2u);
    // Answers both held requests and returns their number; the step that follows delivers them.
    EXPECT_EQ(net.RespondPending(), 2);
    world.Step();
    EXPECT_EQ(f->got, "abc");
    EXPECT_EQ(f->resumedFrame, Time::frameCount)
        << "completion at the frame's start, routine later that frame";
    EXPECT_TRUE(world.log().ContainsSubstring("bad handler"));

    // The scripted transport applies the size cap like the real one.
    http.options.maxBytes = 2;
    net.autoRespond = true;
    // The routed body "abc" has 3 bytes, one over the cap of 2, so the request fails although the
    // route says Success.
    auto capped = Http::Download("https://cdn.example/a");
    world.Step();
    EXPECT_EQ(capped->result(), HttpResult::ConnectionError);
    EXPECT_EQ(capped->error(), "Response body exceeds the size cap of 2 bytes");
}

TEST_F(HttpScriptedTest, TheResponderAnswersWhatNoRouteDoesUnderTheSameCap) {
    net.Route("https://cdn.example/routed", HttpResponse{HttpResult::Success, 200, {}, Bytes("route")});
    std::vector<std::string> asked;
    // Builds the body from the last part of the URL, so the URL sets its size: "abc" gives 3 bytes
    // and fits the cap of 4, "abcde" gives 5 and doesn't.
    net.Respond([&](const std::string& url) {
        asked.push_back(url);
        return HttpResponse{HttpResult::Success, 200, {}, Bytes(url.substr(url.rfind('/') + 1))};
    });
    http.options.maxBytes = 4;
    auto routed = Http::Download("https://cdn.example/routed");
    auto answered = Http::Download("https://cdn.example/abc");
    auto capped = Http::Download("https://cdn.example/abcde");
    world.Step();
    // The routed URL is missing from the list: the responder isn't asked when the table has an
    // answer, even one that the cap then rejects.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://cdn.example/abc", "https://cdn.example/abcde"}))
        << "a route is answered by the table";
    EXPECT_EQ(routed->error(), "Response body exceeds the size cap of 4 bytes");
    EXPECT_EQ(answered->data(), Bytes("abc"));
    EXPECT_EQ(capped->result(), HttpResult::ConnectionError);
    EXPECT_TRUE(capped->data().empty());
}

// ---- libcurl against a loopback server ----

class TestServer : public engine::testing::LoopbackServer {
public:
    // Handlers are registered before Start, so they are in place when the first request comes in.
    TestServer() {
        server().Get("/video.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3000, 'v'), "video/mp4");
        });
        server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'b'), "application/octet-stream");
        });
        // Chunked, so no total length is announced and the cap can be noticed only while bytes
        // arrive; /big sends its length up front.
        server().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // offset is the number of bytes already sent, so the
                                                 // body ends after 16 chunks of 512.
                                                 if (offset >= 8192) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string chunk(512, 'c');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // Redirects from http to a file URL, which the client must not follow.
        server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        // A relative Location, resolved against the server's own address.
        server().Get("/to-video", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/video.mp4");
        });
        server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Up to 200 naps of 10 ms, about 2 seconds, well beyond the 300 ms timeout tested
            // below. Checking stopping() keeps a sleeping handler from holding up the server's
            // shutdown.
            for (int i = 0; i < 200 && !stopping(); ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        Start();
    }
};

struct HttpLoopbackTest : ::testing::Test {
    engine::testing::TestWorld world;
    // Gives Files a data folder to write the downloaded video into.
    engine::testing::DataFolder folder;
    TestServer server;
    HttpSystem& http = world.engine().Get<HttpSystem>();

    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no request is sent to a server that
        // isn't there.
        ASSERT_TRUE(server.running());
        // Shorter than Settle's default limit of 8 seconds, so a stuck transfer ends with its own
        // error before Settle gives up.
        http.options.timeout = 5000ms;
        http.options.connectTimeout = 2000ms;
    }
    // Steps frames until every request has completed on the main thread (bounded wall time).
    bool Settle(std::chrono::milliseconds limit = 8000ms) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        // Real transfers finish at their own pace, so frames are stepped until nothing is in
        // flight. The short sleep keeps the loop from spinning; with nothing in flight it returns
        // true at once.
        while (http.inFlight() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
            world.Step();
        }
        return true;
    }
    // Returns the request after settling. The check isn't fatal, so on a timeout the caller gets
    // an unfinished request.
    HttpRequestPtr Fetch(const std::string& url) {
        auto r = Http::Download(url);
        EXPECT_TRUE(Settle()) << url;
        return r;
    }
};

TEST_F(HttpLoopbackTest, SuccessDeliversTheBytesOnTheMainThreadAndTheyCanBeWritten) {
    auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    auto r = Http::Download(server.Url("/video.mp4"), [&](HttpRequest& req) {
        onMain = std::this_thread::get_id() == mainThread;
        // A failed ASSERT here leaves just the callback, not the test; the checks after Settle
        // still run.
        ASSERT_EQ(req.result(), HttpResult::Success);
        // Deleting a file that doesn't exist counts as success, so this pair works on the first
        // download too.
        Files::Delete("cache7.mp4");
        Files::WriteAllBytes("cache7.mp4", req.data());
    });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(onMain);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->data().size(), 3000u);
    EXPECT_EQ(Files::ReadAllBytes("cache7.mp4"), std::vector<std::uint8_t>(3000, 'v'));

    // The redirect is followed, so the size is that of /video.mp4.
    auto redirected = Fetch(server.Url("/to-video"));
    EXPECT_EQ(redirected->result(), HttpResult::Success) << redirected->error();
    EXPECT_EQ(redirected->data().size(), 3000u);
}

TEST_F(HttpLoopbackTest, FailuresAreClassifiedAndCarryNoBytes) {
    struct Case {
        std::string url;
        HttpResult result;
        long status;
        std::string error;  // a prefix
    };
    // Below both large bodies, 4096 bytes for /big and 8192 for /big-chunked.
    http.options.maxBytes = 1024;
    // The status is that of the response that did arrive: 200 when the cap cuts off the body, 302
    // when the redirect is refused, 0 when there was no response. An empty prefix matches whatever
    // text the error has.
    std::vector<Case> cases = {
        {server.Url("/missing"), HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(engine::testing::RefusedPort()) + "/x",
         HttpResult::ConnectionError, 0, "Failed to connect"},
        {server.Url("/big"), HttpResult::ConnectionError, 200,
         "Response body exceeds the size cap of 1024 bytes"},
        {server.Url("/big-chunked"), HttpResult::ConnectionError, 200,
         "Response body exceeds the size cap of 1024 bytes"},
        {server.Url("/to-file"), HttpResult::ConnectionError, 302, ""},
        {"file:///etc/passwd", HttpResult::ConnectionError, 0, "Unsupported protocol: file"},
    };
    std::vector<HttpRequestPtr> requests;
    // The downloads run side by side. requests keeps the order of cases, so index i pairs them
    // whichever finishes first.
    for (const Case& c : cases) requests.push_back(Http::Download(c.url));
    ASSERT_TRUE(Settle());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const HttpRequest& r = *requests[i];
        EXPECT_TRUE(r.isDone()) << c.url;
        EXPECT_EQ(r.result(), c.result) << c.url << ": " << r.error();
        EXPECT_EQ(r.responseCode(), c.status) << c.url;
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << c.url << ": " << r.error();
        // Needed as well, because the empty prefix of the /to-file case would also accept an empty
        // error.
        EXPECT_FALSE(r.error().empty()) << c.url;
        EXPECT_TRUE(r.data().empty()) << c.url;
    }
}

TEST_F(HttpLoopbackTest, ASlowServerTimesOutAndShutdownAbortsWhatRuns) {
    http.options.timeout = 300ms;
    auto start = std::chrono::steady_clock::now();
    auto slow = Fetch(server.Url("/slow"));
    EXPECT_EQ(slow->result(), HttpResult::ConnectionError);
    // Leaves slack over the 300 ms timeout yet stays under the 2 seconds the server takes to
    // answer, so waiting for the reply would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);

    // A transfer still running when the engine goes away is aborted, never delivered.
    http.options.timeout = 5000ms;
    bool called = false;
    Http::Download(server.Url("/slow"), [&](HttpRequest&) { called = true; });
    // Time for the transfer to get under way, so that Shutdown meets a running one.
    std::this_thread::sleep_for(50ms);
    // Restarted to time Shutdown alone. The server needs about 2 seconds and the timeout is now 5,
    // so returning within 1.5 means the transfer was cut off.
    start = std::chrono::steady_clock::now();
    http.transport().Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    // A completion left in the queue would be delivered in these frames and set called.
    world.Step(2);
    EXPECT_FALSE(called);
}

}  // namespace
