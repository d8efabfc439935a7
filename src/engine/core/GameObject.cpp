/*
 * Edits the object tree in place (parent links, child order, active flags, the transform slot) and
 * hands lifecycle work to the shared EngineCore. Destruction is just requested here; the core
 * carries it out. SetActive and SetParent compare activeInHierarchy before and after their change,
 * and activate or deactivate the subtree when that value flips.
 */
#include "engine/core/GameObject.h"

#include "engine/core/EngineCore.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return detail::Core().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object) { detail::Core().RequestDestroy(object); }

void GameObject::Destroy(GameObject& object, double delaySeconds) {
    // NaN fails the <= test below, so it would otherwise be queued with a due time of NaN.
    if (std::isnan(delaySeconds)) throw std::invalid_argument("Destroy needs a delay that is a number");
    if (delaySeconds <= 0.0) {
        Destroy(object);
        return;
    }
    if (object.destroyed_) return;
    // The weak lifetime goes with the raw pointer because the object may be freed before the delay
    // ends. Asked at time 10 with a delay of 2.5, the entry falls due at 12.5.
    detail::Core().delayedDestroys.push_back({&object, object.lifetime(), Time::Instance().time() + delaySeconds});
}

void GameObject::Destroy(Component& component) { detail::Core().RequestDestroy(component); }

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves from its root, so a child never ends up in a different scene from its
    // parent.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    auto& core = detail::Core();
    if (root->scene_ == core.persistent) return;
    detail::EngineCore::SetSceneOfSubtree(*root, core.persistent);
}

GameObject* GameObject::Find(std::string_view name) {
    auto& core = detail::Core();
    for (const auto& object : core.objects) {
        if (object->destroyed_ || object->name_ != name) continue;
        if (object->scene_ != core.active && object->scene_ != core.persistent) continue;
        // An inactive namesake doesn't end the search; a later active one can still match.
        if (object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    const bool was = activeInHierarchy();
    active_ = value;
    const bool now = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state stays false, so no
    // callbacks are due yet.
    if (was == now) return;
    auto& core = detail::Core();
    if (now) {
        core.QueueActivation(*this);
    } else {
        core.Deactivate(*this);
    }
}

void GameObject::SetAsLastSibling() {
    if (parent_ == nullptr || parent_->children_.back() == this) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    transform_->OnParentChanged();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at parent itself, so self-parenting is caught too. A cycle would make the parent
    // walks endless; throwing here leaves the tree untouched.
    for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) throw std::invalid_argument("an object cannot be parented under itself or its own child");
    }
    // World values depend on the old parent chain, so they are read before relinking.
    const Vector3 worldPosition = transform_->position();
    const float worldRotation = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();
    const bool was = activeInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->scene_ != scene_) detail::EngineCore::SetSceneOfSubtree(*this, parent->scene_);
    }

    if (worldPositionStays) {
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->transform_->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 gives local 3; a zero parent scale has no inverse and
        // gives 0.
        const auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z)});
    }
    transform_->OnParentChanged();

    const bool now = activeInHierarchy();
    if (was == now) return;
    auto& core = detail::Core();
    if (now) {
        core.QueueActivation(*this);
    } else {
        core.Deactivate(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    components_.push_back(std::move(component));
    detail::Core().Attach(*this, ref);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform& fresh = *transform;
    fresh.TakePlacementFrom(*transform_);
    // Slot 0 always holds the transform. The old one is retired rather than freed here, as callers
    // may still hold references to it.
    std::unique_ptr<Component> old = std::move(components_.front());
    components_.front() = std::move(transform);
    transform_ = &fresh;
    auto& core = detail::Core();
    core.RetireTransform(std::move(old));
    core.Attach(*this, fresh);
}

} // namespace engine
