#pragma once

// Showing and hiding scene objects, and the objects of components.

#include "engine/core/GameObject.h"

namespace game {

struct SceneObjectExtensions {
    static void SetDisabled(engine::GameObject& object) { object.SetActive(false); }
    static void SetEnabled(engine::GameObject& object) { object.SetActive(true); }
};

struct ComponentExtensions {
    static void SetDisabled(engine::Component& component) { component.gameObject().SetActive(false); }
    static void SetEnabled(engine::Component& component) { component.gameObject().SetActive(true); }
};

} // namespace game
