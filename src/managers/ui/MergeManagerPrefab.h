#pragma once

// MergeManagerPrefab: the merge popup. It lists the unequipped cards below
// the star limit; the first pick narrows the list to the cards equal to it
// (same stars, same rarity), two more picks complete the merge. Picks, in
// this order of tests:
//
//   no first pick           -> first = card, only its equals shown, its
//                              highlight two frame ends later
//   the first pick again    -> every pick cleared, every card shown again
//   the second pick again   -> second cleared
//   the third pick again    -> third cleared
//   no second pick          -> second = card
//   no third pick           -> third = card
//   otherwise (a fourth)    -> nothing
//
// Merge takes away the second and third cards and gives the first a star
// more (and maybe a rarity more); it does nothing without three equal picks
// below the star limit.

#include "engine/async/Routine.h"
#include "engine/pool/Pool.h"
#include "game/base/UIPanel.h"
#include "managers/ManagerCardsModel.h"
#include "managers/ManagerModel.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ManagerCardPrefab;

class MergeManagerPrefab : public UIPanel<MergeManagerPrefab> {
public:
    engine::Button* mergeButton = nullptr;
    engine::GameObject* unassignedManagersSpot = nullptr;
    const engine::PoolTemplate* managerCardPrefab = nullptr;
    std::vector<ManagerCardPrefab*> spawnedManagerCards;
    ManagerPtr selectedManagerOne;
    ManagerPtr selectedManagerTwo;
    ManagerPtr selectedManagerThree;
    std::shared_ptr<ManagerCardsModel> managerCards;

    MergeManagerPrefab() { spawnedManagerCards.reserve(10); }

    void SpawnAllCards();
    void SpawnFilteredCards();
    void CleanupSpawnedManagers();
    void ManagerSelected(const ManagerPtr& manager);
    engine::Routine HighLightSelectedManager(ManagerPtr manager);
    // True when the three picks were merged (and the popup closed).
    bool MergeManagers();
    void Close() override;

    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Merge() { MergeManagers(); }
    void Spawn(const ManagerPtr& card);

    engine::RoutineHandle highlight_;
};

}  // namespace game
