#include "numbers/format/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace numbers::format {

namespace {

// Largest count a pattern may ask for (decimals, significant digits, zeros).
constexpr int kMaxCount = 99;
// Significant digits taken from a double (and a float) before any cut.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// "General with every digit", for integers written without a precision.
constexpr int kAllDigits = INT_MAX;

// ---------------------------------------------------------------------------
// Decimal digit strings
// ---------------------------------------------------------------------------

// A finite value as decimal digits: digits[0].digits[1..] x 10^exponent, no
// trailing zeros; count 0 is zero. Kept on the stack so a steady frame of
// number texts allocates nothing but the text it appends.
struct Decimal {
    bool negative = false;
    int count = 0;
    int exponent = 0;
    char digits[kMaxCount + 24];
};

void StripTrailingZeros(Decimal& dec) {
    while (dec.count > 0 && dec.digits[dec.count - 1] == '0')
        --dec.count;
}

// Exact integer arithmetic for the digits of most doubles. __extension__
// keeps -Wpedantic quiet about the 128-bit type.
__extension__ typedef unsigned __int128 Wide;

// 10^0 .. 10^38, every power of ten a Wide holds.
constexpr std::array<Wide, 39> kWidePowers = [] {
    std::array<Wide, 39> powers{};
    Wide power = 1;
    for (Wide& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// Writes the `count` decimal digits of value (value < 10^count, leading
// zeros included) at out. to_chars peels two digits at a time off the low
// end, one dependent multiply after another; cutting the value into 8-digit
// and then 4-digit pieces first lets the pieces be worked out side by side,
// which halves the time of a 15-digit mantissa. Inlined, so each caller's
// known counts fold the loops.
[[gnu::always_inline]] inline void WriteDigitsExactly(char* out, std::uint64_t value, int count) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const auto writeFour = [](char* at, std::uint32_t four) {
        const std::uint32_t high = four / 100;
        const std::uint32_t low = four - high * 100;
        std::memcpy(at, kPairs + 2 * high, 2);
        std::memcpy(at + 2, kPairs + 2 * low, 2);
    };
    while (count >= 8) {
        const std::uint64_t rest = value / 100000000;
        const auto eight = static_cast<std::uint32_t>(value - rest * 100000000);
        const std::uint32_t high = eight / 10000;
        count -= 8;
        writeFour(out + count, high);
        writeFour(out + count + 4, eight - high * 10000);
        value = rest;
    }
    auto small = static_cast<std::uint32_t>(value);
    while (count >= 2) {
        const std::uint32_t rest = small / 100;
        count -= 2;
        std::memcpy(out + count, kPairs + 2 * (small - rest * 100), 2);
        small = rest;
    }
    if (count == 1)
        out[0] = static_cast<char>('0' + small);
}

// Significant digits the integer path serves: the digit count stays below
// 10^17, inside 64 bits.
constexpr int kWideMaxPrecision = 17;

// The digits of a positive finite magnitude correctly rounded to `precision`
// significant digits, halves to even like to_chars, by exact integer
// arithmetic: magnitude = M x 2^E, and round(M x 2^E x 10^k) for the k that
// leaves `precision` digits. The same digits as to_chars in a few
// multiplications instead of its general big-number path, which the
// persisted texts hit for every number they write. Returns false where the
// products would not fit (very large or very small magnitudes, subnormals);
// to_chars serves those.
//
// WideQuotient does the scaled part for a magnitude that is not a whole
// number with at most `precision` digits: it gives the rounded digits as one
// integer in [10^(precision-1), 10^precision) and the decimal exponent of the
// first. Inlined with a constant precision, the table look-ups and range
// checks fold away.
[[gnu::always_inline]] inline bool WideQuotient(double magnitude, int precision, std::uint64_t& digits,
                                                int& exponent) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || biased == 0x7ff)
        return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e2 = biased - 1075; // magnitude = m x 2^e2, m in [2^52, 2^53)
    // floor(log10 magnitude) is floor((biased - 1023) x log10 2) or one more.
    const int binary = biased - 1023;
    int decimalExponent = (binary * 1262611) >> 22; // floor(binary x log10 2), exact for |binary| < 2620
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int k = precision - 1 - decimalExponent;
        // magnitude x 10^k = numerator / denominator, both exact.
        Wide numerator = m;
        Wide denominator = 1;
        int shift = 0; // a denominator of 2^shift when the only factor is two
        if (k >= 0) {
            if (k > 22 || e2 > 0 || -e2 > 126)
                return false;
            // Below 10^20 the power fits 64 bits: one 64 x 64 multiply.
            numerator = k < 20 ? Wide{m} * static_cast<std::uint64_t>(kWidePowers[static_cast<std::size_t>(k)])
                               : numerator * kWidePowers[static_cast<std::size_t>(k)];
            shift = -e2;
        } else {
            if (-k > 27)
                return false;
            if (e2 >= 0) {
                if (e2 > 70)
                    return false;
                numerator <<= e2;
            } else if (-e2 > 60) {
                return false;
            }
            denominator = kWidePowers[static_cast<std::size_t>(-k)] << (e2 < 0 ? -e2 : 0);
        }
        Wide quotient = 0;
        int versusHalf = 0; // the dropped part against one half: -1, 0, 1
        if (k >= 0) {
            quotient = shift == 0 ? numerator : numerator >> shift;
            if (shift > 0) {
                const Wide rest = numerator & ((Wide{1} << shift) - 1);
                const Wide half = Wide{1} << (shift - 1);
                versusHalf = rest < half ? -1 : (rest > half ? 1 : 0);
            } else {
                versusHalf = -1;
            }
        } else {
            quotient = numerator / denominator;
            const Wide rest = numerator - quotient * denominator;
            const Wide twice = rest * 2; // rest < denominator < 2^127
            versusHalf = rest == 0 ? -1 : (twice < denominator ? -1 : (twice > denominator ? 1 : 0));
        }
        const Wide low = kWidePowers[static_cast<std::size_t>(precision - 1)];
        const Wide high = kWidePowers[static_cast<std::size_t>(precision)];
        if (quotient >= high) {
            ++decimalExponent; // the estimate was one low
            continue;
        }
        if (quotient < low)
            return false; // cannot happen with the estimate above
        if (versusHalf > 0 || (versusHalf == 0 && (quotient & 1) != 0))
            ++quotient;
        if (quotient == high) {
            quotient = low;
            ++decimalExponent;
        }
        digits = static_cast<std::uint64_t>(quotient);
        exponent = decimalExponent;
        return true;
    }
    return false;
}

