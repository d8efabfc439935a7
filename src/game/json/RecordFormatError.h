#pragma once

// Why a stored record could not be read or written, and where: the path names
// the field ("Resources.Gems", "AutoBuyers[<guid>].Level.mag"). A record that
// fails is never read halfway: the caller gets this error and no record.

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

enum class RecordErrorKind {
    NotJson,    // the text is not JSON at all
    NullRecord, // null where a nested record or map is needed
    WrongType,  // a JSON value of the wrong type for the field
    NonFinite,  // NaN or an infinity where the field needs a finite number
    BadValue,   // the right type, but not a value the field can hold
};

std::string_view RecordErrorKindName(RecordErrorKind kind);

class RecordFormatError : public std::runtime_error {
public:
    RecordFormatError(RecordErrorKind kind, std::string path, const std::string& detail);

    RecordErrorKind kind() const { return kind_; }
    // Empty for the record itself.
    const std::string& path() const { return path_; }

private:
    RecordErrorKind kind_;
    std::string path_;
};

} // namespace game
