#pragma once

// What a store operation gives back: the value, or exactly why there is none.
// A failed load never hands out an empty record.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class StoreError {
    None,
    FileMissing,
    EntryMissing,
    WrongPasswordOrTampered, // the authentication tag does not match
    Truncated,               // our header, but the file is cut short
    NotOurFormat,            // no header of ours, an unknown version, or bad parameters
    JsonDamaged,             // decrypts, but is not a JSON object of entries
    ReadFailed,              // the file is there but cannot be read
    WriteFailed,
};

std::string_view StoreErrorName(StoreError error);

class LoadResult {
public:
    static LoadResult Success(nlohmann::ordered_json value) { return LoadResult(StoreError::None, {}, std::move(value)); }
    static LoadResult Failure(StoreError error, std::string message) { return LoadResult(error, std::move(message), {}); }

    bool ok() const { return error_ == StoreError::None; }
    explicit operator bool() const { return ok(); }
    StoreError error() const { return error_; }
    const std::string& message() const { return message_; }

    // Only for a successful result; asking a failure for its value is a bug.
    const nlohmann::ordered_json& value() const
    {
        if (!ok())
            throw std::logic_error("no value in a failed load: " + message_);
        return value_;
    }

private:
    LoadResult(StoreError error, std::string message, nlohmann::ordered_json value)
        : error_(error), message_(std::move(message)), value_(std::move(value)) {}

    StoreError error_;
    std::string message_;
    nlohmann::ordered_json value_;
};

struct SaveResult {
    StoreError error = StoreError::None;
    std::string message;

    bool ok() const { return error == StoreError::None; }
    explicit operator bool() const { return ok(); }
};

} // namespace engine
