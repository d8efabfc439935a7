#pragma once

// The tutorial's popups: the welcome a new player meets (start the tour, or
// skip it), the confirm-skip it opens, and the start slide a designer can
// put in a sequence instead of the welcome.
//
// A confirmed skip marks the tutorial finished; the welcome then closes
// itself, so a player who said no to the tour is not left with "Start" as
// the only way on.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"

namespace game {

class SlideStartTutorial : public engine::Component {
public:
    engine::Button* startTutorial = nullptr;
    engine::Button* skipTutorial = nullptr;

    void StartTutorial();
    void SkipTutorial();

protected:
    void Start() override;
    void OnDestroy() override;
};

class WelcomePrefab : public engine::Component {
public:
    engine::Button* startTutorial = nullptr;
    engine::Button* skipTutorial = nullptr;
    const engine::PoolTemplate* confirmSkipTutorialPrefab = nullptr;

    void StartTutorial();
    void SkipTutorial();
    void TurnOff();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

class ConfirmSkipTutorialPrefab : public engine::Component {
public:
    engine::Button* skipTutorial = nullptr;
    engine::Button* goBack = nullptr;

    void SkipTutorial();
    void GoBack();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
