#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy. Every object has
// exactly one, created with it. Rotation is kept as a quaternion; Euler angles set by code are
// remembered so that they read back exactly.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 position() const;
    void SetPosition(Vector3 p);

    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    // Product of the scales up the hierarchy (exact for the axis-aligned 2D case).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 TransformPoint(Vector3 local) const;
    // A zero scale on an axis maps that axis to 0 rather than dividing by zero.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // Slash-separated names from the root, starting with '/'.
    std::string Path() const;

    // Set on every change of this transform; cleared by whoever consumes it (physics sync).
    bool hasChanged = true;

private:
    friend class SceneObject;
    friend class Scene;
    Transform() = default;
    void Touch();

    Vector3 localPosition_;
    Quaternion localRotation_;
    std::optional<Vector3> localEulerHint_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;  // hierarchy links, kept consistent by the scene
    std::vector<Transform*> children_;
};

}  // namespace engine

// Completes the inline members of Component (see Component.hpp).
#include "engine/SceneObject.hpp"
