/*
 * Performs HTTP downloads with libcurl, one thread per request. Start creates a worker whose
 * thread runs Perform, a blocking transfer, and hands the response to the deliver callback on that
 * same thread. While a transfer runs, libcurl calls back into OnBody, OnHeader and OnProgress,
 * which share one Transfer record. The stopping_ flag links Shutdown to the running transfers:
 * OnProgress polls it, and Shutdown then joins the threads. Finished workers are cleared away at
 * the next Start.
 */
#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/Http.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {

// libcurl is opened on the first transport, not linked: with the TLS, name-service and
// authentication libraries it pulls in, loading and initialising it costs more than the rest
// of a cold start, and nothing downloads until seconds after the first frame.
struct CurlApi {
    // The types come from the curl header's own declarations, so calls through these pointers are
    // checked like direct ones.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

template <class F>
bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// Null when the library or one of its entry points is missing (logged once); every transfer
// then fails as a connection error.
const CurlApi* Curl() {
    // A static's initialiser runs once, even with several threads calling, and a null result is
    // kept too: a failed load is not tried again.
    static const CurlApi* api = []() -> const CurlApi* {
        // The ABI's soname: the same for every libcurl 7 and 8.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        static CurlApi loaded;
        if (!lib || !Bind(lib, "curl_global_init", loaded.global_init) ||
            !Bind(lib, "curl_easy_init", loaded.easy_init) ||
            !Bind(lib, "curl_easy_setopt", loaded.easy_setopt) ||
            !Bind(lib, "curl_easy_perform", loaded.easy_perform) ||
            !Bind(lib, "curl_easy_getinfo", loaded.easy_getinfo) ||
            !Bind(lib, "curl_easy_cleanup", loaded.easy_cleanup) ||
            !Bind(lib, "curl_easy_strerror", loaded.easy_strerror)) {
            // Read at once, because dlerror describes the most recent failure and is cleared by
            // reading it.
            const char* why = dlerror();
            Log::Error(std::string("HTTP downloads are off: cannot load libcurl: ") +
                       (why ? why : "unknown error"));
            return nullptr;
        }
        // Not thread-safe in libcurl, so once, before any worker exists.
        loaded.global_init(CURL_GLOBAL_DEFAULT);
        return &loaded;
    }();
    return api;
}

// Lives on Perform's stack for one transfer and reaches the callbacks as their user pointer.
// options, request and stopping are borrowed and must outlive the transfer.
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
    // Checked before storing: with a cap of 1000 bytes and 900 held, a chunk of 200 stops the
    // transfer and is not added.
    if (t->body.size() + n > t->options->maxBytes) {
        t->overCap = true;
        return 0;  // makes libcurl stop with a write error
    }
    // An allocation failure must not unwind through libcurl's C frames, so it becomes a flag and a
    // short return count.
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
    // The header data is not null-terminated, so its length has to come from n.
    std::string_view line(data, n);
    // Each response of a redirect chain starts with its status line; keep the last one.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        t->statusLine = std::string(line);
    }
    return n;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. This is how
// both a request's own abort and a shutdown reach a blocked easy_perform.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->request->abortRequested() || t->stopping->load()) ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, const HttpOptions& options,
                     const std::atomic<bool>& stopping) {
    HttpResponse out;
    const CurlApi* curl = Curl();
    if (!curl) {
        out.error = "HTTP is not available (libcurl could not be loaded)";
        return out;
    }
    CURL* h = curl->easy_init();
    if (!h) {
        out.error = "Cannot start a transfer";
        return out;
    }
    Transfer t;
    t.options = &options;
    t.request = &request;
    t.stopping = &stopping;
    // libcurl writes here during the transfer, so the buffer has to outlive the handle.
    char errbuf[CURL_ERROR_SIZE] = {};
    curl->easy_setopt(h, CURLOPT_URL, request.url().c_str());
    // Only the web: a URL or a redirect naming file://, ftp:// or anything else is refused.
    curl->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    // Keeps libcurl from using signals for timeouts, which do not work reliably with several
    // threads.
    curl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    // Stops early when the server announces a size over the cap; OnBody counts what arrives, for
    // bodies with no announced length.
    curl->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl->easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl->easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl->easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl->easy_setopt(h, CURLOPT_HEADERDATA, &t);
    // Progress reporting is off by default, and without this OnProgress would not be called.
    curl->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl->easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl->easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl->easy_setopt(h, CURLOPT_USERAGENT, "riddles/1.0");

    CURLcode rc = curl->easy_perform(h);
    long status = 0;
    // Must come before the cleanup, which frees the handle. The status stays 0 if no response
    // arrived.
    curl->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl->easy_cleanup(h);
    out.status = status;

    if (rc == CURLE_OK) {
        // To libcurl a 404 is a completed transfer, so the status is judged here. The error
        // becomes the status line, such as "HTTP/1.1 404 Not Found", and the body is dropped.
        if (status >= 400) {
            out.result = HttpResult::ProtocolError;
            out.error = t.statusLine.empty() ? fmt::format("HTTP status {}", status) : t.statusLine;
        } else {
            out.result = HttpResult::Success;
            out.data = std::move(t.body);
        }
        return out;
    }
    // The flag is tested as well as the code, because a stop from OnBody arrives as a general
    // write error that does not tell the cap from a failed allocation.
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
        // The buffer usually names the host or the detail; the generic text serves when it is
        // empty.
        out.error = errbuf[0] ? std::string(errbuf) : std::string(curl->easy_strerror(rc));
    }
    return out;
}

}  // namespace

// Held by unique_ptr, so the raw pointer its thread uses stays valid when the vector grows or is
// swapped.
struct CurlHttpTransport::Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
};

CurlHttpTransport::CurlHttpTransport() {
    Curl();  // loads and initialises libcurl on the main thread, before any worker exists
}

CurlHttpTransport::~CurlHttpTransport() {
    // The threads read stopping_ through this object, so they have to be joined before it goes
    // away.
    Shutdown();
}

// Joins only workers that have set finished, the last step of their thread function, so the wait
// is brief.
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
    // The thread holds its own share of the request and a copy of the options, so neither depends
    // on the caller's lifetime.
    w->thread = std::thread([this, w, request, options, deliver = std::move(deliver)]() mutable {
        HttpResponse response = Perform(*request, options, stopping_);
        if (!stopping_) deliver(std::move(response));
        // Releases what the callback captured before the worker counts as finished.
        deliver = nullptr;
        w->finished = true;
    });
}

// Raises the flag, waits for the running transfers to notice it, then lowers it so that the
// transport can be started again.
void CurlHttpTransport::Shutdown() {
    stopping_ = true;
    std::vector<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock and joined outside it, so running() is not held up by a slow
        // transfer.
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
