#pragma once

// ContentNode: a typed view of one value of a content file. Every read checks
// the type and the range the game needs and, when the data is wrong, throws a
// ContentError that names the file, the entry and the field path
// ("autobuyers[2].tickCost"), so readers of the game's data stay short:
//
//   game::ContentNode entry = root["GameController"].Named("GameController");
//   entry.AllowOnly({"saveCooldown"});
//   float cooldown = entry.FloatOr("saveCooldown", 60.0f, game::ContentNode::Range::Positive);
//
// Ids and references go to the content set that owns the file: ids must be
// unique across all files, and every reference must name an id somewhere in
// the content, which the set checks once every file was read.

#include "game/helpers/Guid.h"
#include "numbers/BigDouble.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class ContentSet;

class ContentNode {
public:
    enum class Range {
        Any,          // any finite number
        NonNegative,  // finite, >= 0
        Positive,     // finite, > 0 (periods, divisors, ratios)
    };

    ContentNode(const nlohmann::ordered_json& value, ContentSet& set, std::string file, std::string path,
                std::string entry);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    // The entry errors are reported under: the designer's name where the
    // reader set one (Named), else the path.
    const std::string& entry() const { return entry_.empty() ? path_ : entry_; }
    const nlohmann::ordered_json& json() const { return *value_; }

    // The same value, reported as the named entry from here down.
    ContentNode Named(std::string entry) const;

    bool IsObject() const { return value_->is_object(); }
    bool Has(std::string_view key) const;
    // A member that must be there (and the value must be an object).
    ContentNode operator[](std::string_view key) const;
    std::optional<ContentNode> Find(std::string_view key) const;
    // Refuses members the reader does not know: a misspelt field would
    // otherwise be dropped without a word.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    // The elements of an array, with paths "key[i]".
    std::vector<ContentNode> Elements() const;

    std::string String() const;
    bool Bool() const;
    double Number(Range range = Range::Any) const;
    // As Number, and also within a float's range.
    float Float(Range range = Range::Any) const;
    int Int(Range range = Range::Any) const;
    // A big number written as text, read with the number library's parser;
    // NaN and infinities are refused.
    numbers::BigDouble BigNumber(Range range = Range::Any) const;
    // A Guid in text form.
    Guid GuidValue() const;
    // This entry's identity: a Guid no other entry of the content may carry.
    Guid Id() const;
    // A Guid that must name an entry of the content (checked at the end).
    Guid Reference() const;

    // Optional members: the fallback when the member is absent.
    double NumberOr(std::string_view key, double fallback, Range range = Range::Any) const;
    float FloatOr(std::string_view key, float fallback, Range range = Range::Any) const;
    bool BoolOr(std::string_view key, bool fallback) const;
    std::string StringOr(std::string_view key, std::string fallback) const;

    [[noreturn]] void Fail(const std::string& detail) const;

private:
    ContentNode Child(const nlohmann::ordered_json& value, std::string path) const;
    void CheckRange(double value, Range range) const;
    const char* TypeName() const;

    const nlohmann::ordered_json* value_;
    ContentSet* set_;
    std::string file_;
    std::string path_;
    std::string entry_;
};

} // namespace game
