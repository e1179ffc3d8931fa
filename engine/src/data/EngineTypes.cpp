#include "engine/AnimationCurve.hpp"
#include "engine/Component.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/TweenAnimation.hpp"
#include "engine/UiTypes.hpp"

namespace engine {

namespace {

void DescribeSceneObject(TypeBuilder<SceneObject>& t) {
    t.Method("SetActive", &SceneObject::SetActive);
}

void DescribeBehaviour(TypeBuilder<Behaviour>& t) {
    // Through SetEnabled, so that turning a live behaviour off runs OnDisable.
    t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

// Read from a node's "transform" block; rotation is authored as Euler angles in degrees.
void DescribeTransform(TypeBuilder<Transform>& t) {
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    t.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

// Authored curves (loading bars, tween eases) are plain records in data.
void DescribeKeyframe(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time);
    t.Field("value", &Keyframe::value);
    t.Field("inTangent", &Keyframe::inTangent);
    t.Field("outTangent", &Keyframe::outTangent);
}

void DescribeAnimationCurve(TypeBuilder<AnimationCurve>& t) {
    t.Field("keys", &AnimationCurve::keys);
}

}  // namespace

void RegisterEngineTypes(Registry& r) {
    r.Register<SceneObject>("SceneObject", DescribeSceneObject);
    r.Register<Component>("Component");
    r.Register<Behaviour, Component>("Behaviour", DescribeBehaviour);
    r.Register<Transform, Component>("Transform", DescribeTransform);
    r.Register<Keyframe>("Keyframe", DescribeKeyframe);
    r.Register<AnimationCurve>("AnimationCurve", DescribeAnimationCurve);
    r.Register<TweenAnimation, Behaviour>("TweenAnimation");
    RegisterPhysicsTypes(r);
    RegisterUiTypes(r);
    RegisterMediaTypes(r);
}

}  // namespace engine
