/*
 * Turns a failure kind, a field path and a detail into the single line of text that the exception
 * carries, while the object keeps kind and path apart.
 */
#include "game/json/RecordFormatError.h"

namespace game {

std::string_view RecordErrorKindName(RecordErrorKind kind) {
    switch (kind) {
    case RecordErrorKind::NotJson: return "NotJson";
    case RecordErrorKind::NullRecord: return "NullRecord";
    case RecordErrorKind::WrongType: return "WrongType";
    case RecordErrorKind::NonFinite: return "NonFinite";
    case RecordErrorKind::BadValue: return "BadValue";
    }
    return "Unknown";
}

namespace {
std::string Describe(RecordErrorKind kind, const std::string& path, const std::string& detail) {
    std::string text(RecordErrorKindName(kind));
    text += " at ";
    text += path.empty() ? std::string("(record)") : path;
    text += ": ";
    text += detail;
    return text;
}
} // namespace

// The base is built before the members, so Describe reads the full path before it is moved into
// path_.
RecordFormatError::RecordFormatError(RecordErrorKind kind, std::string path, const std::string& detail)
    : std::runtime_error(Describe(kind, path, detail)), kind_(kind), path_(std::move(path)) {}

} // namespace game
