#pragma once

// BigDoubleConverter: a BigDouble in the cloud copy is a JSON string holding
// its text form. A member that is not a string or does not parse does not
// stop the record: it is logged as an exception record and read as the blank
// value (both raw fields zero).
//
// The log goes to a sink so the remote error log can take it; until one is
// set, the engine log gets it.

#include "engine/core/Log.h"
#include "numbers/BigDouble.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

namespace game {

class BigDoubleConverter {
public:
    using LogSink = std::function<void(std::string_view message, std::string_view stackTrace, engine::LogType type)>;

    template <class T>
    static constexpr bool CanConvert() {
        return std::is_same_v<T, numbers::BigDouble>;
    }

    static nlohmann::ordered_json WriteJson(const numbers::BigDouble& value);
    static numbers::BigDouble ReadJson(const nlohmann::ordered_json& token);

    // An empty sink restores the engine log.
    static void SetLogSink(LogSink sink);
    static void ResetForTests();
};

} // namespace game
