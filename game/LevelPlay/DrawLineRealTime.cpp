/*
 * Keeps a line renderer in step with a set of moving transforms. Start takes the first positions
 * and draws them; LateUpdate compares the transforms with the stored positions and calls Draw when
 * one differs. The stored positions are what Draw reads, so they have to be updated before it
 * runs.
 */
#include "game/LevelPlay/DrawLineRealTime.hpp"

#include "engine/CurveSmoother.hpp"
#include "engine/Registry.hpp"

namespace game {

namespace {
// A squared distance, equal to 0.00001 units of movement.
constexpr float kMovedSqr = 1e-10f;
}  // namespace

void DrawLineRealTime::Start() {
    // An entry without an object keeps the origin as its point.
    linePositions.assign(Path.size(), engine::Vector3{});
    for (size_t i = 0; i < Path.size(); ++i)
        if (engine::Transform* p = Path[i].Get()) linePositions[i] = p->position();
    Draw(false);
}

void DrawLineRealTime::LateUpdate() {
    bool changed = false;
    // The path can change length after Start, so the loop stays within the shorter of the two
    // lists.
    const size_t n = std::min(Path.size(), linePositions.size());
    for (size_t i = 0; i < n; ++i) {
        const engine::Transform* p = Path[i].Get();
        if (!p) continue;  // a point whose object is gone stays where it was last seen
        const engine::Vector3 w = p->position();
        const engine::Vector3 flat{w.x, w.y, 0.0f};
        // The comparison is with the last stored point, not the last frame, so slow drift adds up
        // until it counts. Start stores z as it is, so a point at (1, 2, 5) differs from (1, 2, 0)
        // by 25 and is flattened on the first pass.
        if ((linePositions[i] - flat).sqrMagnitude() >= kMovedSqr) {
            linePositions[i] = flat;
            changed = true;
        }
    }
    if (changed) Draw(true);
}

void DrawLineRealTime::Draw(bool flatten) {
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) return;
    if (!isSmoothLine) {
        renderer->SetPositionCount(static_cast<int>(linePositions.size()));
        renderer->SetPositions(linePositions);
        return;
    }
    // The smoothed curve can have a different number of points from the path, so the count below
    // is taken from the result.
    std::vector<engine::Vector3> smooth = engine::CurveSmoother::Smooth(linePositions, lineSegmentSize);
    if (flatten)
        for (engine::Vector3& p : smooth) p.z = 0.0f;
    renderer->SetPositionCount(static_cast<int>(smooth.size()));
    renderer->SetPositions(smooth);
}

void DrawLineRealTime::Describe(engine::TypeBuilder<DrawLineRealTime>& t) {
    t.Field("Path", &DrawLineRealTime::Path);
    t.Field("line", &DrawLineRealTime::line);
    t.Field("isSmoothLine", &DrawLineRealTime::isSmoothLine);
    t.Field("lineSegmentSize", &DrawLineRealTime::lineSegmentSize);
}

}  // namespace game
