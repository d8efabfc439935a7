#include "game/json/RecordCodec.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace game {

std::string JsonScalars::NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return {};
}

std::optional<double> JsonScalars::ParseNonFiniteText(std::string_view text) {
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

double JsonScalars::FloatAsShortestDouble(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    if (written.ec == std::errc()) {
        const auto read = std::from_chars(text, written.ptr, shortest);
        // The shortest text always reads back as the float; if it somehow did
        // not, the exact widening is the safe form.
        if (read.ec == std::errc() && DoubleToFloat(shortest) == value &&
            std::signbit(shortest) == std::signbit(value))
            return shortest;
    }
    return static_cast<double>(value);
}

std::optional<float> JsonScalars::DoubleToFloat(double value) {
    constexpr double floatMax = static_cast<double>(std::numeric_limits<float>::max());
    // Half a float step above the largest float: from here on a value rounds
    // to infinity, below it to the largest float.
    constexpr double overflow = 3.4028235677973366e38;
    if (std::isnan(value))
        return std::nullopt;
    const double magnitude = std::fabs(value);
    if (magnitude >= overflow)
        return std::nullopt;
    if (magnitude > floatMax)
        return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

std::string JsonScalars::ValidUtf8(std::string_view bytes) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            out += replacement;
            ++i;
            continue;
        }
        // A sequence cut short is replaced once, and reading goes on at the
        // byte that broke it.
        std::size_t good = 1;
        while (good < length && i + good < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + good]);
            const unsigned char min = good == 1 ? low : 0x80;
            const unsigned char max = good == 1 ? high : 0xBF;
            if (next < min || next > max)
                break;
            ++good;
        }
        if (good == length)
            out.append(bytes.substr(i, length));
        else
            out += replacement;
        i += good;
    }
    return out;
}

std::string JsonScalars::Show(const OrderedJson& value) {
    std::string text = value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    // Messages name the value, they need not carry all of a long one.
    if (text.size() > 80)
        text = text.substr(0, 77) + "...";
    return text;
}

const char* JsonScalars::TypeName(const OrderedJson& value) {
    if (value.is_number_float())
        return "a fractional number";
    if (value.is_number())
        return "an integer";
    return value.type_name();
}

} // namespace game
