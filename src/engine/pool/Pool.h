#pragma once

// Pool: hands out scene objects built from templates and takes them back.
// A template is a builder function with an identity; an instance is reused
// only for the template it was built from. A despawned instance is inactive
// (its components got OnDisable) and becomes a root object of its scene; a
// respawn re-activates it (OnEnable again; Awake ran once, when it was built).
// Instances die with their scene like any object; the pool forgets them.
//
// A despawn takes effect before it returns, inside a callback too: the
// instance's OnDisable runs, it is deactivated, made a root and is free to be
// handed out again. Whoever despawns can rely on that at once (the save
// system replaces its record right after despawning every popup that reads
// it). A component the frame has not reached yet is skipped while disabled,
// as for SetActive(false): a despawned object does not update later in that
// frame unless it was spawned again before its turn. Destruction, unlike a
// despawn, still waits for the end of the frame.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

struct PoolTemplate {
    using Builder = std::function<GameObject&(GameObject* parent)>;

    std::uint64_t id = 0;
    std::string name;
    // Builds one instance under parent (nullptr: a root of the active scene).
    Builder build;

    static PoolTemplate Make(std::string name, Builder build);
    explicit operator bool() const { return id != 0 && build != nullptr; }
};

class Pool {
public:
    // An instance as a child of parent, keeping its local placement.
    static GameObject& Spawn(const PoolTemplate& tmpl, GameObject* parent = nullptr);
    // An instance at a world position, without rotation.
    static GameObject& Spawn(const PoolTemplate& tmpl, Vector3 position, GameObject* parent = nullptr);
    // The T of a new instance; std::logic_error when it has none.
    template <class T>
    static T& Spawn(const PoolTemplate& tmpl, GameObject* parent = nullptr) {
        return ComponentOf<T>(Spawn(tmpl, parent), tmpl);
    }

    // An object already back in the pool, or being despawned right now (a
    // despawn from its own OnDisable), is left as it is.
    static void Despawn(GameObject& object);
    // After delaySeconds of scaled time; dropped if the object was despawned
    // and handed out again meanwhile.
    static void Despawn(GameObject& object, double delaySeconds);
    static void Despawn(Component& component) { Despawn(component.gameObject()); }
    static void Despawn(Component& component, double delaySeconds) { Despawn(component.gameObject(), delaySeconds); }
    // Every object the pool has handed out when it is called.
    static void DespawnAll();

    static bool IsSpawned(const GameObject& object);
    // A live instance of tmpl handed out under parent and not despawned,
    // the first spawned; nullptr when there is none.
    static GameObject* FindHandedOut(const PoolTemplate& tmpl, const GameObject* parent);
    static std::size_t SpawnedCount();
    // Despawned instances of tmpl ready to be handed out.
    static std::size_t FreeCount(const PoolTemplate& tmpl);

    // Delayed despawns that fell due; driven by the engine at the end of
    // each frame.
    static void RunDelayedDespawns();
    static void Reset();

private:
    static void TakeBack(GameObject& object);
    static void NotifyDespawn(GameObject& object);

    template <class T>
    static T& ComponentOf(GameObject& object, const PoolTemplate& tmpl) {
        if (T* component = object.GetComponent<T>()) return *component;
        throw std::logic_error("pool template '" + tmpl.name + "' builds no component of the asked type");
    }
};

} // namespace engine
