#pragma once

// The checks both save-record targets make once a record has read: whatever
// the game writes of a record must read again, and write the same text the
// second time. A save that writes but does not read back loses the player's
// progress at the next start, so a throw here is a fault, not a refusal.

#include "FuzzSupport.h"
#include "QuietLog.h"

#include "game/json/JsonSerializationFunctions.h"
#include "game/save/LocalSaveFormat.h"
#include "game/save/SaveFileModel.h"

#include <string>

namespace ticks::fuzz {

// Between inputs: a quiet log, and the number converter's sink back on it.
inline void QuietRecordStatics() {
    QuietLog();
    game::JsonSerializationFunctions::ResetForTests();
}

// The cloud copy of a record read from the cloud text: written again, it
// reads and writes the very same text. The number texts "Infinity",
// "-Infinity" and "NaN" are written but by design never read (the converter
// logs them and leaves the field blank), so a record holding one is only
// required to read again, not to come back the same.
inline void CheckCloudRoundTrip(const game::SaveFileModel& record) {
    using Cloud = game::JsonSerializationFunctions;
    const std::string text = Cloud::Serialize(record);
    const game::SaveFileModel again = Cloud::Deserialize<game::SaveFileModel>(text);
    const bool unreadableNumber = text.find("Infinity\"") != std::string::npos || text.find("\"NaN\"") != std::string::npos;
    if (unreadableNumber) return;
    Check(Cloud::Serialize(again) == text, "the cloud text of a record does not read back to the same text");
}

// The local entry keeps every value exactly: its JSON reads back to a record
// with the same JSON.
inline void CheckLocalRoundTrip(const game::SaveFileModel& record) {
    const game::OrderedJson json = game::LocalSaveFormat::ToJson(record);
    const game::SaveFileModel again = game::LocalSaveFormat::FromJson(json);
    Check(game::LocalSaveFormat::ToJson(again) == json, "the local entry of a record does not read back the same");
}

}  // namespace ticks::fuzz
