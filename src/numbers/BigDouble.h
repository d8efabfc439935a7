#pragma once

// BigDouble: the number type of every large game quantity (ticks, gears, orbs,
// time shards, prestige items, levels, costs, multipliers, calendar years).
//
// A value is a sign, a layer count and a magnitude: with T(0, m) = m and
// T(n, m) = 10^(sign(m) * T(n - 1, |m|)), the value is sign * T(layer, mag).
// It reaches towers such as 10^10^10^5 with about 15 significant digits and
// follows the BreakEternity algorithm set step for step, so results agree with
// the reference to the last bit.
//
// The sections of this header follow the sources that implement them:
//   BigDouble.cpp        value, construction, comparison, arithmetic
//   BigDoubleSeries.cpp  series and purchase math
//   BigDoubleHyper.cpp   hyper-operators and special functions
//   BigDoubleText.cpp    text form, parser and parse cache
//
// Everything here is main-thread only: the powers-of-ten table and the parse
// cache are shared static state without locks.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace numbers {

namespace BreakEternity {
template <class K, class V> class LRUCache;
}

class BigDouble {
public:
    // ---------------------------------------------------------------------
    // Compile-time constants
    // ---------------------------------------------------------------------
    static constexpr double TWO_PI = 6.283185307179586;
    static constexpr double EXP_N1 = 0.36787944117144233;
    static constexpr double OMEGA = 0.5671432904097838;
    static constexpr int MAX_SIGNIFICANT_DIGITS = 17;
    static constexpr double EXP_LIMIT = 9e15;
    static constexpr double FIRST_NEG_LAYER = 1.1111111111111112e-16;
    static constexpr int DOUBLE_EXP_MAX = 308;
    static constexpr int DOUBLE_EXP_MIN = -324;
    static constexpr int MAX_ES_IN_A_ROW = 5;
    static constexpr int DEFAULT_FROM_STRING_CACHE_SIZE = 1023;
    static constexpr bool IGNORE_COMMAS = true;
    static constexpr bool COMMAS_ARE_dec_POINTS = false;
    static constexpr double LAYER_DOWN = 15.954242509439325;

    // Largest layer the layer word holds (bits 61-0).
    static constexpr std::uint64_t MAX_LAYER = (std::uint64_t{1} << 62) - 1;
    static constexpr std::uint64_t LAYER_MASK = MAX_LAYER;
    static constexpr int SIGN_SHIFT = 62;

    // ---------------------------------------------------------------------
    // Fields, in persisted order. The local save file stores exactly these two.
    // ---------------------------------------------------------------------
    double mag = 0.0;
    // Bits 63-62: sign + 1 (0 negative, 1 zero, 2 positive); bits 61-0: layer.
    std::uint64_t layerStorage = 0;

    // The blank value: mag 0, layer word 0, read as sign -1, layer 0, mag 0.
    // Not normalised; compares below dZero and is not equal to it.
    constexpr BigDouble() = default;

    // Conversion from a double (replaceFromDouble on a blank value). Implicit,
    // as the game writes ticks + 1 and levels * 2.5 freely. A NaN raises
    // ArithmeticError.
    // A double already in the plain range is stored here, inline: every
    // layer-0 sum and product of the arithmetic ends in this constructor.
    BigDouble(double value) { // NOLINT(google-explicit-constructor)
        const double magnitude = value < 0 ? -value : value;
        if (magnitude >= FIRST_NEG_LAYER && magnitude < EXP_LIMIT) {
            mag = magnitude;
            layerStorage = value > 0 ? (std::uint64_t{2} << SIGN_SHIFT) : 0;
            return;
        }
        replaceFromDouble(value);
    }
    // Cached parse of the text form; raises FormatError on a bad text.
    explicit BigDouble(const std::string& text);

    // Raw fields as held in memory, no setter and no normalisation: the local
    // save file's reader and the constant tables use it.
    static constexpr BigDouble Raw(double magnitude, std::uint64_t storage) {
        BigDouble v;
        v.mag = magnitude;
        v.layerStorage = storage;
        return v;
    }
    // Raw fields from a sign (-1, 0, 1) and a layer, for constants.
    static constexpr BigDouble RawSLM(int signValue, std::uint64_t layerValue, double magnitude) {
        return Raw(magnitude, (static_cast<std::uint64_t>(signValue + 1) << SIGN_SHIFT) | (layerValue & LAYER_MASK));
    }

