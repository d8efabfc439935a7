/*
 * Holds the text end of the JSON rules: parsing, dumping, decoding bytes and reading dates.
 * Failures to parse a text or a date surface as RecordFormatError.
 */
#include "game/json/JsonSerializationFunctions.h"

#include "engine/storage/JsonText.h"

#include <utility>

namespace game {

DateTime CloudJsonPolicy::ReadDateTime(const OrderedJson& json, FieldPath& path) {
    if (!json.is_string())
        RecordCodec<CloudJsonPolicy>::WrongType(json, "a date text", path);
    // WrongType does not return, so json is a string here; Fail likewise throws, so value is set
    // when dereferenced.
    const std::optional<DateTime> value = IsoDateTime::Parse(json.get_ref<const std::string&>());
    if (!value)
        path.Fail(RecordErrorKind::BadValue, "not a date: " + JsonScalars::Show(json));
    return *value;
}

std::string JsonSerializationFunctions::BytesToString(std::span<const std::uint8_t> byteArray) {
    return JsonScalars::ValidUtf8(
        std::string_view(reinterpret_cast<const char*>(byteArray.data()), byteArray.size()));
}

std::string JsonSerializationFunctions::Dump(const OrderedJson& json) {
    // Indent -1 gives compact text, and the replace handler substitutes malformed UTF-8 where the
    // default handler would throw.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson JsonSerializationFunctions::Parse(std::string_view text) {
    engine::JsonTextResult parsed = engine::ParseJsonText(text);
    // The field path is empty because the text fails before any field is reached.
    if (!parsed.ok())
        throw RecordFormatError(RecordErrorKind::NotJson, {}, "the text " + parsed.Describe());
    return std::move(*parsed.value);
}

void JsonSerializationFunctions::ResetForTests() { BigDoubleConverter::ResetForTests(); }

} // namespace game
