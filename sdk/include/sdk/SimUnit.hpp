#pragma once
// The life of one simulated ad unit, shared by the simulators that hold their ads themselves:
// Empty -> Loading -> Ready -> Showing -> Empty. `Ad` is what a fill carries.
#include <cstdint>
#include <optional>
#include <utility>

#include "sdk/Common.hpp"

namespace sdk {

template <class Ad>
struct SimUnit {
    bool loading = false;
    uint64_t loadSeq = 0;  // tells a stale sandbox answer from the load it was scheduled for
    std::optional<Ad> ready;
    std::optional<Ad> showing;

    UnitState State() const {
        if (showing) return UnitState::Showing;
        if (ready) return UnitState::Ready;
        if (loading) return UnitState::Loading;
        return UnitState::Empty;
    }
    // False when a load is in flight already: the new one joins it.
    bool BeginLoad() {
        if (loading) return false;
        loading = true;
        ++loadSeq;
        return true;
    }
    bool Answers(uint64_t seq) const { return loading && loadSeq == seq; }
    // A load keeps the old ad showable until its answer; a failure ends the old ad too.
    void Fill(Ad ad) {
        loading = false;
        ready = std::move(ad);
    }
    void Fail() {
        loading = false;
        ready.reset();
    }
    // A show consumes the ready ad; false when there is none.
    bool BeginShow() {
        if (!ready) return false;
        showing = std::move(ready);
        ready.reset();
        return true;
    }
    std::optional<Ad> EndShow() { return std::exchange(showing, std::nullopt); }
};

}  // namespace sdk
