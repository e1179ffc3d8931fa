/*
 * Converts points between screen pixels, viewport fractions (0 to 1 across the view) and world
 * space, and keeps the list from which the main camera is picked. The screen conversions go
 * through the viewport ones, which hold the projection maths and read position and rotation from
 * the transform. The z of a screen or viewport point is depth along the camera's forward axis, not
 * distance from its centre. OnEnable and OnDisable maintain the list that main() searches.
 */
#include "engine/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/Transform.hpp"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled. Refs, so a camera freed with its engine's
// scene simply drops out.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> list;
    return list;
}

// Keeps the sign and raises the magnitude to at least 1e-6, so a point level with the camera does
// not cause a division by zero; 0 becomes +1e-6.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}
}  // namespace

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float a) {
    // A zero, negative or non-finite value leaves the former setting in place; a zero aspect would
    // make halfW, a divisor in WorldToViewportPoint, zero.
    if (std::isfinite(a) && a > 0.0f) aspect_ = a;
}

void Camera::ResetAspect() {
    aspect_.reset();
}

// A screen of zero pixels would divide by zero; count it as one.
int Camera::pixelWidth() const {
    return std::max(1, Screen::width);
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // Half extents of the view at distance z, then out along the camera's axes.
    float ndcX = v.x * 2.0f - 1.0f;
    float ndcY = v.y * 2.0f - 1.0f;
    // Perspective extents grow with depth: a 60 degree view at z = 10 has halfH = tan(30°) * 10,
    // about 5.77. Orthographic extents ignore z.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
    float halfW = halfH * aspect();
    Vector3 local{ndcX * halfW, ndcY * halfH, v.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Transform* t = transform();
    Vector3 local = t->rotation().Inverse() * (w - t->position());
    float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * SafeDepth(local.z);
    if (halfH == 0.0f) halfH = 1e-6f;
    float halfW = halfH * aspect();
    // The true depth is returned, not the clamped one, so a negative z tells the caller that the
    // point is behind the camera.
    return {(local.x / halfW + 1.0f) * 0.5f, (local.y / halfH + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    Vector3 origin = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    Vector3 dir = orthographic ? transform()->forward() : (origin - transform()->position()).normalized();
    // A near plane at 0 puts the origin on the camera itself, which leaves no direction to
    // normalise.
    if (dir.sqrMagnitude() == 0.0f) dir = transform()->forward();
    return {origin, dir};
}

Camera* Camera::main() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
    // Enable order decides: of several usable cameras with the tag, the one enabled first wins.
    for (const Ref<Camera>& r : list) {
        Camera* c = r.Get();
        if (c && c->isActiveAndEnabled() && !c->IsDestroying() && c->gameObject()->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), Ref<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), Ref<Camera>(this));
}

}  // namespace engine
