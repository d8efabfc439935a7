#pragma once

// The sell popup and its confirmation.
//
// ManagerSellPrefab lists every unequipped card; a tap adds the card to the
// selection or takes it out. Sell opens the confirmation with the
// selection's gem value and the selection itself (shared, not copied): the
// sale empties it. After a sale the popup shows the cards left, then closes;
// the managers panel rebuilds its list on the same event.
//
// While the selection is worth something, sellValue shows what it brings;
// an empty selection leaves it empty.

#include "engine/pool/Pool.h"
#include "game/base/UIPanel.h"
#include "managers/ManagerCardsModel.h"
#include "managers/ManagerModel.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class ManagerCardPrefab;

using ManagerSelection = std::shared_ptr<std::vector<ManagerPtr>>;

class ManagerSellPrefab : public UIPanel<ManagerSellPrefab> {
public:
    engine::Button* sellButton = nullptr;
    engine::GameObject* managerSpawnArea = nullptr;
    const engine::PoolTemplate* managerCardPrefab = nullptr;
    engine::Label* sellValue = nullptr;
    const engine::PoolTemplate* managerSellConfirmPrefab = nullptr;
    std::shared_ptr<ManagerCardsModel> managerCards;
    std::vector<ManagerCardPrefab*> spawnedManagerCards;
    ManagerSelection selectedManagers = std::make_shared<std::vector<ManagerPtr>>();

    ManagerSellPrefab() {
        spawnedManagerCards.reserve(5);
        selectedManagers->reserve(5);
    }

    void SpawnAllCards();
    void ManagerSelected(const ManagerPtr& manager);
    void UpdateSellValue();
    void SellSelectedManagers();
    void Close() override;

    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ManagerSellConfirmPrefab : public UIPanel<ManagerSellConfirmPrefab> {
public:
    engine::Label* confirmText = nullptr;
    engine::Button* sell = nullptr;
    engine::Button* cancel = nullptr;
    // The corner cross: UIPanel's closeButton.
    ManagerSelection managerModels;

    void Setup(int gemAmount, ManagerSelection managers);
    // Sells the cards of the list, then closes; an empty list does nothing.
    void ConfirmSell();
    void Close() override { UIPanel::Close(); }

    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
