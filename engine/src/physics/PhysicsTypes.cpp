// How the physics components and the camera read from templates. Field names are the ones the
// content uses; enumerations are stored by value (body type: 0 dynamic, 1 kinematic, 2 static;
// constraints: the sum of 1 freeze x, 2 freeze y, 4 freeze rotation).
#include "engine/Camera.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"

namespace engine {

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("simulated", &Rigidbody2D::simulated);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("constraints", &Rigidbody2D::constraints);
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset);
    t.Field("isTrigger", &Collider2D::isTrigger);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius);
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::points);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
}

void RegisterPhysicsTypes(Registry& r) {
    r.Register<Rigidbody2D, Behaviour>("Rigidbody2D");
    r.Register<Collider2D, Behaviour>("Collider2D");
    r.Register<BoxCollider2D, Collider2D>("BoxCollider2D");
    r.Register<CircleCollider2D, Collider2D>("CircleCollider2D");
    r.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    r.Register<Camera, Behaviour>("Camera");
}

}  // namespace engine
