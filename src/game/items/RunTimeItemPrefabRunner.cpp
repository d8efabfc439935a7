/*
 * Passes TimeController's delta time to one item on each Update. A runner that is pooled or not
 * yet set up holds a null item and does nothing; the template builds a bare object with just this
 * component.
 */
#include "game/items/RunTimeItemPrefabRunner.h"

#include "engine/core/GameObject.h"
#include "game/items/BaseItemSO.h"
#include "numbers/clock/TimeController.h"

namespace game {

const engine::PoolTemplate& RunTimeItemPrefabRunner::DefaultTemplate() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("RunTimeItemPrefabRunner", [](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("RunTimeItemPrefabRunner", parent);
            object.AddComponent<RunTimeItemPrefabRunner>();
            return object;
        });
    return tmpl;
}

void RunTimeItemPrefabRunner::Update() {
    if (runTimeItemSO != nullptr) runTimeItemSO->RunItem(numbers::TimeController::DeltaTime());
}

} // namespace game
