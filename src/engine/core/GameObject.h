#pragma once

// GameObject: a named node of a scene with an active flag, a parent, children
// and components. The engine owns every object; an object is never freed
// while a frame step can still reach it (destruction takes effect at the end
// of the frame, or at the start of the next one when asked between frames).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class RectTransform;  // the UI layer's transform

class GameObject {
public:
    // Made in the active scene, or under parent (and so in its scene).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // An object whose transform is a TTransform (the UI's rect transform).
    template <class TTransform = RectTransform>
    static GameObject& CreateUI(std::string name, GameObject* parent = nullptr);

    // Destruction of the object and its subtree, at the end of the frame.
    static void Destroy(GameObject& object);
    // After delaySeconds of scaled time.
    static void Destroy(GameObject& object, double delaySeconds);
    // One component alone (not the transform), at the end of the frame.
    static void Destroy(Component& component);
    // Moves the object's root into the set that survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);
    // First active, live object of that name in the active or persistent set.
    static GameObject* Find(std::string_view name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves the object to the end of its parent's children: drawn last, so
    // on top of its siblings.
    void SetAsLastSibling();

    Scene& scene() const { return *scene_; }
    // True once destruction was requested.
    bool isDestroyed() const { return destroyed_; }
    std::weak_ptr<void> lifetime() const { return life_; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Every component in the order they were added; the transform is first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend struct detail::EngineCore;
    friend class Component;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::shared_ptr<int> life_;
    std::uint64_t serial_ = 0;
};

// ---------------------------------------------------------------------------
// Templates

template <class TTransform>
GameObject& GameObject::CreateUI(std::string name, GameObject* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "CreateUI needs a Transform subclass");
    GameObject& object = Create(std::move(name), parent);
    object.AddComponent<TTransform>();
    return object;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.template NoteFrameSteps<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        Attach(std::move(component));
    }
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const GameObject* child : children_) {
        if (child->destroyed_) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    auto own = GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    for (const GameObject* child : children_) {
        if (child->destroyed_) continue;
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

} // namespace engine
