#pragma once

// ManagerDetailsPanel: the managers panel. The equipped cards (a free slot
// shows as a placeholder), the unequipped cards, an ability filter, the two
// limit lines and the buttons that open the buy, merge and sell popups.
//
// Both lists are built one card per frame end, each by a routine of its
// own; starting a build cancels the one of that list under way. A build
// walks the cards as they stood when it started and skips a card that has
// left its list or already has a widget there (the equip and purchase
// handlers add widgets while a build runs), so no card is shown twice.
//
// The panel shows the collection of ManagerController::Instance(), taken
// when the panel is enabled and forgotten when it is disabled.

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "managers/ManagerCardsModel.h"
#include "managers/ManagerModel.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class ManagerCardPrefab;

class ManagerDetailsPanel : public engine::Component {
public:
    engine::GameObject* equippedManagerSpot = nullptr;
    engine::GameObject* unassignedManagersSpot = nullptr;
    engine::Button* buyMoreManagersButton = nullptr;
    engine::Button* combineManagersButton = nullptr;
    engine::Button* sellManagersButton = nullptr;
    engine::Dropdown* filterDropdown = nullptr;
    engine::Label* maxEquippedManagersText = nullptr;
    engine::Label* maxPurchasedManagersText = nullptr;

    const engine::PoolTemplate* managerCardPrefab = nullptr;
    const engine::PoolTemplate* unlockedSlotPrefab = nullptr;
    const engine::PoolTemplate* emptySlotPrefab = nullptr;
    const engine::PoolTemplate* getNewManagerPrefab = nullptr;
    const engine::PoolTemplate* mergeManagerPrefab = nullptr;
    const engine::PoolTemplate* sellMamagerPrefab = nullptr;
    const engine::PoolTemplate* maxManagerNoticePrefab = nullptr;

    std::shared_ptr<ManagerCardsModel> managerCards;
    engine::GameObject* spawnedEmptySlot = nullptr;
    engine::GameObject* spawnedUnlockSlot = nullptr;
    std::vector<ManagerCardPrefab*> assignedManagers;
    std::vector<ManagerCardPrefab*> unassignedManagers;

    void Setup();
    void SetupEquippedCards();
    void SetupUnEquippedCards();
    void SetupManagerText();
    void SetFilterOption(int selection);
    bool IsAllSelected() const;
    void OpenGetNewManagerPrefab();
    void OpenMergeManagerPrefab();
    void OpenSellSellPrefab();
    // Shows nothing: the slot-unlock widget has a place of its own.
    void SetupUnlockSlot();

    void AddManagerToEquipped(const ManagerPtr& manager);
    void AddManagerToUnequipped(const ManagerPtr& manager);
    void AddNewManager(const ManagerPtr& manager);
    void ManagerSlotPurchased();

    // Whether the card passes the dropdown's filter (0: every card).
    bool PassesFilter(const ManagerModel& card) const;
    // Whether a build of that list is under way.
    bool IsBuildingEquipped() const { return equippedRunning_; }
    bool IsBuildingUnequipped() const { return unequippedRunning_; }

    // The laid-out panel, filling the popup area.
    static const engine::PoolTemplate& Template();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BuildEquipped(std::vector<ManagerPtr> cards);
    engine::Routine BuildUnequipped(std::vector<ManagerPtr> cards);
    ManagerCardPrefab& SpawnCard(const ManagerPtr& card, engine::GameObject& spot);
    void RemoveSlotWidgets();
    void SpawnEmptySlotIfFree();
    void FillFilter();
    // Subscribes (or unsubscribes) the six handlers, the buttons and the filter.
    void Listen(bool on);

    engine::RoutineHandle equippedBuild_;
    engine::RoutineHandle unequippedBuild_;
    bool filterFilled_ = false;
    bool equippedRunning_ = false;
    bool unequippedRunning_ = false;
};

}  // namespace game
