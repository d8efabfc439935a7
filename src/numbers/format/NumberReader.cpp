/*
 * Reads a decimal text in two passes: a hand-written scan checks the whole grammar and notes where
 * mantissa and exponent lie, then from_chars converts the part after the sign. When the result
 * leaves the double range, the size of the written number decides between infinity and zero. The
 * sign goes on last, and the finite variant only filters that result.
 */
#include "numbers/format/NumberReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace numbers::format {

namespace {

// Tab to carriage return are the control characters 9 to 13, compared directly so that the process
// locale has no say.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scientific exponent of a text from_chars found out of range: where the first
// non-zero digit sits, plus the written exponent (saturated). Only its sign
// matters, and out of range it is far from zero either way.
long long ApproximateExponent(std::string_view mantissa, std::string_view exponent) {
    const std::size_t point = mantissa.find('.');
    const std::size_t intLength = point == std::string_view::npos ? mantissa.size() : point;
    long long leading = 0;
    bool found = false;
    for (std::size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (mantissa[i] == '.')
            continue;
        if (mantissa[i] != '0') {
            found = true;
            // Counts places from the point: the first non-zero digit of "123.4" gives 2, that of
            // "0.001" gives -3.
            leading = i < intLength ? static_cast<long long>(intLength - i - 1)
                                    : -static_cast<long long>(i - intLength);
        }
    }
    if (!found)
        return 0;
    constexpr long long cap = 1'000'000'000'000LL;
    long long written = 0;
    bool minus = false;
    std::size_t i = 0;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) {
        minus = exponent[i] == '-';
        ++i;
    }
    // Testing the cap before each step keeps written below 1e13, so a very long exponent cannot
    // overflow the signed type.
    for (; i < exponent.size(); ++i)
        if (written < cap)
            written = written * 10 + (exponent[i] - '0');
    return leading + (minus ? -written : written);
}

} // namespace

std::optional<double> ReadNumber(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;

    // The grammar, checked here in full: from_chars alone would take "inf",
    // "nan" and a bare prefix of a longer text.
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaBegin = i;
    std::size_t digits = 0;
    while (i < end && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while ".", "+" and
    // an empty text stop here.
    if (digits == 0)
        return std::nullopt;
    const std::size_t mantissaEnd = i;
    std::size_t exponentBegin = end;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        exponentBegin = i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentDigits = i;
        while (i < end && IsDigit(text[i]))
            ++i;
        if (i == exponentDigits)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    // from_chars rejects a leading plus, so the sign stays out of its range and is applied at the
    // end; "-0" thus gives -0.0.
    const char* first = text.data() + mantissaBegin;
    const char* last = text.data() + end;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars leaves value unchanged on this error, so the side is worked out here: "1e400"
    // gives 400 and infinity, "1e-400" gives -400 and zero.
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view mantissa = text.substr(mantissaBegin, mantissaEnd - mantissaBegin);
        const std::string_view exponent =
            exponentBegin < end ? text.substr(exponentBegin, end - exponentBegin) : std::string_view();
        value = ApproximateExponent(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt; // the grammar above and from_chars disagree: refuse rather than guess
    }
    return negative ? -value : value;
}

std::optional<double> ReadFiniteNumber(std::string_view text) {
    const auto value = ReadNumber(text);
    // An underflow to zero is finite and still passes.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace numbers::format
