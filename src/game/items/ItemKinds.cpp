/*
 * Gives the item kinds their screen texts, symbols and effects. A cyclic kind pays through two
 * entry points: RunEffect credits IncreaseAmountPerCycle once, and RunOfflineEffect credits the
 * same amount times the cycles that fit in the elapsed time. A kind whose payout depends on a live
 * rate therefore overrides IncreaseAmountPerCycle, and both payouts and the total text follow it.
 * Passive kinds pay nothing here: after an upgrade, some of them refresh the gear bonus or fire an
 * event, and the autobuyer ones also hand themselves to their autobuyer. Texts are built by
 * ItemTextController, with SingleEffect behind the effect line and the full effect behind the
 * total.
 */
#include "game/items/ItemKinds.h"

#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/events/EventsController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/text/ItemTextController.h"
#include "game/text/TextController.h"

namespace game {

using numbers::BigDouble;
using Texts = ItemTextController;

namespace {

// The amount of a fractional number of cycles.
BigDouble OfflineAmount(const RunTimeItemSO& item, float deltaTime) {
    // IncreaseAmountPerCycle is virtual, so a kind's own rate is used. It is read once, now, and
    // applied to the whole stretch: 6 per cycle over 2.5 cycles gives 15, with the half cycle paid
    // too.
    return item.IncreaseAmountPerCycle().Multiply(BigDouble(item.GetCyclesRunGivenTime(deltaTime)));
}

// An item with no autobuyer assigned gets an empty name, so its texts can still be built. The view
// owns no characters; callers use it within the same expression.
std::string_view AutoNameOf(const BaseAutoBuyerSO* autobuyer) {
    return autobuyer != nullptr ? std::string_view(autobuyer->AutoName()) : std::string_view();
}

// Empty without an autobuyer, like the name. Callers copy the view into a string before they build
// any further text.
std::string_view ProducesOf(const BaseAutoBuyerSO* autobuyer) {
    return autobuyer != nullptr ? autobuyer->GetProduces() : std::string_view();
}

// Cyclic kinds that count a resource share their four texts.
struct ResourceTexts {
    static std::string Name(std::string_view symbol) { return Texts::GetIncreaseAmountName(symbol); }
    static std::string Description(std::string_view symbol, const RunTimeItemSO& item) {
        // Shows the bare effect, not the amount per cycle. For the gear percent kind that is the
        // multiplier, before the gears per second come in.
        return Texts::GetIncreaseAmountSimpleDescription(symbol, item.Effect());
    }
    // The caller passes the amount of a single copy, because a kind that scales with a live rate
    // has to multiply it in first.
    static std::string Effect(std::string_view symbol, const BigDouble& single, const RunTimeItemSO& item) {
        return Texts::GetIncreaseEffect(symbol, single, item.TimeToRun());
    }
    // Needs no amount from the caller: the virtual IncreaseAmountPerCycle already includes the
    // rate of the kinds that have one.
    static std::string Total(std::string_view symbol, const RunTimeItemSO& item) {
        return Texts::GetIncreaseEffectTotal(symbol, item.IncreaseAmountPerCycle(), item.TimeToRun());
    }
};

// A drawn copy at NONE goes straight to Bronze, so prestige keeps it.
void RaiseNoneToBronze(BaseItemSO& item) {
    // Held by reference, so the assignment below changes the item's own model and not a copy.
    OwnedItemModel& model = item.itemDataModel();
    // Only NONE is raised. A Silver or Gold item keeps its grade, and running this again changes
    // nothing.
    if (model.ItemLevel == ItemLevel::NONE) model.ItemLevel = ItemLevel::Bronze;
}

// Cycle and offline payouts both come through here, so neither can credit shards without the
// update event. The event comes second, so handlers run after the shards were added.
void AddShards(const BigDouble& amount) {
    PrestigeController::AddTimeShards(amount);
    PrestigeEventController::FireUpdateShards();
}

// Does nothing while there is no gears controller instance.
void RefreshGearBonus() {
    if (GearsController* gears = GearsController::Instance()) gears->UpdateGearsGeneratedBonus();
}

} // namespace

// ---------------------------------------------------------------------------
// GearFlatIncreaseItemSO

std::string GearFlatIncreaseItemSO::ItemName() const { return ResourceTexts::Name(TextController::GearsSymbol); }
std::string GearFlatIncreaseItemSO::ItemDescription() const {
    return ResourceTexts::Description(TextController::GearsSymbol, *this);
}
std::string GearFlatIncreaseItemSO::ItemEffect() const {
    return ResourceTexts::Effect(TextController::GearsSymbol, SingleEffect(), *this);
}
std::string GearFlatIncreaseItemSO::TotalEffect() const { return ResourceTexts::Total(TextController::GearsSymbol, *this); }
std::string_view GearFlatIncreaseItemSO::Sprite() const { return TextController::GearsSymbol; }
// The amount is that of one full cycle; the offline version below differs only in scaling it by
// the cycles run.
void GearFlatIncreaseItemSO::RunEffect() { GearsController::AddGears(IncreaseAmountPerCycle()); }
void GearFlatIncreaseItemSO::RunOfflineEffect(float deltaTime) { GearsController::AddGears(OfflineAmount(*this, deltaTime)); }

// ---------------------------------------------------------------------------
// GearPercentIncreaseItemSO

std::string GearPercentIncreaseItemSO::ItemName() const { return ResourceTexts::Name(TextController::GearsSymbol); }
std::string GearPercentIncreaseItemSO::ItemDescription() const {
    return ResourceTexts::Description(TextController::GearsSymbol, *this);
}
std::string GearPercentIncreaseItemSO::ItemEffect() const {
    // Turns the share into gears for one copy at the current rate: at 200 gears per second, a
    // single effect of 0.05 shows 10 per cycle. The text therefore changes with the rate, even
    // when the item does not.
    return ResourceTexts::Effect(TextController::GearsSymbol,
                                 SingleEffect().Multiply(GearsController::GearsGeneratedPerSecond()), *this);
}
std::string GearPercentIncreaseItemSO::TotalEffect() const {
    return ResourceTexts::Total(TextController::GearsSymbol, *this);
}
std::string_view GearPercentIncreaseItemSO::Sprite() const { return TextController::GearsSymbol; }
BigDouble GearPercentIncreaseItemSO::IncreaseAmountPerCycle() const {
    // The rate is read on each call, so a cycle pays by the production at its end. At 200 gears
    // per second and a full effect of 0.15, a cycle is worth 30 gears.
    return GearsController::GearsGeneratedPerSecond().Multiply(Effect());
}
void GearPercentIncreaseItemSO::RunEffect() { GearsController::AddGears(IncreaseAmountPerCycle()); }
void GearPercentIncreaseItemSO::RunOfflineEffect(float deltaTime) {
    // Time away is paid at the gears per second that hold when this runs, not at the rates that
    // held during the absence.
    GearsController::AddGears(OfflineAmount(*this, deltaTime));
}

// ---------------------------------------------------------------------------
// EnhancementOrbPerSecondSO

std::string EnhancementOrbPerSecondSO::ItemName() const {
    return ResourceTexts::Name(TextController::EnhancementOrbsSymbol);
}
std::string EnhancementOrbPerSecondSO::ItemDescription() const {
    return ResourceTexts::Description(TextController::EnhancementOrbsSymbol, *this);
}
std::string EnhancementOrbPerSecondSO::ItemEffect() const {
    return ResourceTexts::Effect(TextController::EnhancementOrbsSymbol, SingleEffect(), *this);
}
std::string EnhancementOrbPerSecondSO::TotalEffect() const {
    return ResourceTexts::Total(TextController::EnhancementOrbsSymbol, *this);
}
std::string_view EnhancementOrbPerSecondSO::Sprite() const { return TextController::EnhancementOrbsSymbol; }
void EnhancementOrbPerSecondSO::AdditionalWork() { RaiseNoneToBronze(*this); }
void EnhancementOrbPerSecondSO::RunEffect() { EnhancementOrbsController::AddOrb(IncreaseAmountPerCycle()); }
void EnhancementOrbPerSecondSO::RunOfflineEffect(float deltaTime) {
    EnhancementOrbsController::AddOrb(OfflineAmount(*this, deltaTime));
}

// ---------------------------------------------------------------------------
// PrestigeItemPerSecondSO: shown as prestige items, pays in orbs, so the
// tick requirement of the run moves only through prestige itself.

std::string PrestigeItemPerSecondSO::ItemName() const { return ResourceTexts::Name(TextController::PrestigeItemSymbol); }
std::string PrestigeItemPerSecondSO::ItemDescription() const {
    return ResourceTexts::Description(TextController::PrestigeItemSymbol, *this);
}
std::string PrestigeItemPerSecondSO::ItemEffect() const {
    return ResourceTexts::Effect(TextController::PrestigeItemSymbol, SingleEffect(), *this);
}
std::string PrestigeItemPerSecondSO::TotalEffect() const {
    return ResourceTexts::Total(TextController::PrestigeItemSymbol, *this);
}
std::string_view PrestigeItemPerSecondSO::Sprite() const { return TextController::PrestigeItemSymbol; }
void PrestigeItemPerSecondSO::AdditionalWork() { RaiseNoneToBronze(*this); }
void PrestigeItemPerSecondSO::RunEffect() { EnhancementOrbsController::AddOrb(IncreaseAmountPerCycle()); }
// Has to credit the same resource as RunEffect, or time away would pay in something else than time
// in play.
void PrestigeItemPerSecondSO::RunOfflineEffect(float deltaTime) {
    EnhancementOrbsController::AddOrb(OfflineAmount(*this, deltaTime));
}

// ---------------------------------------------------------------------------
// PrestigePointsFlatIncreaseItemSO

std::string PrestigePointsFlatIncreaseItemSO::ItemName() const {
    return ResourceTexts::Name(TextController::TimeShardsSymbol);
}
std::string PrestigePointsFlatIncreaseItemSO::ItemDescription() const {
    return ResourceTexts::Description(TextController::TimeShardsSymbol, *this);
}
std::string PrestigePointsFlatIncreaseItemSO::ItemEffect() const {
    return ResourceTexts::Effect(TextController::TimeShardsSymbol, SingleEffect(), *this);
}
std::string PrestigePointsFlatIncreaseItemSO::TotalEffect() const {
    return ResourceTexts::Total(TextController::TimeShardsSymbol, *this);
}
std::string_view PrestigePointsFlatIncreaseItemSO::Sprite() const { return TextController::TimeShardsSymbol; }
// Goes through AddShards rather than straight to the prestige controller, so the update event is
// fired as well.
void PrestigePointsFlatIncreaseItemSO::RunEffect() { AddShards(IncreaseAmountPerCycle()); }
void PrestigePointsFlatIncreaseItemSO::RunOfflineEffect(float deltaTime) { AddShards(OfflineAmount(*this, deltaTime)); }

// ---------------------------------------------------------------------------
// GearPercentBonusItemSO

std::string GearPercentBonusItemSO::ItemName() const { return Texts::GetAutobuyerPowerName(TextController::GearsSymbol); }
std::string GearPercentBonusItemSO::ItemDescription() const {
    return Texts::GetPercentBonusDescription(TextController::GearsSymbol);
}
// A passive kind has no cycle, so its effect texts take a number alone, without the run time the
// cyclic kinds pass.
std::string GearPercentBonusItemSO::ItemEffect() const { return Texts::GetEffect(SingleEffect()); }
std::string GearPercentBonusItemSO::TotalEffect() const { return Texts::GetTotalEffect(Effect()); }
std::string_view GearPercentBonusItemSO::Sprite() const { return TextController::GearsSymbol; }
// No cycle applies this bonus, so the gears controller has to be told to work it out again.
void GearPercentBonusItemSO::AdditionalWork() { RefreshGearBonus(); }
bool GearPercentBonusItemSO::UpgradeItem() {
    // The base class decides whether the upgrade happens. The refresh must come after it, so that
    // the bonus is worked out from the new grade, and a refused upgrade leaves the bonus alone.
    if (!PassiveItemSO::UpgradeItem()) return false;
    RefreshGearBonus();
    return true;
}

// ---------------------------------------------------------------------------
// PrestigePointsPercentBonusItemSO

std::string PrestigePointsPercentBonusItemSO::ItemName() const {
    return Texts::GetAutobuyerPowerName(TextController::TimeShardsSymbol);
}
std::string PrestigePointsPercentBonusItemSO::ItemDescription() const {
    return Texts::GetPercentBonusDescription(TextController::TimeShardsSymbol);
}
std::string PrestigePointsPercentBonusItemSO::ItemEffect() const { return Texts::GetEffect(SingleEffect()); }
std::string PrestigePointsPercentBonusItemSO::TotalEffect() const { return Texts::GetTotalEffect(Effect()); }
std::string_view PrestigePointsPercentBonusItemSO::Sprite() const { return TextController::TimeShardsSymbol; }

// ---------------------------------------------------------------------------
// PrestigePointsGearBonusPercentItemSO

std::string PrestigePointsGearBonusPercentItemSO::ItemName() const { return Texts::GetGearBonusName(); }
std::string PrestigePointsGearBonusPercentItemSO::ItemDescription() const { return Texts::GetGearBonusDescription(); }
std::string PrestigePointsGearBonusPercentItemSO::ItemEffect() const { return Texts::GetEffect(SingleEffect()); }
std::string PrestigePointsGearBonusPercentItemSO::TotalEffect() const { return Texts::GetTotalEffect(Effect()); }
std::string_view PrestigePointsGearBonusPercentItemSO::Sprite() const { return TextController::TimeShardsSymbol; }

// ---------------------------------------------------------------------------
// AutoBuyerFreeLevelItemSO

std::string AutoBuyerFreeLevelItemSO::ItemName() const { return Texts::GetFreeAmountName(AutoNameOf(autobuyerAffected)); }
std::string AutoBuyerFreeLevelItemSO::ItemDescription() const {
    return Texts::GetFreeAmountDescription(AutoNameOf(autobuyerAffected));
}
// The autobuyer's name stands where other cyclic kinds pass a resource symbol, since what this
// item yields is levels.
std::string AutoBuyerFreeLevelItemSO::ItemEffect() const {
    return Texts::GetIncreaseEffect(AutoNameOf(autobuyerAffected), SingleEffect(), TimeToRun());
}
std::string AutoBuyerFreeLevelItemSO::TotalEffect() const {
    return Texts::GetIncreaseEffectTotal(AutoNameOf(autobuyerAffected), Effect(), TimeToRun());
}
std::string_view AutoBuyerFreeLevelItemSO::Sprite() const { return TextController::AutobuyerFreeLevelItemSymbol; }

namespace {

// Free levels go only to an autobuyer the player has started.
bool CanTakeFreeLevels(const BaseAutoBuyerSO* autobuyer) {
    // The null test must come first, as the other two read the autobuyer. An unlocked autobuyer
    // with no level bought is refused, and the cycle's levels are then dropped, not kept for
    // later.
    return autobuyer != nullptr && autobuyer->Unlocked() && autobuyer->LevelsBought();
}

} // namespace

void AutoBuyerFreeLevelItemSO::RunEffect() {
    if (CanTakeFreeLevels(autobuyerAffected)) autobuyerAffected->FreeUpgrade(IncreaseAmountPerCycle());
}
void AutoBuyerFreeLevelItemSO::RunOfflineEffect(float deltaTime) {
    // The condition is checked once, at the time of the call, for the whole stretch. The amount
    // can be fractional: 1 level per cycle over 2.5 cycles passes 2.5 to FreeUpgrade.
    if (CanTakeFreeLevels(autobuyerAffected)) autobuyerAffected->FreeUpgrade(OfflineAmount(*this, deltaTime));
}

// ---------------------------------------------------------------------------
// AutoBuyerIncreaseItemSO

std::string AutoBuyerIncreaseItemSO::ItemName() const {
    return Texts::GetIncreaseAmountName(AutoNameOf(autobuyerAffected));
}
std::string AutoBuyerIncreaseItemSO::ItemDescription() const {
    // The produce is copied out first: it may share a builder with the text.
    const std::string produces(ProducesOf(autobuyerAffected));
    return Texts::GetIncreaseAmountDescription(produces, AutoNameOf(autobuyerAffected), Effect());
}
std::string AutoBuyerIncreaseItemSO::ItemEffect() const {
    const std::string produces(ProducesOf(autobuyerAffected));
    // Without an autobuyer the rate counts as zero, so the text shows a zero amount instead of
    // reading through null. With a rate of 50 and a single effect of 2 it shows 100.
    const BigDouble rate = autobuyerAffected != nullptr ? autobuyerAffected->GetIncreaseAmount() : BigDouble::dZero;
    return Texts::GetIncreaseEffect(produces, SingleEffect().Multiply(rate), TimeToRun());
}
std::string AutoBuyerIncreaseItemSO::TotalEffect() const {
    const std::string produces(ProducesOf(autobuyerAffected));
    // Needs no null test of its own, because IncreaseAmountPerCycle returns zero when no autobuyer
    // is assigned.
    return Texts::GetIncreaseEffectTotal(produces, IncreaseAmountPerCycle(), TimeToRun());
}
std::string_view AutoBuyerIncreaseItemSO::Sprite() const { return TextController::AutobuyerIncreaseItemSymbol; }
BigDouble AutoBuyerIncreaseItemSO::IncreaseAmountPerCycle() const {
    // TotalEffect calls this without checking the autobuyer, so the guard has to stay here.
    if (autobuyerAffected == nullptr) return BigDouble::dZero;
    // The autobuyer's current rate times the full effect: a rate of 50 and an effect of 6 make a
    // burst of 300.
    return autobuyerAffected->GetIncreaseAmount().Multiply(Effect());
}
void AutoBuyerIncreaseItemSO::RunEffect() {
    // Being unlocked is enough here; unlike the free level item, this one does not ask for bought
    // levels.
    if (autobuyerAffected != nullptr && autobuyerAffected->Unlocked())
        autobuyerAffected->RunGeneratorItem(IncreaseAmountPerCycle());
}
void AutoBuyerIncreaseItemSO::RunOfflineEffect(float deltaTime) {
    // Same condition as in play, tested once: an autobuyer that is unlocked now is paid for the
    // whole elapsed time, at its present rate.
    if (autobuyerAffected != nullptr && autobuyerAffected->Unlocked())
        autobuyerAffected->RunGeneratorItem(OfflineAmount(*this, deltaTime));
}

// ---------------------------------------------------------------------------
// AutobuyerMultiItemSO

std::string AutobuyerMultiItemSO::ItemName() const { return Texts::GetAutobuyerMultiName(AutoNameOf(autobuyerAffected)); }
// The autobuyer is named in the title only. The effect and total texts are not overridden for this
// kind and come from the base class.
std::string AutobuyerMultiItemSO::ItemDescription() const { return Texts::GetAutobuyerMultiDescription(); }
std::string_view AutobuyerMultiItemSO::Sprite() const { return TextController::AutobuyerCostItemSymbol; }
bool AutobuyerMultiItemSO::UpgradeItem() {
    // The event is fired only after the base class has made the upgrade, so listeners see the new
    // grade and a refused upgrade stays silent.
    if (!AutobuyerPassiveItemSO::UpgradeItem()) return false;
    EventsController::FireMultiUpgraded();
    return true;
}
void AutobuyerMultiItemSO::SetAutobuyerAffected() {
    // The item already points to its autobuyer; this makes the link in the other direction, so
    // that the autobuyer can reach the item. Without an autobuyer there is nothing to link.
    if (autobuyerAffected != nullptr) autobuyerAffected->SetAutobuyerMultiItemSO(this);
}

// ---------------------------------------------------------------------------
// AutobuyerPowerItemSO

std::string AutobuyerPowerItemSO::ItemName() const { return Texts::GetAutobuyerPowerName(AutoNameOf(autobuyerAffected)); }
std::string AutobuyerPowerItemSO::ItemDescription() const { return Texts::GetAutobuyerPowerDescription(); }
std::string_view AutobuyerPowerItemSO::Sprite() const { return TextController::AutobuyerPowerItemSymbol; }
bool AutobuyerPowerItemSO::UpgradeItem() {
    // Same order as for the multi item: upgrade first, then its own event, and no event when the
    // upgrade is refused.
    if (!AutobuyerPassiveItemSO::UpgradeItem()) return false;
    EventsController::FirePowerUpgraded();
    return true;
}
void AutobuyerPowerItemSO::SetAutobuyerAffected() {
    // Registers through the power setter, apart from the multi one, so one autobuyer can be given
    // an item of both kinds.
    if (autobuyerAffected != nullptr) autobuyerAffected->SetAutobuyerPowerItemSO(this);
}

} // namespace game
