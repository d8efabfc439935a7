/*
 * Keeps the gem balance by editing the save record in place. An amount passes Refused first, then
 * the record changes, and UpdateGems is raised last so that listeners read the new balance.
 */
#include "game/currency/GemController.h"

#include "engine/core/Log.h"
#include "game/events/EventsController.h"
#include "game/save/SaveGameController.h"
#include "numbers/format/NumberFormat.h"

#include <cmath>
#include <string>

namespace game {

namespace {
// True means the caller must stop: the amount was NaN or infinite and has been logged.
bool Refused(const char* operation, double amount) {
    if (std::isfinite(amount))
        return false;
    engine::Log::Warning(std::string("GemController.") + operation + " refused the amount " +
                         numbers::format::General(amount));
    return true;
}
} // namespace

double GemController::CurrentGems() { return SaveGameController::ResourcesModel().Gems; }

bool GemController::CanSpendGems(double amount) { return amount <= SaveGameController::ResourcesModel().Gems; }

bool GemController::SpendGems(double amount) {
    // The finite check is needed besides the balance check, because minus infinity would pass as
    // affordable.
    if (Refused("SpendGems", amount) || !CanSpendGems(amount))
        return false;
    SaveGameController::ResourcesModel().Gems -= amount;
    EventsController::FireUpdateGems();
    return true;
}

void GemController::AddGems(double amount) {
    if (Refused("AddGems", amount))
        return;
    SaveGameController::ResourcesModel().Gems += amount;
    EventsController::FireUpdateGems();
}

} // namespace game
