#pragma once
// Geometry between our transforms and Box2D: 2D frames, shape building that never trips one of
// Box2D's assertions, and the exact overlap test of two fixtures. Internal to the physics layer.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/Math.hpp"
#include "engine/Transform.hpp"

namespace engine::physics {

// The smallest half extent a box keeps, so that a box squashed to nothing (a scale tween from 0)
// still has the area Box2D needs.
inline constexpr float kMinExtent = b2_linearSlop;

// A transform seen in the xy plane: origin, rotation about z (radians) and signed scales. A
// mirror shows as a negative x scale.
struct Frame2 {
    b2Vec2 origin{0.0f, 0.0f};
    float angle = 0.0f;
    float sx = 1.0f, sy = 1.0f;
};

// The world frame of a transform (scale included).
Frame2 WorldFrame(const Transform& t);
// Position and z angle only: the pose a body takes from its transform.
b2Transform WorldPose(const Transform& t);
// `world` expressed in the frame of `body` (the body's pose has no scale).
Frame2 Relative(const Frame2& world, const b2Transform& body);
// A point of the collider's local space mapped into the body's frame.
b2Vec2 Map(const Frame2& f, Vector2 p);

bool IsFinite(const b2Transform& xf);
bool IsFinite(const Frame2& f);

// Convex pieces of a simple polygon given in the body frame (any winding): the polygon itself
// when it is convex with at most 8 corners, else the triangles of an ear clipping. Pieces too
// small or thin for Box2D are dropped; `dropped` tells whether any was.
std::vector<b2PolygonShape> ConvexPieces(const std::vector<b2Vec2>& points, bool& dropped);

// Whether two fixtures' shapes overlap or touch, at their bodies' current poses.
bool Overlap(const b2Fixture* a, const b2Fixture* b);

}  // namespace engine::physics
