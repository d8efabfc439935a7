#pragma once

// ManagerController: the rules of the manager cards. Buying cards in six
// price tiers (the gems are taken by the buy popup, not here), equipping
// them into a limited number of slots, buying slots, merging three equal
// cards into one with a star more, selling cards for gems, and the game-wide
// effect values of the equipped cards.
//
// The host hands it the designer data and the one card collection before
// the component starts. At start it sums the effects, brings a collection
// above the slot cap back within it (refunding the extra slots) and, when
// that moved cards, sums the effects again.
//
// Two screens it opens are built above it: the reveal popup of a new or
// merged card and the server message popup. They come in through the two
// openers below, which the screens set when they are installed; without an
// opener the step is skipped (with a warning for the server message, which
// tells the player of a refund).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/pool/Pool.h"
#include "managers/ManagerBaseDataSO.h"
#include "managers/ManagerCardsModel.h"
#include "managers/ManagerModel.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ManagerController : public engine::Component {
public:
    // Set when the component is created, cleared when it is destroyed.
    static ManagerController* Instance() { return instance_; }

    std::shared_ptr<const ManagerBaseDataSO> managerBaseDataSO;
    // The reveal popup's template; the reveal opener spawns it.
    engine::PoolTemplate newManagerRevealPrefab;
    std::shared_ptr<ManagerCardsModel> managerCards;

    static constexpr int gemsPerStarSale = 8;
    static constexpr engine::Color yellowStarColor{1.0f, 0.7f, 0.0f, 1.0f};
    static constexpr engine::Color grayStarColor{0.8f, 0.8f, 0.8f, 1.0f};
    static const std::array<std::string_view, 33> MaleNames;
    static const std::array<std::string_view, 34> FemaleNames;

    // The most slots a player can have, whatever the data says.
    static constexpr int kSlotCapLimit = 50;

    // -- Seams to the screens ---------------------------------------------
    // Spawns newManagerRevealPrefab under the popup safe area and sets it up
    // with the card.
    using RevealOpener = std::function<void(ManagerController& controller, const ManagerPtr& manager)>;
    // Opens a server message popup; the popup adds no gems itself.
    using ServerMessageOpener = std::function<void(const std::string& title, const std::string& messageOne,
                                                   const std::string& messageTwo, bool isGemAward,
                                                   double gemAwardAmount)>;
    static void SetRevealOpener(RevealOpener opener);
    static void SetServerMessageOpener(ServerMessageOpener opener);

    // -- Limits and counts ---------------------------------------------------
    int MaxEquippedManagers() const;
    int MaxPurchasedManagers() const;
    int TotalAssignedCards() const;
    int TotalPurchasedCards() const;
    int CurrentCardSlotst() const;
    double GetManagerSlotCost() const;
    bool CanBuyMoreEquipManagerSlots() const;
    bool CanBuyMoreManagers() const;
    // False, taking nothing, at the cap or when the gems fall short.
    bool BuyNewManagerSlot();
    bool CanEquipManager() const;

    // -- Equipping -----------------------------------------------------------
    // Equip or unequip toggle; the effects are summed again in every case.
    void ManagerSelected_Event(const ManagerPtr& manager);
    void AddNewManagerToUnEquipped(ManagerPtr manager);
    void RemoveManagerFromUnEquipped(const ManagerPtr& manager);

    // -- Buying --------------------------------------------------------------
    ManagerPtr LowManagerPurchase();
    ManagerPtr MidManagerPurchase();
    ManagerPtr HighManagerPurchase();
    ManagerPtr TenPurchase();
    ManagerPtr FiveteenPurchase();
    ManagerPtr TwentyPurchase();

    // Make a card without adding it anywhere (the id counter still rises).
    ManagerPtr GenerateFirstManager();
    ManagerPtr GenerateNewManager(int starLevel);
    ManagerPtr GenerateNewManager(int starLevel, ManagerRarity rarity);
    ManagerPtr GenerateRareManager(int starLevel);

    void DailyRewardManager(int level);
    void SpawnManagerReveal(const ManagerPtr& manager);

    // -- Designer data -------------------------------------------------------
    // The portrait's sprite id; empty when the table lacks the key.
    std::string GetManagerImage(bool male, int id) const;
    int GetNewManagerImage(bool isMale) const;
    std::string_view GetMaleName() const;
    std::string_view GetFemaleName() const;
    // 0 when the data has no level for the ability.
    float GetAbilityLevelPerStar(AbilityType abilityType) const;
    int GetMaxStarLevel() const;

    // -- Merging and selling ---------------------------------------------------
    // Upgrades the first card of a merge (the merge popup has taken the
    // other two away). A card at the star limit is refused before anything
    // is drawn or changed: false.
    bool GetMergeManager(const ManagerPtr& manager);
    // Sells each card of the list that is still unequipped, one gem addition
    // per card, then empties the list.
    void SellManager(std::vector<ManagerPtr>& managerList);
    int GetValueOfManagersToSell(const std::vector<ManagerPtr>& selectedManagers) const;

    void SendStarUnlockMessage(int star);
    // Cancels the sum under way and starts a new one over the equipped cards.
    void UpdateManagerGameWideEffects();
    void CountDownExtraManagerSlots();

    // Forgets the instance and both openers (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerCardsModel& Cards() const;
    const ManagerBaseDataSO& Data() const;
    ManagerRarity RollRarity() const;
    ManagerPtr PurchaseTier(int highStars, float threshold, int lowStars);
    void AddAndAnnounce(const ManagerPtr& manager);
    void OpenServerMessage(const std::string& title, const std::string& messageOne, const std::string& messageTwo,
                           bool isGemAward, double gemAwardAmount);

    inline static ManagerController* instance_ = nullptr;
    engine::Subscription selectedSubscription_;
    engine::RoutineHandle effectsRoutine_;
};

} // namespace game