    // ---------------------------------------------------------------------
    // Static values (defined after the class)
    // ---------------------------------------------------------------------
    static BreakEternity::LRUCache<std::string, BigDouble>& fromStringCache();
    static const BigDouble PositiveInfinity;
    static const BigDouble NegativeInfinity;
    static const BigDouble dZero;
    static const BigDouble dOne;
    static const BigDouble dFive;
    static const BigDouble dAutobuyerMultiEffect;
    static const BigDouble dAutobuyerPowerEffect;
    static const BigDouble dZeroPointZeroZeroOne; // 0.01, as named by the game
    static const BigDouble dZeroPointOne;
    static const BigDouble dZeroPointTwo;
    static constexpr int minDecimalRound = 3;
    static const BigDouble dMinimumAutoCost;
    static constexpr std::string_view dMinimumAutoCostString = ">0.01";
    static const BigDouble MaxDateString; // the year limit of the duration text
    static const BigDouble dNegOne;
    static const BigDouble dTwo;
    static const BigDouble dThree;
    static const BigDouble dTen;
    static const BigDouble dTwenty;
    static const BigDouble dThirty;
    static const BigDouble dSixty;
    static const BigDouble dHundred;
    static const BigDouble dTwoHundred;
    static const BigDouble dOneThousand;
    static const BigDouble dNaN;
    static const BigDouble dInf;
    static const BigDouble dNegInf;
    static const BigDouble dNumberMax;
    static const BigDouble dNumberMin;

    // Critical-section tables for fractional tower heights (BigDoubleHyper.cpp).
    static const double criticalHeaders[10];
    static const double criticalTetrValues[10][11];
    static const double criticalSlogValues[10][11];

    // Texts and formats of the text form (BigDoubleText.cpp).
    static constexpr std::string_view nanString = "NaN";
    static constexpr std::string_view postiveInfinity = "Infinity";
    static constexpr std::string_view negativeInfinity = "-Infinity";
    static constexpr std::string_view lowerE = "e";
    static constexpr std::string_view upperE = "E";
    static constexpr std::string_view upperN = "N";
    static constexpr std::string_view lowerP = "p";
    static constexpr std::string_view lowerPT = "pt";
    static constexpr std::string_view caret = "^";
    static constexpr std::string_view doubleCaret = "^^";
    static constexpr std::string_view tripleCaret = "^^^";
    static constexpr std::string_view semiColon = ";";
    static constexpr std::string_view period = ".";
    static constexpr std::string_view line = "-";
    static constexpr char lineChar = '-';
    static constexpr std::string_view comma = ",";
    static constexpr std::string_view eExponentOpenBracket = "(e^";
    static constexpr std::string_view eExponent = "e^";
    static constexpr std::string_view closeBracket = ")";
    static constexpr std::string_view openBracket = "(";
    static constexpr std::string_view oneE = "1e";
    static constexpr std::string_view iterationFailedMsg = "Iteration failed to converge: {0}";
    static constexpr std::string_view twoDecimalFormat = "0.00";
    static constexpr std::string_view threeDecimalFormat = "0.000";
    static constexpr std::string_view fourDecimalFormat = "0.0000";
    static constexpr std::string_view fiveDecimalFormat = "0.00000";
    static constexpr std::string_view twoDecimalOptionalFormat = "#.##";
    static constexpr std::string_view threeDecimalOptionalFormat = "#.###";
    static constexpr std::string_view fourDecimalOptionalFormat = "#.####";
    static constexpr std::string_view fiveDecimalOptionalFormat = "#.#####";

