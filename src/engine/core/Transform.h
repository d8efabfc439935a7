#pragma once

// Transform: placement of a scene object relative to its parent. Every object
// has exactly one; a UI object carries a subclass (the rect transform), put in
// place with AddComponent<ThatClass>(), which takes over the placement of the
// transform it replaces.
//
// The game is flat: rotation is about the z axis only, in degrees. Euler
// angles read back as (0, 0, z); x and y of a set value are ignored.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>

namespace engine {

class RectTransform;

class Transform : public Component {
public:
    Transform() = default;

    // The transform as a widget rectangle, without a type check (the
    // presenter asks it of every drawn object each frame).
    virtual const RectTransform* AsRectTransform() const { return nullptr; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Vector3 position() const;
    void SetPosition(Vector3 value);

    // Degrees about z.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 localEulerAngles() const { return {0.0f, 0.0f, localRotation_}; }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(value.z); }
    Vector3 eulerAngles() const { return {0.0f, 0.0f, rotation()}; }
    void SetEulerAngles(Vector3 value) { SetRotation(value.z); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    // World scale, the product of the chain of local scales.
    Vector3 lossyScale() const;

    // Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = false);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;

protected:
    // Called when this transform replaces another on the same object; the
    // default takes the local position, rotation and scale.
    virtual void TakePlacementFrom(const Transform& previous);
    // Called after any placement value of this transform changed.
    virtual void OnPlacementChanged() {}
    // Called after the object's parent changed.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;

    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

} // namespace engine