// Whole numbers below 2^53 are their own digits: no scaling, and none to
// round while they have no more digits than asked for. Read off the bits of
// a magnitude (never negative): none below the binary point, which unlike
// floor is never a call into the math library.
bool IsSmallWhole(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    if (binary < 0 || binary > 52)
        return bits == 0; // zero, or a fraction, or 2^53 and up
    return (bits & ((std::uint64_t{1} << (52 - binary)) - 1)) == 0;
}

bool WideDigits(double magnitude, int precision, Decimal& dec) {
    if (precision < 1 || precision > kWideMaxPrecision)
        return false;
    if (IsSmallWhole(magnitude)) {
        const auto written = std::to_chars(dec.digits, dec.digits + sizeof dec.digits,
                                           static_cast<std::uint64_t>(magnitude));
        const int count = static_cast<int>(written.ptr - dec.digits);
        if (count <= precision) {
            dec.count = count;
            dec.exponent = count - 1;
            return true;
        }
    }
    std::uint64_t digits = 0;
    if (!WideQuotient(magnitude, precision, digits, dec.exponent))
        return false;
    // Exactly `precision` digits, as the quotient lies in [10^(p-1), 10^p).
    WriteDigitsExactly(dec.digits, digits, precision);
    dec.count = precision;
    return true;
}

