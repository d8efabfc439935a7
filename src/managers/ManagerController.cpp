/*
 * Draws new cards, moves cards between the two lists, trades slots and cards for gems, and
 * upgrades merged cards. The lists, the slot count and the id counter live in the collection
 * behind Cards(), and the limits come from Data(); both throw when their pointer is unset. A tier
 * purchase runs through PurchaseTier and GenerateNewManager to AddAndAnnounce, which stores the
 * card before it fires the event and opens the reveal. Equip clicks arrive through the event
 * subscribed in Awake and end in a restart of the effect sum.
 */
#include "managers/ManagerController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/currency/GemController.h"
#include "game/helpers/RandomEnum.h"
#include "managers/GameWideManagerEffects.h"
#include "managers/ManagerEvents.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/NumberFormatExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

// A function-local static is built on first use, so an opener can be installed even while other
// static objects are still being constructed. The reference lets the setter and ResetForTests
// assign to the same object.
ManagerController::RevealOpener& Reveal() {
    static ManagerController::RevealOpener opener;
    return opener;
}

ManagerController::ServerMessageOpener& ServerMessage() {
    static ManagerController::ServerMessageOpener opener;
    return opener;
}

constexpr std::string_view kAdjustedTitle = "Managers Adjusted";
constexpr std::string_view kAdjustedMessage =
    "Managers now have a limit to max equipped and purchased. Your extra slots have been refunded. Your managers "
    "may have been un-equipped. Please check";
constexpr std::string_view kAdjustedAmount = "+ <sprite=0> {0}";
constexpr std::string_view kUnlockedTitle = "Manager Unlocked";
constexpr std::string_view kUnlockedMessage = "You can now purchase {0} <sprite=0> managers. Gem store is now disabled.";

// Thresholds are floats, as the draws are: a draw of exactly the threshold
// is not above it.
constexpr float kMaleAbove = 0.5f;
// Measured against a draw from 0 to 100: 98 gives Legendary, 90 gives Rare, 50 gives Common.
// Exactly 97 is still Rare and exactly 88 still Common. With an even draw that makes about 3, 9
// and 88 cards in a hundred.
constexpr float kLegendaryAbove = 97.0f;
constexpr float kRareAbove = 88.0f;
// The merge thresholds belong to a draw from 0 to 1, not to the 0 to 100 scale of the two above.
constexpr float kMergeLegendaryAbove = 0.98f;
constexpr float kMergeRareAbove = 0.95f;

} // namespace

const std::array<std::string_view, 33> ManagerController::MaleNames{
    "Adam",   "Alan",   "Albert", "Arthur", "Ben",    "Carl",  "Daniel", "David",  "Edward", "Frank", "George",
    "Harry",  "Henry",  "Hugo",   "Isaac",  "Jack",   "James", "John",   "Leo",    "Lewis",  "Mark",  "Martin",
    "Max",    "Oliver", "Oscar",  "Paul",   "Peter",  "Ralph", "Samuel", "Simon",  "Thomas", "Victor", "Walter",
};

const std::array<std::string_view, 34> ManagerController::FemaleNames{
    "Ada",   "Alice", "Amelia", "Anna",  "Beth",   "Carla",  "Clara", "Daisy", "Diana",  "Edith",  "Ella",  "Emma",
    "Eva",   "Grace", "Hannah", "Helen", "Iris",   "Isabel", "Jane",  "Julia", "Laura",  "Lily",   "Lucy",  "Mary",
    "Maya",  "Nina",  "Nora",   "Olive", "Rose",   "Ruth",   "Sarah", "Sofia", "Vera",   "Zoe",
};

void ManagerController::SetRevealOpener(RevealOpener opener) { Reveal() = std::move(opener); }
void ManagerController::SetServerMessageOpener(ServerMessageOpener opener) { ServerMessage() = std::move(opener); }

void ManagerController::ResetForTests() {
    instance_ = nullptr;
    Reveal() = nullptr;
    ServerMessage() = nullptr;
}

// -- Lifecycle ----------------------------------------------------------------

void ManagerController::Awake() {
    // A controller that awakes later takes over the instance; OnDestroy allows for this.
    instance_ = this;
    selectedSubscription_ = ManagerEvents::ManagerSelected.Add(this, &ManagerController::ManagerSelected_Event);
}

