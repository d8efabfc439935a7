/*
 * Plays the game without a person: a timer in Update starts passes, and each pass spends the
 * stocks in a fixed order, so earlier steps have first claim on what later ones share. The same
 * file answers whether a purchase is affordable, now or ever. Both answers go through one
 * function, Covered, which is given either the stocks on hand or the stocks as far as they can
 * grow. The buy share ties the two halves together: Start stores it in the save, and the tests
 * read it back from there.
 */
#include "app/sim/GreedyPlayer.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/autobuyers/BuyAmountPercentExtensions.h"
#include "game/currency/GemController.h"
#include "game/exchange/ExchangeController.h"
#include "game/gears/GearsController.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"
#include "numbers/clock/TimeController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace app {

using game::AutoBuyerController;
using game::BaseAutoBuyerSO;
using game::GearsController;
using game::ItemController;
using game::PrestigeController;
using game::TicksController;
using numbers::BigDouble;

namespace {

// The item purchases complete inside the call; a fault is logged, not thrown.
bool Succeeded(const engine::Task<bool>& task) {
    // An unfinished task counts as no purchase, so a pass does not wait for one.
    if (!task.IsCompleted()) return false;
    try {
        return task.Result();
    } catch (const std::exception& error) {
        engine::Log::Exception(std::string("GreedyPlayer: an item purchase failed: ") + error.what());
        return false;
    }
}

// price <= share x stock
bool Cheap(const BigDouble& price, const BigDouble& stock, double share) {
    // With a share of 0.01, a price of 50 needs a stock of about 5000.
    return price <= stock.Multiply(BigDouble(share));
}

// How far a stock can get while the run stays open and nobody buys.
struct Reach {
    // When this is set, most is ignored and any price is covered.
    bool unbounded = false;
    BigDouble most = BigDouble::dZero;

    bool Covers(const BigDouble& price) const { return unbounded || price <= most; }
};

// Levels of an autobuyer: with growth, unbounded once its maker owns a level.
Reach LevelsReach(const BaseAutoBuyerSO* autobuyer, bool growth) {
    // A missing autobuyer gives the default Reach, which covers only prices of zero or less.
    // Callers may therefore pass a null pointer.
    if (autobuyer == nullptr) return {};
    const BaseAutoBuyerSO* maker = autobuyer->Parent();
    // The maker's levels produce this autobuyer's levels over time, so even a single one makes any
    // price a matter of waiting. Without growth the maker is ignored and only the levels held now
    // count.
    if (growth && maker != nullptr && maker->LevelsBought()) return {true, BigDouble::dZero};
    return {false, autobuyer->CurrentLevel()};
}

// A purchase at a share s needs 1 / s units affordable.
BigDouble UnitsAtShare() {
    // At a share of 0.25 the result is 1 / 0.25 = 4: with fewer than 4 units affordable, a quarter
    // of them is less than one whole unit. Subtracting 1e-9 keeps a quotient that rounding left at
    // 10.0000000001 from becoming 11. A share of zero or less falls back to one unit.
    const double share = game::BuyAmountPercentExtensions::GetPercent(game::SaveGameController::PercentBuying());
    return BigDouble(share > 0.0 ? std::ceil(1.0 / share - 1e-9) : 1.0);
}

// The dead-end test and the pacing count ask the same question of an
// autobuyer's four purchases, one with the stocks as far as they can grow,
// the other with the stocks on hand.
GreedyPlayer::AutobuyerOffers Covered(const BaseAutoBuyerSO& autobuyer, const Reach& ticks, const Reach& gears,
                                      bool growth, const BigDouble& units) {
    GreedyPlayer::AutobuyerOffers offers;
    const Reach own = LevelsReach(&autobuyer, growth);
    const BaseAutoBuyerSO* child = autobuyer.Child();
    // A level is paid with ticks, gears and levels of the child, and all three must suffice. The
    // bottom of the chain has no child, so that part passes. The price is simply multiplied by the
    // units, unlike the upgrades below, whose prices rise with every step.
    offers.level = ticks.Covers(autobuyer.CalculateTickCost().Multiply(units)) &&
                   gears.Covers(autobuyer.CalculateGearCost().Multiply(units)) &&
                   (child == nullptr || LevelsReach(child, growth).Covers(autobuyer.CalculateChildCost().Multiply(units)));
    // Until it is unlocked, an autobuyer can only be offered its level; the three upgrades stay
    // false.
    if (!autobuyer.Unlocked()) return offers;

    // Power is paid with the autobuyer's own levels and with gears. Both sums start from the same
    // base price and the current power level but grow by their own ratios, so one can be covered
    // while the other is not.
    const BigDouble powerStart = autobuyer.BasePrice();
    offers.power = own.Covers(BigDouble::SumGeometricSeries(units, powerStart, autobuyer.powerLevelCost.ActualValue,
                                                            autobuyer.PowerLevel(), true)) &&
                   gears.Covers(BigDouble::SumGeometricSeries(units, powerStart, autobuyer.powerGearCost.ActualValue,
                                                              autobuyer.PowerLevel(), true));

    // Multi is paid with the parent's levels instead of the autobuyer's own. At the top of the
    // chain there is no parent, and multi stays false.
    if (const BaseAutoBuyerSO* parent = autobuyer.Parent()) {
        const BigDouble multiStart = autobuyer.MultiBasePrice();
        offers.multi = LevelsReach(parent, growth)
                           .Covers(BigDouble::SumGeometricSeries(units, multiStart, autobuyer.multiLevelCost.ActualValue,
                                                                 autobuyer.MultiLevel(), true)) &&
                       gears.Covers(BigDouble::SumGeometricSeries(units, multiStart, autobuyer.multiGearCost.ActualValue,
                                                                  autobuyer.MultiLevel(), true));
    }

    // The gear upgrade is paid with own levels, growing by r, and with ticks, growing by r + 1.
    // With r = 2 the tick price would triple at each step while the level price doubles.
    const BigDouble r = autobuyer.gearUpgradePriceIncreaseRatio.ActualValue;
    offers.gear = own.Covers(BigDouble::SumGeometricSeries(units, autobuyer.GearUpgradeLevelBasePrice(), r,
                                                           autobuyer.GearLevel(), true)) &&
                  ticks.Covers(BigDouble::SumGeometricSeries(units, autobuyer.GearUpgradeTimeBasePrice(),
                                                             r.Add(BigDouble::dOne), autobuyer.GearLevel(), true));
    return offers;
}

} // namespace

