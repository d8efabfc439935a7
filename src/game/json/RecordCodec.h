#pragma once

// RecordCodec: turns a saved record into JSON and back, field by field, for
// both persisted forms. A record type lists its fields with a static
// Fields(self, visit) in stored order; the codec writes every field under its
// name in that order and, on read, starts from a new record and replaces only
// the fields present, at every depth. A form differs only in how it writes big
// numbers and times: the Policy supplies those.
//
// Reading is strict everywhere else: a null nested record or map, a value of
// the wrong JSON type, a non-finite plain number, an unknown enumeration value
// or a Guid that does not parse throws RecordFormatError naming the field.
// An enumeration field's type needs an IsDefinedValue(value) beside it.
// Writing refuses a non-finite plain number the same way, so nothing is ever
// written that could not be read back.

#include "game/helpers/Guid.h"
#include "game/json/RecordFormatError.h"
#include "game/save/DateTime.h"
#include "numbers/BigDouble.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

using OrderedJson = nlohmann::ordered_json;

// The field path of the value at hand, grown and cut back as the codec walks.
class FieldPath {
public:
    // Marks a scope of a map key or list index: "Name[key]" rather than "Name.key".
    struct Key {};

    class Scope {
    public:
        Scope(FieldPath& path, std::string_view name) : path_(path), size_(path.text_.size()) {
            if (!path.text_.empty())
                path.text_ += '.';
            path.text_ += name;
        }
        Scope(FieldPath& path, std::string_view key, Key) : path_(path), size_(path.text_.size()) {
            path.text_ += '[';
            path.text_ += key;
            path.text_ += ']';
        }
        ~Scope() { path_.text_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldPath& path_;
        std::size_t size_;
    };

    const std::string& text() const { return text_; }
    [[noreturn]] void Fail(RecordErrorKind kind, const std::string& detail) const {
        throw RecordFormatError(kind, text_, detail);
    }

private:
    std::string text_;
};

// The plain-number and text rules both forms share.
struct JsonScalars {
    // "NaN", "Infinity", "-Infinity": the texts a non-finite double is kept as.
    static std::string NonFiniteText(double value);
    static std::optional<double> ParseNonFiniteText(std::string_view text);

    // The double whose shortest text is the float's shortest text, so 0.1f is
    // written "0.1" and reads back as the same float.
    static double FloatAsShortestDouble(float value);
    // The float a double stands for; none when it lies outside the float range.
    static std::optional<float> DoubleToFloat(double value);

    // Text as valid UTF-8: a malformed sequence becomes U+FFFD, as a UTF-8
    // decoder would show it. The JSON writer refuses malformed text outright.
    static std::string ValidUtf8(std::string_view bytes);

    // A JSON value as text for a message; never throws on odd text.
    static std::string Show(const OrderedJson& value);
    // Name of a JSON value's type, for messages.
    static const char* TypeName(const OrderedJson& value);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) const {}
};
template <class T>
concept SavedRecord = requires(T& value, FieldProbe probe) { T::Fields(value, probe); };

template <class T>
inline constexpr bool kUnsupportedField = false;

template <class Policy>
class RecordCodec {
public:
    template <class T>
    static OrderedJson Write(const T& value) {
        FieldPath path;
        OrderedJson out;
        WriteValue(out, value, path);
        return out;
    }

    template <class T>
    static T Read(const OrderedJson& json) {
        FieldPath path;
        return ReadValue<T>(json, path);
    }

