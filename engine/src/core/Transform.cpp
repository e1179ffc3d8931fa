/*
 * Stores position, rotation and scale relative to the parent and works out world values on request
 * by recursing up the parent chain, so no world value is cached. World setters convert to a local
 * value first and then use the local setters, which end in Touch to flag the whole subtree. Each
 * parent link is held twice, as parent_ and in the parent's children_, and SetParent changes both
 * before it notifies the scene. Objects without a parent take their sibling order from the scene's
 * root list.
 */
#include "engine/Transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.hpp"
#include "engine/Scene.hpp"

namespace engine {

namespace {
Vector3 LocalToParent(const Transform& t, Vector3 p) {
    return t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), p);
}
// An axis scaled to 0 cannot be inverted; returning 0 avoids dividing by zero, and finite points
// come back from InverseTransformPoint with 0 on that axis.
float SafeInverse(float s) {
    return s == 0.0f ? 0.0f : 1.0f / s;
}
Vector3 InverseScale(Vector3 s) {
    return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}
}  // namespace

void Transform::Touch() {
    hasChanged = true;
    for (Transform* c : children_) c->Touch();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    // The remembered angles describe the previous rotation, so localEulerAngles must go back to
    // deriving them from the quaternion.
    localEulerHint_.reset();
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::localEulerAngles() const {
    return localEulerHint_ ? *localEulerHint_ : localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    // Remember the angles, wrapped into [0, 360), so that they read back as set.
    localEulerHint_ =
        Vector3{Mathf::Repeat(e.x, 360.0f), Mathf::Repeat(e.y, 360.0f), Mathf::Repeat(e.z, 360.0f)};
    // In float, 360 minus a tiny angle such as 0.000001 rounds to 360 itself, which lies outside
    // the half-open range.
    for (int i = 0; i < 3; ++i)
        if ((*localEulerHint_)[i] >= 360.0f) (*localEulerHint_)[i] = 0.0f;
    Touch();
}

Vector3 Transform::eulerAngles() const {
    // Without a parent, world and local angles agree, so the remembered ones can be returned
    // exactly as set.
    if (!parent_) return localEulerAngles();
    return rotation().eulerAngles();
}

void Transform::SetEulerAngles(Vector3 e) {
    if (!parent_) {
        SetLocalEulerAngles(e);
        return;
    }
    SetRotation(Quaternion::Euler(e));
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated object sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = LocalToParent(*this, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse, ancestors first, then position, rotation and scale. With
    // no parent or rotation, position 10 and scale 2 on an axis turn world 14 into (14 - 10) / 2 =
    // 2.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Vector3::Scale(InverseScale(localScale_), localRotation_.Inverse() * (p - localPosition_));
}

// Leaves positions out, so moving an object does not alter the result; scale still changes its
// length.
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(p) : p;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 p = parent_ ? parent_->InverseTransformVector(v) : v;
    return Vector3::Scale(InverseScale(localScale_), localRotation_.Inverse() * p);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks along parent_ and the recursion in Touch endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of its own descendant");
        return;
    }
    Vector3 wp{};
    Quaternion wr;
    Vector3 ws{};
    // The world values must be read while the old parent is still linked, since they are computed
    // through it.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    Transform* old = parent_;
    if (old) {
        std::erase(old->children_, this);
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        Quaternion before = localRotation_;
        localRotation_ = parent_ ? parent_->rotation().Inverse() * wr : wr;
        // An unchanged rotation keeps the angles as they were set.
        if (!(localRotation_ == before)) localEulerHint_.reset();
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale
        // is 0 gives 0.
        localScale_ = Vector3::Scale(ws, InverseScale(ps));
    }
    Touch();
    scene()->OnParentChanged(gameObject(), old);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of '" + name() +
                                "'");
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    const auto& roots = scene()->roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

// The index counts positions after the item has been taken out: moving A to 2 in [A, B, C] leaves
// [B, C], then inserts at the end for [B, C, A]. Out-of-range values are clamped.
void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        std::erase(list, item);
        size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), item);
    };
    ++scene()->hierarchyVersion_;
    if (parent_) {
        move(parent_->children_, this);
    } else {
        move(scene()->roots_, gameObject());
    }
}

void Transform::SetAsLastSibling() {
    // Larger than a realistic list, so the clamp turns it into the end position.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// The walk starts at this object, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Descends one name per '/' and takes the first match among siblings, with no backtracking if a
// later part is missing. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

std::string Transform::Path() const {
    return (parent_ ? parent_->Path() : std::string{}) + "/" + name();
}

}  // namespace engine
