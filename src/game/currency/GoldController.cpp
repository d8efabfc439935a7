/*
 * Keeps the gold balance in the save record and computes level prices. Spending and adding both
 * screen the amount, change the record and then raise UpdateGold, so handlers see the finished
 * change.
 */
#include "game/currency/GoldController.h"

#include "engine/core/Log.h"
#include "game/events/EventsController.h"
#include "game/save/SaveGameController.h"
#include "numbers/format/NumberFormat.h"

#include <cmath>
#include <string>

namespace game {

namespace {
// Returns true, after logging, for NaN and both infinities; the callers then leave before touching
// the record.
bool Refused(const char* operation, double amount) {
    if (std::isfinite(amount))
        return false;
    engine::Log::Warning(std::string("GoldController.") + operation + " refused the amount " +
                         numbers::format::General(amount));
    return true;
}
} // namespace

double GoldController::CurrentGold() { return SaveGameController::ResourcesModel().Gold; }

bool GoldController::CanSpendGold(double amount) { return amount <= SaveGameController::ResourcesModel().Gold; }

bool GoldController::SpendGold(double amount) {
    // Spending the exact balance is allowed and leaves zero.
    if (Refused("SpendGold", amount) || !CanSpendGold(amount))
        return false;
    SaveGameController::ResourcesModel().Gold -= amount;
    EventsController::FireUpdateGold();
    return true;
}

void GoldController::AddGold(double amount) {
    if (Refused("AddGold", amount))
        return;
    SaveGameController::ResourcesModel().Gold += amount;
    EventsController::FireUpdateGold();
}

// Rounds down to whole gold: a multiplier of 1.5 at level 3 gives 3.375, so the cost is 3. Level 0
// costs 1.
double GoldController::GetGoldCost(double levelMult, double level) { return std::floor(std::pow(levelMult, level)); }

} // namespace game