void ManagerController::Start() {
    if (!managerCards || !managerBaseDataSO) {
        engine::Log::Error("ManagerController started without its card collection or designer data");
        return;
    }
    // Both calls below reach Cards() or managerCards, and the second also Data(), which is why
    // missing pointers end the start above with a log entry instead of an exception.
    UpdateManagerGameWideEffects();
    CountDownExtraManagerSlots();
}

void ManagerController::OnDestroy() {
    ManagerEvents::ManagerSelected.Remove(selectedSubscription_);
    // Cleared only if it still points here, so destroying an old controller after its replacement
    // has awoken does not wipe out the new one.
    if (instance_ == this) instance_ = nullptr;
}

// Const only for the controller: the pointer it follows leads to a mutable collection, so const
// methods can reach it and the others can change it through the same accessor.
ManagerCardsModel& ManagerController::Cards() const {
    if (!managerCards) throw std::logic_error("ManagerController has no card collection");
    return *managerCards;
}

const ManagerBaseDataSO& ManagerController::Data() const {
    if (!managerBaseDataSO) throw std::logic_error("ManagerController has no designer data");
    return *managerBaseDataSO;
}

// -- Limits and counts ----------------------------------------------------------

int ManagerController::MaxEquippedManagers() const { return std::min(Data().MaxEquippedManagers, kSlotCapLimit); }
int ManagerController::MaxPurchasedManagers() const { return Data().MaxPurchasesManagers; }
int ManagerController::TotalAssignedCards() const { return Cards().TotalAssignedCards(); }
int ManagerController::TotalPurchasedCards() const { return Cards().TotalCards(); }
int ManagerController::CurrentCardSlotst() const { return Cards().CurrentCardSlots; }

double ManagerController::GetManagerSlotCost() const {
    // The price grows with the slots already owned: at 100 gems per slot, a player with 3 slots
    // pays 300 for the fourth. Converting before multiplying keeps a large price out of int
    // overflow.
    return static_cast<double>(Data().GemCostPerCardSlot) * static_cast<double>(Cards().CurrentCardSlots);
}

bool ManagerController::CanBuyMoreEquipManagerSlots() const { return Cards().CurrentCardSlots < MaxEquippedManagers(); }
// Counts equipped and unequipped cards together. This only answers the question; the purchase
// methods add their card without asking it, so the caller has to ask first.
bool ManagerController::CanBuyMoreManagers() const { return Cards().TotalCards() < MaxPurchasedManagers(); }

bool ManagerController::BuyNewManagerSlot() {
    if (!CanBuyMoreEquipManagerSlots()) return false;
    // The cap is tested before any gems are spent, and the price is taken from the old slot count.
    // Raising the count first would charge for the slot after this one. CountDownExtraManagerSlots
    // refunds by the same formula, so a change of price here must be made there too.
    if (!GemController::SpendGems(GetManagerSlotCost())) return false;
    ++Cards().CurrentCardSlots;
    ManagerEvents::FireManagerSlotPurchased();
    return true;
}

bool ManagerController::CanEquipManager() const { return Cards().TotalAssignedCards() < Cards().CurrentCardSlots; }

// -- Equipping ----------------------------------------------------------------------

void ManagerController::ManagerSelected_Event(const ManagerPtr& manager) {
    ManagerCardsModel& cards = Cards();
    // Keep the card alive through the moves: the caller's pointer may be the
    // list's own entry.
    const ManagerPtr card = manager;
    if (card && cards.AssignedCards.Contains(card)) {
        // Both lists are updated before the event fires, so a listener sees the card in its new
        // place. Unequipping needs no free slot; equipping does, and with all slots taken the card
        // stays where it is.
        cards.AssignedCards.Remove(card);
        cards.UnassignedCards.Add(card);
        ManagerEvents::FireManagerUnequipped(card);
    } else if (card && CanEquipManager()) {
        // Only a card of this collection can be equipped.
        if (cards.UnassignedCards.Remove(card)) {
            cards.AssignedCards.Add(card);
            ManagerEvents::FireManagerEquipped(card);
        }
    }
    UpdateManagerGameWideEffects();
}

// Unlike AddAndAnnounce, this fires no event and opens no reveal. An empty pointer makes Add
// throw.
void ManagerController::AddNewManagerToUnEquipped(ManagerPtr manager) { Cards().UnassignedCards.Add(std::move(manager)); }

