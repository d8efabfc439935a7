#pragma once

// Reading JSON text that comes from outside the program: settings, prefs,
// designer data, the save file, the cloud copy. The library's own parse
// throws two kinds of error (a syntax error, and a number beyond the range
// of a double such as 1e400, which is not a syntax error), and it builds
// documents of any depth, which copying and writing them out then walk by
// recursion until the stack runs out. ParseJsonText does neither: every
// fault is a result, and nesting deeper than a limit is refused.
//
// The message names the fault and the byte, never the text around it: a
// settings file's text may hold the save password.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Far beyond any file of ours, far below where the recursive walks of a
// document get near the end of the stack.
inline constexpr std::size_t kMaxJsonDepth = 128;

enum class JsonTextFault {
    None,
    Syntax,           // not JSON
    NumberOutOfRange, // a number no double can hold
    TooDeep,          // arrays and objects nested deeper than the limit
};

struct JsonTextResult {
    std::optional<nlohmann::ordered_json> value;
    JsonTextFault fault = JsonTextFault::None;
    // Where the parser stopped (1 is the first byte); 0 when it does not say.
    std::size_t byte = 0;

    bool ok() const { return value.has_value(); }
    // What is wrong, to follow the text's name: "is not valid JSON (at byte
    // 12)", "holds a number beyond the range of a double (at byte 9)", "is
    // nested deeper than 128 levels".
    std::string Describe() const;
};

JsonTextResult ParseJsonText(std::string_view text);

} // namespace engine
