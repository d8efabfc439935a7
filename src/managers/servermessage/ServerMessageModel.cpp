/*
 * Turns the key and value strings of a push message into a server message, or into the reason why
 * there is none. ReadServerMessage looks up each key through Field, tests the values with the
 * small readers and stops at the first fault. The model is built apart and handed over last, so a
 * result never holds both a message and an error.
 */
#include "managers/servermessage/ServerMessageModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Null means the key is absent, which callers keep apart from an empty value. The pointer leads
// into data and is good only while that entry stays in the map.
const std::string* Field(const PushMessageData& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() ? &found->second : nullptr;
}

// Only the letter case is forgiven: "TRUE" gives true, but "yes" gives no value, which the caller
// reports as an error.
std::optional<bool> ReadFlag(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}

// The whole text must be the number: no sign games, no trailing words.
std::optional<double> ReadAmount(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that does not fit: "250" is used up and gives 250,
    // while "250 gems" stops early and is refused. "inf" and "nan" parse as well, hence the
    // isfinite test.
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}

}  // namespace

ServerMessageFromPush ReadServerMessage(const PushMessageData& data) {
    ServerMessageFromPush result;
    const std::string* title = Field(data, "Title");
    if (title == nullptr) return result;
    // Taken before the checks below, so a refused message still carries its id.
    if (const std::string* id = Field(data, "MessageId")) result.messageId = *id;
    if (IsBlank(*title)) {
        result.error = "the title is blank";
        return result;
    }
    const std::string* one = Field(data, "MessageOne");
    if (one == nullptr || IsBlank(*one)) {
        result.error = "MessageOne is missing or blank";
        return result;
    }
    ServerMessageModel message;
    message.Title = *title;
    message.MessageOne = *one;
    if (const std::string* two = Field(data, "MessageTwo")) message.MessageTwo = *two;
    if (const std::string* flag = Field(data, "IsGemAward")) {
        const std::optional<bool> award = ReadFlag(*flag);
        if (!award) {
            result.error = "IsGemAward is \"" + *flag + "\", not true or false";
            return result;
        }
        message.IsGemAward = *award;
    }
    // Without an award the amount is not even looked at and stays 0.
    if (message.IsGemAward) {
        const std::string* amount = Field(data, "GemAwardAmount");
        const std::optional<double> gems = amount != nullptr ? ReadAmount(*amount) : std::nullopt;
        if (!gems) {
            result.error = "a gem award needs GemAwardAmount as a number of 0 or more";
            return result;
        }
        message.GemAwardAmount = *gems;
    }
    result.message = std::move(message);
    return result;
}

}  // namespace game
