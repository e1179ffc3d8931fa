/*
 * Passes log messages to registered sinks, or to stderr while there are none. One mutex guards the
 * sinks and the fallback switch, and each change to them republishes the lowest wanted level in
 * lowest_. LogCapture is a sink that stores entries for as long as it lives and answers queries
 * about them under a mutex of its own.
 */
#include "engine/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

namespace {
struct SinkEntry {
    Log::Sink sink;
    LogLevel lowest;
};
struct LogState {
    std::mutex mutex;
    std::map<int, SinkEntry> sinks;
    int next = 1;
    bool consoleFallback = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(const std::string& m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(const std::string& m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(const std::string& m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    // Held while the sinks run, so a sink must not log or add or remove sinks: that would lock
    // this non-recursive mutex twice on one thread.
    std::lock_guard lock(s.mutex);
    LogEntry e{level, message, CurrentTime()};
    if (s.sinks.empty()) {
        if (s.consoleFallback && level >= LogLevel::Info)
            std::fprintf(stderr, "[%s] %s\n", ToString(level), message.c_str());
        return;
    }
    for (auto& [token, entry] : s.sinks)
        if (level >= entry.lowest) entry.sink(e);
}

// Called under the lock whenever the sinks or the fallback change.
void Log::UpdateLowest() {
    auto& s = State();
    // The minimum starts from the most severe level: sinks asking for Warning and Info give Info.
    // Without sinks the console decides, with Info while the fallback is on and Error while it is
    // off.
    LogLevel lowest = LogLevel::Error;
    if (s.sinks.empty()) lowest = s.consoleFallback ? LogLevel::Info : LogLevel::Error;
    for (auto& [token, entry] : s.sinks) lowest = std::min(lowest, entry.lowest);
    lowest_.store(lowest, std::memory_order_relaxed);
}

int Log::AddSink(Sink sink, LogLevel lowest) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up from 1, and the map is walked in token order, so sinks receive a message in
    // the order they were added.
    int t = s.next++;
    s.sinks.emplace(t, SinkEntry{std::move(sink), lowest});
    UpdateLowest();
    return t;
}

void Log::RemoveSink(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
    UpdateLowest();
}

void Log::SetConsoleFallback(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleFallback = on;
    UpdateLowest();
}

LogCapture::LogCapture() {
    token_ = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Write holds the state lock during sink calls, so once this returns no call into this capture
    // is running and its members can go.
    Log::RemoveSink(token_);
}

std::vector<LogEntry> LogCapture::Entries() const {
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(const std::string& line) const {
    return Count(line) > 0;
}

bool LogCapture::ContainsSubstring(const std::string& part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(part) != std::string::npos; });
}

int LogCapture::Count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.message == line; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