    // ---------------------------------------------------------------------
    // Construction
    // ---------------------------------------------------------------------
    static BigDouble fromDouble(double value);
    static BigDouble fromValue(double value);
    static BigDouble D(double value);
    static BigDouble fromValueNoAlloc(double value);
    static BigDouble fromBigDouble(const BigDouble& value);
    static BigDouble fromValue(const BigDouble& value);
    static BigDouble D(const BigDouble& value);
    static BigDouble fromValueNoAlloc(const BigDouble& value);
    static BigDouble fromString(const std::string& text);
    static BigDouble fromValue(const std::string& text);
    static BigDouble D(const std::string& text);
    static BigDouble fromValueNoAlloc(const std::string& text);
    static BigDouble fromComponents(double signValue, double layerValue, double magnitude);
    static BigDouble FC(double signValue, double layerValue, double magnitude);
    static BigDouble fromComponentsNoNormalize(double signValue, double layerValue, double magnitude);
    static BigDouble FC_NN(double signValue, double layerValue, double magnitude);
    static BigDouble fromMantissaExponent(double mantissaValue, double exponentValue);
    static BigDouble ME(double mantissaValue, double exponentValue);
    static BigDouble fromMantissaExponentNoNormalize(double mantissaValue, double exponentValue);
    static BigDouble ME_NN(double mantissaValue, double exponentValue);

    // In-place forms: each changes this value and returns a copy of it.
    BigDouble replaceFromDouble(double value);
    BigDouble replaceFromBigDouble(const BigDouble& value);
    BigDouble replaceFromComponents(double signValue, double layerValue, double magnitude);
    BigDouble replaceFromComponentsNoNormalize(double signValue, double layerValue, double magnitude);
    BigDouble replaceFromMantissaExponent(double mantissaValue, double exponentValue);
    BigDouble replaceFromMantissaExponentNoNormalize(double mantissaValue, double exponentValue);
    BigDouble Normalize();

    // ---------------------------------------------------------------------
    // Accessors (properties: getter of the name, setter SetName)
    // ---------------------------------------------------------------------
    double sign() const;
    // Stores the low two bits of trunc(value + 1) (the integer modulo 4) as
    // the sign bits; NaN, infinities and |value| >= 2^54 store 0 (read -1).
    // The layer bits are untouched.
    void SetSign(double value);
    double layer() const;
    // Stores trunc(value), saturated: NaN and values <= 0 give 0, values at
    // or above 2^62 - 1 give 2^62 - 1. The sign bits are untouched.
    void SetLayer(double value);
    double s() const;
    void SetS(double value);
    double m() const;
    void SetM(double value);
    double mantissa() const;
    void SetMantissa(double value);
    double e() const;
    void SetE(double value);
    double exponent() const;
    void SetExponent(double value);

    // Raw parts of the layer word, for code that must not go through doubles.
    constexpr std::uint64_t signBits() const { return layerStorage >> SIGN_SHIFT; }
    constexpr std::uint64_t layerBits() const { return layerStorage & LAYER_MASK; }

    // ---------------------------------------------------------------------
    // Tests
    // ---------------------------------------------------------------------
    static bool isInfinity(const BigDouble& value);
    static bool isPositiveInfinity(const BigDouble& value);
    static bool isNegativeInfinity(const BigDouble& value);
    bool IsNan() const;
    bool IsFinite() const;
    static bool IsNaN(double value);
    static bool IsFinite(double value);

    // ---------------------------------------------------------------------
    // Comparison, equality, hashing
    // ---------------------------------------------------------------------
    int cmp(const BigDouble& value) const;
    int CompareABS(const BigDouble& value) const;
    bool lt(const BigDouble& value) const;
    bool gt(const BigDouble& value) const;
    bool lte(const BigDouble& value) const;
    bool gte(const BigDouble& value) const;
    bool lessThan(const BigDouble& value) const;
    bool lessThanOrEqualTo(const BigDouble& value) const;
    bool greaterThan(const BigDouble& value) const;
    bool greaterThanOrEqualTo(const BigDouble& value) const;
    bool eq(const BigDouble& value) const;
    bool NotEquals(const BigDouble& value) const;
    bool eqTolerance(const BigDouble& value, double tolerance) const;
    bool Equals(const BigDouble& value) const;
    int CompareTo(const BigDouble& value) const;
    std::size_t GetHashCode() const;

    double toDouble() const;

