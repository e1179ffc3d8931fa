/*
 * Plays a sequence by moving a head along its timeline and giving each child tween its own local
 * time. ApplyCycle works out where the head belongs and closes the previous cycle when the cycle
 * number changes; Seek then moves it and updates the items. Callbacks fire only on the way
 * forward. Alive is checked after items run, because they may end the sequence.
 */
#include "SequenceCore.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void SequenceCore::ApplyCycle(double loop, double position) {
    const double len = duration;
    const double u = len > 0 ? position / len : 1.0;
    // Odd cycles of a yoyo run backward: in cycle 1, a quarter of the way in eases 0.75.
    const bool backward = loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    const double to = std::clamp(len * static_cast<double>(Eased(backward ? 1.0 - u : u)), 0.0, len);
    if (loop != headLoop_) {
        if (headLoop_ >= 0) {
            // Finish the cycle that was playing before moving into the next one.
            Seek(headBackward_ ? 0.0 : len);
            if (!Alive()) return;
            if (loopType == LoopType::Restart) RewindChildren();
        }
        headLoop_ = loop;
        headBackward_ = backward;
    }
    Seek(to);
}

void SequenceCore::Seek(double to) {
    const double from = head_;
    head_ = to;
    const double slack = TimeSlack(duration);
    if (to >= from) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item& it = items[i];
            // Items are kept in the order they were added, not by start time, so a later one may
            // still be due and the loop cannot stop here.
            if (to + slack < it.at) continue;
            if (!it.tween) {
                if (!it.reached) {
                    it.reached = true;
                    Fire(it.callback, "sequence callback");
                }
            } else {
                const double local = std::clamp(to - it.at, 0.0, ChildLength(*it.tween));
                // The reached test lets a child at local time 0 get its first update, since local
                // also starts at 0.
                if (it.reached && local == it.local) continue;
                it.reached = true;
                it.local = local;
                it.tween->GotoElapsed(local);
            }
            if (!Alive()) return;
        }
        return;
    }
    // Backwards (the way back of a yoyo): later items first, so earlier ones end on top.
    for (size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        if (!it.reached) continue;
        // Allows a callback to fire again on the next way forward. A child still goes on to be set
        // to its time 0 below.
        if (to + slack < it.at) it.reached = false;
        if (!it.tween) continue;
        const double local = std::clamp(to - it.at, 0.0, ChildLength(*it.tween));
        if (local == it.local) continue;
        it.local = local;
        it.tween->GotoElapsed(local);
        if (!Alive()) return;
    }
}

void SequenceCore::RewindChildren() {
    for (size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        if (it.tween && it.reached) it.tween->Rewind();
        it.reached = false;
        it.local = 0;
    }
    // Below any target, so the next Seek runs forward even when it goes to 0.
    head_ = -1;
}

void SequenceCore::Rewind() {
    if (started) RewindChildren();
    headLoop_ = -1;
    headBackward_ = false;
    complete = false;
}

}  // namespace engine::detail
