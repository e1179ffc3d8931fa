/*
 * Gives renderers their world-space bounds, guards access to a line's points and keeps the clock
 * of a particle system. Bounds are computed on demand from the transform, and a renderer with
 * nothing to measure falls back to a box of no size at its position. A particle system stores just
 * a flag and a start time; whether it is playing and how far along it is are worked out from Time
 * on each call, so nothing has to tick it.
 */
#include "engine/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/LineRenderer.hpp"
#include "engine/Log.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace engine {

namespace {
// Needs at least one point. Starting from the first one keeps the world origin out of the box.
Bounds BoxAround(const std::vector<Vector3>& points) {
    Bounds b(points.front(), {});
    for (const Vector3& p : points) b.Encapsulate(p);
    return b;
}
}  // namespace

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), {});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return Renderer::bounds();
    Vector2 size =
        Vector2{static_cast<float>(sprite->width), static_cast<float>(sprite->height)} / kPixelsPerUnit;
    Vector2 h = size * 0.5f;
    const Transform* t = transform();
    // All four corners are needed, since under rotation any of them may be the extreme one.
    return BoxAround({t->TransformPoint({-h.x, -h.y, 0}), t->TransformPoint({-h.x, h.y, 0}),
                      t->TransformPoint({h.x, h.y, 0}), t->TransformPoint({h.x, -h.y, 0})});
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on " + name() + ": position index " + std::to_string(index) +
                   " is outside the line of " + std::to_string(positionCount()) + " points");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on " + name() + ": position index " + std::to_string(index) +
                   " is outside the line of " + std::to_string(positionCount()) + " points");
        return {};
    }
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    // A bad index logs and yields zero, which in local mode becomes the object's own position.
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Renderer::bounds();
    std::vector<Vector3> world;
    world.reserve(positions.size());
    for (const Vector3& p : positions) world.push_back(useWorldSpace ? p : transform()->TransformPoint(p));
    return BoxAround(world);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    // A system still playing is not restarted; one that ran out may start again.
    if (!gameObject()->activeInHierarchy() || !enabled() || isPlaying()) return;
    playing_ = true;
    start_ = Time::timeAsDouble;
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        playing_ = false;
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->playing_ = false;
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    // The small margin absorbs rounding in the clock: with a duration of 2, a system at 1.9999995
    // seconds counts as finished. The flag itself stays set after a natural end.
    return loop || Time::timeAsDouble - start_ + 1e-6 < static_cast<double>(duration);
}

float ParticleSystem::time() const {
    if (!isPlaying()) return 0.0f;
    double t = Time::timeAsDouble - start_;
    // A loop of 2 seconds reads 1.5 at 5.5 seconds. A zero duration is left out because fmod by
    // zero gives NaN.
    if (loop && duration > 0.0f) t = std::fmod(t, static_cast<double>(duration));
    return static_cast<float>(t);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        playing_ = true;
        // Enabling restarts the clock, so the effect begins afresh.
        start_ = Time::timeAsDouble;
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

}  // namespace engine
