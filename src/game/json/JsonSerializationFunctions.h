#pragma once

// JsonSerializationFunctions: the one set of JSON rules for every text the
// game keeps in the player's backend data (the cloud copy of the save record,
// its reset backup, the error log, title content).
//
//   - compact text, members in declaration order, null written as null;
//   - a BigDouble as its text form (BigDoubleConverter);
//   - doubles and floats as numbers that read back the same (a float by its
//     shortest text), integers and enumerations as integers, bools as bools;
//   - DateTime as round-trip ISO 8601 (IsoDateTime), Guid as lower-case
//     8-4-4-4-12 text, a map from Guid as an object keyed by that text;
//   - reading builds every object, list and map anew; members the type does
//     not have are ignored, a "$type" member among them, so no embedded type
//     name has any effect.
//
// Deserialize throws RecordFormatError: NotJson for malformed text (among it
// a number beyond the range of a double and nesting past
// engine::kMaxJsonDepth), and the codec's errors (a null nested record, a
// wrong type, a non-finite number) naming the field. Serialize throws it for
// a non-finite plain number.

#include "game/json/BigDoubleConverter.h"
#include "game/json/IsoDateTime.h"
#include "game/json/RecordCodec.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

// How the cloud form writes the two value types the forms disagree on.
struct CloudJsonPolicy {
    static OrderedJson WriteBigDouble(const numbers::BigDouble& value, FieldPath&) {
        return BigDoubleConverter::WriteJson(value);
    }
    static numbers::BigDouble ReadBigDouble(const OrderedJson& json, FieldPath&) {
        return BigDoubleConverter::ReadJson(json);
    }
    static OrderedJson WriteDateTime(const DateTime& value, FieldPath&) { return IsoDateTime::Write(value); }
    static DateTime ReadDateTime(const OrderedJson& json, FieldPath& path);
};

class JsonSerializationFunctions {
public:
    using Codec = RecordCodec<CloudJsonPolicy>;

    template <class T>
    static std::string Serialize(const T& item) {
        return Dump(Codec::Write(item));
    }

    template <class T>
    static T Deserialize(std::string_view item) {
        return Codec::Read<T>(Parse(item));
    }

    // The same, for callers that hold the JSON value itself.
    template <class T>
    static OrderedJson ToJson(const T& item) {
        return Codec::Write(item);
    }
    template <class T>
    static T FromJson(const OrderedJson& json) {
        return Codec::Read<T>(json);
    }

    // The bytes as UTF-8 text; a malformed sequence becomes U+FFFD.
    static std::string BytesToString(std::span<const std::uint8_t> byteArray);

    static std::string Dump(const OrderedJson& json);
    // RecordFormatError (NotJson) for text that engine::ParseJsonText refuses.
    static OrderedJson Parse(std::string_view text);

    // The converter's log sink back to the engine log.
    static void ResetForTests();
};

} // namespace game
