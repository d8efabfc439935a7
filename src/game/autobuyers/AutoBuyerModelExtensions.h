#pragma once

// AutoBuyerModelExtensions: the one road to an autobuyer's saved model and to
// a registered definition.
//
// A model is made on its first lookup, so an autobuyer that was never read
// has no entry in the record. A loaded model whose numbers would break the
// economy (NaN, or a negative level) has those numbers set to 0 on use, with
// a warning; every other field of the model and of the record is kept.

#include "game/helpers/Guid.h"
#include "game/helpers/SerializableGuid.h"
#include "game/save/AutoBuyerModel.h"

namespace game {

class BaseAutoBuyerSO;

struct AutoBuyerModelExtensions {
    static AutoBuyerModel& GetBuyerModel(const SerializableGuid& guid);
    // The registry entry of the live controller; null when not registered.
    static BaseAutoBuyerSO* GetBaseAutoBuyerSO(const Guid& guid);
    // Sets NaN and negative numbers to 0; true when something was mended.
    static bool Sanitize(AutoBuyerModel& model);
};

} // namespace game
