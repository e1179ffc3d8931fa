#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/Http.hpp"

namespace engine {

namespace {

struct Transfer {
    const HttpOptions* options = nullptr;
    const HttpRequest* request = nullptr;
    const std::atomic<bool>* stopping = nullptr;
    std::vector<std::uint8_t> body;
    std::string statusLine;
    bool overCap = false;
    bool storeFailed = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->options->maxBytes) {
        t->overCap = true;
        return 0;  // makes libcurl stop with a write error
    }
    try {
        t->body.insert(t->body.end(), data, data + n);
    } catch (...) {
        t->storeFailed = true;
        return 0;
    }
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    // Each response of a redirect chain starts with its status line; keep the last one.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        t->statusLine = std::string(line);
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->request->abortRequested() || t->stopping->load()) ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, const HttpOptions& options,
                     const std::atomic<bool>& stopping) {
    HttpResponse out;
    CURL* h = curl_easy_init();
    if (!h) {
        out.error = "Cannot start a transfer";
        return out;
    }
    Transfer t;
    t.options = &options;
    t.request = &request;
    t.stopping = &stopping;
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, request.url().c_str());
    // Only the web: a URL or a redirect naming file://, ftp:// or anything else is refused.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "riddles/1.0");

    CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(h);
    out.status = status;

    if (rc == CURLE_OK) {
        if (status >= 400) {
            out.result = HttpResult::ProtocolError;
            out.error = t.statusLine.empty() ? fmt::format("HTTP status {}", status) : t.statusLine;
        } else {
            out.result = HttpResult::Success;
            out.data = std::move(t.body);
        }
        return out;
    }
    if (t.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        out.result = HttpResult::ConnectionError;
        out.error = fmt::format("Response body exceeds the size cap of {} bytes", options.maxBytes);
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        out.result = HttpResult::ConnectionError;
        out.error = "Request aborted";
    } else if (t.storeFailed || rc == CURLE_BAD_CONTENT_ENCODING) {
        out.result = HttpResult::DataProcessingError;
        out.error = "Cannot store the received data";
    } else {
        out.result = HttpResult::ConnectionError;
        out.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    }
    return out;
}

}  // namespace

struct CurlHttpTransport::Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
};

CurlHttpTransport::CurlHttpTransport() {
    // Not thread-safe in libcurl, so once, before any worker exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpTransport::~CurlHttpTransport() {
    Shutdown();
}

void CurlHttpTransport::Reap() {
    std::lock_guard lock(mutex_);
    std::erase_if(workers_, [](std::unique_ptr<Worker>& w) {
        if (!w->finished) return false;
        w->thread.join();
        return true;
    });
}

void CurlHttpTransport::Start(const HttpRequestPtr& request, const HttpOptions& options, Deliver deliver) {
    Reap();
    if (stopping_) {
        deliver(HttpResponse{HttpResult::ConnectionError, 0, "Request aborted", {}});
        return;
    }
    auto worker = std::make_unique<Worker>();
    Worker* w = worker.get();
    {
        std::lock_guard lock(mutex_);
        workers_.push_back(std::move(worker));
    }
    w->thread = std::thread([this, w, request, options, deliver = std::move(deliver)]() mutable {
        HttpResponse response = Perform(*request, options, stopping_);
        if (!stopping_) deliver(std::move(response));
        deliver = nullptr;
        w->finished = true;
    });
}

void CurlHttpTransport::Shutdown() {
    stopping_ = true;
    std::vector<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers)
        if (w->thread.joinable()) w->thread.join();
    stopping_ = false;
}

size_t CurlHttpTransport::running() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(workers_.begin(), workers_.end(), [](const auto& w) { return !w->finished; }));
}

}  // namespace engine
