// BigDouble text forms: the persisted text and its parser, the
// display writer of the number notation, the further writers, and the parse
// cache.
//
// Persisted texts (ToString and the parser) use the invariant culture, so a
// cloud copy written on one machine reads on any other; the display writers
// use the current culture. Every number text goes through numbers::format, and
// every "reads as a number" is its strict reader.
//
// The parser follows the reference parser's fifteen steps in order. Where it left a
// hole the game could fall through, it is closed here:
// a text either reads to a value that is not NaN, or raises FormatError, and
// nothing else escapes from it.

#include "numbers/BigDouble.h"

#include "numbers/LRUCache.h"
#include "numbers/NumberErrors.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/format/NumberReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace numbers {

namespace {

using format::Culture;

// ---------------------------------------------------------------------------
// Small text helpers
// ---------------------------------------------------------------------------

// Splits on a separator text: left to right, without
// overlaps, keeping empty parts. "a^^^b" on "^^" gives "a", "^b".
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string RemoveAll(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        if (ch != c) {
            out.push_back(ch);
        }
    }
    return out;
}

// Invariant lower-casing: ASCII letters only, other bytes as they are.
std::string LowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::optional<double> ReadFinite(std::string_view text) { return format::ReadFiniteNumber(text); }

// Math.Sign of a finite double.
double SignOf(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

[[noreturn]] void FailParse(const std::string& text, std::string_view why = {}) {
    std::string message = "Input string was not in a correct format: '" + text + "'";
    if (!why.empty()) {
        message += " (";
        message += why;
        message += ")";
    }
    throw FormatError(message);
}

// ---------------------------------------------------------------------------
// Parser steps
// ---------------------------------------------------------------------------

// Steps 2 and 3: "base^^^height;payload" and "base^^height;payload".
std::optional<BigDouble> ReadHyperForm(std::string_view text, std::string_view separator, bool pentation) {
    const auto parts = Split(text, separator);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto heightParts = Split(parts[1], BigDouble::semiColon);
    const auto base = ReadFinite(parts[0]);
    const auto height = ReadFinite(heightParts[0]);
    if (!base || !height) {
        return std::nullopt;
    }
    double payload = 1;
    if (heightParts.size() == 2) {
        if (const auto p = ReadFinite(heightParts[1])) {
            payload = *p;
        }
    }
    if (pentation) {
        return BigDouble::pentate(BigDouble(*base), *height, BigDouble(payload));
    }
    return BigDouble::tetrate(BigDouble(*base), *height, BigDouble(payload));
}

// Steps 6 and 7: "height pt payload" and "height p payload", towers of ten.
std::optional<BigDouble> ReadTenTower(std::string_view text, std::string_view separator) {
    const auto parts = Split(text, separator);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto height = ReadFinite(parts[0]);
    if (!height) {
        return std::nullopt;
    }
    std::string payloadText;
    for (const char c : parts[1]) {
        if (c != '(' && c != ')') {
            payloadText.push_back(c);
        }
    }
    const double payload = ReadFinite(payloadText).value_or(1.0);
    return BigDouble::tetrate(BigDouble::dTen, *height, BigDouble(payload));
}

// a plain digit string beyond the double range reads as its value at
// layer 1, mag = log10 of the digits, instead of falling through to zero.
// The text already passed the strict reader without an "e", so it is
// [sign] digits [. digits] and its integer part has 309 digits or more.
BigDouble ReadOverflowingDigits(std::string_view text) {
    text = Trim(text);
    double sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view integerDigits = text.substr(0, point);
    while (!integerDigits.empty() && integerDigits.front() == '0') {
        integerDigits.remove_prefix(1);
    }
    // value = 0.d1 d2 d3 ... x 10^n; 17 digits fix the double of the fraction.
    std::string fraction = "0.";
    fraction.append(integerDigits.substr(0, 17));
    double leading = 0.1;
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), leading);
    const double mag = static_cast<double>(integerDigits.size()) + std::log10(leading);
    return BigDouble::FC(sign, 1, mag);
}