// A new kind of purchase has to be added here as well as in total(), or the tally drops it.
GreedyPurchases& GreedyPurchases::operator+=(const GreedyPurchases& other) {
    prestiges += other.prestiges;
    shardUpgrades += other.shardUpgrades;
    exchanges += other.exchanges;
    orbUpgrades += other.orbUpgrades;
    items += other.items;
    grades += other.grades;
    autobuyerUpgrades += other.autobuyerUpgrades;
    levels += other.levels;
    return *this;
}

// tally is borrowed, not owned: it must live at least as long as this player. Null turns the
// summing off.
GreedyPlayer::GreedyPlayer(GreedyOptions options, GreedyPurchases* tally) : options_(options), tally_(tally) {}

// The purchases and UnitsAtShare both go by this saved setting, so it has to be in place before
// the first pass.
void GreedyPlayer::Start() { game::SaveGameController::SetPercentBuying(options_.share); }

void GreedyPlayer::Update() {
    // The counter starts at 0, so the first update already plays. Overshoot is carried over: with
    // a period of 1 s, a counter at -0.25 is set to 0.75, which keeps the average pace. After a 3
    // s frame it would be -2 and is raised to 0.
    untilCheck_ -= static_cast<double>(numbers::TimeController::DeltaTime());
    if (untilCheck_ > 0.0) return;
    // Frames longer than the period check once a frame; they never queue up.
    untilCheck_ = std::max(untilCheck_ + options_.checkSeconds, 0.0);
    PlayOnce();
}

// ---------------------------------------------------------------------------
// One pass

GreedyPurchases GreedyPlayer::PlayOnce() {
    GreedyPurchases bought;
    // The buying steps below use this instance without a check of their own, so a pass with no
    // controller has to end here.
    if (AutoBuyerController::Instance() == nullptr) return bought;
    if (options_.prestige && PrestigeController::PrestigeUnlocked()) {
        if (PrestigeController* prestige = PrestigeController::Instance()) {
            // The scene reloads at the end of this frame; nothing else to do here.
            prestige->PrestigeNow();
            bought.prestiges = 1;
            // The early return skips the sum at the end of the pass, so the prestige is added to
            // the tally here.
            if (tally_ != nullptr) *tally_ += bought;
            return bought;
        }
    }
    BuyWithShards(bought);
    TradeOnExchange(bought);
    BuyWithOrbs(bought);
    BuyItems(bought);
    BuyAutobuyers(bought);
    if (tally_ != nullptr) *tally_ += bought;
    return bought;
}

