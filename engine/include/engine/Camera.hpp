#pragma once
// A camera: orthographic (size = half the view height in world units) or perspective (vertical
// field of view), looking along its transform's forward axis (+z unrotated). Its pixel rect is
// the whole screen (engine::Screen); the aspect follows the screen unless set. Screen points
// are pixels with the origin at the bottom left and z the distance in front of the camera.
// The transform's scale plays no part.
#include <optional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ScreenProjector.hpp"

namespace engine {

template <class T>
class TypeBuilder;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Also the projector a camera-mode canvas and the runner's "@/Path" points use.
class Camera final : public Behaviour, public ScreenProjector {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Width over height.
    float aspect() const;
    void SetAspect(float a);
    void ResetAspect();
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Camera>& t);

private:
    std::optional<float> aspect_;
};

}  // namespace engine
