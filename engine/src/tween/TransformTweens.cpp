// Tweens of a transform: move, path, rotate, scale and shake.
#include <algorithm>
#include <cmath>

#include "engine/Random.hpp"
#include "engine/TweenShortcuts.hpp"

namespace engine {

namespace {

Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// Fills in what the tweens here have in common and hands the core to the manager, which owns it
// from then on. Without a manager the core is destroyed and the handle returned is empty.
Tween Start(Transform& target, std::unique_ptr<detail::TweenCore> core, float duration) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    core->duration = duration;
    core->ease = m->defaultEase;
    core->target = Ref<Component>(&target);
    return m->Add(std::move(core));
}

// Base of the hand-written transform tweens.
class TransformTween : public detail::TweenCore {
protected:
    // The cast is unchecked, so resolved has to point to a Transform whenever Startup or Apply
    // runs.
    Transform& Target() const { return *static_cast<Transform*>(resolved); }
};

// Moves a transform along straight segments through the waypoints. Progress is measured by
// distance, not by waypoint, so a linear ease gives an even speed however unevenly the points are
// spaced.
class PathTween final : public TransformTween {
public:
    explicit PathTween(std::vector<Vector3> waypoints) : waypoints_(std::move(waypoints)) {}

protected:
    void Startup() override {
        points_.clear();
        // The path begins where the target is at startup, not where it was when the tween was
        // created.
        points_.push_back(Target().position());
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        // Running totals, with 0 for the start: the points (0,0,0), (3,0,0), (3,1,0) give 0, 3, 4.
        lengths_.assign(1, 0.0);
        for (size_t i = 1; i < points_.size(); ++i)
            lengths_.push_back(lengths_.back() + Vector3::Distance(points_[i - 1], points_[i]));
    }
    // Clamping keeps eases that overshoot from leaving the ends of the path.
    void Apply(float eased) override { Target().SetPosition(PointAt(std::clamp(eased, 0.0f, 1.0f))); }

private:
    Vector3 PointAt(float t) const {
        const double total = lengths_.back();
        // With no waypoints, or with all points in one place, there is no distance to measure. The
        // target stays at the first point and takes the last one at the end.
        if (points_.size() < 2 || !(total > 0)) return t >= 1.0f ? points_.back() : points_.front();
        if (t >= 1.0f) return points_.back();
        const double d = total * t;
        // First point at or beyond the distance; the segment ends there.
        size_t i =
            static_cast<size_t>(std::lower_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
        // At distance 0 the search returns index 0, which has no segment before it, so the first
        // segment is used.
        i = std::clamp<size_t>(i, 1, points_.size() - 1);
        const double seg = lengths_[i] - lengths_[i - 1];
        const float u = seg > 0 ? static_cast<float>((d - lengths_[i - 1]) / seg) : 1.0f;
        // With totals 0, 3, 4 and t = 0.5 the distance is 2, which falls in the first segment, two
        // thirds of the way along.
        return Vector3::LerpUnclamped(points_[i - 1], points_[i], u);
    }

    std::vector<Vector3> waypoints_;
    std::vector<Vector3> points_;  // the start position, then the waypoints
    std::vector<double> lengths_;  // path length up to each point
};

// Interpolates each Euler angle on its own. Startup reads the current angles and stores a signed
// change per axis, and Apply adds the eased share of it, so an ease that overshoots turns past the
// end.
class RotateTween final : public TransformTween {
public:
    RotateTween(Vector3 end, RotateMode mode, bool local) : end_(end), mode_(mode), local_(local) {}

protected:
    void Startup() override {
        start_ = local_ ? Target().localEulerAngles() : Target().eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            float end = end_[axis];
            float change;
            if (mode_ == RotateMode::Fast) {
                if (end > 360.0f) end = std::fmod(end, 360.0f);
                change = end - start_[axis];
                // Takes the shorter way round: from 350 to 10 the change of -340 becomes +20.
                if (std::fabs(change) > 180.0f) change += change > 0.0f ? -360.0f : 360.0f;
            } else {
                // The difference is used as it is, so going from 0 to 720 makes two full turns.
                change = end - start_[axis];
            }
            change_[axis] = change;
        }
    }
    void Apply(float eased) override {
        const Vector3 e = start_ + change_ * eased;
        if (local_) {
            Target().SetLocalEulerAngles(e);
        } else {
            Target().SetEulerAngles(e);
        }
    }

private:
    Vector3 end_;
    RotateMode mode_;
    bool local_;
    Vector3 start_;
    Vector3 change_;
};

// Draws all its offsets at startup, and Apply only interpolates between them. The same progress
// therefore gives the same position, and the first and last offsets of zero bring the target back
// to its start.
class ShakeTween final : public TransformTween {
public:
    ShakeTween(Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut,
               ShakeRandom random)
        : strength_(strength),
          vibrato_(vibrato),
          randomness_(std::clamp(std::isnan(randomness) ? 0.0f : randomness, 0.0f, 180.0f)),
          snapping_(snapping),
          fadeOut_(fadeOut),
          random_(std::move(random)) {}

protected:
    void Startup() override {
        start_ = Target().position();
        // The vibrato counts shakes per second: 10 over 0.5 seconds gives 5.
        const double shakes = std::floor(static_cast<double>(std::max(vibrato_, 0)) * duration);
        // At least two segments are needed to have one offset between the fixed ends; the upper
        // limit bounds the size of the list.
        const int n = static_cast<int>(std::clamp(shakes, 2.0, 10000.0));
        offsets_.assign(static_cast<size_t>(n) + 1, Vector3::zero());  // [0] and [n] stay at the start
        float angle = Draw(0.0f, 360.0f);
        for (int k = 1; k < n; ++k) {
            // Half a turn sends each shake to the side opposite the last one, and the random part,
            // up to randomness_ degrees either way, varies the line.
            if (k > 1) angle += 180.0f + Draw(-randomness_, randomness_);
            // Fades in even steps: with n = 5 the shakes have strengths 1, 0.75, 0.5 and 0.25.
            const float amplitude =
                fadeOut_ ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(n - 1) : 1.0f;
            const float rad = angle * Mathf::Deg2Rad;
            // The angle covers only x and y, so z gets a draw of its own.
            offsets_[static_cast<size_t>(k)] =
                Vector3{strength_.x * std::cos(rad), strength_.y * std::sin(rad),
                        strength_.z * Draw(-1.0f, 1.0f)} *
                amplitude;
        }
    }
    void Apply(float eased) override {
        const float t = std::clamp(eased, 0.0f, 1.0f);
        const size_t segments = offsets_.size() - 1;
        Vector3 offset;
        if (t < 1.0f) {
            const float x = t * static_cast<float>(segments);
            // Just below t = 1 the product can round up to the number of segments; the limit keeps
            // i + 1 inside the list.
            const size_t i = std::min(static_cast<size_t>(x), segments - 1);
            offset = Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], x - static_cast<float>(i));
        }
        // Offsets are added to the stored start, so they do not build up from frame to frame, but
        // other changes to the position during the shake are overwritten.
        const Vector3 p = start_ + offset;
        Target().SetPosition(snapping_ ? Snap(p) : p);
    }