void GreedyPlayer::BuyWithShards(GreedyPurchases& bought) {
    // The two game-wide upgrades first, then the autobuyers' own levels.
    if (const PrestigeController* prestige = PrestigeController::Instance()) {
        if (game::PrestigeGearUpgradeSO* gear = prestige->PrestigeGearUpgradeSO()) {
            // The purchase is only tried when the test before it holds, and only counted when it
            // reports success. The other steps use the same pattern.
            if (gear->CanUpgradePrestigeGear() && gear->UpgradePrestigeGear()) ++bought.shardUpgrades;
        }
        if (game::PrestigeGearCostUpgradeSO* cost = prestige->PrestigeGearCostUpgradeSO()) {
            if (cost->CanUpgradePrestigeGearUpgradeCost() && cost->UpgradePrestigeGearUpgradeCost())
                ++bought.shardUpgrades;
        }
    }
    for (const auto& [id, autobuyer] : AutoBuyerController::Instance()->CombinedAutoBuyers()) {
        // The prestige screen lists an autobuyer once it is unlocked or has a prestige level.
        if (!autobuyer->Unlocked() && !autobuyer->PrestigeUnlocked()) continue;
        if (autobuyer->CanUpgradePrestige() && autobuyer->UpgradePrestige()) ++bought.shardUpgrades;
    }
}

void GreedyPlayer::TradeOnExchange(GreedyPurchases& bought) {
    using game::ExchangeController;
    // The buying call stands last in each condition, so nothing is traded until the price has
    // passed every test. The gem trade costs ticks and gears, and each price must be within the
    // share of its own stock. Its tests read the stocks anew, after a possible orb trade.
    const double share = options_.exchangeShare;
    if (ExchangeController::CanAffordEnhancementOrb() &&
        Cheap(ExchangeController::EnhancementOrbTimeCost(), TicksController::CurrentTicks(), share) &&
        ExchangeController::BuyEnhancementOrb())
        ++bought.exchanges;
    if (ExchangeController::CanAffordGem() &&
        Cheap(ExchangeController::GemTimecost(), TicksController::CurrentTicks(), share) &&
        Cheap(ExchangeController::GemGearCost(), GearsController::CurrentGears(), share) && ExchangeController::BuyGems())
        ++bought.exchanges;
}

// The seven calls stand in a braced list, which C++ evaluates from left to right. Their order
// there is thus the order in which they compete for the orbs, and a refusal does not keep the
// later ones from being tried.
void GreedyPlayer::BuyWithOrbs(GreedyPurchases& bought) {
    for (const auto& [id, autobuyer] : AutoBuyerController::Instance()->CombinedAutoBuyers()) {
        if (!autobuyer->Unlocked()) continue;
        // Each buy checks its own maximum and the orbs; a refused one changes nothing.
        const bool results[] = {
            autobuyer->EnhancementBaseProduction_BuyUpgrade(), autobuyer->EnhancementGearUpgrade_BuyUpgrade(),
            autobuyer->EnhancementPowerCost_BuyUpgrade(),      autobuyer->EnhancementCostCost_BuyUpgrade(),
            autobuyer->AutomateAutobuyLevel_BuyUpgrade(),      autobuyer->AutomateAutobuyPowerLevel_BuyUpgrade(),
            autobuyer->AutomateAutobuyGearLevel_BuyUpgrade(),
        };
        for (const bool paid : results) bought.orbUpgrades += paid ? 1 : 0;
    }
}

void GreedyPlayer::BuyItems(GreedyPurchases& bought) {
    ItemController* items = ItemController::Instance();
    if (items == nullptr || !items->IsUnlocked()) return;
    using game::GemController;
    using game::ItemControllerExtensions;
    using game::ItemLevel;

    if (ItemDrawAffordableNow() && Succeeded(items->SpendAutobuyerOnItem())) ++bought.items;
    // Gems go in three rounds, each getting what the one before left: a first grade for ungraded
    // items, a new item, then higher grades. An item drawn with gems in this pass is still
    // ungraded in the last round and waits for the next pass.
    for (const auto& item : items->itemSOs()) {
        if (item == nullptr || !item->HasItem() || item->ItemLevel() != ItemLevel::NONE) continue;
        if (GemController::CanSpendGems(ItemControllerExtensions::GetItemGemUpgradeCost(item.get())) &&
            item->UpgradeItem())
            ++bought.grades;
    }
    if (GemController::CanSpendGems(ItemController::GemCostToBuy)) {
        if (Succeeded(items->SpendGemOnItem())) ++bought.items;
    }
    for (const auto& item : items->itemSOs()) {
        if (item == nullptr || !item->HasItem()) continue;
        // The grade is read afresh, so an item that got Bronze in the first round can go on to
        // Silver in the same pass.
        const ItemLevel level = item->ItemLevel();
        if (level != ItemLevel::Bronze && level != ItemLevel::Silver) continue;
        if (GemController::CanSpendGems(ItemControllerExtensions::GetItemGemUpgradeCost(item.get())) &&
            item->UpgradeItem())
            ++bought.grades;
    }
}

