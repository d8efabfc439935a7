/*
 * Builds the prestige panel and keeps its texts and button in step with the game state. Build
 * makes the widgets and fills the public fields; Start then spawns the upgrade rows from those
 * fields, once. OnEnable and OnDisable form a pair around each showing: the first subscribes,
 * hooks the click and writes the texts, the second undoes all of it. While the panel is shown, the
 * shard count is rewritten when UpdateShards fires, and the button and its caption every frame. A
 * tap goes through Click to PrestigeNow, which decides afresh whether to act.
 */
#include "screens/prestige/PrestigePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/text/PrestigeTextController.h"
#include "screens/look/Look.h"
#include "screens/prestige/PrestigeUpgradeRows.h"

namespace game {

PrestigePanel& PrestigePanel::Build(engine::GameObject& panelArea) {
    engine::GameObject& root = look::PanelRoot("PrestigePanel", panelArea);
    auto& panel = root.AddComponent<PrestigePanel>();

    engine::GameObject& card = look::Card("Prestige", root);
    panel.currentTimeShards = &look::Value(card, "CurrentTimeShards", "", look::kHeadingSize,
                                           engine::TextAnchor::MiddleCenter, look::kAccent);
    panel.prestigeNowButton = &look::TextButton(card, "PrestigeNowButton", "", look::ButtonStyle::Primary);
    // The caption is the button's own label, so the payout text is written on the button itself.
    panel.prestigeNowButtonText = look::CaptionOf(*panel.prestigeNowButton);
    panel.prestigeItemText =
        &look::Value(card, "PrestigeItemText", "", look::kBodySize, engine::TextAnchor::MiddleCenter);

    look::ScrollList list = look::ScrollColumn("Upgrades", root);
    panel.prestigeSpawnArea = &list.content->transform();
    // Start spawns from these fields, not from DefaultTemplate, so a template replaced before
    // Start changes the rows that get built.
    panel.prestigeGearUpgradePrefab = PrestigeGearUpgradePrefab::DefaultTemplate();
    panel.prestigeGearCostUpgradePrefab = PrestigeGearCostUpgradePrefab::DefaultTemplate();
    panel.prestigeAutoBuyerUpgradePrefab = PrestigeAutoBuyerUpgradePrefab::DefaultTemplate();
    return panel;
}

void PrestigePanel::Start() {
    if (prestigeSpawnArea == nullptr) return;
    // A missing reference leaves its row out: there is nothing it could sell.
    if (const PrestigeController* prestige = PrestigeController::Instance()) {
        if (prestige->prestigeGearUpgradeSO != nullptr) {
            auto& row = PoolExtensions::SpawnHere<PrestigeGearUpgradePrefab>(prestigeGearUpgradePrefab,
                                                                             *prestigeSpawnArea);
            // Setup comes right after the spawn because a row without its upgrade writes no text
            // and cannot buy.
            row.Setup(*prestige->prestigeGearUpgradeSO);
            rows_.push_back(&row);
        }
        if (prestige->prestigeGearCostUpgradeSO != nullptr) {
            auto& row = PoolExtensions::SpawnHere<PrestigeGearCostUpgradePrefab>(prestigeGearCostUpgradePrefab,
                                                                                 *prestigeSpawnArea);
            row.Setup(*prestige->prestigeGearCostUpgradeSO);
            rows_.push_back(&row);
        }
    }
    if (const AutoBuyerController* autoBuyers = AutoBuyerController::Instance()) {
        for (const auto& entry : autoBuyers->CombinedAutoBuyers()) {
            if (entry.second == nullptr) continue;
            auto& row = PoolExtensions::SpawnHere<PrestigeAutoBuyerUpgradePrefab>(prestigeAutoBuyerUpgradePrefab,
                                                                                  *prestigeSpawnArea);
            row.Setup(*entry.second);
            // Setup may just have hidden this row, yet it is stored all the same: with three
            // autobuyers and only one of them available, rows_ gains three entries and the list
            // shows one.
            rows_.push_back(&row);
        }
    }
}

void PrestigePanel::OnEnable() {
    shardsSubscription_ = PrestigeEventController::UpdateShards.Add(this, &PrestigePanel::UpdateShards);
    UpdateShards();
    if (prestigeNowButton != nullptr) prestigeNowButton->onClick.Add(this, &PrestigePanel::Click);
    // Nothing rewrites this text while the panel stays shown; the next showing brings it up to
    // date.
    if (prestigeItemText != nullptr) prestigeItemText->SetText(PrestigeTextController::GetPrestigeItemsEarned());
    // Not left to the first frame: until then the button would be live
    // whatever the run.
    UpdatePrestigeButton();
}

void PrestigePanel::Update() { UpdatePrestigeButton(); }

// Undoes OnEnable. The click has to be cleared because OnEnable adds it again: otherwise a second
// showing would leave two handlers, and one tap would call Click twice.
void PrestigePanel::OnDisable() {
    if (currentTimeShards != nullptr) currentTimeShards->SetText({});
    if (prestigeNowButtonText != nullptr) prestigeNowButtonText->SetText({});
    if (prestigeItemText != nullptr) prestigeItemText->SetText({});
    if (prestigeNowButton != nullptr) ButtonExtensions::ClearClick(*prestigeNowButton);
    PrestigeEventController::UpdateShards.Remove(shardsSubscription_);
    shardsSubscription_ = {};
}

bool PrestigePanel::PrestigeNow() {
    // The button's state is a frame old: automation or a purchase since then
    // may have spent the ticks that capped the run.
    PrestigeController* prestige = PrestigeController::Instance();
    if (prestige == nullptr || !PrestigeController::PrestigeUnlocked()) return false;
    prestige->PrestigeNow();
    return true;
}

void PrestigePanel::UpdateShards() {
    if (currentTimeShards != nullptr) currentTimeShards->SetText(PrestigeTextController::GetCurrentTimeShards());
}

// Shared by OnEnable and Update, so the first showing and the later frames follow the same rule.
void PrestigePanel::UpdatePrestigeButton() {
    if (prestigeNowButtonText != nullptr) prestigeNowButtonText->SetText(PrestigeTextController::GetPrestigeNow());
    if (prestigeNowButton != nullptr) prestigeNowButton->SetInteractable(PrestigeController::PrestigeUnlocked());
}

}  // namespace game
