#pragma once

// RunTimeItemPrefabRunner: drives one owned cyclic item. The item service
// spawns one per cyclic item it owns, under itself, from its pool template.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"

namespace game {

class RunTimeItemSO;

class RunTimeItemPrefabRunner : public engine::Component {
public:
    RunTimeItemSO* runTimeItemSO = nullptr;

    void Setup(RunTimeItemSO* itemSO) { runTimeItemSO = itemSO; }

    // A bare object with this runner.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void Update() override;
    // Back in the pool it drives nothing until it is set up again.
    void OnDisable() override { runTimeItemSO = nullptr; }
};

} // namespace game