// The magnitude correctly rounded to `precision` significant digits; to_chars
// is locale-independent, unlike printf.
Decimal FromDouble(double value, int precision) {
    Decimal dec;
    dec.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return dec;
    if (WideDigits(magnitude, precision, dec)) {
        StripTrailingZeros(dec);
        return dec;
    }
    char buffer[kMaxCount + 40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                      precision - 1);
    if (result.ec != std::errc())
        return dec; // cannot happen with this buffer; zero rather than garbage
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            dec.digits[dec.count++] = *p;
    int exponent = 0;
    if (p != result.ptr) {
        ++p; // 'e'
        const bool minus = *p == '-';
        ++p; // sign
        for (; p != result.ptr; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (minus)
            exponent = -exponent;
    }
    dec.exponent = exponent;
    StripTrailingZeros(dec);
    return dec;
}

Decimal FromUnsigned(unsigned long long magnitude, bool negative) {
    Decimal dec;
    dec.negative = negative;
    char reversed[24];
    int length = 0;
    for (; magnitude != 0; magnitude /= 10)
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
    for (int i = 0; i < length; ++i)
        dec.digits[i] = reversed[length - 1 - i];
    dec.count = length;
    dec.exponent = length - 1;
    StripTrailingZeros(dec);
    return dec;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void RoundAt(Decimal& dec, int keep) {
    if (dec.count == 0 || keep >= dec.count)
        return;
    if (keep < 0) {
        dec.count = 0;
        return;
    }
    const bool up = dec.digits[keep] >= '5';
    dec.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && dec.digits[i] == '9')
            --i;
        if (i < 0) {
            // All nines (or nothing kept): the value becomes the next power of ten.
            dec.digits[0] = '1';
            dec.count = 1;
            ++dec.exponent;
            return;
        }
        ++dec.digits[i];
        dec.count = i + 1;
    }
    StripTrailingZeros(dec);
}

// ---------------------------------------------------------------------------
// Patterns
// ---------------------------------------------------------------------------

enum class Form { General, Fixed, Exponent };

struct Pattern {
    Form form = Form::General;
    int precision = 0; // General: significant digits, 0 for the type's default
    int intMin = 1;    // Fixed: integer digits always written
    int fracMin = 0;   // Fixed: decimals always written
    int fracMax = 0;   // Fixed: decimals at most
    bool groups = false;
    char exponentLetter = 'E';
};

[[noreturn]] void ThrowUnknownPattern(std::string_view pattern) {
    throw FormatError("Unknown number format \"" + std::string(pattern) + "\"");
}

// Reads the count after a standard format letter: empty gives `fallback`.
int ReadCount(std::string_view pattern, std::string_view digits, int fallback) {
    if (digits.empty())
        return fallback;
    if (digits.size() > 2)
        ThrowUnknownPattern(pattern);
    int count = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            ThrowUnknownPattern(pattern);
        count = count * 10 + (c - '0');
    }
    return count;
}

Pattern ParsePattern(std::string_view pattern) {
    Pattern p;
    if (pattern.empty())
        return p;
    const char letter = pattern.front();
    const std::string_view rest = pattern.substr(1);
    switch (letter) {
    case 'G':
    case 'g':
        p.precision = ReadCount(pattern, rest, 0);
        return p;
    case 'N':
    case 'n':
    case 'F':
    case 'f':
        p.form = Form::Fixed;
        p.fracMin = p.fracMax = ReadCount(pattern, rest, 2);
        p.groups = letter == 'N' || letter == 'n';
        return p;
    case 'E':
    case 'e':
        p.form = Form::Exponent;
        p.fracMin = p.fracMax = ReadCount(pattern, rest, 6);
        p.exponentLetter = letter;
        return p;
    default:
        break;
    }

    // Custom digit patterns: "#" or zeros, then "." with zeros, then hashes.
    p.form = Form::Fixed;
    std::size_t i = 0;
    if (i < pattern.size() && pattern[i] == '#') {
        p.intMin = 0;
        ++i;
    } else {
        p.intMin = 0;
        while (i < pattern.size() && pattern[i] == '0') {
            ++p.intMin;
            ++i;
        }
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && pattern[i] == '0') {
            ++p.fracMin;
            ++i;
        }
        p.fracMax = p.fracMin;
        while (i < pattern.size() && pattern[i] == '#') {
            ++p.fracMax;
            ++i;
        }
    }
    if (i == 0 || i != pattern.size() || p.intMin > kMaxCount || p.fracMax > kMaxCount)
        ThrowUnknownPattern(pattern);
    return p;
}