// The layer of the layer form "(e^L)M". The layer word holds whole numbers
// from 0 to 2^62 - 1 and nothing else. A plain digit string is read as
// an integer, so every layer ToString writes, even above 2^53, reads back
// exactly; any other number text must be a whole double in range.
std::uint64_t ReadLayer(const std::string& whole, std::string_view text) {
    const auto number = format::ReadNumber(text);
    if (!number) {
        FailParse(whole, "the layer is not a number");
    }
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    bool allDigits = !digits.empty();
    for (const char c : digits) {
        allDigits = allDigits && c >= '0' && c <= '9';
    }
    if (allDigits) {
        std::uint64_t layer = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), layer);
        if (result.ec != std::errc{} || layer > BigDouble::MAX_LAYER) {
            FailParse(whole, "the layer is above 2^62 - 1");
        }
        return layer;
    }
    const double value = *number;
    if (!(value >= 0)) {
        FailParse(whole, "the layer is negative");
    }
    if (!std::isfinite(value) || value >= 4611686018427387904.0) { // 2^62
        FailParse(whole, "the layer is above 2^62 - 1");
    }
    if (value != std::floor(value)) {
        FailParse(whole, "the layer is not a whole number");
    }
    return static_cast<std::uint64_t>(value);
}

// Step 9, the layer form: "(e^L)M", "-(e^L)M". Gives no value when the scan
// of part 1 reaches its end (the parser goes on with the next step then).
std::optional<BigDouble> ReadLayerForm(const std::string& whole, std::string_view text) {
    const auto parts = Split(text, BigDouble::eExponent);
    if (parts.size() != 2) {
        return std::nullopt;
    }
    if (parts[0].empty()) {
        FailParse(whole, "nothing before \"e^\"");
    }
    const double sign = parts[0].front() == BigDouble::lineChar ? -1 : 1;
    const std::string_view rest = parts[1];
    std::size_t i = 0;
    while (i < rest.size() && (rest[i] == 'e' || (rest[i] >= 43 && rest[i] <= 57))) {
        ++i;
    }
    if (i == rest.size()) {
        return std::nullopt;
    }
    const std::uint64_t layer = ReadLayer(whole, rest.substr(0, i));
    const auto mag = format::ReadNumber(rest.substr(i + 1));
    if (!mag) {
        FailParse(whole, "the magnitude is not a number");
    }
    BigDouble result = BigDouble::FC_NN(sign, 0, *mag);
    result.layerStorage = (result.layerStorage & ~BigDouble::LAYER_MASK) | layer;
    return result.Normalize();
}

