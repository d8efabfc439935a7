#pragma once

// DebugPanel: the testers' grant panel. Each press grants ticks, gears, time
// shards, gems, orbs, prestige items or free levels through the game's own
// calls; the escalation button raises the amounts step by step. The amounts
// live only while the panel is open: every opening starts from the same
// ones. It closes at once when the mode is off.

#include "game/base/UIPanel.h"
#include "numbers/BigDouble.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

// A tool a module above the services adds to the panel (the services
// cannot reach it): a button with its label, under the grants. A press
// closes the panel, then runs the action.
struct DebugEntry {
    std::string label;
    std::function<void()> action;
};

class DebugPanel : public UIPanel<DebugPanel> {
public:
    // Adds the entry, or replaces the one with the same label.
    static void AddEntry(DebugEntry entry);
    static const std::vector<DebugEntry>& Entries();
    static void ResetEntriesForTests();

    static constexpr double kStartAmount = 10000.0;
    static constexpr double kStartPow = 1.5;
    static constexpr double kStartGems = 5.0;
    static constexpr float kStartSkip = 300.0f;
    static constexpr float kMaxSkip = 86400.0f;  // one day

    engine::Button* increaseAmountButton = nullptr;
    engine::Button* addTimeButton = nullptr;
    engine::Button* addGearsButton = nullptr;
    engine::Button* addTimeShardsButton = nullptr;
    engine::Button* addGemsButton = nullptr;
    engine::Button* zeroCostItems = nullptr;
    engine::Button* addOrbs = nullptr;
    engine::Button* addPrestige = nullptr;
    engine::Button* addLastAutobuyer = nullptr;
    engine::Button* timeSkipButton = nullptr;

    engine::Label* addTimeText = nullptr;
    engine::Label* addGearsText = nullptr;
    engine::Label* addTimeShardsText = nullptr;
    engine::Label* addGemsText = nullptr;
    engine::Label* addOrbsText = nullptr;
    engine::Label* addPrestigeText = nullptr;
    engine::Label* addLastAutobuyerText = nullptr;
    engine::Label* timeSkipAmountText = nullptr;

    // Ticks, gears and time shards per press.
    numbers::BigDouble increaseAmount{kStartAmount};
    // The escalation's base; never changes.
    const numbers::BigDouble increase{kStartAmount};
    numbers::BigDouble increasePow{kStartPow};
    // Orbs and prestige items per press; the exponent of the free levels.
    numbers::BigDouble orbsToGive{1.0};
    double timesIncreased = 1.0;
    float timeSkipAmount = kStartSkip;
    double gemToGive = kStartGems;

    void AddTime();
    void AddGears();
    void AddTimeShards();
    void AddGems();
    void AddOrbs();
    void AddPrestige();
    void AddLastAutobuyer();
    void ZeroCostItems();
    void SkipTime();
    void IncreaseAmount();

    // The free levels one press of addLastAutobuyer grants: 1000 ^ orbsToGive.
    numbers::BigDouble FreeLevels() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetText();
    void CheckZeroCostEnabled();
    void ResetAmounts();
    // One button per entry, made the first time the panel opens with it.
    void ShowEntries();

    std::vector<engine::Button*> entryButtons_;
};

} // namespace game
