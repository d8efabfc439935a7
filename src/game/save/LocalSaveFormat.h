#pragma once

// The local save file: one entry "QuorvaneStandardSaveFile" of the encrypted
// store file "QuorvaneStandardSaveFile.qv", holding the whole record as JSON
// with every field under its name, in order.
//
// Unlike the cloud copy it keeps every value exactly:
//   - a BigDouble as its two raw fields, {"mag": 1.5, "layerStorage": 9223...},
//     the layer word as an unsigned 64-bit integer, a NaN or infinite mag as
//     "NaN", "Infinity" or "-Infinity";
//   - a DateTime as {"ticks": n, "kind": 0 unspecified, 1 UTC, 2 local};
//   - Guids and map keys as Guid text, floats by their shortest text.
//
// Reading starts from a new record, so a field missing at any depth keeps
// its new-record value. Anything else that is off (a null nested record, a
// wrong type, a non-finite plain number, a bad Guid or enumeration value) is
// an error naming the field, and no record: the save system keeps such a
// file aside rather than write over it.

#include "engine/storage/SaveStore.h"
#include "game/json/RecordCodec.h"
#include "game/save/SaveFileModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalSaveError {
    enum class Source { Store, Record };
    Source source = Source::Store;
    engine::StoreError storeError = engine::StoreError::None; // Source::Store
    RecordErrorKind recordError = RecordErrorKind::BadValue;  // Source::Record
    std::string path;                                         // Source::Record; empty: the entry itself
    std::string message;
};

struct LocalLoadResult {
    std::optional<SaveFileModel> record;
    std::optional<LocalSaveError> error;
    bool ok() const { return record.has_value(); }
};

struct LocalWriteResult {
    std::optional<LocalSaveError> error;
    bool ok() const { return !error.has_value(); }
};

struct LocalSavePolicy {
    static OrderedJson WriteBigDouble(const numbers::BigDouble& value, FieldPath& path);
    static numbers::BigDouble ReadBigDouble(const OrderedJson& json, FieldPath& path);
    static OrderedJson WriteDateTime(const DateTime& value, FieldPath& path);
    static DateTime ReadDateTime(const OrderedJson& json, FieldPath& path);
};

class LocalSaveFormat {
public:
    static constexpr std::string_view fileName = "QuorvaneStandardSaveFile.qv";
    static constexpr std::string_view entryName = "QuorvaneStandardSaveFile";

    using Codec = RecordCodec<LocalSavePolicy>;

    // The entry's JSON; RecordFormatError for a non-finite plain number.
    static OrderedJson ToJson(const SaveFileModel& record);
    // RecordFormatError naming the field when the JSON is not a readable record.
    static SaveFileModel FromJson(const OrderedJson& json);

    static bool Exists(const engine::SaveStore& store);
    // Nothing is written when the record cannot be turned into JSON; the file
    // on disk stays as it was.
    static LocalWriteResult WriteLocal(engine::SaveStore& store, const SaveFileModel& record);
    static LocalLoadResult ReadLocal(const engine::SaveStore& store);
    // The same from the store's backup, the file as it was before the last save.
    static LocalLoadResult ReadLocalBackup(const engine::SaveStore& store);
};

} // namespace game
