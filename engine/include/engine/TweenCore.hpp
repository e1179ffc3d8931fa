#pragma once
// The base of every tween the tween manager runs, and the timing they all share. Engine code
// that adds a kind of tween derives from TweenCore; game code uses the handles (Tween.hpp) and
// the shortcuts (TweenShortcuts.hpp) instead.
//
// Timing: a tween waits `delay` seconds, captures its start values (Startup), then plays
// `loops` cycles of `duration` seconds each (-1: forever). Yoyo cycles play backwards every
// other time. Callbacks run inside engine::Guarded; after each one the tween re-checks that it
// is alive and that its target is, so a callback may kill it or destroy its target.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/AnimationCurve.hpp"
#include "engine/Ease.hpp"
#include "engine/Object.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Component;
class TweenManager;

enum class LoopType { Restart, Yoyo };

namespace detail {

class SequenceCore;

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, written by the handles before the tween starts.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
    bool unscaled = false;
    bool autoKill = true;
    std::string id;
    // The component acted on; the tween dies with it. None for getter/setter tweens and
    // sequences unless given. Resolved through its id, without a dynamic_cast, every frame.
    Ref<Component> target;
    std::function<void()> onStart, onUpdate, onComplete;

    // State.
    double elapsed = 0;  // seconds since (re)start, delay included (top-level tweens)
    bool playing = true;
    bool killed = false;
    bool started = false;  // start values captured
    bool complete = false;
    bool startFired = false;
    bool lostTarget = false;
    SequenceCore* parent = nullptr;  // the sequence that owns this tween, if any
    TweenManager* manager = nullptr;
    uint32_t slot = 0;

    // Delay plus every cycle; infinity for endless loops.
    double TotalDuration() const;
    // Moves the tween to `t` seconds after its (re)start, applies it and fires its callbacks.
    void GotoElapsed(double t);
    // Puts the target back to the captured start values, without callbacks.
    virtual void Rewind();
    virtual bool IsSequence() const { return false; }
    // Resolves the target for Apply; false (and lostTarget set) once it is gone or going.
    bool ResolveTarget();

protected:
    // Captures the start values from the target.
    virtual void Startup() {}
    // Writes the value for eased progress `eased` of the current cycle (0 start, 1 end).
    virtual void Apply(float eased) { (void)eased; }
    // Default: eases the cycle position (mirrored on the way back of a yoyo) and calls Apply.
    virtual void ApplyCycle(double loop, double position);
    float Eased(double u) const;
    void Fire(const std::function<void()>& callback, const char* what);
    bool Alive() { return !killed && ResolveTarget(); }

    // The resolved target; valid between ResolveTarget and the next callback.
    Object* resolved = nullptr;
};

// Tolerance when comparing accumulated frame times with a length, so that float frame steps
// that add up to the length complete on that frame.
double TimeSlack(double length);

}  // namespace detail
}  // namespace engine
