#pragma once

// Component: the base of every behaviour on a scene object.
//
// The engine calls the lifecycle steps, each inside a guard (an exception is
// logged and the frame goes on):
//   Awake      once, when the object first becomes active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first Update
//   Update     every frame while active and enabled, then LateUpdate
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when it (or its object) is destroyed, if Awake ran
// Within one batch of activations (a scene build, a pool spawn, one SetActive)
// every Awake/OnEnable runs before any Start, ordered by executionOrder() and
// then by creation.
//
// Templates that need the complete GameObject (GetComponent) are defined in
// GameObject.h, which this header pulls in at its end.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class UIBehaviour;
class Routine;
class Engine;

// Names a routine started on a component; empty when default-constructed.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct EngineCore;
}

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // The component as a widget, without a type check: the presenter scans
    // every component of every drawn object each frame.
    virtual const UIBehaviour* AsUIBehaviour() const { return nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return live_; }
    // True once destruction was requested.
    bool isDestroyed() const { return destroyed_; }

    // Lower runs first in every lifecycle step; ties go by creation.
    virtual int executionOrder() const { return 0; }

    // Expires when the component is destroyed; handlers and waiting steps
    // check it before they run.
    std::weak_ptr<void> lifetime() const { return life_; }

    // Routines. The first segment runs at once, inside StartCoroutine; the
    // routine stops for good when the component is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Timed calls on scaled time. They keep running while the component is
    // disabled and end when it is destroyed or CancelInvoke is called.
    void Invoke(std::function<void()> fn, double delaySeconds);
    void InvokeRepeating(std::function<void()> fn, double delaySeconds, double periodSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The pool took this object (or one above it) back: called on every
    // component of the subtree, shown or hidden, after any OnDisable. Where a
    // pooled object lets go of what it held for the one that spawned it; a
    // hidden one gets no OnDisable to do it in.
    virtual void OnDespawn() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Pool;
    friend class Engine;
    friend struct detail::EngineCore;

    // A class that declares no Update (or LateUpdate) of its own inherits the
    // empty one: the frame's walks skip it instead of calling it, so idle
    // objects and their transforms cost no call per frame. A step the class
    // declares out of reach from here (protected) counts as declared.
    template <class T>
    void NoteFrameSteps() {
        if constexpr (requires { &T::Update; }) {
            hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        }
    }

    GameObject* gameObject_ = nullptr;
    std::shared_ptr<int> life_;
    std::uint64_t serial_ = 0;  // creation order, engine-wide
    int order_ = 0;             // executionOrder(), read once when attached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;         // OnEnable ran, OnDisable not yet
    bool destroyed_ = false;
    bool queuedStart_ = false;
    bool queuedActivation_ = false;
    bool inUpdateList_ = false;
    // Whether the class has per-frame steps of its own; set when attached.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

} // namespace engine

#include "engine/core/GameObject.h"
