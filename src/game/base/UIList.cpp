/*
 * Gives a list's rows back to the pool before the list that tracks them.
 */
#include "game/base/UIList.h"

#include "game/base/PoolExtensions.h"

namespace game {

void UIList::Despawn() {
    DespawnList();
    PoolExtensions::Despawn(*this);
}

void UIList::DespawnList() { PoolExtensions::DespawnList(spawnedPrefabs); }

} // namespace game
