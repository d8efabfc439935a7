/*
 * Notes the moment each kind of purchase first comes within reach, which shows how often a run
 * offers something new. Observe compares the game's present state with flags and counters of what
 * was already seen and appends a moment for each difference. Some of that memory starts afresh
 * with every run, the rest lasts across runs. LongestStretch then reads the collected moments and
 * finds the longest wait between two of them. Observing buys nothing, so it can run beside the
 * greedy player.
 */
#include "app/sim/SimNewToBuy.h"

#include "app/sim/GreedyPlayer.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/content/EconomyContent.h"
#include "game/currency/GemController.h"
#include "game/exchange/ExchangeController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemKinds.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"
#include "game/save/SaveGameController.h"

#include <algorithm>

namespace app {

using game::BaseAutoBuyerSO;
using numbers::BigDouble;

namespace {

// The orb purchases of an autobuyer, each a kind of its own.
struct OrbKind {
    const char* name;
    // Pointers to const member functions let one loop in Observe test every orb purchase in the
    // same way.
    BigDouble (BaseAutoBuyerSO::*level)() const;
    BigDouble (BaseAutoBuyerSO::*cost)() const;
    bool (BaseAutoBuyerSO::*maxed)() const;
};

// The position in this table is also the position of the seen flag, shifted by one because slot 0
// belongs to the prestige level. A new row needs a larger kLastingKinds.
constexpr OrbKind kOrbKinds[] = {
    {"base production enhancement", &BaseAutoBuyerSO::EnhancementBaseProductionLevel,
     &BaseAutoBuyerSO::EnhancementBaseProductionCost, &BaseAutoBuyerSO::EnhancementBaseProduction_IsMaxLevel},
    {"power cost enhancement", &BaseAutoBuyerSO::EnhancementPowerCostLevel, &BaseAutoBuyerSO::EnhancementPowerCostCost,
     &BaseAutoBuyerSO::EnhancementPowerCost_IsMaxLevel},
    {"multi cost enhancement", &BaseAutoBuyerSO::EnhancementCostCostLevel, &BaseAutoBuyerSO::EnhancementCostCost,
     &BaseAutoBuyerSO::EnhancementCostCost_IsMaxLevel},
    {"gear upgrade enhancement", &BaseAutoBuyerSO::EnhancementGearUpgradeLevel,
     &BaseAutoBuyerSO::EnhancementGearUpgradeCost, &BaseAutoBuyerSO::EnhancementGearUpgrade_IsMaxLevel},
    {"level automation", &BaseAutoBuyerSO::AutomateAutobuyLevel, &BaseAutoBuyerSO::AutomateAutobuyLevelCost,
     &BaseAutoBuyerSO::AutomateAutobuyLevel_IsMaxLevel},
    {"power automation", &BaseAutoBuyerSO::AutomateAutobuyPowerLevel, &BaseAutoBuyerSO::AutomateAutobuyPowerLevelCost,
     &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_IsMaxLevel},
    {"gear automation", &BaseAutoBuyerSO::AutomateAutobuyGearLevel, &BaseAutoBuyerSO::AutomateAutobuyGearLevelCost,
     &BaseAutoBuyerSO::AutomateAutobuyGearLevel_IsMaxLevel},
};

// Indexed by the numeric grade. Entry 0 stands for an item without a grade and is not announced.
constexpr const char* kGradeNames[] = {"", "Bronze", "Silver", "Gold"};

// Converting a double that does not fit into an int is undefined, so values of 1e9 and more give
// 0, as do negative ones and NaN. Fractions are cut off: 3.7 gives 3.
int Count(double value) { return value > 0.0 && value < 1e9 ? static_cast<int>(value) : 0; }

// Marks a once-only purchase: true when it is new now.
bool FirstTime(bool& seen, bool reached) {
    // The flag is set only when the purchase is reached, so an early look at something out of
    // reach does not use up its one announcement.
    if (seen || !reached) return false;
    seen = true;
    return true;
}

} // namespace

std::string SimItemName(const game::BaseItemSO& item) {
    // Only the two item types tied to an autobuyer set this pointer. Other items, and tied ones
    // whose pointer is null, are named by their kind alone.
    const BaseAutoBuyerSO* affected = nullptr;
    if (const auto* passive = dynamic_cast<const game::AutobuyerPassiveItemSO*>(&item)) affected = passive->autobuyerAffected;
    if (const auto* cyclic = dynamic_cast<const game::AutobuyerRunTimeItemSO*>(&item)) affected = cyclic->autobuyerAffected;
    const std::string kind(game::EconomyContent::KindName(item));
    return affected != nullptr ? kind + " on " + affected->AutoName() : kind;
}

SimStretch LongestStretch(const std::vector<SimNewMoment>& moments, int run, double start, double end) {
    // Starting with an empty stretch at the run start gives a valid result even when nothing
    // longer is found.
    SimStretch longest{start, start, "run start", "run start"};
    SimStretch open{start, start, "run start", ""};
    // Ends the open stretch and starts the next at the same point. With start 0, moments at 10 and
    // 40 and end 60, the stretches last 10, 30 and 20 seconds, and the one from 10 to 40 is
    // returned. Only a strictly longer stretch replaces the best, so the earliest wins a tie.
    const auto close = [&](double at, const std::string& text) {
        open.to = at;
        open.toText = text;
        if (open.seconds() > longest.seconds()) longest = open;
        open = {at, at, text, ""};
    };
    for (const SimNewMoment& moment : moments) {
        // The moments must be in order of time, as nothing is sorted here. Those of other runs or
        // outside the window are passed over.
        if (moment.run != run || moment.seconds < start || moment.seconds > end) continue;
        close(moment.seconds, moment.text);
    }
    close(end, "prestige requirement");
    return longest;
}

void SimNewToBuy::Observe(int run, double seconds, std::vector<SimNewMoment>& moments) {
    const game::AutoBuyerController* controller = game::AutoBuyerController::Instance();
    if (controller == nullptr) return;
    const auto& registry = controller->CombinedAutoBuyers();
    // A new run number clears what a prestige makes new again: the four basic purchases of each
    // autobuyer and the two draw counters. The lasting flags, item grades and exchange flags are
    // left alone, so they are announced once over all runs.
    if (run != run_) {
        run_ = run;
        runSeen_.assign(registry.size(), {});
        levelDraws_ = 0;
        gemDraws_ = 0;
    }
    if (lastingSeen_.size() != registry.size()) lastingSeen_.assign(registry.size(), {});
    const auto mark = [&](std::string text) { moments.push_back({run, seconds, std::move(text)}); };

    static_assert(std::size(kOrbKinds) + 1 == kLastingKinds, "the prestige level, then the orb kinds");
    std::size_t index = 0;
    for (const auto& [id, autobuyer] : registry) {
        const std::string& name = autobuyer->AutoName();
        const GreedyPlayer::AutobuyerOffers offers = GreedyPlayer::AffordableNow(*autobuyer);
        RunSeen& seen = runSeen_[index];
        // Owning counts as well as being able to pay. The player may have bought in the same frame
        // and emptied the stock, and the affordability test alone would then miss the moment. The
        // checks below follow the same rule.
        if (FirstTime(seen.level, offers.level || autobuyer->LevelsBought())) mark(name + ": first level");
        if (FirstTime(seen.power, offers.power || autobuyer->PowerLevel() > BigDouble::dZero))
            mark(name + ": power upgrade");
        if (FirstTime(seen.multi, offers.multi || autobuyer->MultiLevel() > BigDouble::dZero))
            mark(name + ": multi upgrade");
        if (FirstTime(seen.gear, offers.gear || autobuyer->GearLevel() > BigDouble::dZero))
            mark(name + ": gear upgrade");

        // The prestige screen lists an autobuyer once it is unlocked or has a
        // prestige level; the orb purchases show once it is unlocked.
        auto& lasting = lastingSeen_[index];
        const bool listed = autobuyer->Unlocked() || autobuyer->PrestigeUnlocked();
        if (FirstTime(lasting[0], autobuyer->PrestigeUnlocked() || (listed && autobuyer->CanUpgradePrestige())))
            mark(name + ": prestige level");
        for (std::size_t k = 0; k < std::size(kOrbKinds); ++k) {
            const OrbKind& kind = kOrbKinds[k];
            // A maxed enhancement is ruled out before its cost is compared. If it was bought up
            // earlier, its level above zero still marks it as seen.
            const bool affordable = autobuyer->Unlocked() && !((*autobuyer).*kind.maxed)() &&
                                    game::EnhancementOrbsController::CanAfford(((*autobuyer).*kind.cost)());
            if (FirstTime(lasting[k + 1], affordable || ((*autobuyer).*kind.level)() > BigDouble::dZero))
                mark(name + ": " + kind.name);
        }
        ++index;
    }

    const game::ItemController* items = game::ItemController::Instance();
    if (items != nullptr && items->IsUnlocked()) {
        const game::ItemDataModel& model = game::SaveGameController::ItemDataModel();
        // Draws bought in the frame they became affordable are seen through the count.
        const auto draws = [&](int& seenDraws, double bought, bool affordable, const char* paidWith) {
            const int owned = Count(bought);
            // The next draw counts as reached once it can be paid for. With 1 draw announced, 2
            // bought and another affordable, reached is 3, so draws 2 and 3 are both announced
            // now.
            const int reached = std::max(owned, affordable ? owned + 1 : 0);
            for (; seenDraws < reached; ++seenDraws)
                mark("item draw " + std::to_string(seenDraws + 1) + " with " + paidWith);
        };
        draws(levelDraws_, model.ItemsBoughtThisPrestigeWithAutobuyers, GreedyPlayer::ItemDrawAffordableNow(), "levels");
        draws(gemDraws_, model.ItemsBoughtThisPrestigeWithGems,
              game::GemController::CanSpendGems(game::ItemController::GemCostToBuy), "gems");
    }
    if (items != nullptr) {
        const auto& list = items->itemSOs();
        // The counters are matched to items by position, so a list of another length starts them
        // all from zero.
        if (gradesSeen_.size() != list.size()) gradesSeen_.assign(list.size(), 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const game::BaseItemSO* item = list[i].get();
            if (item == nullptr || !item->HasItem()) continue;
            const int grade = static_cast<int>(item->ItemLevel());
            const bool affordable = game::GemController::CanSpendGems(
                game::ItemControllerExtensions::GetItemGemUpgradeCost(item));
            // A Bronze item, grade 1, whose next grade is affordable gives 2; if nothing was
            // announced for it yet, Bronze and Silver both follow. The cap at 3 keeps a Gold item
            // from reading past the end of kGradeNames.
            const int reached = std::min(std::max(grade, affordable ? grade + 1 : 0), 3);
            for (; gradesSeen_[i] < reached; ++gradesSeen_[i])
                mark(std::string(kGradeNames[gradesSeen_[i] + 1]) + " for " + SimItemName(*item));
        }
    }

    if (const game::PrestigeController* prestige = game::PrestigeController::Instance()) {
        if (const game::PrestigeGearUpgradeSO* gear = prestige->PrestigeGearUpgradeSO()) {
            // A level already held counts too, so an upgrade bought before this call is still
            // noticed.
            if (FirstTime(prestigeGear_, gear->PrestigeGearLevel() > BigDouble::dZero || gear->CanUpgradePrestigeGear()))
                mark("prestige gear upgrade");
        }
        if (const game::PrestigeGearCostUpgradeSO* cost = prestige->PrestigeGearCostUpgradeSO()) {
            if (FirstTime(prestigeGearCost_, cost->PrestigeGearUpgradeCostLevel() > BigDouble::dZero ||
                                                 cost->CanUpgradePrestigeGearUpgradeCost()))
                mark("prestige gear cost upgrade");
        }
    }
    using game::ExchangeController;
    const game::ExchangeModel& exchange = game::SaveGameController::ExchangeModel();
    // The bought counters reveal a trade that was made before this look and left too little for
    // another.
    if (FirstTime(orbTrade_, exchange.EnhancementOrbsBought > 0.0 || ExchangeController::CanAffordEnhancementOrb()))
        mark("exchange: an orb");
    if (FirstTime(gemTrade_, exchange.GemsBought > 0.0 || ExchangeController::CanAffordGem())) mark("exchange: gems");
}

} // namespace app
