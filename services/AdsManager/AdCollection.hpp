#pragma once
// The latest loaded ad of each primary network: network key -> (revenue, load time). Entries are
// replaced in place and never removed, so each keeps the place its key got when first added; the
// revenue choice walks them in that order. Main thread only.
#include <string>
#include <utility>
#include <vector>

namespace TORVEXA {

class AdCollection {
public:
    struct Ad {
        double revenue = 0;  // US dollars, as the network reported it for the loaded ad
        float loadTime = 0;  // game clock seconds at the load
    };
    using Entry = std::pair<std::string, Ad>;

    // The entry of `key`, added at the end when missing.
    Ad& operator[](const std::string& key) {
        for (Entry& e : entries_)
            if (e.first == key) return e.second;
        entries_.emplace_back(key, Ad{});
        return entries_.back().second;
    }
    const Ad* Find(const std::string& key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace TORVEXA