// The parser, steps 1 to 15. Raises FormatError for a text that is not
// a number; the arithmetic of the hyper forms may raise its own errors, which
// the caller turns into FormatError.
BigDouble Parse(const std::string& original) {
    // 1. Commas are thousands separators here, never decimal points.
    const std::string noCommas = RemoveAll(original, BigDouble::comma.front());

    // 2, 3. Pentation and tetration.
    if (auto result = ReadHyperForm(noCommas, BigDouble::tripleCaret, true)) {
        return *result;
    }
    if (auto result = ReadHyperForm(noCommas, BigDouble::doubleCaret, false)) {
        return *result;
    }

    // 4. Power, by the logarithm route of pow.
    {
        const auto parts = Split(noCommas, BigDouble::caret);
        if (parts.size() == 2) {
            const auto base = ReadFinite(parts[0]);
            const auto power = ReadFinite(parts[1]);
            if (base && power) {
                return BigDouble::pow(BigDouble(*base), BigDouble(*power));
            }
        }
    }

    // 5. From here on the text is trimmed and lower case.
    const std::string value = LowerInvariant(Trim(noCommas));

    // 6, 7. Towers of ten: "3pt2", "3p2", "3p(2)".
    if (auto result = ReadTenTower(value, BigDouble::lowerPT)) {
        return *result;
    }
    if (auto result = ReadTenTower(value, BigDouble::lowerP)) {
        return *result;
    }

    // 8. Plain numbers.
    const auto eParts = Split(value, BigDouble::lowerE);
    const std::size_t eCount = eParts.size() - 1;
    if (eCount == 1) {
        // Beyond the reference: a subnormal double keeps only a few of the text's
        // digits ("1.33732376190855e-323" would read as 1.3e-323), so those
        // take the mantissa-exponent route below like the texts under the
        // double range do. ToString writes every value under 1e-7 this way,
        // and the text form promises a 15-digit round trip.
        const auto number = ReadFinite(value);
        if (number && *number != 0 && std::abs(*number) >= std::numeric_limits<double>::min()) {
            return BigDouble(*number);
        }
    } else if (eCount == 0) {
        const auto number = format::ReadNumber(value);
        if (!number) {
            FailParse(original);
        }
        if (std::isfinite(*number)) {
            return BigDouble(*number);
        }
        return ReadOverflowingDigits(value);
    }

    // 9. The layer form.
    if (auto result = ReadLayerForm(original, value)) {
        return *result;
    }

    // 10. No "e" at all: zero. (Step 8 has answered every such text already;
    // kept so the steps read in their order.)
    if (eCount == 0) {
        return BigDouble::dZero;
    }

    // 11. The mantissa, before the first "e".
    const std::string_view part0 = eParts[0];
    const bool hasMantissa = !(part0.empty() || part0 == BigDouble::line);
    double mantissa = 0;
    if (hasMantissa) {
        const auto number = format::ReadNumber(part0);
        if (!number) {
            FailParse(original, "the mantissa is not a number");
        }
        if (*number == 0) {
            return BigDouble::dZero;
        }
        mantissa = *number;
    }

    // 12. The exponent, after the last "e", folded with the part before it.
    const auto lastPart = format::ReadNumber(eParts.back());
    if (!lastPart) {
        FailParse(original, "the exponent is not a number");
    }
    double exponent = *lastPart;
    if (eCount >= 2) {
        if (const auto me = ReadFinite(eParts[eParts.size() - 2])) {
            const double s = SignOf(*me);
            exponent = exponent * s + s * std::log10(std::abs(*me));
        }
    }

    // 13, 14. Sign, layer and magnitude.
    BigDouble result;
    if (hasMantissa) {
        const double s = SignOf(mantissa);
        if (eCount == 1) {
            result.replaceFromComponentsNoNormalize(s, 1, exponent + std::log10(std::abs(mantissa)));
        } else if (eCount == 2) {
            return BigDouble::FC(1, 2, exponent).Multiply(BigDouble(mantissa));
        } else {
            result.replaceFromComponentsNoNormalize(s, static_cast<double>(eCount), exponent);
        }
    } else {
        const double s = part0 == BigDouble::line ? -1 : 1;
        result.replaceFromComponentsNoNormalize(s, static_cast<double>(eCount), exponent);
    }
    // 15.
    return result.Normalize();
}

// ---------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------

bool IsNegative(const BigDouble& v) { return v.sign() < 0; }

// Layer 0 values written as plain doubles: 1e-7 < mag < 1e21, or zero.
bool IsPlainLayerZero(const BigDouble& v) {
    return v.layerBits() == 0 && ((1e-7 < v.mag && v.mag < 1e21) || v.mag == 0);
}

// NaN and the infinite magnitudes, written as the type's own texts. A mag of
// -infinity (only dNegInf, outside the normalised form) is written by the
// sign like +infinity, so dNegInf reads "-Infinity" as its name says.
template <class Out>
bool AppendNonFinite(Out& out, const BigDouble& v) {
    if (v.IsNan()) {
        out += BigDouble::nanString;
        return true;
    }
    if (std::isinf(v.mag)) {
        out += v.sign() > 0 ? BigDouble::postiveInfinity : BigDouble::negativeInfinity;
        return true;
    }
    return false;
}

template <class Out>
void AppendLayer(Out& out, std::uint64_t layer) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof(digits), layer);
    out.append(digits, written.ptr);
}

// The tower forms shared by every writer: layers 2 to 5 as "-" + "e" x layer,
// layers 6 and above as "-" + "(e^L)"; the magnitude follows.
template <class Out>
void AppendTowerPrefix(Out& out, const BigDouble& v) {
    if (IsNegative(v)) {
        out += BigDouble::line;
    }
    const std::uint64_t layer = v.layerBits();
    if (layer <= static_cast<std::uint64_t>(BigDouble::MAX_ES_IN_A_ROW)) {
        for (std::uint64_t i = 0; i < layer; ++i) {
            out += BigDouble::lowerE;
        }
        return;
    }
    out += BigDouble::eExponentOpenBracket;
    AppendLayer(out, layer);
    out += BigDouble::closeBracket;
}

