/*
 * Starts downloads and brings their results back to the main thread. HttpSystem::Download creates
 * a request and passes a deliver callback to the transport; that callback may run on any thread
 * and only pushes work to a queue, which an engine hook drains. The queued step fills in the
 * request, marks it done and runs the completion. A scripted transport can replace the libcurl one
 * and answers from fixed routes or a responder function.
 */
#include "engine/Http.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/Guard.hpp"
#include "engine/Log.hpp"

namespace engine {

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

bool Http::IsAllowedUrl(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

// With no engine running the result is null and the completion is not called, so callers must
// check the pointer.
HttpRequestPtr Http::Download(std::string url, HttpSystem::Completion completion) {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Http::Download without a running engine: " + url);
        return nullptr;
    }
    return e->Get<HttpSystem>().Download(std::move(url), std::move(completion));
}

// ---- HttpSystem ----

HttpSystem::HttpSystem(Engine& engine)
    : engine_(engine),
      transport_(std::make_shared<CurlHttpTransport>()),
      queue_(std::make_shared<MainThreadQueue>()) {
    // The hook shares ownership of the queue and does not reach it through this object.
    hook_ = engine_.AddHook(HookSlot::HttpCompletions, "HTTP completions", [q = queue_] { q->Drain(); });
}

HttpSystem::~HttpSystem() {
    // Workers are stopped before the hook is removed, so none is still pushing results at that
    // point.
    if (transport_) transport_->Shutdown();
    engine_.RemoveHook(hook_);
}

void HttpSystem::SetTransport(std::shared_ptr<HttpTransport> transport) {
    // The old transport's transfers are ended before it is replaced.
    if (transport_) transport_->Shutdown();
    transport_ = std::move(transport);
}

ScriptedHttpTransport& HttpSystem::UseScripted() {
    auto t = std::make_shared<ScriptedHttpTransport>();
    ScriptedHttpTransport& ref = *t;
    SetTransport(std::move(t));
    return ref;
}

HttpRequestPtr HttpSystem::Download(std::string url, Completion completion) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    ++inFlight_;
    // Runs on the main thread, from the queue.
    auto finish = [this, request, completion = std::move(completion)](HttpResponse response) mutable {
        if (response.result != HttpResult::Success) response.data.clear();
        // A finished request must not still read as in progress, so such a result is turned into a
        // connection error.
        if (response.result == HttpResult::InProgress) response.result = HttpResult::ConnectionError;
        request->response_ = std::move(response);
        request->done_ = true;
        // Lowered before the completion runs, so a completion that looks at the count or starts
        // another download no longer finds this one in it.
        --inFlight_;
        if (completion)
            Guarded([&] { return "HTTP completion for " + request->url(); }, [&] { completion(*request); });
    };
    // Holds the queue weakly, so a response arriving after the queue is gone is dropped. finish is
    // moved out, which makes this callback good for one call.
    auto deliver = [q = std::weak_ptr<MainThreadQueue>(queue_), finish](HttpResponse response) mutable {
        if (auto queue = q.lock())
            queue->Push([f = std::move(finish), r = std::move(response)]() mutable { f(std::move(r)); });
    };
    if (!Http::IsAllowedUrl(request->url())) {
        auto colon = request->url().find("://");
        std::string scheme = colon == std::string::npos ? std::string() : request->url().substr(0, colon);
        Log::Error("Http: refused \"" + request->url() + "\": only http and https are fetched");
        // A refusal takes the queue as well, so the completion runs later and not inside Download,
        // just as for a real transfer.
        deliver(HttpResponse{HttpResult::ConnectionError,
                             0,
                             scheme.empty() ? "Malformed URL" : "Unsupported protocol: " + scheme,
                             {}});
        return request;
    }
    transport_->Start(request, options, std::move(deliver));
    return request;
}

void HttpDownload::await_suspend(Routine::Handle h) const {
    WaitState w = detail::MakeWait(WaitKind::Until);
    // The predicate keeps its own share of the request, so it stays valid for as long as the
    // routine waits.
    w.predicate = [r = request_] { return r->isDone(); };
    detail::BeginWait(h, std::move(w));
}

// ---- ScriptedHttpTransport ----

HttpResponse ScriptedHttpTransport::Answer(const std::string& url, const HttpOptions& options) const {
    auto it = routes_.find(url);
    if (it == routes_.end() && !responder_)
        return HttpResponse{HttpResult::ConnectionError, 0, "Cannot connect to destination host", {}};
    // A fixed route wins over the responder, which is asked only for urls without one.
    HttpResponse r = it != routes_.end() ? it->second : responder_(url);
    // Applies the same size cap, with the same message, as the libcurl transport.
    if (r.result == HttpResult::Success && r.data.size() > options.maxBytes)
        return HttpResponse{HttpResult::ConnectionError,
                            r.status,
                            fmt::format("Response body exceeds the size cap of {} bytes", options.maxBytes),
                            {}};
    return r;
}

// Records the url either way; without autoRespond the deliver callback is parked until
// RespondPending.
void ScriptedHttpTransport::Start(const HttpRequestPtr& request, const HttpOptions& options,
                                  Deliver deliver) {
    requested_.push_back(request->url());
    if (autoRespond) {
        deliver(Answer(request->url(), options));
    } else {
        pending_.push_back(Pending{request->url(), options, std::move(deliver)});
    }
}

int ScriptedHttpTransport::RespondPending() {
    // The list is emptied first, so a request started while answers go out waits for the next
    // call. Answers are looked up now, so routes added since Start count.
    auto pending = std::move(pending_);
    pending_.clear();
    for (Pending& p : pending) p.deliver(Answer(p.url, p.options));
    return static_cast<int>(pending.size());
}

}  // namespace engine
