#pragma once
// Screen positions of scene objects, for pointer scripts' "@/Path/To/Object" points.
#include <optional>
#include <string>

#include "engine/Math.hpp"

namespace engine {

class Scene;
class ScreenProjector;

// The screen pixel position of the object at `path` ("/Root/Child"): for a UI element under a
// canvas, the centre of its rectangle; for any other object, its centre in the world (the centre
// of its renderer's bounds, or its position without a renderer) through `camera`. Nullopt when
// there is no such object, it is not active, or a world object has no camera to go through.
std::optional<Vector2> ScreenPositionOf(Scene& scene, const std::string& path, const ScreenProjector* camera);

}  // namespace engine