private:
    // A caller's function replaces the engine's shared random source, which makes a shake
    // repeatable without touching that source.
    float Draw(float min, float max) const { return random_ ? random_(min, max) : Random::Range(min, max); }

    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    ShakeRandom random_;
    Vector3 start_;
    std::vector<Vector3> offsets_;  // offset at the end of each shake
};

}  // namespace

// Snapping is applied only to the value being written, in world space.
Tween DOMove(TargetArg<Transform> target, Vector3 to, float duration, bool snapping) {
    return detail::StartPropertyTween(
        *target, to, duration, [](Transform& t) { return t.position(); },
        [snapping](Transform& t, Vector3 v) { t.SetPosition(snapping ? Snap(v) : v); });
}

Tween DOLocalMove(TargetArg<Transform> target, Vector3 to, float duration, bool snapping) {
    return detail::StartPropertyTween(
        *target, to, duration, [](Transform& t) { return t.localPosition(); },
        [snapping](Transform& t, Vector3 v) { t.SetLocalPosition(snapping ? Snap(v) : v); });
}

Tween DOPath(TargetArg<Transform> target, std::vector<Vector3> waypoints, float duration,
             int /*resolution*/) {
    return Start(*target, std::make_unique<PathTween>(std::move(waypoints)), duration);
}

Tween DORotate(TargetArg<Transform> target, Vector3 euler, float duration, RotateMode mode) {
    return Start(*target, std::make_unique<RotateTween>(euler, mode, false), duration);
}

Tween DOLocalRotate(TargetArg<Transform> target, Vector3 euler, float duration, RotateMode mode) {
    return Start(*target, std::make_unique<RotateTween>(euler, mode, true), duration);
}

Tween DOScale(TargetArg<Transform> target, Vector3 to, float duration) {
    return detail::StartPropertyTween(
        *target, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween DOScale(TargetArg<Transform> target, float to, float duration) {
    return DOScale(target, Vector3{to, to, to}, duration);
}

Tween DOShakePosition(TargetArg<Transform> target, float duration, Vector3 strength, int vibrato,
                      float randomness, bool snapping, bool fadeOut, ShakeRandom random) {
    return Start(
        *target,
        std::make_unique<ShakeTween>(strength, vibrato, randomness, snapping, fadeOut, std::move(random)),
        duration);
}

}  // namespace engine
