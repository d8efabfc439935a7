#pragma once

// UIList: a pooled list panel of pooled rows spawned under spawnArea.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <vector>

namespace game {

class UIList : public engine::Component {
public:
    engine::Transform* spawnArea = nullptr;
    std::vector<engine::Component*> spawnedPrefabs;

    UIList() { spawnedPrefabs.reserve(20); }

    // The rows (through the virtual DespawnList), then the list itself.
    virtual void Despawn();
    virtual void DespawnList();
};

} // namespace game
