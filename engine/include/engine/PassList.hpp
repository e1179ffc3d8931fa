#pragma once
// An ordered list that one pass at a time walks while the callbacks it runs add and remove
// members. Members are kept sorted by key. The pass keeps its cursor on the next member to
// visit, so that whatever is added or removed meanwhile:
//   - each member is visited at most once a pass, in key order;
//   - a member added ahead of the cursor (a greater key) is visited in the same pass;
//   - a member added behind it, or removed before it is reached, is not.
// The frame's stage lists (behaviours by creation sequence) and its hooks (by slot) use it.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Value>
class PassList {
public:
    struct Member {
        Key key;
        Value value;
    };

    // False (and nothing changes) when the key is already a member.
    bool Insert(Key key, Value value) {
        auto it = LowerBound(key);
        if (it != members_.end() && !(key < it->key)) return false;
        size_t at = static_cast<size_t>(it - members_.begin());
        members_.insert(it, Member{std::move(key), std::move(value)});
        if (running_ && at < next_) ++next_;
        return true;
    }

    bool Erase(const Key& key) {
        auto it = LowerBound(key);
        if (it == members_.end() || key < it->key) return false;
        EraseAt(static_cast<size_t>(it - members_.begin()));
        return true;
    }

    template <class Pred>
    size_t EraseIf(Pred&& pred) {
        size_t erased = 0;
        for (size_t i = members_.size(); i-- > 0;) {
            if (!pred(members_[i])) continue;
            EraseAt(i);
            ++erased;
        }
        return erased;
    }

    void Clear() {
        members_.clear();
        next_ = 0;
    }

    // Visits every member once in key order; visit(const Member&) may change the list. A pass
    // started from inside a pass of the same list does nothing: the one cursor belongs to the
    // outer pass.
    template <class Visit>
    void Run(Visit&& visit) {
        if (running_) return;
        running_ = true;
        next_ = 0;
        struct End {
            PassList* list;
            ~End() { list->running_ = false; }
        } end{this};
        while (next_ < members_.size()) {
            Member m = members_[next_++];  // a copy: the visit may erase or shift it
            visit(std::as_const(m));
        }
    }

    bool running() const { return running_; }
    size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const std::vector<Member>& members() const { return members_; }

private:
    typename std::vector<Member>::iterator LowerBound(const Key& key) {
        return std::lower_bound(members_.begin(), members_.end(), key,
                                [](const Member& m, const Key& k) { return m.key < k; });
    }
    void EraseAt(size_t at) {
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
        if (running_ && at < next_) --next_;
    }

    std::vector<Member> members_;
    size_t next_ = 0;  // while running: index of the next member to visit
    bool running_ = false;
};

}  // namespace engine
