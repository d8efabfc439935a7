/*
 * Translates the save record to and from the JSON of the local save and moves it through a
 * SaveStore. The policy's functions give big numbers and dates their local shape, while the codec
 * handles the record as a whole. Format errors travel as RecordFormatError and are caught in
 * WriteLocal and FromStore, which turn them into a LocalSaveError; ToJson and FromJson let them
 * through. The error's source tells whether the store or the record failed.
 */
#include "game/save/LocalSaveFormat.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

// The return relies on Fail not coming back, since the end iterator must not be dereferenced.
const OrderedJson& Member(const OrderedJson& json, const char* name, FieldPath& path) {
    const auto found = json.find(name);
    if (found == json.end())
        path.Fail(RecordErrorKind::BadValue, std::string("no \"") + name + "\" member");
    return *found;
}

// Shared by the main load and the backup load, so both report failures alike. A store failure
// returns before any conversion; its BadValue and empty path only fill the slots, and the source
// says which error counts.
LocalLoadResult FromStore(const engine::LoadResult& loaded) {
    LocalLoadResult result;
    if (!loaded.ok()) {
        result.error = LocalSaveError{LocalSaveError::Source::Store, loaded.error(), RecordErrorKind::BadValue, {},
                                      loaded.message()};
        return result;
    }
    try {
        result.record = LocalSaveFormat::FromJson(loaded.value());
    } catch (const RecordFormatError& error) {
        result.error = LocalSaveError{LocalSaveError::Source::Record, engine::StoreError::None, error.kind(),
                                      error.path(), error.what()};
    }
    return result;
}

} // namespace

OrderedJson LocalSavePolicy::WriteBigDouble(const numbers::BigDouble& value, FieldPath&) {
    OrderedJson out = OrderedJson::object();
    // JSON has no NaN or infinity, so such a mag is written as text, which ReadBigDouble accepts
    // back.
    if (std::isfinite(value.mag))
        out["mag"] = value.mag;
    else
        out["mag"] = JsonScalars::NonFiniteText(value.mag);
    out["layerStorage"] = value.layerStorage;
    return out;
}

numbers::BigDouble LocalSavePolicy::ReadBigDouble(const OrderedJson& json, FieldPath& path) {
    if (!json.is_object())
        RecordCodec<LocalSavePolicy>::WrongType(json, "a number object", path);
    double mag = 0.0;
    {
        // The scope puts the member's name on the path while it is read, so an error names the
        // exact field; the block ends it before layerStorage starts.
        FieldPath::Scope scope(path, "mag");
        const OrderedJson& magJson = Member(json, "mag", path);
        if (magJson.is_string()) {
            const std::optional<double> nonFinite =
                JsonScalars::ParseNonFiniteText(magJson.get_ref<const std::string&>());
            // A string counts only if ParseNonFiniteText accepts it; any other text is refused,
            // not taken as 0.
            if (!nonFinite)
                path.Fail(RecordErrorKind::BadValue, "not a number: " + JsonScalars::Show(magJson));
            mag = *nonFinite;
        } else if (magJson.is_number()) {
            mag = magJson.get<double>();
        } else {
            RecordCodec<LocalSavePolicy>::WrongType(magJson, "a number", path);
        }
    }
    std::uint64_t layerStorage = 0;
    {
        FieldPath::Scope scope(path, "layerStorage");
        layerStorage =
            RecordCodec<LocalSavePolicy>::ReadInteger<std::uint64_t>(Member(json, "layerStorage", path), path);
    }
    // Both parts are passed on as stored, so a blank number with all fields zero stays blank.
    return numbers::BigDouble::Raw(mag, layerStorage);
}

OrderedJson LocalSavePolicy::WriteDateTime(const DateTime& value, FieldPath&) {
    OrderedJson out = OrderedJson::object();
    out["ticks"] = value.Ticks;
    out["kind"] = static_cast<int>(value.Kind);
    return out;
}

DateTime LocalSavePolicy::ReadDateTime(const OrderedJson& json, FieldPath& path) {
    if (!json.is_object())
        RecordCodec<LocalSavePolicy>::WrongType(json, "a date object", path);
    DateTime value;
    {
        FieldPath::Scope scope(path, "ticks");
        value.Ticks = RecordCodec<LocalSavePolicy>::ReadInteger<std::int64_t>(Member(json, "ticks", path), path);
        // Ticks out of range are refused here, not clamped, because AddTicks works out the room
        // left from a value between 0 and MaxTicks.
        if (!DateTime::IsValidTicks(value.Ticks))
            path.Fail(RecordErrorKind::BadValue, "outside 0001-9999: " + std::to_string(value.Ticks));
    }
    {
        FieldPath::Scope scope(path, "kind");
        value.Kind = RecordCodec<LocalSavePolicy>::ReadValue<DateTimeKind>(Member(json, "kind", path), path);
    }
    return value;
}

OrderedJson LocalSaveFormat::ToJson(const SaveFileModel& record) { return Codec::Write(record); }

SaveFileModel LocalSaveFormat::FromJson(const OrderedJson& json) { return Codec::Read<SaveFileModel>(json); }

bool LocalSaveFormat::Exists(const engine::SaveStore& store) { return store.Exists(fileName); }

LocalWriteResult LocalSaveFormat::WriteLocal(engine::SaveStore& store, const SaveFileModel& record) {
    LocalWriteResult result;
    OrderedJson json;
    // The whole record is converted before the store is touched, so a field that cannot be written
    // leaves the existing save alone.
    try {
        json = ToJson(record);
    } catch (const RecordFormatError& error) {
        result.error = LocalSaveError{LocalSaveError::Source::Record, engine::StoreError::None, error.kind(),
                                      error.path(), error.what()};
        return result;
    }
    const engine::SaveResult saved = store.Save(fileName, entryName, json);
    if (!saved.ok())
        result.error =
            LocalSaveError{LocalSaveError::Source::Store, saved.error, RecordErrorKind::BadValue, {}, saved.message};
    return result;
}

LocalLoadResult LocalSaveFormat::ReadLocal(const engine::SaveStore& store) {
    return FromStore(store.Load(fileName, entryName));
}

// ReadLocal does not fall back to this by itself; the caller decides when to try the backup.
LocalLoadResult LocalSaveFormat::ReadLocalBackup(const engine::SaveStore& store) {
    return FromStore(store.LoadBackup(fileName, entryName));
}

} // namespace game