// Looks in the unequipped list alone: an equipped card stays equipped, and an absent one changes
// nothing.
void ManagerController::RemoveManagerFromUnEquipped(const ManagerPtr& manager) { Cards().UnassignedCards.Remove(manager); }

// -- Buying ---------------------------------------------------------------------------

ManagerRarity ManagerController::RollRarity() const {
    const float x = engine::Random::Range(0.0f, 100.0f);
    if (x > kLegendaryAbove) return ManagerRarity::Legendary;
    if (x > kRareAbove) return ManagerRarity::Rare;
    return ManagerRarity::Common;
}

void ManagerController::AddAndAnnounce(const ManagerPtr& manager) {
    // Stored first, so listeners of the purchase event and the reveal popup already find the card
    // in the collection.
    Cards().UnassignedCards.Add(manager);
    ManagerEvents::FireManagerPurchased(manager);
    SpawnManagerReveal(manager);
}

ManagerPtr ManagerController::PurchaseTier(int highStars, float threshold, int lowStars) {
    // The stars are drawn before the rarity, and GenerateNewManager then draws the looks and
    // abilities. Changing this order changes which cards a given random sequence produces. For the
    // middle tier (4, 0.93, 3), a draw of 0.95 gives 4 stars, while 0.93 exactly gives 3.
    const float s = engine::Random::Range(0.0f, 1.0f);
    const int stars = s > threshold ? highStars : lowStars;
    const ManagerRarity rarity = RollRarity();
    ManagerPtr manager = GenerateNewManager(stars, rarity);
    AddAndAnnounce(manager);
    return manager;
}

ManagerPtr ManagerController::LowManagerPurchase() {
    // An empty collection, counting both lists, gets the fixed starter card instead of a tier
    // draw. The test looks at the cards held now, not at past purchases.
    if (Cards().TotalCards() == 0) {
        ManagerPtr manager = GenerateFirstManager();
        AddAndAnnounce(manager);
        return manager;
    }
    return PurchaseTier(2, 0.88f, 1);
}
ManagerPtr ManagerController::MidManagerPurchase() { return PurchaseTier(4, 0.93f, 3); }
ManagerPtr ManagerController::HighManagerPurchase() { return PurchaseTier(5, 0.97f, 4); }
ManagerPtr ManagerController::TenPurchase() { return PurchaseTier(10, 0.98f, 9); }
ManagerPtr ManagerController::FiveteenPurchase() { return PurchaseTier(15, 0.985f, 14); }
ManagerPtr ManagerController::TwentyPurchase() { return PurchaseTier(20, 0.99f, 19); }

namespace {

// Gender, name and portrait: the first three steps of every new card.
void DrawLooks(const ManagerController& controller, ManagerModel& card) {
    // The draws run in the order gender, name, portrait. The gender must come first, because it
    // picks both the name list and the portrait table.
    const float g = engine::Random::Range(0.0f, 1.0f);
    card.isMale = g > kMaleAbove;
    card.ManagerName = std::string(card.isMale ? controller.GetMaleName() : controller.GetFemaleName());
    card.ImageId = controller.GetNewManagerImage(card.isMale);
}

} // namespace

ManagerPtr ManagerController::GenerateFirstManager() {
    auto card = std::make_shared<ManagerModel>();
    DrawLooks(*this, *card);
    card->StarLevel = 2;
    // The card takes the counter's old value and the counter moves on: at 7 the card gets id 7 and
    // the next one 8. This keeps every generated id below the counter, as
    // ManagerCardsModel::FromJson demands.
    card->Id = Cards().CurrentManagerIdCounter++;
    card->Rarity = ManagerRarity::Rare;
    card->AbilityOne = AbilityType::IncreaseCoolingPercent;
    card->AbilityTwo = AbilityType::PlusCashGrowth;
    card->AbilityThree = AbilityType::NONE;
    return card;
}

ManagerPtr ManagerController::GenerateNewManager(int starLevel) { return GenerateNewManager(starLevel, RollRarity()); }