    template <class T>
    static void WriteValue(OrderedJson& out, const T& value, FieldPath& path) {
        if constexpr (std::is_same_v<T, bool>) {
            out = value;
        } else if constexpr (std::is_same_v<T, double>) {
            if (!std::isfinite(value))
                path.Fail(RecordErrorKind::NonFinite, "cannot keep " + JsonScalars::NonFiniteText(value));
            out = value;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!std::isfinite(value))
                path.Fail(RecordErrorKind::NonFinite, "cannot keep " + JsonScalars::NonFiniteText(value));
            out = JsonScalars::FloatAsShortestDouble(value);
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            out = value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = JsonScalars::ValidUtf8(value);
        } else if constexpr (std::is_same_v<T, Guid>) {
            out = value.ToString();
        } else if constexpr (std::is_same_v<T, numbers::BigDouble>) {
            out = Policy::WriteBigDouble(value, path);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            out = Policy::WriteDateTime(value, path);
        } else if constexpr (IsOptional<T>::value) {
            if (value)
                WriteValue(out, *value, path);
            else
                out = nullptr;
        } else if constexpr (IsMap<T>::value) {
            out = OrderedJson::object();
            for (const auto& [key, item] : value) {
                const std::string keyText = KeyText(key);
                FieldPath::Scope scope(path, keyText, FieldPath::Key{});
                WriteValue(out[keyText], item, path);
            }
        } else if constexpr (IsVector<T>::value) {
            out = OrderedJson::array();
            for (std::size_t i = 0; i < value.size(); ++i) {
                FieldPath::Scope scope(path, std::to_string(i), FieldPath::Key{});
                OrderedJson item;
                WriteValue(item, value[i], path);
                out.push_back(std::move(item));
            }
        } else if constexpr (SavedRecord<T>) {
            out = OrderedJson::object();
            T::Fields(value, [&](const char* name, const auto& field) {
                FieldPath::Scope scope(path, name);
                WriteValue(out[name], field, path);
            });
        } else {
            static_assert(kUnsupportedField<T>, "no JSON form for this field type");
        }
    }

    template <class T>
    static T ReadValue(const OrderedJson& json, FieldPath& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean())
                WrongType(json, "a boolean", path);
            return json.get<bool>();
        } else if constexpr (std::is_same_v<T, double>) {
            return ReadFiniteNumber(json, path);
        } else if constexpr (std::is_same_v<T, float>) {
            const double number = ReadFiniteNumber(json, path);
            const std::optional<float> value = JsonScalars::DoubleToFloat(number);
            if (!value)
                path.Fail(RecordErrorKind::NonFinite, "outside the float range: " + JsonScalars::Show(json));
            return *value;
        } else if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            const T value = static_cast<T>(ReadInteger<Underlying>(json, path));
            if (!IsDefinedValue(value))
                path.Fail(RecordErrorKind::BadValue, "no such value: " + JsonScalars::Show(json));
            return value;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger<T>(json, path);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string())
                WrongType(json, "a string", path);
            return json.get<std::string>();
        } else if constexpr (std::is_same_v<T, Guid>) {
            if (!json.is_string())
                WrongType(json, "a Guid text", path);
            return ParseGuid(json.get_ref<const std::string&>(), path);
        } else if constexpr (std::is_same_v<T, numbers::BigDouble>) {
            return Policy::ReadBigDouble(json, path);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return Policy::ReadDateTime(json, path);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null())
                return std::nullopt;
            return ReadValue<typename T::value_type>(json, path);
        } else if constexpr (IsMap<T>::value) {
            RequireObject(json, path);
            T result;
            for (const auto& [keyText, item] : json.items()) {
                FieldPath::Scope scope(path, keyText, FieldPath::Key{});
                auto key = ParseKey<typename T::key_type>(keyText, path);
                if (result.find(key) != result.end())
                    path.Fail(RecordErrorKind::BadValue, "the same key twice");
                result.emplace(std::move(key), ReadValue<typename T::mapped_type>(item, path));
            }
            return result;
        } else if constexpr (IsVector<T>::value) {
            if (json.is_null())
                path.Fail(RecordErrorKind::NullRecord, "null where a list is needed");
            if (!json.is_array())
                WrongType(json, "an array", path);
            T result;
            result.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                FieldPath::Scope scope(path, std::to_string(i), FieldPath::Key{});
                result.push_back(ReadValue<typename T::value_type>(json[i], path));
            }
            return result;
        } else if constexpr (SavedRecord<T>) {
            RequireObject(json, path);
            // A new record first: every field the text leaves out keeps the
            // value a new record has.
            T result{};
            T::Fields(result, [&](const char* name, auto& field) {
                const auto found = json.find(name);
                if (found == json.end())
                    return;
                FieldPath::Scope scope(path, name);
                field = ReadValue<std::remove_cvref_t<decltype(field)>>(*found, path);
            });
            return result;
        } else {
            static_assert(kUnsupportedField<T>, "no JSON form for this field type");
        }
    }

    [[noreturn]] static void WrongType(const OrderedJson& json, const char* wanted, const FieldPath& path) {
        if (json.is_null())
            path.Fail(RecordErrorKind::WrongType, std::string("null where ") + wanted + " is needed");
        path.Fail(RecordErrorKind::WrongType,
                  std::string("expected ") + wanted + ", found " + JsonScalars::TypeName(json));
    }

    static double ReadFiniteNumber(const OrderedJson& json, const FieldPath& path) {
        if (json.is_string()) {
            if (JsonScalars::ParseNonFiniteText(json.get_ref<const std::string&>()))
                path.Fail(RecordErrorKind::NonFinite, "needs a finite number, found " + JsonScalars::Show(json));
        }
        if (!json.is_number())
            WrongType(json, "a number", path);
        const double value = json.get<double>();
        if (!std::isfinite(value))
            path.Fail(RecordErrorKind::NonFinite, "needs a finite number, found " + JsonScalars::Show(json));
        return value;
    }

    template <class T>
    static T ReadInteger(const OrderedJson& json, const FieldPath& path) {
        if (!json.is_number_integer())
            WrongType(json, "an integer", path);
        if (json.is_number_unsigned()) {
            const std::uint64_t value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                path.Fail(RecordErrorKind::BadValue, "integer out of range: " + JsonScalars::Show(json));
            return static_cast<T>(value);
        }
        const std::int64_t value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0)
                path.Fail(RecordErrorKind::BadValue, "integer out of range: " + JsonScalars::Show(json));
        } else {
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                path.Fail(RecordErrorKind::BadValue, "integer out of range: " + JsonScalars::Show(json));
        }
        return static_cast<T>(value);
    }

private:
    static void RequireObject(const OrderedJson& json, const FieldPath& path) {
        if (json.is_null())
            path.Fail(RecordErrorKind::NullRecord, "null where a record is needed");
        if (!json.is_object())
            WrongType(json, "an object", path);
    }

    static Guid ParseGuid(const std::string& text, const FieldPath& path) {
        const std::optional<Guid> guid = Guid::TryParse(text);
        if (!guid)
            path.Fail(RecordErrorKind::BadValue, "not a Guid: \"" + JsonScalars::ValidUtf8(text) + "\"");
        return *guid;
    }

    static std::string KeyText(const Guid& key) { return key.ToString(); }
    static std::string KeyText(const std::string& key) { return JsonScalars::ValidUtf8(key); }

    template <class K>
    static K ParseKey(const std::string& text, const FieldPath& path) {
        if constexpr (std::is_same_v<K, Guid>)
            return ParseGuid(text, path);
        else if constexpr (std::is_same_v<K, std::string>)
            return text;
        else
            static_assert(kUnsupportedField<K>, "map keys are Guids or texts");
    }
};

} // namespace game
