#pragma once
// The timeline behind a Sequence handle. Internal to the tween facility.
#include <functional>
#include <memory>
#include <vector>

#include "engine/TweenCore.hpp"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::unique_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool reached = false;  // the timeline has passed its start in this cycle
        double local = 0;      // the child's time last applied
    };

    std::vector<Item> items;
    double lastStart = 0;  // where Join places the next tween

    bool IsSequence() const override { return true; }
    void Rewind() override;
    double ChildLength(const TweenCore& child) const { return child.TotalDuration(); }

protected:
    void ApplyCycle(double loop, double position) override;

private:
    void Seek(double to);
    void RewindChildren();

    double head_ = -1;      // timeline position; below 0 before a cycle begins
    double headLoop_ = -1;  // the cycle the head is in
    bool headBackward_ = false;
};

}  // namespace engine::detail