// ---------------------------------------------------------------------------
// Layouts
// ---------------------------------------------------------------------------

template <class Out>
void AppendRepeated(Out& out, char c, int count) {
    if (count > 0)
        out.append(static_cast<std::size_t>(count), c);
}

char DigitAt(const Decimal& dec, int index) {
    return index >= 0 && index < dec.count ? dec.digits[index] : '0';
}

template <class Out>
void AppendExponent(Out& out, int exponent, int minDigits, const Culture& culture) {
    out += exponent < 0 ? culture.negativeSign : culture.positiveSign;
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, exponent < 0 ? -exponent : exponent);
    AppendRepeated(out, '0', minDigits - static_cast<int>(result.ptr - buffer));
    out.append(buffer, result.ptr);
}

// dec is already rounded to the precision; fixed notation while the exponent
// lies in -4 .. precision - 1.
template <class Out>
void WriteGeneral(Out& out, const Decimal& dec, int precision, const Culture& culture) {
    if (dec.count == 0) {
        out += '0';
        return;
    }
    if (dec.negative)
        out += culture.negativeSign;
    const int x = dec.exponent;
    if (x > -5 && x < precision) {
        if (x >= 0) {
            for (int i = 0; i <= x; ++i)
                out += DigitAt(dec, i);
            if (dec.count > x + 1) {
                out += culture.decimalSeparator;
                out.append(dec.digits + x + 1, dec.digits + dec.count);
            }
        } else {
            out += '0';
            out += culture.decimalSeparator;
            AppendRepeated(out, '0', -x - 1);
            out.append(dec.digits, dec.digits + dec.count);
        }
        return;
    }
    out += dec.digits[0];
    if (dec.count > 1) {
        out += culture.decimalSeparator;
        out.append(dec.digits + 1, dec.digits + dec.count);
    }
    out += 'E';
    AppendExponent(out, x, 2, culture);
}

// The general format of a double with its natural 15 digits, written
// straight from the digits as one integer, without the Decimal digit string:
// the persisted texts and most labels take this path for every number they
// write. Serves a finite, non-zero value in a culture whose decimal point and
// signs are one character each, writing at most kShortGeneralSize characters
// at out (some past the end of the text); returns nullptr for anything else,
// which WriteGeneral then writes.
// Gives the same text as FromDouble and WriteGeneral.
constexpr std::size_t kShortGeneralSize = 32;

