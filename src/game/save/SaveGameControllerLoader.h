#pragma once

// SaveGameControllerLoader: loads the save record (or makes a new one) when
// the first scene wakes, before any other component, since every part of
// the game reads the record without checking for it.

#include "engine/core/Component.h"

namespace game {

class SaveGameControllerLoader : public engine::Component {
public:
    static constexpr int kExecutionOrder = -200;
    int executionOrder() const override { return kExecutionOrder; }

protected:
    void Awake() override;
};

} // namespace game
