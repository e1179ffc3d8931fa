#pragma once
// The ordered, time-stamped record of the calls made to one simulator's SDK face.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct JournalEntry {
    double time = 0;   // scaled game time of the frame the call was made in (engine::FrameStamp)
    int frame = 0;     // that frame's number
    std::string call;  // the operation's name, e.g. "LoadInterstitial"
    std::vector<std::string> args;
    uint64_t seq = 0;  // process-wide: orders calls across simulators
};

class Journal final {
public:
    Journal() = default;
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void Record(std::string call, std::vector<std::string> args = {});

    std::vector<JournalEntry> Entries() const;
    // The call names in order.
    std::vector<std::string> Calls() const;
    int Count(const std::string& call) const;
    // Calls with this name and exactly these arguments.
    int Count(const std::string& call, const std::vector<std::string>& args) const;
    std::optional<JournalEntry> Last(const std::string& call) const;
    size_t size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<JournalEntry> entries_;
};

}  // namespace sdk