void GreedyPlayer::BuyAutobuyers(GreedyPurchases& bought) {
    const auto& registry = AutoBuyerController::Instance()->CombinedAutoBuyers();
    // Walking backwards starts at the top of the chain. A level costs levels of the child, so the
    // higher autobuyer takes its share before the lower one spends its own levels on upgrades.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        BaseAutoBuyerSO* autobuyer = it->second;
        if (!autobuyer->Unlocked()) continue;
        // Each offer is computed just before it is used, because the purchase before it may have
        // spent the same stock: gear and power upgrades both take this autobuyer's own levels.
        // Reading the power offer without the refresh could mean acting on levels already gone.
        autobuyer->RunGearCosts();
        if (autobuyer->HowManyGearUpgradeCanBuy() > BigDouble::dZero && autobuyer->UpgradeGears())
            ++bought.autobuyerUpgrades;
        autobuyer->RunPowerCosts();
        if (autobuyer->HowManyPowerUpgradeCanBuy() > BigDouble::dZero && autobuyer->UpgradePower())
            ++bought.autobuyerUpgrades;
        autobuyer->RunMultiCosts();
        if (autobuyer->HowManyMultiUpgradeCanBuy() > BigDouble::dZero && autobuyer->UpgradeMulti())
            ++bought.autobuyerUpgrades;
        if (autobuyer->CanAffordUpgrade() && autobuyer->UpgradeAutoBuyer()) ++bought.levels;
    }
}

// ---------------------------------------------------------------------------
// Dead ends

bool GreedyPlayer::AnythingWithinReach() {
    if (PrestigeController::PrestigeUnlocked()) return true; // the next pass prestiges
    const AutoBuyerController* autobuyers = AutoBuyerController::Instance();
    // Without a controller there is nothing to judge, and the answer must not be a false dead end.
    if (autobuyers == nullptr) return true; // between scenes
    const ItemController* items = ItemController::Instance();
    if (items != nullptr) {
        for (const auto& item : items->itemSOs()) {
            if (item != nullptr && item->HasItem() && game::AsCyclicItem(item.get()) != nullptr) return true;
        }
    }

    Reach ticks{false, TicksController::CurrentTicks()};
    // Even without a generator, ticks are taken to climb as far as kTrickleBelow, so a lower stock
    // is raised to that mark for the test.
    if (ticks.most < BigDouble(TicksController::kTrickleBelow)) ticks.most = BigDouble(TicksController::kTrickleBelow);
    if (const auto* tickers = autobuyers->GetTickGeneratingAutoBuyerSO()) {
        for (const auto& ticker : tickers->TickGeneratingAutoBuyers) {
            // One generator with a positive output is enough, since the test asks whether a price
            // can be reached and not how soon.
            if (ticker != nullptr && ticker->GetIncreaseAmount() > BigDouble::dZero) ticks.unbounded = true;
        }
    }
    const Reach gears{GearsController::GearsGeneratedPerSecond() > BigDouble::dZero, GearsController::CurrentGears()};
    const BigDouble units = UnitsAtShare();
    for (const auto& [id, autobuyer] : autobuyers->CombinedAutoBuyers()) {
        // One purchase within reach settles the question. Growth is on here, so levels count as
        // unbounded wherever the maker owns some.
        if (Covered(*autobuyer, ticks, gears, true, units).any()) return true;
    }

    if (items != nullptr && items->IsUnlocked()) {
        if (game::GemController::CanSpendGems(ItemController::GemCostToBuy)) return true;
        // Gems are judged by the amount on hand, but the paying autobuyer's levels by how far they
        // can grow. If there is no paying autobuyer, LevelsReach returns an empty reach.
        if (LevelsReach(ItemController::PayingAutoBuyer(), true).Covers(ItemController::NextItemCost())) return true;
    }
    return false;
}

// Growth is off and both stocks are bounded by what is on hand, so the answer holds for this
// moment only. Nothing is bought or refreshed.
GreedyPlayer::AutobuyerOffers GreedyPlayer::AffordableNow(const BaseAutoBuyerSO& autobuyer) {
    return Covered(autobuyer, {false, TicksController::CurrentTicks()}, {false, GearsController::CurrentGears()}, false,
                   UnitsAtShare());
}

bool GreedyPlayer::ItemDrawAffordableNow() {
    const ItemController* items = ItemController::Instance();
    if (items == nullptr || !items->IsUnlocked()) return false;
    const BaseAutoBuyerSO* payer = ItemController::PayingAutoBuyer();
    // This only asks whether the payer could give up the levels; the draw itself happens in
    // BuyItems.
    return payer != nullptr && payer->CanTakeAmount(ItemController::NextItemCost());
}

} // namespace app
