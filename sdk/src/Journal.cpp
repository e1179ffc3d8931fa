/*
 * Logs calls with their arguments, frame time and frame number, and answers queries about them.
 * Recording may happen on any thread, so it and the queries take the same mutex, and queries hand
 * back copies or counts, not references into the list.
 */
#include "sdk/Journal.hpp"

#include <algorithm>
#include <atomic>

#include "engine/FrameStamp.hpp"

namespace sdk {

void Journal::Record(std::string call, std::vector<std::string> args) {
    // One counter serves every journal in the process and Clear leaves it alone, so the numbers
    // can order calls across journals; the first is 1.
    static std::atomic<uint64_t> next{0};
    // A call may come from any thread (handlers run on the SDK's own thread): the frame stamp,
    // not the main thread's Time.
    const engine::FrameStamp now = engine::FrameStamp::Current();
    JournalEntry e{now.time, now.frame, std::move(call), std::move(args), ++next};
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(e));
}

std::vector<JournalEntry> Journal::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> Journal::Calls() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_) out.push_back(e.call);
    return out;
}

int Journal::Count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.call == call; }));
}

// Arguments must match in number, order and text: a call recorded with (a, b) is not counted for
// (b, a) or for (a).
int Journal::Count(const std::string& call, const std::vector<std::string>& args) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](auto& e) { return e.call == call && e.args == args; }));
}

std::optional<JournalEntry> Journal::Last(const std::string& call) const {
    std::lock_guard lock(mutex_);
    // Walks back from the newest entry, so the first match is the latest one stored.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->call == call) return *it;
    return std::nullopt;
}

size_t Journal::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void Journal::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace sdk
