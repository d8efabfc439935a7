#pragma once

// The one place where numbers become texts, for the screens and for the
// persisted forms alike. It writes the platform format rules the game's texts
// were designed with, so the same double gives the same text on every machine
// and in every process locale.
//
// Patterns:
//   "" "G" "g"        general: 15 significant digits (7 for a float, every digit
//                     of an integer), trailing zeros dropped, fixed notation when
//                     the decimal exponent after rounding is -4..14 (-4..6 for a
//                     float), else "E", a sign and at least two exponent digits:
//                     1E+15, 1E-05, 1.23456789012346E+15; "0" for 0 and -0.0
//   "G<k>"            the same with k significant digits
//   "0.00".."0.00000" at least one integer digit, exactly k decimals
//   "#.##".."#.#####" no integer digit when it is zero, at most k decimals,
//                     trailing zeros and a bare point dropped; the empty text
//                     when the value rounds to zero (negatives too)
//   "0" "00" "000" "0000"  a whole number left-padded with zeros, the minus in
//                     front of the digits ("-05")
//                     (more generally: "#" or n zeros, then optionally "." with
//                     zeros for forced and "#" for optional decimals, as "0.##")
//   "N<k>" "N"        fixed, k decimals (2 without k), group separators: "1,234.50"
//   "F<k>" "F"        fixed, k decimals (2 without k), no group separators
//   "E<k>" "E"        one integer digit, k decimals (6 without k), "E", a sign,
//                     at least three exponent digits: "1.23E+004"; "e<k>" writes "e"
//
// Rounding of every fixed and exponent form: the double is first taken to 15
// significant digits (a float to 7), then that decimal text is cut at the last
// shown digit, halves away from zero. So 9.999 gives "10.00" with "0.00" and
// 1.005 gives "1.01", where the binary value alone would round down. Integers
// are rounded from their exact digits. A value that shows only zeros is written
// without a minus sign. NaN and the infinities write the culture's symbols.
// Counts above 99 (decimals, digits, zeros) and any other pattern throw
// FormatError; nothing is appended then.

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "numbers/NumberErrors.h"
#include "numbers/format/Culture.h"

namespace numbers::format {

void AppendFormat(std::string& out, double value, std::string_view pattern,
                  const Culture& culture = Culture::Invariant());
std::string Format(double value, std::string_view pattern, const Culture& culture = Culture::Invariant());

void AppendGeneral(std::string& out, double value, const Culture& culture = Culture::Invariant());

// A short text built on the stack and turned into a std::string once, for
// writers whose texts have a known bound (the persisted number texts): the
// string then allocates at most once, at its final length, instead of
// growing char by char. Writing past the capacity throws FormatError and
// keeps what fitted; the invariant culture never gets near it.
class TextBuffer {
public:
    static constexpr std::size_t kCapacity = 96;

    void operator+=(char c) {
        Reserve(1);
        data_[size_++] = c;
    }
    void operator+=(std::string_view text) { append(text.data(), text.data() + text.size()); }
    void append(std::string_view text) { *this += text; }
    void append(const char* first, const char* last) {
        const auto count = static_cast<std::size_t>(last - first);
        Reserve(count);
        std::memcpy(data_ + size_, first, count);
        size_ += count;
    }
    void append(std::size_t count, char c) {
        Reserve(count);
        std::memset(data_ + size_, c, count);
        size_ += count;
    }
    // For the number writers, which write a number straight into the
    // buffer: room() characters are free from tail() on, and Extend(count)
    // takes the first count of them into the text.
    std::size_t room() const noexcept { return kCapacity - size_; }
    char* tail() noexcept { return data_ + size_; }
    void Extend(std::size_t count) {
        Reserve(count);
        size_ += count;
    }
    std::size_t size() const noexcept { return size_; }
    std::string_view view() const noexcept { return {data_, size_}; }
    std::string str() const { return std::string(data_, size_); }

private:
    void Reserve(std::size_t count) const {
        if (count > kCapacity - size_)
            throw FormatError("Number text longer than its buffer");
    }

    char data_[kCapacity];
    std::size_t size_ = 0;
};

void AppendGeneral(TextBuffer& out, double value, const Culture& culture = Culture::Invariant());
// The same in the invariant culture, without looking the culture up: the
// persisted texts write every number this way.
void AppendInvariantGeneral(TextBuffer& out, double value);
// "<mantissa><between><exponent>", both in the invariant general format,
// built straight into its string: the persisted text of a layer-1 value,
// whose mantissa lies in [1, 10) and whose exponent is a whole number, has
// a quicker path for each.
std::string InvariantMantissaExponent(double mantissa, char between, double exponent);
std::string General(double value, const Culture& culture = Culture::Invariant());

// One argument of a composite format. It only views a text argument, so keep
// it to the call it is made for.
class FormatArg {
public:
    enum class Kind : unsigned char { Text, Double, Float, Signed, Unsigned };

    FormatArg(std::string_view text) noexcept : kind_(Kind::Text), text_(text) {}     // NOLINT
    FormatArg(const std::string& text) noexcept : kind_(Kind::Text), text_(text) {}   // NOLINT
    FormatArg(const char* text) noexcept                                              // NOLINT
        : kind_(Kind::Text), text_(text ? std::string_view(text) : std::string_view()) {}
    FormatArg(double value) noexcept : kind_(Kind::Double) { number_.d = value; }      // NOLINT
    FormatArg(float value) noexcept : kind_(Kind::Float) { number_.f = value; }        // NOLINT
    FormatArg(int value) noexcept : FormatArg(static_cast<long long>(value)) {}        // NOLINT
    FormatArg(long value) noexcept : FormatArg(static_cast<long long>(value)) {}       // NOLINT
    FormatArg(long long value) noexcept : kind_(Kind::Signed) { number_.i = value; }   // NOLINT
    FormatArg(unsigned value) noexcept : FormatArg(static_cast<unsigned long long>(value)) {}      // NOLINT
    FormatArg(unsigned long value) noexcept : FormatArg(static_cast<unsigned long long>(value)) {} // NOLINT
    FormatArg(unsigned long long value) noexcept : kind_(Kind::Unsigned) { number_.u = value; }    // NOLINT
    // A bool or a char would otherwise pass silently as a number.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    Kind kind() const noexcept { return kind_; }
    std::string_view text() const noexcept { return text_; }
    double asDouble() const noexcept { return number_.d; }
    float asFloat() const noexcept { return number_.f; }
    long long asSigned() const noexcept { return number_.i; }
    unsigned long long asUnsigned() const noexcept { return number_.u; }

private:
    Kind kind_;
    union {
        double d;
        float f;
        long long i;
        unsigned long long u;
    } number_{};
    std::string_view text_;
};

// Appends one argument written with a pattern. Texts ignore the pattern;
// integers and floats follow the rules above.
void AppendArg(std::string& out, const FormatArg& arg, std::string_view pattern,
               const Culture& culture = Culture::Invariant());

// Composite formats with placeholders {0}, {1}, ... optionally with a pattern,
// "{0:00}", "{1:0.00}". "{{" and "}}" are literal braces. A placeholder without
// an argument, an unclosed or lone brace and a bad pattern throw FormatError,
// and leave out as it was.
void AppendComposite(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
                     const Culture& culture = Culture::Invariant());
std::string Composite(std::string_view format, std::initializer_list<FormatArg> args,
                      const Culture& culture = Culture::Invariant());
// The same over an argument list built at run time.
void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args,
                     const Culture& culture = Culture::Invariant());

} // namespace numbers::format
