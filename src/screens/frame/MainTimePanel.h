#pragma once

// MainTimePanel: the panel shown at start. It lists every autobuyer (one
// selector line each, bottom of the chain first) under the details of the
// selected one, and shows how much displayed time is still missing before
// prestige becomes possible.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "numbers/BigDouble.h"

#include <optional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AutoDetailsPrefab;
class DateInfoPrefab;

class MainTimePanel : public engine::Component {
public:
    DateInfoPrefab* maxAccumulatedTime = nullptr;
    const engine::PoolTemplate* autoSelectorLineItemPrefab = nullptr;
    engine::Transform* autoSelectorLineItemSpawnArea = nullptr;
    // The time left as the last frame saw it; none until the first check,
    // so that one always redraws.
    std::optional<numbers::BigDouble> previousTime;

    void SetTime();

    // The panel in the panel area: time left, details, the list of lines.
    static MainTimePanel& Build(engine::GameObject& panelArea);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