// Decimal digits of 0 < value < 10^19.
int DigitCount(std::uint64_t value) {
    // bit_width x log10 2 is the count or one less.
    const int guess = (std::bit_width(value) * 1233) >> 12;
    return guess + (value >= kWidePowers[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// The 16 decimal digits of a value below 10^16, leading zeros included, one
// digit (0..9) a byte, in text order in memory on a little-endian machine
// (the only kind the short writer serves): `first` holds the first eight.
// Worked out in all lanes of a word at once (two 4-digit halves, then pairs,
// then single digits), a handful of multiplications for the whole mantissa
// where a digit-pair loop needs a dependent division per pair. The text
// stays in registers until it is stored: storing bytes and reading them back
// as a wider word stalls the processor.
struct DigitBytes {
    std::uint64_t first;
    std::uint64_t last;
};

std::uint64_t SpreadEight(std::uint32_t value) {
    // [abcd][efgh] in two 32-bit lanes, the lower lane first in memory
    const std::uint64_t halves = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    // n x 10486 >> 20 is n / 100 for n < 10^4; n x 103 >> 10 is n / 10 for n < 100
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    return tens | ((pairs - tens * 10) << 8);
}

DigitBytes SpreadDigits(std::uint64_t value) {
    const std::uint64_t high = value / 100000000;
    return {SpreadEight(static_cast<std::uint32_t>(high)),
            SpreadEight(static_cast<std::uint32_t>(value - high * 100000000))};
}

// Trailing zero digits of a non-zero value: the zero bytes at the top of the
// words.
int TrailingZeroDigits(const DigitBytes& digits) {
    return digits.last == 0 ? 8 + std::countl_zero(digits.first) / 8 : std::countl_zero(digits.last) / 8;
}

// The digits from the one at `from` (1..15) on, as text, moved to the start.
DigitBytes TextFrom(const DigitBytes& digits, int from) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    if (from < 8) {
        const int shift = 8 * from;
        return {((digits.first >> shift) | (digits.last << (64 - shift))) + kZeros, (digits.last >> shift) + kZeros};
    }
    return {(digits.last >> (8 * (from - 8))) + kZeros, kZeros};
}

// Puts `c` in at byte `at` (1..14), moving the rest one on; the last byte
// falls off.
DigitBytes InsertByte(const DigitBytes& text, int at, char c) {
    const auto insert = [c](std::uint64_t word, int shift) {
        const std::uint64_t keep = (std::uint64_t{1} << shift) - 1;
        return (word & keep) | (std::uint64_t{static_cast<unsigned char>(c)} << shift) | ((word & ~keep) << 8);
    };
    if (at < 8)
        return {insert(text.first, 8 * at), (text.last << 8) | (text.first >> 56)};
    return {text.first, insert(text.last, 8 * (at - 8))};
}

void Store(char* out, const DigitBytes& text) {
    std::memcpy(out, &text.first, 8);
    std::memcpy(out + 8, &text.last, 8);
}

// The one-character signs and point of a culture.
struct ShortSymbols {
    char point = '.';
    char minus = '-';
    char plus = '+';
};

char* WriteShortGeneral(char* out, double value, const ShortSymbols& symbols) {
    if (std::endian::native != std::endian::little)
        return nullptr;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return nullptr;
    if (IsSmallWhole(magnitude) && magnitude < 1e15) {
        // A whole number of at most 15 digits is written as it is; the
        // pair table is quicker than the word at a time for its few digits.
        if (std::signbit(value))
            *out++ = symbols.minus;
        const auto whole = static_cast<std::uint64_t>(magnitude);
        const int count = DigitCount(whole);
        WriteDigitsExactly(out, whole, count);
        return out + count;
    }
    std::uint64_t value15 = 0;
    int exponent = 0;
    if (!WideQuotient(magnitude, kDoubleDigits, value15, exponent))
        return nullptr;
    const DigitBytes spread = SpreadDigits(value15);
    const DigitBytes digits = TextFrom(spread, 16 - kDoubleDigits);
    const int count = kDoubleDigits - TrailingZeroDigits(spread);
    const char point = symbols.point;
    if (std::signbit(value))
        *out++ = symbols.minus;
    if (exponent > -5 && exponent < kDoubleDigits) {
        if (exponent < 0) {
            // 0.000ddd: the digits after a point and the zeros
            *out++ = '0';
            *out++ = point;
            for (int i = -1; i > exponent; --i)
                *out++ = '0';
            Store(out, digits);
            return out + count;
        }
        const int whole = exponent + 1;
        if (count <= whole) {
            // A whole number: its zeros up to the point are among the
            // digits, which are at least `whole` long.
            Store(out, digits);
            return out + whole;
        }
        Store(out, InsertByte(digits, whole, point)); // ddd.ddd
        return out + count + 1;
    }
    if (count > 1) {
        Store(out, InsertByte(digits, 1, point));
        out += count + 1;
    } else {
        Store(out, digits);
        out += 1;
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? symbols.minus : symbols.plus;
    const int power = exponent < 0 ? -exponent : exponent; // at most 324
    if (power >= 100)
        *out++ = static_cast<char>('0' + power / 100);
    *out++ = static_cast<char>('0' + power / 10 % 10);
    *out++ = static_cast<char>('0' + power % 10);
    return out;
}

char* WriteShortGeneral(char* out, double value, const Culture& culture) {
    if (culture.decimalSeparator.size() != 1 || culture.negativeSign.size() != 1 || culture.positiveSign.size() != 1)
        return nullptr;
    return WriteShortGeneral(out, value,
                             ShortSymbols{culture.decimalSeparator[0], culture.negativeSign[0], culture.positiveSign[0]});
}

// Kept out of line, so the forms that do not take it keep their registers.
template <class Out>
[[gnu::noinline]] bool AppendShortGeneral(Out& out, double value, const Culture& culture) {
    char text[kShortGeneralSize];
    const char* end = WriteShortGeneral(text, value, culture);
    if (end == nullptr)
        return false;
    out.append(std::string_view(text, static_cast<std::size_t>(end - text)));
    return true;
}

// dec is already cut at fracMax decimals.
template <class Out>
void WriteFixed(Out& out, const Decimal& dec, const Pattern& p, const Culture& culture) {
    const bool zero = dec.count == 0;
    const int intDigits = zero || dec.exponent < 0 ? 0 : dec.exponent + 1;
    const int lastPower = dec.exponent - (dec.count - 1);
    const int fracShown = std::max(p.fracMin, zero || lastPower >= 0 ? 0 : -lastPower);
    const int intWidth = std::max(intDigits, p.intMin);
    if (intWidth == 0 && fracShown == 0)
        return; // "#.##" of a value that rounds to zero
    if (!zero && dec.negative)
        out += culture.negativeSign;
    const int padding = intWidth - intDigits;
    for (int i = 0; i < intWidth; ++i) {
        if (p.groups && i > 0 && (intWidth - i) % 3 == 0)
            out += culture.groupSeparator;
        out += i < padding ? '0' : DigitAt(dec, i - padding);
    }
    if (fracShown > 0) {
        out += culture.decimalSeparator;
        for (int j = 1; j <= fracShown; ++j)
            out += DigitAt(dec, dec.exponent + j);
    }
}

// dec is already rounded to decimals + 1 digits.
template <class Out>
void WriteExponent(Out& out, const Decimal& dec, const Pattern& p, const Culture& culture) {
    if (dec.count != 0 && dec.negative)
        out += culture.negativeSign;
    out += DigitAt(dec, 0);
    if (p.fracMin > 0) {
        out += culture.decimalSeparator;
        for (int j = 1; j <= p.fracMin; ++j)
            out += DigitAt(dec, j);
    }
    out += p.exponentLetter;
    AppendExponent(out, dec.count == 0 ? 0 : dec.exponent, 3, culture);
}

// ---------------------------------------------------------------------------
// Dispatch
// ---------------------------------------------------------------------------

// A number argument: a double or float (value) or an integer (magnitude, sign).
struct Source {
    bool integer = false;
    int digits = kDoubleDigits; // significant digits of a double or float
    double value = 0.0;
    unsigned long long magnitude = 0;
    bool negative = false;
};

Decimal ToDecimal(const Source& src, int precision) {
    if (!src.integer)
        return FromDouble(src.value, precision);
    Decimal dec = FromUnsigned(src.magnitude, src.negative);
    if (precision != kAllDigits)
        RoundAt(dec, precision);
    return dec;
}

template <class Out>
void AppendNumber(Out& out, const Source& src, const Pattern& p, const Culture& culture) {
    if (!src.integer && !std::isfinite(src.value)) {
        if (std::isnan(src.value))
            out += culture.nanSymbol;
        else
            out += src.value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
        return;
    }
    const int natural = src.integer ? kAllDigits : src.digits;
    switch (p.form) {
    case Form::General: {
        const int precision = p.precision > 0 ? p.precision : natural;
        if (!src.integer && precision == kDoubleDigits && AppendShortGeneral(out, src.value, culture))
            return;
        WriteGeneral(out, ToDecimal(src, precision), precision, culture);
        return;
    }
    case Form::Fixed: {
        Decimal dec = ToDecimal(src, natural);
        RoundAt(dec, dec.exponent + p.fracMax + 1);
        WriteFixed(out, dec, p, culture);
        return;
    }
    case Form::Exponent: {
        Decimal dec = ToDecimal(src, natural);
        RoundAt(dec, p.fracMin + 1);
        WriteExponent(out, dec, p, culture);
        return;
    }
    }
}

Source DoubleSource(double value) {
    Source src;
    src.value = value;
    return src;
}

Source IntegerSource(unsigned long long magnitude, bool negative) {
    Source src;
    src.integer = true;
    src.magnitude = magnitude;
    src.negative = negative;
    return src;
}

Source ArgSource(const FormatArg& arg) {
    switch (arg.kind()) {
    case FormatArg::Kind::Float: {
        Source src = DoubleSource(static_cast<double>(arg.asFloat()));
        src.digits = kFloatDigits;
        return src;
    }
    case FormatArg::Kind::Signed: {
        const long long v = arg.asSigned();
        // Negate in unsigned arithmetic: LLONG_MIN has no positive twin.
        const unsigned long long magnitude =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        return IntegerSource(magnitude, v < 0);
    }
    case FormatArg::Kind::Unsigned:
        return IntegerSource(arg.asUnsigned(), false);
    case FormatArg::Kind::Double:
    case FormatArg::Kind::Text:
        break;
    }
    return DoubleSource(arg.asDouble());
}

void AppendArgParsed(std::string& out, const FormatArg& arg, std::string_view pattern, const Culture& culture) {
    if (arg.kind() == FormatArg::Kind::Text) {
        out += arg.text();
        return;
    }
    AppendNumber(out, ArgSource(arg), ParsePattern(pattern), culture);
}

[[noreturn]] void ThrowBadComposite(std::string_view format, const char* why) {
    throw FormatError(std::string(why) + " in format \"" + std::string(format) + "\"");
}

void AppendCompositeUnsafe(std::string& out, std::string_view format, const FormatArg* args, std::size_t count,
                           const Culture& culture) {
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t brace = format.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(format.substr(i));
            return;
        }
        out.append(format.substr(i, brace - i));
        i = brace;
        const bool doubled = i + 1 < format.size() && format[i + 1] == format[i];
        if (format[i] == '}') {
            if (!doubled)
                ThrowBadComposite(format, "Lone '}'");
            out += '}';
            i += 2;
            continue;
        }
        if (doubled) {
            out += '{';
            i += 2;
            continue;
        }
        ++i; // '{'
        std::size_t index = 0;
        const std::size_t indexStart = i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            if (index <= count) // stays small; anything past count is an error anyway
                index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            ++i;
        }
        if (i == indexStart)
            ThrowBadComposite(format, "Placeholder without an index");
        std::string_view pattern;
        if (i < format.size() && format[i] == ':') {
            const std::size_t end = format.find_first_of("{}", i + 1);
            if (end == std::string_view::npos || format[end] != '}')
                ThrowBadComposite(format, "Unclosed placeholder");
            pattern = format.substr(i + 1, end - i - 1);
            i = end;
        }
        if (i >= format.size() || format[i] != '}')
            ThrowBadComposite(format, "Unclosed placeholder");
        ++i;
        if (index >= count)
            ThrowBadComposite(format, "Placeholder without an argument");
        AppendArgParsed(out, args[index], pattern, culture);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Public entry points
// ---------------------------------------------------------------------------

void AppendFormat(std::string& out, double value, std::string_view pattern, const Culture& culture) {
    AppendNumber(out, DoubleSource(value), ParsePattern(pattern), culture);
}

std::string Format(double value, std::string_view pattern, const Culture& culture) {
    std::string out;
    AppendFormat(out, value, pattern, culture);
    return out;
}

void AppendGeneral(std::string& out, double value, const Culture& culture) {
    AppendNumber(out, DoubleSource(value), Pattern{}, culture);
}

void AppendGeneral(TextBuffer& out, double value, const Culture& culture) {
    if (out.room() >= kShortGeneralSize) {
        char* const start = out.tail();
        if (const char* end = WriteShortGeneral(start, value, culture)) {
            out.Extend(static_cast<std::size_t>(end - start));
            return;
        }
    }
    AppendNumber(out, DoubleSource(value), Pattern{}, culture);
}

void AppendInvariantGeneral(TextBuffer& out, double value) {
    if (out.room() >= kShortGeneralSize) {
        char* const start = out.tail();
        if (const char* end = WriteShortGeneral(start, value, ShortSymbols{})) {
            out.Extend(static_cast<std::size_t>(end - start));
            return;
        }
    }
    AppendNumber(out, DoubleSource(value), Pattern{}, Culture::Invariant());
}

namespace {

// The mantissa of a layer-1 value, |value| in [1, 10): value = M x 2^(b - 52)
// with b in 0..3, so its 15 digits are round((M x 2^b) x 10^14 / 2^52),
// halves to even. The product stays below 2^103, one 64 x 64 multiply, and
// the fixed divisor makes the cut two constant shifts; these are the digits
// WideQuotient gives, without its range work. Returns nullptr for any other
// value and for one that rounds up to 10, which the short writer serves.
char* WriteUnitMantissa(char* out, double value) {
    if (std::endian::native != std::endian::little)
        return nullptr;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    const double magnitude = std::fabs(value);
    if (binary < 0 || binary > 3 || magnitude >= 10.0)
        return nullptr;
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const Wide product = Wide{significand << binary} * std::uint64_t{100000000000000};
    auto digits15 = static_cast<std::uint64_t>(product >> 52);
    const auto rest = static_cast<std::uint64_t>(product) & ((std::uint64_t{1} << 52) - 1);
    constexpr std::uint64_t half = std::uint64_t{1} << 51;
    if (rest > half || (rest == half && (digits15 & 1) != 0))
        ++digits15;
    if (digits15 == 1000000000000000)
        return nullptr;
    const DigitBytes spread = SpreadDigits(digits15);
    const DigitBytes digits = TextFrom(spread, 16 - kDoubleDigits);
    const int count = kDoubleDigits - TrailingZeroDigits(spread);
    if (std::signbit(value))
        *out++ = '-';
    if (count == 1) {
        Store(out, digits);
        return out + 1;
    }
    Store(out, InsertByte(digits, 1, '.'));
    return out + count + 1;
}

// A whole exponent as the general format writes it.
char* WriteInvariantExponent(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (IsSmallWhole(magnitude) && magnitude < 1e15 && magnitude != 0.0) {
        if (std::signbit(value))
            *out++ = '-';
        const auto whole = static_cast<std::uint64_t>(magnitude);
        const int count = DigitCount(whole);
        WriteDigitsExactly(out, whole, count);
        return out + count;
    }
    return WriteShortGeneral(out, value, ShortSymbols{});
}

} // namespace

std::string InvariantMantissaExponent(double mantissa, char between, double exponent) {
    // Each writer takes at most kShortGeneralSize characters from its start.
    char text[2 * kShortGeneralSize + 1];
    char* end = WriteUnitMantissa(text, mantissa);
    if (end == nullptr)
        end = WriteShortGeneral(text, mantissa, ShortSymbols{});
    if (end != nullptr) {
        *end++ = between;
        end = WriteInvariantExponent(end, exponent);
    }
    if (end != nullptr)
        return std::string(text, end);
    TextBuffer out;
    AppendInvariantGeneral(out, mantissa);
    out += between;
    AppendInvariantGeneral(out, exponent);
    return out.str();
}

std::string General(double value, const Culture& culture) {
    std::string out;
    AppendGeneral(out, value, culture);
    return out;
}

void AppendArg(std::string& out, const FormatArg& arg, std::string_view pattern, const Culture& culture) {
    AppendArgParsed(out, arg, pattern, culture);
}

void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args,
                     const Culture& culture) {
    const std::size_t start = out.size();
    try {
        AppendCompositeUnsafe(out, format, args.data(), args.size(), culture);
    } catch (...) {
        out.resize(start);
        throw;
    }
}

void AppendComposite(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
                     const Culture& culture) {
    AppendComposite(out, format, std::span<const FormatArg>(args.begin(), args.size()), culture);
}

std::string Composite(std::string_view format, std::initializer_list<FormatArg> args, const Culture& culture) {
    std::string out;
    AppendComposite(out, format, args, culture);
    return out;
}

} // namespace numbers::format