// "N<places>" or "E<places>". The count is written in the general format,
// so only a whole number from 0 up makes a pattern the formatter takes.
std::string PlacesPattern(std::string_view letter, double places) {
    if (!(places >= 0) || places != std::floor(places) || !std::isfinite(places)) {
        throw FormatError("Format specifier was invalid: " + std::string(letter) + format::General(places));
    }
    std::string pattern(letter);
    format::AppendGeneral(pattern, places);
    return pattern;
}

std::string_view DisplayPattern(int decimalSpace, bool forceShowDecimal) {
    switch (decimalSpace) {
    case 2:
        return forceShowDecimal ? BigDouble::twoDecimalFormat : BigDouble::twoDecimalOptionalFormat;
    case 3:
        return forceShowDecimal ? BigDouble::threeDecimalFormat : BigDouble::threeDecimalOptionalFormat;
    case 4:
        return forceShowDecimal ? BigDouble::fourDecimalFormat : BigDouble::fourDecimalOptionalFormat;
    case 5:
        return forceShowDecimal ? BigDouble::fiveDecimalFormat : BigDouble::fiveDecimalOptionalFormat;
    default:
        return {}; // the general format
    }
}

} // namespace

// ===========================================================================
// Persisted text
// ===========================================================================

std::string BigDouble::ToString() const {
    // Every persisted text is short (a sign, two general numbers, "e" and at
    // most a layer count), so it is written on the stack and copied out once.
    // sign(), without a call for every text
    const double sg = static_cast<double>(signBits()) - 1.0;
    // 4 first, for the values the game saves most: at layer 1 the text is
    // m() and e(), worked out here from the one floor of the magnitude they
    // would each take. A finite magnitude is no NaN, so 1 and 2 write nothing.
    if (layerBits() == 1 && sg != 0 && std::isfinite(mag)) {
        const double whole = std::floor(mag);
        // pow(10, 0) is exactly 1, and a whole magnitude (1e5000) is common
        // enough to skip the call for.
        const double mantissa = mag == whole ? 1.0 : std::pow(10.0, mag - whole);
        return format::InvariantMantissaExponent(sg * mantissa, lowerE.front(), whole);
    }
    format::TextBuffer out;
    // 1, 2.
    if (AppendNonFinite(out, *this)) {
        return out.str();
    }
    // 3.
    if (IsPlainLayerZero(*this)) {
        format::AppendInvariantGeneral(out, sg * mag);
        return out.str();
    }
    if (layerBits() <= 1) {
        format::AppendInvariantGeneral(out, m());
        out += lowerE;
        format::AppendInvariantGeneral(out, e());
        return out.str();
    }
    // 5, 6.
    AppendTowerPrefix(out, *this);
    format::AppendInvariantGeneral(out, mag);
    return out.str();
}

// ===========================================================================
// Parser
// ===========================================================================

BigDouble BigDouble::ReplaceFromStringNoCache(const std::string& text) {
    BigDouble parsed;
    try {
        parsed = Parse(text);
    } catch (const FormatError&) {
        throw;
    } catch (const ArithmeticError& error) {
        // "1e0e3" folds an exponent of 0 x -inf and the normalisation
        // refuses the NaN. To the reader it is a text that is not a number.
        FailParse(text, error.what());
    } catch (const ArgumentError& error) {
        FailParse(text, error.what());
    }
    // "-8^0.5" comes out as dNaN, which would poison every later sum.
    if (parsed.IsNan()) {
        FailParse(text, "the value is NaN");
    }
    // The target changes only once the text has read.
    *this = parsed;
    return *this;
}

BigDouble BigDouble::fromStringNoCache(const std::string& text) {
    BigDouble result;
    result.ReplaceFromStringNoCache(text);
    return result;
}

// ===========================================================================
// Parse cache
// ===========================================================================

BreakEternity::LRUCache<std::string, BigDouble>& BigDouble::fromStringCache() {
    static BreakEternity::LRUCache<std::string, BigDouble> cache(DEFAULT_FROM_STRING_CACHE_SIZE);
    return cache;
}

BigDouble BigDouble::fromString(const std::string& text) {
    auto& cache = fromStringCache();
    if (auto hit = cache.get(text)) {
        return *hit;
    }
    // A failed parse raises here and stores nothing.
    const BigDouble parsed = fromStringNoCache(text);
    if (cache.maxSize >= 1) {
        cache.set(text, parsed);
    }
    return parsed;
}

