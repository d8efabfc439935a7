/*
 * Credits time away as one long step: the seconds since the last save are clamped, the producers
 * run once over that whole span, and the save is written. Balances are read before and after the
 * run, and their differences go to a pooled popup when the span is long enough. Start and resume
 * both enter through CheckOffline, and offlineRan carries the state between those calls.
 */
#include "game/offline/OfflineController.h"

#include "game/autobuyers/AutoBuyerController.h"
#include "game/base/PoolExtensions.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemController.h"
#include "game/offline/WelcomeBackPrefab.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"

#include <algorithm>
#include <utility>

namespace game {

using numbers::BigDouble;

namespace {

// An empty function stands for DateTime::UtcNow. The static lives in a function, so a source can
// be set before a controller exists.
OfflineController::UtcSource& UtcNowSource() {
    static OfflineController::UtcSource source;
    return source;
}

// Balances held by value, so the first reading stays fixed while the producers change the live
// ones. Subtracting two readings gives the net change, which may be negative.
struct Stocks {
    BigDouble ticks;
    BigDouble gears;
    BigDouble timeShards;
    BigDouble enhancementOrbs;
    BigDouble prestigeItems;
};

Stocks ReadStocks() {
    return {TicksController::CurrentTicks(), GearsController::CurrentGears(), PrestigeController::CurrentTimeShards(),
            EnhancementOrbsController::EnhancementOrb(), SaveGameController::PrestigeModel().CurrentPrestigeItems};
}

// Generators first, from the top of the chain down, so the levels each one
// makes are there when the one below it runs; the tick producers last.
void RunAutobuyers(float dt) {
    const AutoBuyerController* autobuyers = AutoBuyerController::Instance();
    if (autobuyers == nullptr) return;
    if (const auto* generators = autobuyers->GetAutoBuyerGeneratingAutoBuyerSO()) {
        const auto& list = generators->AutoBuyerGeneratingAutoBuyers;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it) (*it)->RunGenerator(dt);
        }
    }
    if (const auto* tickers = autobuyers->GetTickGeneratingAutoBuyerSO()) {
        for (const auto& autobuyer : tickers->TickGeneratingAutoBuyers) {
            if (autobuyer) autobuyer->RunGenerator(dt);
        }
    }
}

void RunCyclicItems(float dt) {
    const ItemController* items = ItemController::Instance();
    if (items == nullptr || !items->itemList) return;
    for (const auto& item : items->itemList->Items) {
        // A null answer marks an item that is not cyclic; it is passed over like one the player
        // does not own.
        RunTimeItemSO* cyclic = AsCyclicItem(item.get());
        if (cyclic != nullptr && cyclic->HasItem()) cyclic->RunOfflineEffect(dt);
    }
}

} // namespace

OfflineController::OfflineController() = default;

double OfflineController::OfflineTime() {
    const UtcSource& source = UtcNowSource();
    const DateTime now = source ? source() : DateTime::UtcNow();
    // Both lie in the DateTime range, so the difference of ticks cannot
    // overflow, whatever year the record holds.
    const auto ticks = now.Ticks - SaveGameController::LastTimePlayed().Ticks;
    // Dividing as doubles keeps the fraction of a second.
    return static_cast<double>(ticks) / static_cast<double>(DateTime::TicksPerSecond);
}

void OfflineController::SetUtcNowSource(UtcSource source) { UtcNowSource() = std::move(source); }

// The time source is separate from the singleton, so dropping the instance alone would leave a
// test clock in place for the next test.
void OfflineController::ResetForTests() {
    Singleton::ResetForTests();
    UtcNowSource() = nullptr;
}

void OfflineController::CheckOffline() {
    // The flag is used up here, so one run cancels just one later call. Start runs and sets it, a
    // resume straight after clears it and returns, and a further call would run again.
    if (offlineRan) {
        offlineRan = false;
        return;
    }

    // A clock set back since the last save gives a negative span: none.
    const float dt = std::max(0.0f, std::min(maxOfflineBase, static_cast<float>(OfflineTime())));

    // With the default cap, 36000 s away becomes 28800, and a clock set back 50 s becomes 0, which
    // skips the producers but still reaches the save.
    if (dt > 0.0f) {
        const Stocks before = ReadStocks();
        RunAutobuyers(dt);
        RunCyclicItems(dt);
        if (GearsController* gears = GearsController::Instance()) gears->RunGearsUpdate(dt);

        // Strictly greater: exactly 60 s is credited without a popup.
        if (dt > popupAfterSeconds) {
            const Stocks after = ReadStocks();
            WelcomeBackPrefab& popup = PoolExtensions::SpawnHere<WelcomeBackPrefab>(
                welcomeBackPrefab != nullptr ? *welcomeBackPrefab : WelcomeBackPrefab::Template());
            popup.Setup(after.ticks.Subtract(before.ticks), after.gears.Subtract(before.gears),
                        after.timeShards.Subtract(before.timeShards),
                        after.enhancementOrbs.Subtract(before.enhancementOrbs),
                        after.prestigeItems.Subtract(before.prestigeItems));
        }
    }

    // After the popup read the time away, or it would read zero.
    SaveGameController::QuickSave();
    // Set after a zero span too, so the next call is skipped whatever was credited.
    offlineRan = true;
}

void OfflineController::Start() { CheckOffline(); }

// Pausing clears the flag left by the last run; otherwise the resume that follows would be taken
// for a repeat and credit nothing.
void OfflineController::OnApplicationPause(bool paused) {
    if (paused)
        offlineRan = false;
    else
        CheckOffline();
}

} // namespace game
