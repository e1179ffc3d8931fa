/*
 * Turns a tween's elapsed time into a loop number, a position in that loop and an eased value,
 * then hands the value to Apply. GotoElapsed drives it: the first step past the delay runs
 * Startup, then come OnStart, the value, OnUpdate and, once per run, OnComplete. Callbacks may
 * kill the tween, so Alive is asked again before going on.
 */
#include "engine/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Component.hpp"
#include "engine/Guard.hpp"

namespace engine::detail {

double TimeSlack(double length) {
    // A millionth of the length, at least 1e-6, absorbs rounding in summed frame times: a length
    // of 10 gives 0.00001.
    return 1e-6 * std::max(1.0, std::isfinite(length) ? length : 1.0);
}

double TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

bool TweenCore::ResolveTarget() {
    // A tween without a target never loses it.
    if (!target.id()) return true;
    Object* o = Object::Resolve(target.id());
    // Targets are always components (the factories take components).
    if (!o || static_cast<Component*>(o)->IsDestroying()) {
        lostTarget = true;
        resolved = nullptr;
        return false;
    }
    resolved = o;
    return true;
}

float TweenCore::Eased(double u) const {
    const float t = static_cast<float>(u);
    if (curve) {
        const float end = curve->EndTime();
        return curve->Evaluate(end > 0.0f ? t * end : t);
    }
    return EaseValue(ease, t);
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // A copy: the callback may replace itself (or kill this tween) while it runs.
    auto call = callback;
    Guarded(
        [&] { return std::string("tween ") + what + (id.empty() ? std::string() : " (id \"" + id + "\")"); },
        call);
}

void TweenCore::ApplyCycle(double loop, double position) {
    double u = duration > 0 ? position / duration : 1.0;
    // Odd yoyo loops run backwards: in loop 1, position 0.5 of 2 gives 0.25, turned into 0.75.
    if (loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) u = 1.0 - u;
    Apply(Eased(u));
}

void TweenCore::Rewind() {
    if (started && Alive()) ApplyCycle(0, 0);
    complete = false;
}

void TweenCore::GotoElapsed(double t) {
    if (!Alive()) return;
    const double total = TotalDuration();
    const double slack = TimeSlack(std::isfinite(total) ? total : t);
    if (t + slack < delay) {
        // Only a sequence moves a tween back before its start: show the start values again.
        if (started) ApplyCycle(0, 0);
        complete = false;
        return;
    }
    const double local = std::max(0.0, t - delay);
    if (!started) {
        started = true;
        Startup();
        if (!startFired) {
            startFired = true;
            Fire(onStart, "OnStart");
            if (!Alive()) return;
        }
    }

    const double len = duration;
    double loop = 0;
    double pos = 0;
    bool done = false;
    // The end is pinned to the last loop at full length rather than the start of the next: 3 loops
    // of 2 seconds finish as loop 2, position 2. An endless loop of zero length takes neither
    // branch and never completes.
    if (loops >= 0 && (len <= 0 || local + slack >= len * std::max(loops, 1))) {
        done = true;
        loop = std::max(loops, 1) - 1;
        pos = len;
    } else if (len > 0) {
        loop = std::floor((local + slack) / len);
        pos = std::clamp(local - loop * len, 0.0, len);
    }
    ApplyCycle(loop, pos);
    if (!Alive()) return;
    Fire(onUpdate, "OnUpdate");
    if (!done) {
        complete = false;
        return;
    }
    if (complete || !Alive()) return;
    complete = true;
    Fire(onComplete, "OnComplete");
}

}  // namespace engine::detail