BigDouble BigDouble::ReplaceFromString(const std::string& text) {
    *this = fromString(text);
    return *this;
}

// ===========================================================================
// Display writer
// ===========================================================================

void BigDouble::ToStringBuilderScientificNotation(std::string& stringBuilder, int decimalSpace,
                                                  bool forceShowDecimal) const {
    const Culture& culture = Culture::Current();
    // 1, 2.
    stringBuilder.clear();
    if (AppendNonFinite(stringBuilder, *this)) {
        return;
    }
    const std::uint64_t lay = layerBits();
    bool mantissaForm = lay <= 1;
    // 3.
    if (IsPlainLayerZero(*this)) {
        const double x = sign() * mag;
        if (x == 0) {
            stringBuilder += '0';
            return;
        }
        mantissaForm = x >= 1e4;
        if (!mantissaForm) {
            // Negative values land here whatever their size: "-20000".
            format::AppendFormat(stringBuilder, x, DisplayPattern(decimalSpace, forceShowDecimal), culture);
            return;
        }
    }
    // 4, 5. Not renormalised: 999999 gives "10.00e5".
    if (mantissaForm) {
        format::AppendFormat(stringBuilder, m(), twoDecimalFormat, culture);
        stringBuilder += lowerE;
        format::AppendGeneral(stringBuilder, e(), culture);
        return;
    }
    // 6, 7.
    AppendTowerPrefix(stringBuilder, *this);
    format::AppendGeneral(stringBuilder, mag, culture);
}

void BigDouble::ToStringBuilderScientificNotation(const BigDouble& number, std::string& stringBuilder,
                                                  int decimalSpace, bool forceShowDecimal) {
    number.ToStringBuilderScientificNotation(stringBuilder, decimalSpace, forceShowDecimal);
}

// ===========================================================================
// Further writers (no caller in the game; current culture)
// ===========================================================================

std::string BigDouble::ToStringWithdecPlaces(double places) const {
    const Culture& culture = Culture::Current();
    std::string out;
    // The reference has no text for these: the type's own texts
    // rather than "NaNeNaN".
    if (AppendNonFinite(out, *this)) {
        return out;
    }
    if (IsPlainLayerZero(*this)) {
        format::AppendFormat(out, sign() * mag, PlacesPattern(upperN, places), culture);
        return out;
    }
    if (layerBits() <= 1) {
        format::AppendGeneral(out, decPlaces(m(), places), culture);
        out += lowerE;
        format::AppendGeneral(out, decPlaces(e(), places), culture);
        return out;
    }
    AppendTowerPrefix(out, *this);
    format::AppendGeneral(out, decPlaces(mag, places), culture);
    return out;
}

std::string BigDouble::ToExponential(double places) const {
    if (layerBits() == 0 && std::isfinite(mag)) {
        std::string out;
        format::AppendFormat(out, sign() * mag, PlacesPattern(upperE, places), Culture::Current());
        return out;
    }
    return ToStringWithdecPlaces(places);
}

std::string BigDouble::ToFixed(double places) const {
    if (layerBits() == 0 && std::isfinite(mag)) {
        std::string out;
        format::AppendFormat(out, sign() * mag, PlacesPattern(upperN, places), Culture::Current());
        return out;
    }
    return ToStringWithdecPlaces(places);
}

std::string BigDouble::ToPrecision(double places) const {
    const double ex = e();
    if (ex <= -7 || places <= ex) {
        return ToExponential(places - 1);
    }
    return ToFixed(places - exponent() - 1);
}

double BigDouble::mantissaWithdecPlaces(double places) const {
    const double man = m();
    if (std::isnan(man)) {
        return man;
    }
    if (man == 0) {
        return 0;
    }
    return decPlaces(man, places);
}

double BigDouble::magnitudeWithdecPlaces(double places) const {
    if (std::isnan(mag)) {
        return mag;
    }
    if (mag == 0) {
        return 0;
    }
    return decPlaces(mag, places);
}

std::string BigDouble_Extensions::repeat(std::string_view s, int n) {
    std::string out;
    if (n <= 0) {
        return out;
    }
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

} // namespace numbers