// The rarity decides how many abilities are drawn: one for Common, two for Rare, three for
// Legendary. Slots not drawn keep the defaults of ManagerModel. Each further draw is handed the
// abilities the card already has, so the order one, two, three matters.
ManagerPtr ManagerController::GenerateNewManager(int starLevel, ManagerRarity rarity) {
    auto card = std::make_shared<ManagerModel>();
    DrawLooks(*this, *card);
    card->StarLevel = starLevel;
    card->Id = Cards().CurrentManagerIdCounter++;
    card->Rarity = rarity;
    card->AbilityOne = RandomEnum<AbilityType>::Get();
    if (rarity == ManagerRarity::Rare || rarity == ManagerRarity::Legendary) {
        const AbilityType first[] = {card->AbilityOne};
        card->AbilityTwo = RandomEnum<AbilityType>::Get(std::span<const AbilityType>(first));
    }
    if (rarity == ManagerRarity::Legendary) {
        const AbilityType both[] = {card->AbilityOne, card->AbilityTwo};
        card->AbilityThree = RandomEnum<AbilityType>::Get(std::span<const AbilityType>(both));
    }
    return card;
}

ManagerPtr ManagerController::GenerateRareManager(int starLevel) { return GenerateNewManager(starLevel, ManagerRarity::Rare); }

// The level becomes the card's star count. The card is stored and revealed as a bought one is, but
// ManagerPurchased does not fire, so listeners do not take the reward for a purchase.
void ManagerController::DailyRewardManager(int level) {
    const ManagerRarity rarity = RollRarity();
    ManagerPtr manager = GenerateNewManager(level, rarity);
    Cards().UnassignedCards.Add(manager);
    SpawnManagerReveal(manager);
}

void ManagerController::SpawnManagerReveal(const ManagerPtr& manager) {
    if (!manager) return;
    if (!Reveal()) return;
    Reveal()(*this, manager);
}

// -- Designer data ----------------------------------------------------------------

std::string ManagerController::GetManagerImage(bool male, int id) const {
    const auto& table = male ? Data().MaleManagerImages : Data().FemaleManagerImages;
    const auto found = table.find(id);
    // Cards keep only the key of their portrait, so a key that has since left the table must be
    // answerable; it yields an empty id rather than an exception.
    return found == table.end() ? std::string() : found->second;
}

int ManagerController::GetNewManagerImage(bool isMale) const {
    const auto& table = isMale ? Data().MaleManagerImages : Data().FemaleManagerImages;
    // The designer data holds two portraits or more; were it to hold fewer,
    // key 1 is the only answer (no card draws from an empty range).
    const int count = static_cast<int>(table.size());
    if (count < 2) return 1;
    // The upper end is left out: with 5 portraits the keys 1 to 4 can come up, and key 0 is not
    // drawn.
    return engine::Random::Range(1, count);
}

std::string_view ManagerController::GetMaleName() const {
    // The upper end of the integer draw is excluded, so passing size() reaches the last name
    // without running past it.
    return MaleNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(MaleNames.size())))];
}

std::string_view ManagerController::GetFemaleName() const {
    return FemaleNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(FemaleNames.size())))];
}

float ManagerController::GetAbilityLevelPerStar(AbilityType abilityType) const {
    const auto& levels = Data().AbilityLevelPerStar;
    const auto found = levels.find(abilityType);
    return found == levels.end() ? 0.0f : found->second;
}

int ManagerController::GetMaxStarLevel() const { return Data().MaxStarLevel; }

// -- Merging and selling ----------------------------------------------------------

bool ManagerController::GetMergeManager(const ManagerPtr& manager) {
    if (!manager) return false;
    ManagerModel& card = *manager;
    // Strictly below the limit: a card at the limit would otherwise pass it.
    if (card.StarLevel >= GetMaxStarLevel()) return false;
    // One draw decides both steps; a card rises one rarity at most.
    const float r = engine::Random::Range(0.0f, 1.0f);
    // A draw of 0.99 turns a Rare card Legendary, but a Common one falls to the second branch and
    // becomes Rare. At 0.96 a Common card still rises, while a Rare one gains only its star.
    // Legendary cards match neither branch.
    if (r > kMergeLegendaryAbove && card.Rarity == ManagerRarity::Rare) {
        card.Rarity = ManagerRarity::Legendary;
        const AbilityType both[] = {card.AbilityOne, card.AbilityTwo};
        card.AbilityThree = RandomEnum<AbilityType>::Get(std::span<const AbilityType>(both));
    } else if (r > kMergeRareAbove && card.Rarity == ManagerRarity::Common) {
        card.Rarity = ManagerRarity::Rare;
        const AbilityType first[] = {card.AbilityOne};
        card.AbilityTwo = RandomEnum<AbilityType>::Get(std::span<const AbilityType>(first));
    }
    // The shared card is changed in place, so its id and its position stay the same and no list
    // version rises.
    ++card.StarLevel;
    SpawnManagerReveal(manager);
    return true;
}

