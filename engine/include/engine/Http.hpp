#pragma once
// HTTP GET of a whole body into memory. The transfer runs off the main thread (libcurl on a
// worker thread, or a scripted transport in tests); its completion is queued and run on the
// main thread at the start of a frame (FrameStage::InputSample), before Updates and routines.
// Only http and https are fetched, redirects included; bodies are capped (64 MiB by default)
// and transfers time out. A failed request never carries bytes.
//
//   engine::Http::Download(url, [](engine::HttpRequest& r) { if (r.result() == HttpResult::Success) ... });
//   auto request = co_await engine::Http::Get(url);     // inside a routine
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Routine.hpp"

namespace engine {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* ToString(HttpResult result);

struct HttpOptions {
    std::size_t maxBytes = 64u * 1024u * 1024u;
    std::chrono::milliseconds timeout{60000};  // whole transfer
    std::chrono::milliseconds connectTimeout{15000};
    int maxRedirects = 5;
};

// What a transport answers.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;    // the last HTTP status received, 0 when none
    std::string error;  // empty on success
    std::vector<std::uint8_t> data;
};

// One download, shared by the caller, the transport and the main-thread queue. The outcome is
// written on the main thread just before the completion runs.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    HttpResult result() const { return response_.result; }
    long responseCode() const { return response_.status; }
    const std::string& error() const { return response_.error; }
    const std::vector<std::uint8_t>& data() const { return response_.data; }
    std::vector<std::uint8_t> TakeData() { return std::move(response_.data); }

    // Any thread. The transfer gives up soon after; the completion still runs, with a
    // connection error.
    void Abort() { abort_ = true; }
    bool abortRequested() const { return abort_; }

private:
    friend class HttpSystem;
    std::string url_;
    HttpResponse response_{HttpResult::InProgress, 0, {}, {}};
    bool done_ = false;
    std::atomic<bool> abort_{false};
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpTransport {
public:
    using Deliver = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    // Starts a GET of request->url(); calls `deliver` exactly once, from any thread.
    virtual void Start(const HttpRequestPtr& request, const HttpOptions& options, Deliver deliver) = 0;
    // Aborts and waits for every transfer still running. No delivery happens afterwards.
    virtual void Shutdown() {}
};

// libcurl, one worker thread per transfer.
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    void Start(const HttpRequestPtr& request, const HttpOptions& options, Deliver deliver) override;
    void Shutdown() override;
    size_t running() const;

private:
    struct Worker;
    void Reap();
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::atomic<bool> stopping_{false};
};

// Canned answers by URL, for unit tests. A URL without a route goes to the responder, if one is
// set (for addresses only known when they are requested, such as a fuzzed list's), else answers a
// connection error. With autoRespond off, requests wait until RespondPending.
class ScriptedHttpTransport final : public HttpTransport {
public:
    using Responder = std::function<HttpResponse(const std::string& url)>;
    void Route(const std::string& url, HttpResponse response) { routes_[url] = std::move(response); }
    void Respond(Responder responder) { responder_ = std::move(responder); }
    bool autoRespond = true;
    const std::vector<std::string>& requested() const { return requested_; }
    size_t pending() const { return pending_.size(); }
    int RespondPending();

    void Start(const HttpRequestPtr& request, const HttpOptions& options, Deliver deliver) override;
    void Shutdown() override { pending_.clear(); }

private:
    HttpResponse Answer(const std::string& url, const HttpOptions& options) const;
    std::map<std::string, HttpResponse> routes_;
    Responder responder_;
    std::vector<std::string> requested_;
    struct Pending {
        std::string url;
        HttpOptions options;
        Deliver deliver;
    };
    std::vector<Pending> pending_;
};

// Per engine; owns the transport and the queue of completions.
class HttpSystem final : public Subsystem {
public:
    using Completion = std::function<void(HttpRequest&)>;

    explicit HttpSystem(Engine& engine);
    ~HttpSystem() override;

    HttpOptions options;
    void SetTransport(std::shared_ptr<HttpTransport> transport);
    HttpTransport& transport() { return *transport_; }
    // Installs a fresh scripted transport and returns it.
    ScriptedHttpTransport& UseScripted();

    HttpRequestPtr Download(std::string url, Completion completion);
    // Requests started and not yet completed on the main thread.
    int inFlight() const { return inFlight_; }

private:
    Engine& engine_;
    int hook_;
    std::shared_ptr<HttpTransport> transport_;
    std::shared_ptr<MainThreadQueue> queue_;
    int inFlight_ = 0;
};

// Awaitable download for routines: resumes in the first routine step after the completion has
// run (so never in the frame it began waiting) and yields the finished request.
class HttpDownload {
public:
    explicit HttpDownload(HttpRequestPtr request) : request_(std::move(request)) {}
    const HttpRequestPtr& request() const { return request_; }
    bool await_ready() const noexcept { return !request_ || request_->isDone(); }
    void await_suspend(Routine::Handle h) const;
    HttpRequestPtr await_resume() const { return request_; }

private:
    HttpRequestPtr request_;
};

class Http {
public:
    // Through the current engine's HttpSystem. Without an engine, logged and null.
    static HttpRequestPtr Download(std::string url, HttpSystem::Completion completion = {});
    static HttpDownload Get(std::string url) { return HttpDownload(Download(std::move(url))); }
    // True for an absolute http:// or https:// URL (the scheme in any case).
    static bool IsAllowedUrl(const std::string& url);
};

}  // namespace engine
