#pragma once

// HeaderPrefab: the strip on top of the main screen with the player's three
// resources (ticks, gears, gems) and the buttons of the settings window and
// the leaderboard chooser.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Label;
class Scene;
}  // namespace engine

namespace game {

class HeaderPrefab : public engine::Component {
public:
    // The header of a scene's main screen, shown or not; nullptr when the
    // scene has none (the modules that sit on it then go without).
    static HeaderPrefab* InScene(engine::Scene& scene);

    engine::Label* gemsOwned = nullptr;
    engine::Label* milisecondsEarned = nullptr;
    engine::Label* gearsEarned = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* leaderboardButton = nullptr;
    // The windows the two buttons open; a button whose window the game does
    // not have stays hidden.
    const engine::PoolTemplate* settingsPrefab = nullptr;
    const engine::PoolTemplate* leaderBoardSelectPrefab = nullptr;
    // Called on the settings window just spawned (it shows the out-of-round
    // choices there).
    std::function<void(engine::GameObject&)> setupSettingsWindow;

    void UpdateGems();
    void OpenSettingsPanel();
    void OpenLeaderboardSelectPrefab();

    // The header's widgets, filling `slot`.
    static HeaderPrefab& Build(engine::GameObject& slot);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Subscription gemsSubscription_;
};

}  // namespace game