    // ---------------------------------------------------------------------
    // Arithmetic (BigDouble.cpp)
    // ---------------------------------------------------------------------
    // Add, Subtract, Multiply and div take two plain values inline (see the
    // definitions below the class); everything else goes to the general forms.
    BigDouble Add(const BigDouble& value) const;
    BigDouble Subtract(const BigDouble& value) const;
    static BigDouble sub(const BigDouble& value, const BigDouble& other);
    BigDouble Negative() const;
    BigDouble abs() const;
    static BigDouble abs(const BigDouble& value);
    BigDouble Multiply(const BigDouble& value) const;
    static BigDouble mul(const BigDouble& value, const BigDouble& other);
    BigDouble div(const BigDouble& value) const;
    BigDouble AddGeneral(const BigDouble& value) const;
    BigDouble MultiplyGeneral(const BigDouble& value) const;
    BigDouble divGeneral(const BigDouble& value) const;
    static BigDouble div(const BigDouble& value, const BigDouble& other);
    BigDouble reciprocal() const;

    BigDouble floor() const;
    static BigDouble floor(const BigDouble& value);
    BigDouble ceil() const;
    BigDouble trunc() const;
    // Rounds at layer 0 to decimals places (0 to 15, halves to even);
    // ArgumentError outside that range.
    BigDouble round(int decimals) const;
    static BigDouble round(const BigDouble& value, int decimals);
    BigDouble roundUpToFive() const;
    BigDouble roundDownToFive() const;

    BigDouble Max(const BigDouble& value) const;
    BigDouble Min(const BigDouble& value) const;
    BigDouble Clamp(const BigDouble& min, const BigDouble& max) const;
    BigDouble MaxABS(const BigDouble& value) const;

    BigDouble log10() const;
    static BigDouble log10(const BigDouble& value);
    BigDouble absLog10() const;
    BigDouble ln() const;
    static BigDouble ln(const BigDouble& value);
    BigDouble log(const BigDouble& base) const;
    static BigDouble log(const BigDouble& value, const BigDouble& base);
    static BigDouble baseLog(const BigDouble& value, const BigDouble& other);

    BigDouble Power(const BigDouble& value) const;
    static BigDouble pow(const BigDouble& value, const BigDouble& other);
    BigDouble Power10() const;
    BigDouble exp() const;
    BigDouble expGeneral() const;
    static BigDouble exp(const BigDouble& value);
    BigDouble sqr() const;
    // Layer 0: the conversion of the double root (a negative value raises
    // ArithmeticError). Above layer 0 a negative value gives dNaN and a tiny
    // layer-1 value (mag < 0) gives FC(1, 1, mag / 2).
    BigDouble sqrt() const;

    // A plain double rounded to places + 1 significant digits.
    static double decPlaces(double value, double places);

    // sign(n) * log10 |n|; NaN for 0, ArithmeticError for a NaN n.
    static double f_magLog10(double n);
    // 10^power from a list built anew on every call (the table's slow twin).
    static double powerOf10(int power);

    // ---------------------------------------------------------------------
    // Series and purchase math (BigDoubleSeries.cpp)
    // ---------------------------------------------------------------------
    static BigDouble SumGeometricSeries(const BigDouble& numItems, const BigDouble& priceStart,
                                        const BigDouble& priceRatio, const BigDouble& currentOwned,
                                        bool returnSingleCostIfNumIsZero);
    static BigDouble AffordGeometricSeries(const BigDouble& resourcesAvailable, const BigDouble& priceStart,
                                           const BigDouble& priceRatio, const BigDouble& currentOwned);
    static BigDouble SumArithmeticSeries(const BigDouble& numItems, const BigDouble& priceStart,
                                         const BigDouble& priceAdd, const BigDouble& currentOwned);
    static BigDouble AffordArithmeticSeries(const BigDouble& resourcesAvailable, const BigDouble& priceStart,
                                            const BigDouble& priceAdd, const BigDouble& currentOwned);
    static BigDouble EfficiencyOfPurchase(const BigDouble& cost, const BigDouble& currentRpS,
                                          const BigDouble& deltaRpS);

