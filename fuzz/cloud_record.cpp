// The cloud copy's reader: the "Cloud Save" text of the player's backend data
// as JsonSerializationFunctions reads it into a save record.
//
// A text that is not a record is refused with RecordFormatError and nothing
// else; a record that reads goes through the round trips of RecordChecks.h,
// in both stored forms, after the load-time mend the game applies.

#include "FuzzSupport.h"
#include "RecordChecks.h"

#include "game/json/JsonSerializationFunctions.h"
#include "game/json/RecordFormatError.h"
#include "game/save/EconomyRecordCheck.h"
#include "game/save/SaveFileModel.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ticks::fuzz::QuietRecordStatics();
    std::optional<game::SaveFileModel> record;
    try {
        record = game::JsonSerializationFunctions::Deserialize<game::SaveFileModel>(ticks::fuzz::AsText(data, size));
    } catch (const game::RecordFormatError&) {
        return 0;
    }
    ticks::fuzz::CheckCloudRoundTrip(*record);
    game::ClampEconomyRecord(*record);
    ticks::fuzz::CheckCloudRoundTrip(*record);
    ticks::fuzz::CheckLocalRoundTrip(*record);
    return 0;
}
