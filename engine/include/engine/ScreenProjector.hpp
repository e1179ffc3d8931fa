#pragma once
// The screen-and-world conversion a camera offers. A camera-mode canvas lays itself out on its
// camera's view through it, and the runner's "@/Path" points project world objects with it.
// The camera component implements it; screen points are pixels with the origin at the bottom
// left, and a screen point's z is its distance in front of the camera.
#include "engine/Math.hpp"

namespace engine {

class ScreenProjector {
public:
    virtual ~ScreenProjector() = default;
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
};

}  // namespace engine