    // ---------------------------------------------------------------------
    // Hyper-operators and special functions (BigDoubleHyper.cpp)
    // ---------------------------------------------------------------------
    BigDouble tetrate(double height = 2, const BigDouble& payload = dOne) const;
    static BigDouble tetrate(const BigDouble& value, double height, const BigDouble& payload);
    BigDouble iteratedexp(double height = 2, const BigDouble& payload = dOne) const;
    BigDouble iteratedlog(const BigDouble& base = dTen, double times = 1) const;
    static BigDouble iteratedlog(const BigDouble& value, const BigDouble& base, double times);
    BigDouble slog(const BigDouble& base = dTen, int iterations = 100) const;
    static BigDouble slog(const BigDouble& value, double base);
    BigDouble slogTnternal(const BigDouble& base = dTen) const;
    BigDouble layeradd(double diff, const BigDouble& base) const;
    BigDouble layeradd10(const BigDouble& diff) const;
    BigDouble pentate(double height = 2, const BigDouble& payload = dOne) const;
    static BigDouble pentate(const BigDouble& value, double height, const BigDouble& payload);
    static double tetrateCritical(double base, double height);
    static double slogCritical(double base, double height);
    static double criticalSection(double base, double height, const double (&grid)[10][11]);
    BigDouble lambertw() const;
    static BigDouble d_lambertw(const BigDouble& z, double tol = 1e-10);
    static double f_lambertw(double z, double tol = 1e-10);
    BigDouble ssqrt() const;
    static double f_gamma(double n);
    BigDouble sin() const;
    BigDouble cos() const;
    BigDouble tan() const;
    BigDouble asin() const;
    BigDouble acos() const;
    BigDouble atan() const;
    BigDouble sinh() const;
    BigDouble cosh() const;
    BigDouble tanh() const;
    BigDouble asinh() const;
    BigDouble acosh() const;
    BigDouble atanh() const;
    static BigDouble randomBigDoubleForTesting(double maxLayers);

    // ---------------------------------------------------------------------
    // Text form (BigDoubleText.cpp)
    // ---------------------------------------------------------------------
    // Persisted text, invariant culture.
    std::string ToString() const;
    // Parsers; a bad text raises FormatError.
    static BigDouble fromStringNoCache(const std::string& text);
    BigDouble ReplaceFromStringNoCache(const std::string& text);
    BigDouble ReplaceFromString(const std::string& text);
    // Display text in the current culture: clears the builder, writes into it.
    void ToStringBuilderScientificNotation(std::string& stringBuilder, int decimalSpace, bool forceShowDecimal) const;
    static void ToStringBuilderScientificNotation(const BigDouble& number, std::string& stringBuilder,
                                                  int decimalSpace, bool forceShowDecimal);
    std::string ToStringWithdecPlaces(double places) const;
    std::string ToExponential(double places) const;
    std::string ToFixed(double places) const;
    std::string ToPrecision(double places) const;
    double mantissaWithdecPlaces(double places) const;
    double magnitudeWithdecPlaces(double places) const;

    // ++ adds one and stores it back into the operand.
    BigDouble& operator++();
    BigDouble operator++(int);

private:
    // Layer 0 with sign bits 0 or 2 (sign -1 or 1) on both sides: the pair
    // every fast path below starts from. Bit 62 set means sign 0 or 2.
    constexpr bool plainPairWith(const BigDouble& value) const {
        return ((layerStorage | value.layerStorage) & ((std::uint64_t{1} << SIGN_SHIFT) | LAYER_MASK)) == 0;
    }
    // sign() * mag for sign -1 or 1: the product is exact either way.
    constexpr double signedMag() const { return (layerStorage >> 63) != 0 ? mag : -mag; }
};

