#pragma once
// Thread-safe log with pluggable sinks. The game's exact log texts are part of its behaviour,
// so tests capture entries and compare whole lines.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

const char* ToString(LogLevel level);

class Log final {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    // Sinks are called under the log's lock, one entry at a time, in the order written.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // With no sink attached, entries go to standard error.
    static void SetConsoleFallback(bool on);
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
