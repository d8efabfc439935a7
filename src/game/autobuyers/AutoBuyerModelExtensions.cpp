#include "game/autobuyers/AutoBuyerModelExtensions.h"

#include "engine/core/Log.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/save/SaveGameController.h"

#include <string>
#include <type_traits>

namespace game {

using numbers::BigDouble;

bool AutoBuyerModelExtensions::Sanitize(AutoBuyerModel& model) {
    bool mended = false;
    AutoBuyerModel::Fields(model, [&mended](const char*, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, BigDouble>) {
            if (field.IsNan() || field < BigDouble::dZero) {
                field = BigDouble::dZero;
                mended = true;
            }
        }
    });
    return mended;
}

AutoBuyerModel& AutoBuyerModelExtensions::GetBuyerModel(const SerializableGuid& guid) {
    AutoBuyerModel& model = SaveGameController::AutoBuyers().try_emplace(guid.guid).first->second;
    // A level below 0 or NaN would stick to every sum made from it; a loaded
    // model gets one warning and goes on from 0 in those fields.
    if (Sanitize(model)) {
        engine::Log::Warning("AutoBuyerModel " + guid.ToString() +
                             " held a NaN or negative level; those levels were set to 0");
    }
    return model;
}

BaseAutoBuyerSO* AutoBuyerModelExtensions::GetBaseAutoBuyerSO(const Guid& guid) {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    return controller != nullptr ? controller->Find(guid) : nullptr;
}

} // namespace game