// ---------------------------------------------------------------------------
// Static values, as stored (sign, layer, mag)
// ---------------------------------------------------------------------------
inline constexpr BigDouble BigDouble::PositiveInfinity = BigDouble::RawSLM(1, 1, std::numeric_limits<double>::infinity());
inline constexpr BigDouble BigDouble::NegativeInfinity = BigDouble::RawSLM(-1, 1, std::numeric_limits<double>::infinity());
inline constexpr BigDouble BigDouble::dZero = BigDouble::RawSLM(0, 0, 0.0);
inline constexpr BigDouble BigDouble::dOne = BigDouble::RawSLM(1, 0, 1.0);
inline constexpr BigDouble BigDouble::dFive = BigDouble::RawSLM(1, 0, 5.0);
inline constexpr BigDouble BigDouble::dAutobuyerMultiEffect = BigDouble::RawSLM(1, 0, 1.1);
inline constexpr BigDouble BigDouble::dAutobuyerPowerEffect = BigDouble::RawSLM(1, 0, 1.1);
inline constexpr BigDouble BigDouble::dZeroPointZeroZeroOne = BigDouble::RawSLM(1, 0, 0.01);
inline constexpr BigDouble BigDouble::dZeroPointOne = BigDouble::RawSLM(1, 0, 0.1);
inline constexpr BigDouble BigDouble::dZeroPointTwo = BigDouble::RawSLM(1, 0, 0.2);
inline constexpr BigDouble BigDouble::dMinimumAutoCost = BigDouble::RawSLM(1, 0, 0.009);
inline constexpr BigDouble BigDouble::MaxDateString = BigDouble::RawSLM(1, 0, 1e10);
inline constexpr BigDouble BigDouble::dNegOne = BigDouble::RawSLM(-1, 0, 1.0);
inline constexpr BigDouble BigDouble::dTwo = BigDouble::RawSLM(1, 0, 2.0);
inline constexpr BigDouble BigDouble::dThree = BigDouble::RawSLM(1, 0, 3.0);
inline constexpr BigDouble BigDouble::dTen = BigDouble::RawSLM(1, 0, 10.0);
inline constexpr BigDouble BigDouble::dTwenty = BigDouble::RawSLM(1, 0, 20.0);
inline constexpr BigDouble BigDouble::dThirty = BigDouble::RawSLM(1, 0, 30.0);
inline constexpr BigDouble BigDouble::dSixty = BigDouble::RawSLM(1, 0, 60.0);
inline constexpr BigDouble BigDouble::dHundred = BigDouble::RawSLM(1, 0, 100.0);
inline constexpr BigDouble BigDouble::dTwoHundred = BigDouble::RawSLM(1, 0, 200.0);
inline constexpr BigDouble BigDouble::dOneThousand = BigDouble::RawSLM(1, 0, 1000.0);
// FC_NN(NaN, NaN, NaN): a NaN sign stores sign bits 0 (reads -1), a NaN layer stores 0.
inline constexpr BigDouble BigDouble::dNaN = BigDouble::Raw(std::numeric_limits<double>::quiet_NaN(), 0);
inline constexpr BigDouble BigDouble::dInf = BigDouble::RawSLM(1, BigDouble::MAX_LAYER, std::numeric_limits<double>::infinity());
inline constexpr BigDouble BigDouble::dNegInf = BigDouble::RawSLM(-1, 0, -std::numeric_limits<double>::infinity());
inline constexpr BigDouble BigDouble::dNumberMax = BigDouble::RawSLM(1, 1, 308.25471555991675);
inline constexpr BigDouble BigDouble::dNumberMin = BigDouble::RawSLM(-1, 1, 308.25471555991675);

// ---------------------------------------------------------------------------
// Plain-range arithmetic, inline: the game's formulas and the Lambert W loop
// spend most of their operations on two layer-0 values, where a call into the
// general form costs more than the double operation itself. Each fast path
// gives exactly the fields the general form's own layer-0 step would.
// ---------------------------------------------------------------------------

// Both work on the sign bits directly; the results are those of the sign
// setter: -sign turns bits 0, 1, 2 into 2, 1, 0, and keeps 3 (sign 2, whose
// negation -2 stores 3 again).
inline BigDouble BigDouble::Negative() const {
    const std::uint64_t bits = signBits();
    const std::uint64_t flipped = bits == 3 ? 3 : 2 - bits;
    return Raw(mag, (flipped << SIGN_SHIFT) | layerBits());
}

inline BigDouble BigDouble::abs() const {
    const std::uint64_t bits = signBits() == 1 ? 1 : 2;
    return Raw(mag, (bits << SIGN_SHIFT) | layerBits());
}

