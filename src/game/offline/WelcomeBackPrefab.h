#pragma once

// WelcomeBackPrefab: the summary popup after a catch-up of more than a
// minute: how long the player was away, the cap on credited time, and one
// line per resource that grew. Spawned from the pool under the popup area;
// the close button returns it there.
//
// The screens lay its card out and hand the template in with SetTemplate at
// start; without one the core spawns a bare tree of the same widgets (its
// own tests read nothing else).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "numbers/BigDouble.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace game {

class WelcomeBackPrefab : public engine::Component {
public:
    // The five gains of the last Setup, as they were passed.
    struct Gains {
        numbers::BigDouble ticksDelta;
        numbers::BigDouble gearsDelta;
        numbers::BigDouble timeShardsDelta;
        numbers::BigDouble enhancementOrbsDelta;
        numbers::BigDouble prestigeItemsDelta;
    };

    engine::Label* youWereOffline = nullptr;
    engine::Label* maxOffline = nullptr;
    engine::Label* ticksIncrease = nullptr;
    engine::Label* gearIncrease = nullptr;
    engine::Label* timeShardIncrease = nullptr;
    engine::Label* enhancementOrbIncrease = nullptr;
    engine::Label* prestigeItemIncrease = nullptr;
    engine::Button* closeButton = nullptr;

    // Writes the time texts now and shows a line for each gain above zero;
    // the others are hidden.
    void Setup(const numbers::BigDouble& ticksDelta, const numbers::BigDouble& gearsDelta,
               const numbers::BigDouble& timeShardsDelta, const numbers::BigDouble& enhancementOrbsDelta,
               const numbers::BigDouble& prestigeItemsDelta);
    const Gains& gains() const { return gains_; }

    // Back to the pool.
    void Close();

    // The template the game spawns: the one set with SetTemplate, else
    // DefaultTemplate. nullptr goes back to the default; the template must
    // outlive its use.
    static const engine::PoolTemplate& Template();
    static void SetTemplate(const engine::PoolTemplate* tmpl);
    // The labels and the close button, unplaced.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Gains gains_;
    engine::Subscription closeSubscription_;
    bool closeWired_ = false;
};

} // namespace game
