#pragma once
// Thread-safe log with pluggable sinks. The game's exact log texts are part of its behaviour,
// so tests capture entries and compare whole lines.
//
// Debug is for traces (stand-ins of what is not built yet, the simulated services): each sink
// says from which level it takes entries, tests take everything, the runner leaves debug out
// unless asked. A debug line nobody takes is never formatted (Log::Debug formats only then).
#include <fmt/format.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    // Game time of the frame the entry was written in (the stamp, see Log::SetTime).
    double time = 0;
};

const char* ToString(LogLevel level);

class Log final {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);
    // Formats and writes only when some sink takes debug entries.
    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        if (Enabled(LogLevel::Debug))
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    // Whether an entry of this level would reach any sink (or the console fallback).
    static bool Enabled(LogLevel level) { return level >= lowest_.load(std::memory_order_relaxed); }

    // Sinks are called under the log's lock, one entry at a time, in the order written; each
    // gets the entries from `lowest` up.
    static int AddSink(Sink sink, LogLevel lowest = LogLevel::Debug);
    static void RemoveSink(int token);
    // With no sink attached, entries from info up go to standard error.
    static void SetConsoleFallback(bool on);

    // The stamp every entry carries. The engine sets it once per frame, after time advances, so
    // a line written on any thread is stamped without reading the main thread's game time.
    static void SetTime(double seconds) { time_.store(seconds, std::memory_order_relaxed); }
    static double CurrentTime() { return time_.load(std::memory_order_relaxed); }

private:
    static void UpdateLowest();
    static inline std::atomic<LogLevel> lowest_{LogLevel::Info};
    static inline std::atomic<double> time_{0.0};
};

// Collects every entry while alive; for tests that assert exact lines.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines() const;  // messages only
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(const std::string& line) const;  // exact whole line
    bool ContainsSubstring(const std::string& part) const;
    int Count(const std::string& line) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int token_;
};

}  // namespace engine
