#pragma once

// ManagerCardPrefab: one manager card on screen (pooled): portrait, name,
// rarity, star row and the three ability lines. Each set-up decides what a
// tap does:
//
//   Setup         the panel: a tap equips or unequips the card
//   SetupNoButton the reveal: no tap, the rarity glow shows
//   SetupSell     the sell popup: a tap (un)selects it; its highlight follows
//   SetupMerge    the merge popup: a tap (un)selects it; its highlight follows
//   SetupPreview  shows the card, nothing more
//
// The portrait is a picture of our own: a tile in the portrait's colour with
// the card's initial, hidden when the designer data has no portrait for the
// card's key.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "managers/ManagerModel.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class ManagerCardPrefab : public engine::Component {
public:
    static constexpr float kWidth = 236.0f;
    static constexpr float kHeight = 196.0f;

    engine::Label* managerName = nullptr;
    engine::Image* managePortrait = nullptr;
    engine::Label* skillOne = nullptr;
    engine::Label* skillTwo = nullptr;
    engine::Label* skillThree = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* selectedPanel = nullptr;
    engine::GameObject* rareCardGlow = nullptr;
    engine::GameObject* legendaryCardGlow = nullptr;
    engine::Label* rarity = nullptr;
    // starOne to starTen.
    std::array<engine::Image*, 10> stars{};
    ManagerPtr managerModel;
    // The initial drawn on the portrait tile.
    engine::Label* portraitInitial = nullptr;

    ManagerCardPrefab& Setup(const ManagerPtr& model);
    void SetupNoButton(const ManagerPtr& model);
    void SetupSell(const ManagerPtr& model);
    void SetupMerge(const ManagerPtr& model);
    void SetupPreview(const ManagerPtr& model);

    void SetManagerInfo();
    void SetStarRating();
    void SetupAbilities();
    // Toggles the highlight when model is this widget's card.
    void HighlightThisManager(const ManagerPtr& model);

    void ManagerSelected();
    void ManagerSelectedToSell();
    void ManagerMergeSelected();
    // The card's id; 0 without a card.
    int GetManagerId() const;

    bool IsHighlighted() const;

    // The laid-out card, kWidth x kHeight, under parent (a popup that shows
    // one card holds one of its own); Template() hands them out from the pool.
    static ManagerCardPrefab& Build(engine::GameObject* parent);
    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Remember(const ManagerPtr& model);
    // A popup's set-up: the tap raises `tap`'s event, `highlight` lights the card.
    void SetupSelectable(engine::Event<const ManagerPtr&>& highlight, void (ManagerCardPrefab::*tap)(),
                         const ManagerPtr& model);
};

}  // namespace game
