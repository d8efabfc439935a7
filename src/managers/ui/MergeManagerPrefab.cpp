/*
 * Drives the choice of three equal cards and their merge into one. A tap comes in through
 * ManagerMergeSelected; ManagerSelected fills or empties one of three slots and answers with
 * FireManagerSelectedToMerge, the signal for a pick as well as for its withdrawal. The first slot
 * decides which list is shown: SpawnAllCards while it is empty, SpawnFilteredCards once it is
 * taken. The merge button checks the slots again, changes the cards through ManagerController,
 * announces the merge and closes the popup.
 */
#include "managers/ui/MergeManagerPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/ManagerExtensions.h"
#include "managers/ui/ManagerCardPrefab.h"
#include "managers/ui/ManagerScreenParts.h"
#include "screens/look/Look.h"

namespace game {

namespace {

const engine::WaitForEndOfFrame waitForFrame{};

// Gives 0 while the controller or its base data is missing, and SpawnAllCards then lists no card
// with zero or more stars. With a limit of 5, a card of 4 stars is listed and one of 5 is not.
int MaxStarLevel() {
    ManagerController* controller = ManagerController::Instance();
    return controller != nullptr && controller->managerBaseDataSO ? controller->GetMaxStarLevel() : 0;
}

}  // namespace

void MergeManagerPrefab::OnEnable() {
    managerCards = ControllerCards("MergeManagerPrefab");
    ManagerEvents::ManagerMergeSelected.Add(this, &MergeManagerPrefab::ManagerSelected);
    UIPanel::OnEnable();
    SpawnAllCards();
    if (mergeButton != nullptr) mergeButton->onClick.Add(this, &MergeManagerPrefab::Merge);
}

void MergeManagerPrefab::OnDisable() {
    // A popup that is shown again must start with no picks, or its first tap would be taken for a
    // second one.
    selectedManagerOne.reset();
    selectedManagerTwo.reset();
    selectedManagerThree.reset();
    UIPanel::OnDisable();
    if (mergeButton != nullptr) mergeButton->onClick.Remove(this, &MergeManagerPrefab::Merge);
    ManagerEvents::ManagerMergeSelected.Remove(this, &MergeManagerPrefab::ManagerSelected);
    managerCards.reset();
}

void MergeManagerPrefab::CleanupSpawnedManagers() { PoolExtensions::DespawnList(spawnedManagerCards); }

// Expects unassignedManagersSpot to be set; both callers test it before they get here.
void MergeManagerPrefab::Spawn(const ManagerPtr& card) {
    const engine::PoolTemplate& tmpl = managerCardPrefab != nullptr ? *managerCardPrefab : ManagerCardPrefab::Template();
    ManagerCardPrefab& widget = PoolExtensions::SpawnHere<ManagerCardPrefab>(tmpl, unassignedManagersSpot->transform());
    widget.SetupMerge(card);
    spawnedManagerCards.push_back(&widget);
}

void MergeManagerPrefab::SpawnAllCards() {
    CleanupSpawnedManagers();
    if (!managerCards || unassignedManagersSpot == nullptr) return;
    const int maxStars = MaxStarLevel();
    for (const ManagerPtr& card : managerCards->UnassignedCards) {
        if (card && card->StarLevel < maxStars) Spawn(card);
    }
}

// Shows the first pick along with its equals, since it matches itself. The star limit needs no
// test of its own, as equal cards have the first pick's stars and that one came from the limited
// list.
void MergeManagerPrefab::SpawnFilteredCards() {
    CleanupSpawnedManagers();
    if (!managerCards || unassignedManagersSpot == nullptr || !selectedManagerOne) return;
    for (const ManagerPtr& card : managerCards->UnassignedCards) {
        if (card && ManagerExtensions::AreManagersEqual(*card, *selectedManagerOne)) Spawn(card);
    }
}

void MergeManagerPrefab::ManagerSelected(const ManagerPtr& tapped) {
    // A copy: the reference is the tapped widget's own card, and respawning
    // the list takes that widget back (and its card with it).
    const ManagerPtr manager = tapped;
    if (!manager) return;
    if (!selectedManagerOne) {
        selectedManagerOne = manager;
        SpawnFilteredCards();
        // Only one highlight may be pending, and the handle remembers which one to stop.
        StopCoroutine(highlight_);
        highlight_ = StartCoroutine(HighLightSelectedManager(manager));
    } else if (manager == selectedManagerOne) {
        // A highlight still waiting would light a card no longer picked.
        StopCoroutine(highlight_);
        highlight_ = {};
        // Sent before the resets, which would leave only null pointers to send. Dropping the first
        // pick drops all three, because the other two were chosen from a list filtered by it.
        ManagerEvents::FireManagerSelectedToMerge(selectedManagerOne);
        ManagerEvents::FireManagerSelectedToMerge(selectedManagerTwo);
        ManagerEvents::FireManagerSelectedToMerge(selectedManagerThree);
        selectedManagerOne.reset();
        selectedManagerTwo.reset();
        selectedManagerThree.reset();
        SpawnAllCards();
    } else if (manager == selectedManagerTwo) {
        // Repeated picks are tested before free slots, otherwise a second tap on this card could
        // put it in the third slot as well.
        ManagerEvents::FireManagerSelectedToMerge(manager);
        selectedManagerTwo.reset();
    } else if (manager == selectedManagerThree) {
        ManagerEvents::FireManagerSelectedToMerge(manager);
        selectedManagerThree.reset();
    } else if (!selectedManagerTwo) {
        // A slot emptied earlier is filled again first: with A, B and C picked, tapping B and then
        // D gives A, D and C.
        selectedManagerTwo = manager;
        ManagerEvents::FireManagerSelectedToMerge(manager);
    } else if (!selectedManagerThree) {
        selectedManagerThree = manager;
        ManagerEvents::FireManagerSelectedToMerge(manager);
    }
}

// The first pick's widget is a new one (the list was just respawned): it
// lights up once it is in place, two frame ends on.
engine::Routine MergeManagerPrefab::HighLightSelectedManager(ManagerPtr manager) {
    co_await waitForFrame;
    co_await waitForFrame;
    highlight_ = {};
    ManagerEvents::FireManagerSelectedToMerge(manager);
}

bool MergeManagerPrefab::MergeManagers() {
    ManagerController* controller = ManagerController::Instance();
    // Every refusal comes before the first change to the cards, so a false result leaves them as
    // they were.
    if (controller == nullptr || !selectedManagerOne || !selectedManagerTwo || !selectedManagerThree) return false;
    if (selectedManagerOne->StarLevel >= controller->GetMaxStarLevel()) return false;
    if (!ManagerExtensions::AreManagersEqual(*selectedManagerOne, *selectedManagerTwo) ||
        !ManagerExtensions::AreManagersEqual(*selectedManagerOne, *selectedManagerThree) ||
        !ManagerExtensions::AreManagersEqual(*selectedManagerTwo, *selectedManagerThree)) {
        return false;
    }
    // Held here: Close forgets the picks.
    const ManagerPtr first = selectedManagerOne;
    controller->RemoveManagerFromUnEquipped(selectedManagerTwo);
    controller->RemoveManagerFromUnEquipped(selectedManagerThree);
    controller->GetMergeManager(first);
    // Announced once the controller calls have returned, so listeners do not run between the
    // removals and the merge.
    ManagerEvents::FireManagerMerged();
    Close();
    return true;
}

void MergeManagerPrefab::Close() {
    CleanupSpawnedManagers();
    Despawn();
}

const engine::PoolTemplate& MergeManagerPrefab::Template() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("MergeManagerPrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("MergeManagerPrefab", parent, "Merge managers", 530.0f);
            auto& merge = popup.root->AddComponent<MergeManagerPrefab>();
            merge.closeButton = popup.close;
            look::Paragraph(*popup.body, "Explain",
                            "Pick three managers with the same stars and rarity: they become one manager with a star "
                            "more.",
                            look::kSmallSize, engine::TextAnchor::UpperLeft, look::kFaintText);
            merge.unassignedManagersSpot = &ScrollingCardGrid("Managers", *popup.body, 500.0f);
            // The same template Spawn falls back on when the pointer is null.
            merge.managerCardPrefab = &ManagerCardPrefab::Template();
            merge.mergeButton = &look::TextButton(*popup.body, "MergeButton", "Merge", look::ButtonStyle::Primary);
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