void ManagerController::SellManager(std::vector<ManagerPtr>& managerList) {
    ManagerCardsModel& cards = Cards();
    for (const ManagerPtr& card : managerList) {
        // Remove doubles as the ownership test: equipped cards, strangers and a second entry of
        // the same card fail it and earn nothing. The caller's vector still holds the card
        // afterwards, so its stars can be read: 3 stars at 8 gems each add 24.
        if (!card || !cards.UnassignedCards.Remove(card)) continue;
        GemController::AddGems(static_cast<double>(card->StarLevel) * gemsPerStarSale);
    }
    managerList.clear();
    ManagerEvents::FireUpdateManagerShown();
}

// A preview that changes nothing. It adds up each non-empty entry without checking that the card
// is still unequipped, so it matches the proceeds of SellManager only for distinct, unequipped
// cards of the collection.
int ManagerController::GetValueOfManagersToSell(const std::vector<ManagerPtr>& selectedManagers) const {
    int value = 0;
    for (const ManagerPtr& card : selectedManagers) {
        if (card) value += card->StarLevel * gemsPerStarSale;
    }
    return value;
}

// -- Notices and start-up -----------------------------------------------------------

void ManagerController::OpenServerMessage(const std::string& title, const std::string& messageOne,
                                          const std::string& messageTwo, bool isGemAward, double gemAwardAmount) {
    if (!ServerMessage()) {
        engine::Log::Warning("Manager notice '" + title + "' not shown: no server message popup is installed");
        return;
    }
    ServerMessage()(title, messageOne, messageTwo, isGemAward, gemAwardAmount);
}

void ManagerController::SendStarUnlockMessage(int star) {
    // Only {0} is filled in; the sprite tag stays in the text for the popup.
    const std::string message = numbers::format::Composite(kUnlockedMessage, {star}, numbers::format::Culture::Current());
    OpenServerMessage(std::string(kUnlockedTitle), message, std::string(), false, 0.0);
}

void ManagerController::UpdateManagerGameWideEffects() {
    // Without the stop, a sum begun on the earlier cards could run alongside the new one. The
    // routine gets the shared collection itself, not a copy.
    if (effectsRoutine_) StopCoroutine(effectsRoutine_);
    effectsRoutine_ = StartCoroutine(GameWideManagerEffects::CalculateGameWideEffects(managerCards));
}

void ManagerController::CountDownExtraManagerSlots() {
    ManagerCardsModel& cards = Cards();
    const int cap = MaxEquippedManagers();
    if (cards.CurrentCardSlots <= cap && cards.TotalAssignedCards() <= cap) return;

    double refund = 0.0;
    while (cards.CurrentCardSlots > cap) {
        // Lowered before pricing, because a slot was bought at the count that preceded it. With a
        // cap of 10, 12 slots and 100 gems per slot, the refund is 1100 + 1000 = 2100.
        --cards.CurrentCardSlots;
        // The price paid for the slot just taken away.
        refund += static_cast<double>(Data().GemCostPerCardSlot) * static_cast<double>(cards.CurrentCardSlots);
    }
    bool movedCards = false;
    if (cards.TotalAssignedCards() > cap) {
        // The copy keeps the cards alive and walkable after Clear empties the list. Every equipped
        // card is moved, not just the surplus, so the player chooses anew which ones to equip.
        const std::vector<ManagerPtr> equipped(cards.AssignedCards.begin(), cards.AssignedCards.end());
        cards.AssignedCards.Clear();
        for (const ManagerPtr& card : equipped) cards.UnassignedCards.Add(card);
        movedCards = true;
    }
    // Credited before the notice, which is skipped when no popup is installed; the refund must not
    // depend on it. The amount passed to the popup is for display.
    GemController::AddGems(refund);
    // The sums counted cards that are no longer equipped: start them again.
    if (movedCards) UpdateManagerGameWideEffects();

    const std::string amount = numbers::NumberFormatExtensions::GetStringBuilderCache(refund, 2);
    const std::string line = numbers::format::Composite(kAdjustedAmount, {amount}, numbers::format::Culture::Current());
    OpenServerMessage(std::string(kAdjustedTitle), std::string(kAdjustedMessage), line, true, refund);
}

} // namespace game