inline BigDouble BigDouble::Add(const BigDouble& value) const {
    if (plainPairWith(value) && std::isfinite(mag) && std::isfinite(value.mag)) {
        return BigDouble(signedMag() + value.signedMag());
    }
    return AddGeneral(value);
}

// a - b is a + (-b) in the double arithmetic too.
inline BigDouble BigDouble::Subtract(const BigDouble& value) const {
    if (plainPairWith(value) && std::isfinite(mag) && std::isfinite(value.mag)) {
        return BigDouble(signedMag() - value.signedMag());
    }
    return AddGeneral(value.Negative());
}

// The rounded product of two magnitudes is the same with either sign on it,
// so the sign goes on last.
inline BigDouble BigDouble::Multiply(const BigDouble& value) const {
    if (plainPairWith(value) && mag > 0 && value.mag > 0) {
        const double product = mag * value.mag;
        return BigDouble(((layerStorage ^ value.layerStorage) >> 63) != 0 ? -product : product);
    }
    return MultiplyGeneral(value);
}

// A plain divisor is never dZero (its sign bits are not 1), and its
// reciprocal is stored as is while it stays in the plain range.
inline BigDouble BigDouble::div(const BigDouble& value) const {
    if (plainPairWith(value) && mag > 0 && value.mag > 0) {
        const double inverse = 1 / value.mag;
        if (inverse >= FIRST_NEG_LAYER && inverse < EXP_LIMIT) {
            const double product = mag * inverse;
            return BigDouble(((layerStorage ^ value.layerStorage) >> 63) != 0 ? -product : product);
        }
    }
    return divGeneral(value);
}

inline BigDouble BigDouble::exp() const {
    if (plainPairWith(*this) && mag >= 0 && mag <= 709.7) {
        return BigDouble(std::exp(signedMag()));
    }
    return expGeneral();
}

// ---------------------------------------------------------------------------
// Operators
// ---------------------------------------------------------------------------
inline BigDouble operator+(const BigDouble& left, const BigDouble& right) { return left.Add(right); }
inline BigDouble operator-(const BigDouble& left, const BigDouble& right) { return left.Subtract(right); }
inline BigDouble operator*(const BigDouble& left, const BigDouble& right) { return left.Multiply(right); }
inline BigDouble operator/(const BigDouble& left, const BigDouble& right) { return left.div(right); }
inline BigDouble operator-(const BigDouble& value) { return value.Negative(); }
bool operator<(const BigDouble& left, const BigDouble& right);
bool operator>(const BigDouble& left, const BigDouble& right);
bool operator<=(const BigDouble& left, const BigDouble& right);
bool operator>=(const BigDouble& left, const BigDouble& right);
bool operator==(const BigDouble& left, const BigDouble& right);
bool operator!=(const BigDouble& left, const BigDouble& right);

// Compound assignment, as the game's formulas write it (ticks += produced):
// the binary operator, stored back.
inline BigDouble& operator+=(BigDouble& left, const BigDouble& right) { return left = left.Add(right); }
inline BigDouble& operator-=(BigDouble& left, const BigDouble& right) { return left = left.Subtract(right); }
inline BigDouble& operator*=(BigDouble& left, const BigDouble& right) { return left = left.Multiply(right); }
inline BigDouble& operator/=(BigDouble& left, const BigDouble& right) { return left = left.div(right); }

// The powers-of-ten table: exact doubles 10^-323 .. 10^308, element 323 is 10^0.
class BigDouble_Extensions {
public:
    static constexpr int indexOf0InPowersOf10 = 323;
    // 10^number from the table, built on first request.
    static double GetPowerOf10(int number, int min = BigDouble::DOUBLE_EXP_MIN, int max = BigDouble::DOUBLE_EXP_MAX);
    // s written n times (n <= 0 gives the empty text).
    static std::string repeat(std::string_view s, int n);
    // Empties the table (tests).
    static void ResetForTests();
};

} // namespace numbers

template <>
struct std::hash<::numbers::BigDouble> {
    std::size_t operator()(const ::numbers::BigDouble& value) const noexcept { return value.GetHashCode(); }
};
