#pragma once

// UIPanelList<T>: a pooled popup holding a list of pooled rows of type T,
// spawned under spawnArea. Despawning the panel despawns its rows first.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/base/PoolExtensions.h"

#include <vector>

namespace game {

template <class T>
class UIPanelList : public engine::Component {
public:
    engine::Button* closeButton = nullptr;
    engine::Transform* spawnArea = nullptr;
    std::vector<T*> spawnedPrefabs;

    UIPanelList() { spawnedPrefabs.reserve(20); }

    virtual void Despawn() {
        PoolExtensions::DespawnList(spawnedPrefabs);
        PoolExtensions::Despawn(*this);
    }
    virtual void Close() { Despawn(); }

    void AddToList(T* row) { spawnedPrefabs.push_back(row); }
    void DespawnList() { PoolExtensions::DespawnList(spawnedPrefabs); }

protected:
    void OnEnable() override {
        if (closeButton == nullptr) {
            engine::Log::Error("UIPanelList '" + gameObject().name() + "' has no close button");
            return;
        }
        closeButton->onClick.Add(this, &UIPanelList::Close);
    }
    void OnDisable() override {
        if (closeButton != nullptr) closeButton->onClick.Clear();
    }
};

} // namespace game
