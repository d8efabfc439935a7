#pragma once

// PoolExtensions: the game's only road to the object pool. Every popup, list
// row and runner is spawned and despawned here.
//
// Popups go under the popup safe area, which the canvas controller hands in
// with SetPopupSafeArea when its scene starts. Spawning there before any safe
// area exists logs an error and throws: there is nothing sensible to return.

#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

// One template per builder for the whole run, so the pool reuses instances:
//   const engine::PoolTemplate& T() { return TemplateOf<BuildThing>("ThingPrefab"); }
template <engine::GameObject& (*Build)(engine::GameObject*)>
const engine::PoolTemplate& TemplateOf(const char* name) {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(name, Build);
    return tmpl;
}

// A popup was asked for while no popup safe area is set.
class MissingSafeAreaError : public std::logic_error {
public:
    MissingSafeAreaError();
};

class PoolExtensions {
public:
    // Under the popup safe area (safeAreaSpawn) or with no parent; keeps the
    // template's local placement. A popup of the same template already open
    // under the safe area is returned (and brought to the front) instead of
    // a second one.
    template <class T = engine::GameObject>
    static T& SpawnHere(const engine::PoolTemplate& tmpl, bool safeAreaSpawn = true) {
        return As<T>(SpawnObject(tmpl, safeAreaSpawn), tmpl);
    }
    template <class T = engine::GameObject>
    static T& SpawnHere(const engine::PoolTemplate& tmpl, engine::Transform& parent) {
        return As<T>(engine::Pool::Spawn(tmpl, &parent.gameObject()), tmpl);
    }
    // At world position (x, y, 0), unrotated, with no parent or under parent.
    template <class T = engine::GameObject>
    static T& SpawnHere(const engine::PoolTemplate& tmpl, float x, float y) {
        return As<T>(engine::Pool::Spawn(tmpl, engine::Vector3(x, y, 0.0f), nullptr), tmpl);
    }
    template <class T = engine::GameObject>
    static T& SpawnHere(const engine::PoolTemplate& tmpl, float x, float y, engine::Transform& parent) {
        return As<T>(engine::Pool::Spawn(tmpl, engine::Vector3(x, y, 0.0f), &parent.gameObject()), tmpl);
    }

    static void Despawn(engine::Component& component) { engine::Pool::Despawn(component); }
    static void Despawn(engine::Component& component, double delay) { engine::Pool::Despawn(component, delay); }
    static void Despawn(engine::GameObject& object) { engine::Pool::Despawn(object); }

    // Despawns the rows in list order, then empties the list.
    template <class T>
    static void DespawnList(std::vector<T*>& list) {
        // A despawn runs the row's OnDisable at once, and that may add to or
        // take from this very list: walk the rows as they stood.
        std::vector<T*> rows;
        rows.swap(list);
        for (T* row : rows) {
            if (row != nullptr) Despawn(*row);
        }
        rows.clear();
        if (list.empty()) list.swap(rows);  // keeps the list's storage
    }

    static void DespawnAll() { engine::Pool::DespawnAll(); }

    // The parent of popups; nullptr when none is set, or when the object
    // that was set has been destroyed since.
    static void SetPopupSafeArea(engine::Transform* safeArea);
    static engine::Transform* PopupSafeArea();
    static void ResetForTests() { SetPopupSafeArea(nullptr); }

private:
    static engine::GameObject& SpawnObject(const engine::PoolTemplate& tmpl, bool safeAreaSpawn);

    template <class T>
    static T& As(engine::GameObject& object, const engine::PoolTemplate& tmpl) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            if (T* component = object.GetComponent<T>()) return *component;
            throw std::logic_error("pool template '" + tmpl.name + "' builds no component of the asked type");
        }
    }
};

} // namespace game
