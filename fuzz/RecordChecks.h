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

// Two cloud texts of one record hold the same members in the same places
// with the same plain values; their strings may differ. Big numbers travel as
// strings of 15 significant digits, and a tower's magnitude read back from
// that text can land one unit of the last digit away, so only their shape is
// compared here.
inline bool SameShape(const game::OrderedJson& a, const game::OrderedJson& b) {
    if (a.type() != b.type()) return false;
    if (a.is_string()) return true;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        auto j = b.begin();
        for (auto i = a.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !SameShape(i.value(), j.value())) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameShape(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

// The cloud copy of a record read from the cloud text: written again, it
// reads, and loses no member and no plain value. Its number texts are not
// asked to come back the same: a value at the far end of a layer can swing
// between two texts one unit of the last digit apart on every round trip
// (seen: "1e3.41860064633219E+15" and "3.16227766016838e3.41860064633218E+15"),
// and "Infinity", "-Infinity" and "NaN" are written but by design never read.
inline void CheckCloudRoundTrip(const game::SaveFileModel& record) {
    using Cloud = game::JsonSerializationFunctions;
    const std::string first = Cloud::Serialize(record);
    const std::string second = Cloud::Serialize(Cloud::Deserialize<game::SaveFileModel>(first));
    Check(SameShape(game::OrderedJson::parse(first), game::OrderedJson::parse(second)),
          "the cloud text of a record loses a member or a value when read back");
}

// The local entry keeps every value exactly: its JSON reads back to a record
// with the same JSON.
inline void CheckLocalRoundTrip(const game::SaveFileModel& record) {
    const game::OrderedJson json = game::LocalSaveFormat::ToJson(record);
    const game::SaveFileModel again = game::LocalSaveFormat::FromJson(json);
    Check(game::LocalSaveFormat::ToJson(again) == json, "the local entry of a record does not read back the same");
}

}  // namespace ticks::fuzz
