/*
 * Works out world placement from values stored relative to the parent. No world value is cached: a
 * world read climbs the chain through parent(), which asks the GameObject, so a moved ancestor
 * shows at the next read. World setters convert into the parent's space and go through the local
 * setter, which stores the value and then calls OnPlacementChanged().
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    // Returning early keeps unrotated points exact. Otherwise (1, 0) turned by 90 degrees gives
    // (0, 1), up to rounding.
    if (degrees == 0.0f) return v;
    const double r = static_cast<double>(degrees) * 0.017453292519943295;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z};
}

// A zero scale cannot be inverted; 0 stands in for the infinity or NaN the division would give.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

} // namespace

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    OnPlacementChanged();
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 value) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(value) : value);
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    OnPlacementChanged();
}

float Transform::rotation() const {
    float total = localRotation_;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) total += p->localRotation_;
    return total;
}

void Transform::SetRotation(float degrees) {
    const Transform* p = parent();
    // Under a parent at 30 degrees, a world rotation of 50 is stored as 20.
    SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    OnPlacementChanged();
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) scale = Vector3::Scale(scale, p->localScale_);
    return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, rotation 90 and position (5, 0), the point
    // (1, 0) becomes (2, 0), (0, 2), then (5, 2).
    const Vector3 inParent = localPosition_ + Rotate(Vector3::Scale(local, localScale_), localRotation_);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Ancestors are undone first, then this level's steps in reverse: (5, 2) goes back through (0,
    // 2) and (2, 0) to (1, 0).
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return gameObject().children().size(); }

Transform& Transform::GetChild(std::size_t index) const {
    const auto& children = gameObject().children();
    if (index >= children.size()) throw std::out_of_range("Transform::GetChild: no child at that index");
    return children[index]->transform();
}

void Transform::TakePlacementFrom(const Transform& previous) {
    // The fields are written directly, so OnPlacementChanged() does not run here.
    localPosition_ = previous.localPosition_;
    localRotation_ = previous.localRotation_;
    localScale_ = previous.localScale_;
}

} // namespace engine
