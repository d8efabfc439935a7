// BigDouble value and arithmetic.
//
// Every operation follows the reference algorithm's steps in their order: results are
// compared bit for bit with the reference, so a reordered addition or a
// division where the reference multiplies by a reciprocal is a bug, not a style
// choice. The text form lives in BigDoubleText.cpp, the hyper-operators in
// BigDoubleHyper.cpp, the series in BigDoubleSeries.cpp.

#include "numbers/BigDouble.h"

#include "numbers/NumberErrors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace numbers {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2^62 as a double: the first double at or above the largest layer, 2^62 - 1,
// which a double cannot hold.
constexpr double kTwoTo62 = 4611686018427387904.0;
constexpr std::uint64_t kZeroStorage = std::uint64_t{1} << BigDouble::SIGN_SHIFT;

// sign(x) of a double as the algorithms use it: -1, 0 or 1, and a NaN is refused
// with the arithmetic error.
[[noreturn]] [[gnu::noinline, gnu::cold]] void refuseNaN() {
    throw ArithmeticError("Function does not accept NaN.");
}

// Inlined into every arithmetic step; the refusal stays out of line.
inline double signOf(double x) {
    if (std::isnan(x)) [[unlikely]] {
        refuseNaN();
    }
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Ties to even, without depending on the floating-point environment's mode.
double roundHalfEven(double x) {
    const double r = std::round(x); // halves away from zero
    if (std::abs(x - std::trunc(x)) == 0.5) {
        return 2.0 * std::round(x / 2.0);
    }
    return r;
}

// Exact powers of ten 10^0 .. 10^15 for round(decimals); each is a double.
constexpr std::array<double, 16> kRoundPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

std::uint64_t layerPlusOne(std::uint64_t layerValue) {
    return layerValue >= BigDouble::MAX_LAYER ? BigDouble::MAX_LAYER : layerValue + 1;
}

bool isExactlyOne(const BigDouble& v) { return v.signBits() == 2 && v.layerBits() == 0 && v.mag == 1.0; }

// FC_NN with an integer layer: FC_NN(sign, layer, mag) for the
// layers the operations compute (layer + 1, layer - 1), exact above 2^53
// where a double layer would round.
BigDouble componentsNN(double signValue, std::uint64_t layerValue, double magnitude) {
    BigDouble result = BigDouble::FC_NN(signValue, 0, magnitude);
    result.layerStorage = (result.layerStorage & ~BigDouble::LAYER_MASK) | (layerValue & BigDouble::LAYER_MASK);
    return result;
}

// ---------------------------------------------------------------------------
// Powers-of-ten table
// ---------------------------------------------------------------------------

// 10^n by parsing "1e<n>": an exact decimal-to-double conversion, never a
// product, so each entry is the double nearest the true power.
double parsePowerOf10(int n) {
    char text[16] = {'1', 'e'};
    const auto written = std::to_chars(text + 2, text + sizeof(text) - 1, n);
    *written.ptr = '\0';
    double value = 0.0;
    const auto parsed = std::from_chars(text, written.ptr, value);
    if (parsed.ec != std::errc{}) {
        // from_chars reports underflow and overflow; strtod still gives the
        // correctly rounded result (0 or infinity) for those.
        value = std::strtod(text, nullptr);
    }
    return value;
}

using PowerList = std::vector<double>;

std::shared_ptr<const PowerList> buildPowerList(int min, int max) {
    if (max <= min || max - min > 4096) {
        throw ArgumentError("GetPowerOf10: bad exponent range");
    }
    auto list = std::make_shared<PowerList>();
    list->reserve(static_cast<std::size_t>(max - min));
    for (int n = min + 1; n <= max; ++n) {
        list->push_back(parsePowerOf10(n));
    }
    return list;
}

// Static state of _BigDouble_Extensions. One list serves every exponent asked
// with the same bounds (rebuilding it per exponent would give
// the same values).
struct PowerTable {
    std::unordered_map<int, std::shared_ptr<const PowerList>> storedPowers;
    std::shared_ptr<const PowerList> cachedList;
    int cachedMin = 0;
    int cachedMax = 0;

    PowerTable() { storedPowers.reserve(100); }
};

PowerTable& powerTable() {
    static PowerTable table;
    return table;
}

double elementOf(const PowerList& list, int number) {
    const long long index = static_cast<long long>(number) + BigDouble_Extensions::indexOf0InPowersOf10;
    if (index < 0 || index >= static_cast<long long>(list.size())) {
        throw ArgumentError("GetPowerOf10: exponent outside the table");
    }
    return list[static_cast<std::size_t>(index)];
}

// Rounds the exact decimal value of r to the given number of decimals, halves
// away from zero, and reads it back. printf gives the exact expansion when
// asked for enough digits (a double has at most 1074 fractional digits), so
// the rounding below sees the true value, not a pre-rounded one.
double roundDecimalsAwayFromZero(double r, int decimals) {
    constexpr int kExactDigits = 1100;
    char buffer[400 + kExactDigits];
    const int length = std::snprintf(buffer, sizeof(buffer), "%.*f", kExactDigits, std::abs(r));
    if (length <= 0 || length >= static_cast<int>(sizeof(buffer))) {
        return r;
    }
    std::string digits(buffer, static_cast<std::size_t>(length));
    const std::size_t point = digits.find('.');
    const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
    const bool roundUp = cut < digits.size() && digits[cut] >= '5';
    digits.resize(decimals == 0 ? point : cut);
    if (roundUp) {
        std::size_t i = digits.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (digits[i] == '.') {
                continue;
            }
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                carry = false;
            }
        }
        if (carry) {
            digits.insert(digits.begin(), '1');
        }
    }
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return r < 0 ? -value : value;
}

} // namespace

// ===========================================================================
// Construction
// ===========================================================================

BigDouble::BigDouble(const std::string& text) { *this = fromString(text); }

BigDouble BigDouble::fromDouble(double value) { return BigDouble(value); }
BigDouble BigDouble::fromValue(double value) { return BigDouble(value); }
BigDouble BigDouble::D(double value) { return BigDouble(value); }
BigDouble BigDouble::fromValueNoAlloc(double value) { return BigDouble(value); }

BigDouble BigDouble::fromBigDouble(const BigDouble& value) { return value; }
BigDouble BigDouble::fromValue(const BigDouble& value) { return value; }
BigDouble BigDouble::D(const BigDouble& value) { return value; }
BigDouble BigDouble::fromValueNoAlloc(const BigDouble& value) { return value; }

BigDouble BigDouble::fromValue(const std::string& text) { return fromString(text); }
BigDouble BigDouble::D(const std::string& text) { return fromString(text); }
BigDouble BigDouble::fromValueNoAlloc(const std::string& text) { return fromString(text); }

BigDouble BigDouble::fromComponents(double signValue, double layerValue, double magnitude) {
    BigDouble result;
    result.replaceFromComponents(signValue, layerValue, magnitude);
    return result;
}

BigDouble BigDouble::FC(double signValue, double layerValue, double magnitude) {
    return fromComponents(signValue, layerValue, magnitude);
}

BigDouble BigDouble::fromComponentsNoNormalize(double signValue, double layerValue, double magnitude) {
    BigDouble result;
    result.replaceFromComponentsNoNormalize(signValue, layerValue, magnitude);
    return result;
}

BigDouble BigDouble::FC_NN(double signValue, double layerValue, double magnitude) {
    return fromComponentsNoNormalize(signValue, layerValue, magnitude);
}

BigDouble BigDouble::fromMantissaExponent(double mantissaValue, double exponentValue) {
    BigDouble result;
    result.replaceFromMantissaExponent(mantissaValue, exponentValue);
    return result;
}

BigDouble BigDouble::ME(double mantissaValue, double exponentValue) {
    return fromMantissaExponent(mantissaValue, exponentValue);
}

BigDouble BigDouble::fromMantissaExponentNoNormalize(double mantissaValue, double exponentValue) {
    BigDouble result;
    result.replaceFromMantissaExponentNoNormalize(mantissaValue, exponentValue);
    return result;
}

BigDouble BigDouble::ME_NN(double mantissaValue, double exponentValue) {
    return fromMantissaExponentNoNormalize(mantissaValue, exponentValue);
}

// ---------------------------------------------------------------------------
// In-place forms
// ---------------------------------------------------------------------------

BigDouble BigDouble::replaceFromDouble(double value) {
    // A double already in the layer-0 range needs no setter and no
    // normalisation step: the same fields, stored directly.
    const double magnitude = std::abs(value);
    if (magnitude >= FIRST_NEG_LAYER && magnitude < EXP_LIMIT) {
        mag = magnitude;
        layerStorage = value > 0 ? (std::uint64_t{2} << SIGN_SHIFT) : 0;
        return *this;
    }
    // mag first: a NaN is already stored when the sign refuses it.
    mag = std::abs(value);
    SetSign(signOf(value));
    SetLayer(0);
    return Normalize();
}

BigDouble BigDouble::replaceFromBigDouble(const BigDouble& value) {
    // Sign and layer through the setters give back the same word; copying it
    // keeps layers above 2^53 exact.
    layerStorage = value.layerStorage;
    mag = value.mag;
    return *this;
}

BigDouble BigDouble::replaceFromComponents(double signValue, double layerValue, double magnitude) {
    replaceFromComponentsNoNormalize(signValue, layerValue, magnitude);
    return Normalize();
}

BigDouble BigDouble::replaceFromComponentsNoNormalize(double signValue, double layerValue, double magnitude) {
    SetSign(signValue);
    SetLayer(layerValue);
    mag = magnitude;
    return *this;
}

BigDouble BigDouble::replaceFromMantissaExponent(double mantissaValue, double exponentValue) {
    SetLayer(1);
    SetSign(signOf(mantissaValue));
    mag = std::log10(std::abs(mantissaValue)) + exponentValue;
    return Normalize();
}

BigDouble BigDouble::replaceFromMantissaExponentNoNormalize(double mantissaValue, double exponentValue) {
    // The reference normalises here too.
    return replaceFromMantissaExponent(mantissaValue, exponentValue);
}

BigDouble BigDouble::Normalize() {
    std::uint64_t lay = layerBits();
    // Most values are already in the normalised form, where no step below
    // changes anything: a non-zero sign, and mag in [FIRST_NEG_LAYER,
    // EXP_LIMIT) at layer 0 or |mag| in [LAYER_DOWN, EXP_LIMIT) above it.
    if (signBits() != 1) {
        if (lay == 0 ? (mag >= FIRST_NEG_LAYER && mag < EXP_LIMIT)
                     : (std::abs(mag) >= LAYER_DOWN && std::abs(mag) < EXP_LIMIT)) {
            return *this;
        }
    }
    const auto setLayerBits = [this](std::uint64_t value) { layerStorage = (layerStorage & ~LAYER_MASK) | value; };

    // 1. Zero, and the blank value, become exactly (0, 0, 0).
    if (sign() == 0 || (lay == 0 && mag == 0)) {
        mag = 0.0;
        layerStorage = kZeroStorage;
        return *this;
    }
    // 2. A negative plain magnitude flips into the sign.
    if (lay == 0 && mag < 0) {
        mag = -mag;
        SetSign(-sign());
    }
    // 3. Below FIRST_NEG_LAYER a plain value goes up as a tiny layer-1 value.
    if (lay == 0 && mag < FIRST_NEG_LAYER) {
        setLayerBits(1);
        mag = std::log10(mag);
        return *this;
    }
    // 4. One step up suffices: log10 of a finite double is below 309. A NaN
    // mag is refused here; an infinite one climbs a layer each time.
    double a = std::abs(mag);
    double magSign = signOf(mag);
    if (a >= EXP_LIMIT) {
        setLayerBits(layerPlusOne(lay));
        mag = magSign * std::log10(a);
        return *this;
    }
    // 5. Down as many layers as the magnitude allows. A magnitude of zero
    // (either sign) stays zero on every step above layer 1, since its sign
    // is 0 and 0 x 10^0 = 0, so walking a tall tower of it would take one
    // step per layer, up to 2^62 of them. Every step but the last is the
    // same, so start at layer 1; the last one gives 10^0 = 1 at layer 0.
    if (a == 0 && lay > 1) {
        lay = 1;
        setLayerBits(lay);
    }
    // Any other magnitude passes LAYER_DOWN within three steps:
    // a >= 0 gives 10^a >= 1, then >= 10, then >= 1e10.
    while (a < LAYER_DOWN && lay > 0) {
        --lay;
        setLayerBits(lay);
        if (lay == 0) {
            mag = std::pow(10.0, mag);
            break;
        }
        mag = magSign * std::pow(10.0, a);
        a = std::abs(mag);
        magSign = signOf(mag);
    }
    // 6. Back at layer 0 the sign takes what the magnitude says.
    if (lay == 0) {
        if (mag < 0) {
            mag = -mag;
            SetSign(-sign());
        } else if (mag == 0) {
            SetSign(0);
        }
    }
    return *this;
}

// ===========================================================================
// Accessors
// ===========================================================================

double BigDouble::sign() const { return static_cast<double>(signBits()) - 1.0; }

void BigDouble::SetSign(double value) {
    // The low two bits of trunc(v + 1) as an integer; a negative integer by
    // its two's complement. Those bits are the integer modulo 4, which is
    // defined for every double: a NaN or an infinity stores 0, and so does
    // any |v| of 2^54 or more (all such doubles are multiples of 4).
    std::uint64_t bits = 0;
    // The signs every operation stores, without the general path's trunc.
    if (value == 1.0 || value == 0.0 || value == -1.0) {
        bits = static_cast<std::uint64_t>(static_cast<int>(value) + 1);
        layerStorage = (layerStorage & LAYER_MASK) | (bits << SIGN_SHIFT);
        return;
    }
    const double t = std::trunc(value + 1.0);
    // 2^63: below it the cast is defined and the two's complement's low bits
    // are the residue; at or above it every double is a multiple of 4.
    if (std::abs(t) < 9223372036854775808.0) {
        bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(t)) & 3u;
    }
    layerStorage = (layerStorage & LAYER_MASK) | (bits << SIGN_SHIFT);
}

double BigDouble::layer() const { return static_cast<double>(layerBits()); }

void BigDouble::SetLayer(double value) {
    // Saturates: NaN and anything not above 0 give 0, anything at or above
    // 2^62 - 1 gives 2^62 - 1. No out-of-range cast, and the sign bits stay.
    std::uint64_t bits = 0;
    if (!(value > 0)) {
        bits = 0;
    } else if (value >= kTwoTo62) {
        bits = MAX_LAYER;
    } else {
        bits = static_cast<std::uint64_t>(value); // truncates toward zero
    }
    layerStorage = (layerStorage & ~LAYER_MASK) | bits;
}

double BigDouble::s() const { return sign(); }

void BigDouble::SetS(double value) {
    if (value == 0) {
        mag = 0.0;
        layerStorage = kZeroStorage;
        return;
    }
    SetSign(value);
}

double BigDouble::m() const {
    const double sg = sign();
    if (sg == 0) {
        return 0.0;
    }
    const std::uint64_t lay = layerBits();
    if (lay == 0) {
        if (mag == 5e-324) {
            return sg * 5.0;
        }
        // Outside the normalised form only: the formula has no answer
        // for these (the table has no entry), so give the plain limits.
        if (mag == 0) {
            return 0.0;
        }
        if (!std::isfinite(mag)) {
            return sg * mag;
        }
        const double ex = std::floor(std::log10(mag));
        if (!(ex >= DOUBLE_EXP_MIN && ex <= DOUBLE_EXP_MAX)) {
            return kNaN; // a negative plain mag (FC_NN only): log10 is NaN
        }
        double man = 0.0;
        if (ex >= -BigDouble_Extensions::indexOf0InPowersOf10) {
            man = mag / BigDouble_Extensions::GetPowerOf10(static_cast<int>(ex), DOUBLE_EXP_MIN, DOUBLE_EXP_MAX);
        } else {
            // 2 x 5e-324 has no entry (10^-324 is not a double): scale first.
            man = (mag * 1e16) / BigDouble_Extensions::GetPowerOf10(static_cast<int>(ex) + 16, DOUBLE_EXP_MIN,
                                                                     DOUBLE_EXP_MAX);
        }
        return sg * man;
    }
    if (lay == 1) {
        return sg * std::pow(10.0, mag - std::floor(mag));
    }
    return sg;
}

void BigDouble::SetM(double value) {
    if (layerBits() <= 2) {
        replaceFromMantissaExponent(value, e());
        return;
    }
    SetSign(signOf(value));
    if (sign() == 0) {
        SetLayer(0);
        SetE(0);
    }
}

double BigDouble::mantissa() const { return m(); }
void BigDouble::SetMantissa(double value) { SetM(value); }

double BigDouble::e() const {
    if (sign() == 0) {
        return 0.0;
    }
    const std::uint64_t lay = layerBits();
    if (lay == 0) {
        return std::floor(std::log10(mag));
    }
    if (lay == 1) {
        return std::floor(mag);
    }
    if (lay == 2) {
        return std::floor(signOf(mag) * std::pow(10.0, std::abs(mag)));
    }
    return mag * kInf;
}

void BigDouble::SetE(double value) { replaceFromMantissaExponent(m(), value); }

double BigDouble::exponent() const { return e(); }
void BigDouble::SetExponent(double value) { SetE(value); }

// ===========================================================================
// Tests
// ===========================================================================

bool BigDouble::isInfinity(const BigDouble& value) { return std::isinf(value.mag); }
bool BigDouble::isPositiveInfinity(const BigDouble& value) { return value.mag == kInf; }
bool BigDouble::isNegativeInfinity(const BigDouble& value) { return value.mag == -kInf; }
// Sign and layer are integers of the layer word and never NaN or infinite.
bool BigDouble::IsNan() const { return std::isnan(mag); }
bool BigDouble::IsFinite() const { return std::isfinite(mag); }
bool BigDouble::IsNaN(double value) { return std::isnan(value); }
bool BigDouble::IsFinite(double value) { return std::isfinite(value); }

// ===========================================================================
// Comparison, equality, hashing
// ===========================================================================

int BigDouble::cmp(const BigDouble& value) const {
    if (value.signBits() < signBits()) {
        return 1;
    }
    if (value.signBits() > signBits()) {
        return -1;
    }
    return static_cast<int>(sign()) * CompareABS(value);
}

int BigDouble::CompareABS(const BigDouble& value) const {
    // Signed layers as integers: exact for every layer the word can hold.
    const auto la = mag > 0 ? static_cast<std::int64_t>(layerBits()) : -static_cast<std::int64_t>(layerBits());
    const auto lb = value.mag > 0 ? static_cast<std::int64_t>(value.layerBits())
                                  : -static_cast<std::int64_t>(value.layerBits());
    if (la > lb) {
        return 1;
    }
    if (la < lb) {
        return -1;
    }
    if (mag > value.mag) {
        return 1;
    }
    if (mag < value.mag) {
        return -1;
    }
    return 0;
}

bool BigDouble::lt(const BigDouble& value) const { return cmp(value) == -1; }
bool BigDouble::gt(const BigDouble& value) const { return cmp(value) == 1; }
bool BigDouble::lte(const BigDouble& value) const { return !gt(value); }
bool BigDouble::gte(const BigDouble& value) const { return !lt(value); }
bool BigDouble::lessThan(const BigDouble& value) const { return cmp(value) < 0; }
bool BigDouble::lessThanOrEqualTo(const BigDouble& value) const { return cmp(value) <= 0; }
bool BigDouble::greaterThan(const BigDouble& value) const { return cmp(value) > 0; }
bool BigDouble::greaterThanOrEqualTo(const BigDouble& value) const { return cmp(value) >= 0; }

bool BigDouble::eq(const BigDouble& value) const {
    return signBits() == value.signBits() && layerBits() == value.layerBits() && mag == value.mag;
}

bool BigDouble::NotEquals(const BigDouble& value) const { return !eq(value); }

bool BigDouble::eqTolerance(const BigDouble& value, double tolerance) const {
    if (signBits() != value.signBits()) {
        return false;
    }
    const std::uint64_t la = layerBits();
    const std::uint64_t lb = value.layerBits();
    if ((la > lb ? la - lb : lb - la) > 1) {
        return false;
    }
    double ma = mag;
    double mb = value.mag;
    if (la > lb) {
        mb = f_magLog10(mb);
    }
    if (la < lb) {
        ma = f_magLog10(ma);
    }
    return std::abs(ma - mb) <= tolerance * std::max(std::abs(ma), std::abs(mb));
}

bool BigDouble::Equals(const BigDouble& value) const { return eq(value); }

int BigDouble::CompareTo(const BigDouble& value) const { return cmp(value); }

std::size_t BigDouble::GetHashCode() const {
    // Sign, mag and layer, in that order. eq compares mag with ==, so -0.0
    // and +0.0 must hash alike: fold the zero before taking the bits.
    const double m0 = mag == 0.0 ? 0.0 : mag;
    const auto mix = [](std::uint64_t h, std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        // splitmix64 finaliser, so nearby values spread over the buckets
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebULL;
        h ^= h >> 31;
        return h;
    };
    std::uint64_t h = mix(0, signBits());
    h = mix(h, std::bit_cast<std::uint64_t>(m0));
    h = mix(h, layerBits());
    return static_cast<std::size_t>(h);
}

double BigDouble::toDouble() const {
    const std::uint64_t lay = layerBits();
    if (lay == 0) {
        return sign() * mag;
    }
    if (lay == 1) {
        return sign() * std::pow(10.0, mag);
    }
    if (mag <= 0) {
        return 0.0;
    }
    return sign() > 0 ? kInf : -kInf;
}

// ===========================================================================
// Arithmetic
// ===========================================================================

BigDouble BigDouble::AddGeneral(const BigDouble& value) const {
    // Two finite non-zero layer-0 values end in step 5 (or in step 2, whose
    // zero the sum gives too), and a double sum does not care which operand
    // step 4 puts first.
    if (layerBits() == 0 && value.layerBits() == 0 && signBits() != 1 && value.signBits() != 1 &&
        std::isfinite(mag) && std::isfinite(value.mag)) {
        return BigDouble(sign() * mag + value.sign() * value.mag);
    }
    // 1.
    if (sign() == 0) {
        return value;
    }
    if (value.sign() == 0) {
        return *this;
    }
    // 2. x + (-x), infinities included.
    if (sign() == -value.sign() && layerBits() == value.layerBits() && mag == value.mag) {
        return FC_NN(0, 0, 0);
    }
    // 3.
    if (layerBits() >= 2 || value.layerBits() >= 2) {
        return MaxABS(value);
    }
    // 4.
    const bool thisFirst = CompareABS(value) > 0;
    const BigDouble& a = thisFirst ? *this : value;
    const BigDouble& b = thisFirst ? value : *this;
    // 5. One double addition.
    if (a.layerBits() == 0 && b.layerBits() == 0) {
        return BigDouble(a.sign() * a.mag + b.sign() * b.mag);
    }
    // 6.
    const double la = a.layer() * signOf(a.mag);
    const double lb = b.layer() * signOf(b.mag);
    if (la - lb >= 2) {
        return a;
    }
    // 7. b is a tiny layer-1 value.
    if (la == 0 && lb == -1) {
        if (std::abs(b.mag - std::log10(a.mag)) > MAX_SIGNIFICANT_DIGITS) {
            return a;
        }
        const double d = std::pow(10.0, std::log10(a.mag) - b.mag);
        const double t = b.sign() + a.sign() * d;
        return FC(signOf(t), 1, b.mag + std::log10(std::abs(t)));
    }
    // 8.
    if (la == 1 && lb == 0) {
        if (std::abs(a.mag - std::log10(b.mag)) > MAX_SIGNIFICANT_DIGITS) {
            return a;
        }
        const double d = std::pow(10.0, a.mag - std::log10(b.mag));
        const double t = b.sign() + a.sign() * d;
        return FC(signOf(t), 1, std::log10(b.mag) + std::log10(std::abs(t)));
    }
    // 9.
    if (std::abs(a.mag - b.mag) > MAX_SIGNIFICANT_DIGITS) {
        return a;
    }
    const double d = std::pow(10.0, a.mag - b.mag);
    const double t = b.sign() + a.sign() * d;
    return FC(signOf(t), 1, b.mag + std::log10(std::abs(t)));
}

BigDouble BigDouble::sub(const BigDouble& value, const BigDouble& other) { return value.Subtract(other); }

BigDouble BigDouble::abs(const BigDouble& value) { return value.abs(); }

BigDouble BigDouble::MultiplyGeneral(const BigDouble& value) const {
    // Two layer-0 values with positive magnitudes end in step 4, and the
    // product does not care which operand step 3 puts first.
    if (layerBits() == 0 && value.layerBits() == 0 && signBits() != 1 && value.signBits() != 1 && mag > 0 &&
        value.mag > 0) {
        return BigDouble(sign() * value.sign() * mag * value.mag);
    }
    // 1.
    if (sign() == 0 || value.sign() == 0) {
        return FC_NN(0, 0, 0);
    }
    // 2. A value times its own reciprocal.
    if (layerBits() == value.layerBits() && mag == -value.mag) {
        return FC_NN(sign() * value.sign(), 0, 1);
    }
    // 3.
    const bool thisFirst =
        layerBits() > value.layerBits() || (layerBits() == value.layerBits() && std::abs(mag) > std::abs(value.mag));
    const BigDouble& a = thisFirst ? *this : value;
    const BigDouble& b = thisFirst ? value : *this;
    const double ps = a.sign() * b.sign();
    const std::uint64_t layA = a.layerBits();
    const std::uint64_t layB = b.layerBits();
    // 4.
    if (layA == 0 && layB == 0) {
        return BigDouble(ps * a.mag * b.mag);
    }
    // 5.
    if (layA >= 3 || layA - layB >= 2) {
        return componentsNN(ps, layA, a.mag).Normalize();
    }
    // 6.
    if (layA == 1 && layB == 0) {
        return FC(ps, 1, a.mag + std::log10(b.mag));
    }
    // 7.
    if (layA == 1 && layB == 1) {
        return FC(ps, 1, a.mag + b.mag);
    }
    // 8.
    if (layA == 2 && (layB == 1 || layB == 2)) {
        const BigDouble n = FC(signOf(a.mag), a.layer() - 1, std::abs(a.mag))
                                .Add(FC(signOf(b.mag), b.layer() - 1, std::abs(b.mag)));
        return FC(ps, n.layer() + 1, n.sign() * n.mag);
    }
    // 9.
    throw ArgumentError("Bad arguments to mul: " + std::to_string(layA) + ", " + std::to_string(layB));
}

BigDouble BigDouble::mul(const BigDouble& value, const BigDouble& other) { return value.Multiply(other); }

BigDouble BigDouble::divGeneral(const BigDouble& value) const {
    if (value == dZero) {
        return dInf;
    }
    return Multiply(value.reciprocal());
}

BigDouble BigDouble::div(const BigDouble& value, const BigDouble& other) { return value.div(other); }

BigDouble BigDouble::reciprocal() const {
    if (mag == 0) {
        return dNaN;
    }
    if (layerBits() == 0) {
        // A non-zero sign whose reciprocal stays in the plain range: the
        // same fields the components and the normalisation would give.
        const double inverse = 1 / mag;
        if (signBits() != 1 && inverse >= FIRST_NEG_LAYER && inverse < EXP_LIMIT) {
            return Raw(inverse, layerStorage);
        }
        return FC(sign(), 0, inverse);
    }
    return componentsNN(sign(), layerBits(), -mag).Normalize();
}

// ---------------------------------------------------------------------------
// Rounding: tiny values give zero, layer 0 rounds the magnitude, higher
// layers are whole already.
// ---------------------------------------------------------------------------

BigDouble BigDouble::floor() const {
    if (mag < 0) {
        return dZero;
    }
    if (layerBits() == 0) {
        return FC(sign(), 0, std::floor(mag));
    }
    return *this;
}

BigDouble BigDouble::floor(const BigDouble& value) { return value.floor(); }

BigDouble BigDouble::ceil() const {
    if (mag < 0) {
        return dZero;
    }
    if (layerBits() == 0) {
        return FC(sign(), 0, std::ceil(mag));
    }
    return *this;
}

BigDouble BigDouble::trunc() const {
    if (mag < 0) {
        return dZero;
    }
    if (layerBits() == 0) {
        return FC(sign(), 0, std::trunc(mag));
    }
    return *this;
}

BigDouble BigDouble::round(int decimals) const {
    if (decimals < 0 || decimals > 15) {
        throw ArgumentError("Rounding digits must be between 0 and 15, inclusive.");
    }
    if (mag < 0) {
        return dZero;
    }
    if (layerBits() == 0) {
        double rounded = mag;
        if (std::abs(rounded) < 1e16) {
            const double power10 = kRoundPowers[static_cast<std::size_t>(decimals)];
            rounded = roundHalfEven(rounded * power10) / power10;
        }
        return FC(sign(), 0, rounded);
    }
    return *this;
}

BigDouble BigDouble::round(const BigDouble& value, int decimals) { return value.round(decimals); }

BigDouble BigDouble::roundUpToFive() const {
    if (mag < 0) {
        return dZero;
    }
    if (layerBits() == 0) {
        return FC(sign(), 0, 5 * roundHalfEven(std::ceil(mag) / 5));
    }
    return *this;
}

BigDouble BigDouble::roundDownToFive() const {
    if (mag < 0) {
        return dZero;
    }
    if (layerBits() == 0) {
        return FC(sign(), 0, 5 * roundHalfEven(std::floor(mag) / 5));
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

BigDouble BigDouble::Max(const BigDouble& value) const { return lessThan(value) ? value : *this; }
BigDouble BigDouble::Min(const BigDouble& value) const { return greaterThan(value) ? value : *this; }
BigDouble BigDouble::Clamp(const BigDouble& min, const BigDouble& max) const { return Max(min).Min(max); }
BigDouble BigDouble::MaxABS(const BigDouble& value) const { return CompareABS(value) < 0 ? value : *this; }

// ---------------------------------------------------------------------------
// Logarithms
// ---------------------------------------------------------------------------

BigDouble BigDouble::log10() const {
    if (sign() <= 0) {
        return dNaN;
    }
    if (layerBits() >= 1) {
        return FC(signOf(mag), layer() - 1, std::abs(mag));
    }
    return FC(sign(), 0, std::log10(mag));
}

BigDouble BigDouble::log10(const BigDouble& value) { return value.log10(); }

BigDouble BigDouble::absLog10() const {
    if (sign() == 0) {
        return dNaN;
    }
    if (layerBits() >= 1) {
        return FC(signOf(mag), layer() - 1, std::abs(mag));
    }
    return FC(1, 0, std::log10(mag));
}

BigDouble BigDouble::ln() const {
    if (sign() <= 0) {
        return dNaN;
    }
    const std::uint64_t lay = layerBits();
    if (lay == 0) {
        return FC(sign(), 0, std::log(mag));
    }
    if (lay == 1) {
        return FC(signOf(mag), 0, std::abs(mag) * 2.302585092994046);
    }
    if (lay == 2) {
        return FC(signOf(mag), 1, std::abs(mag) + 0.36221568869946325);
    }
    return FC(signOf(mag), layer() - 1, std::abs(mag));
}

BigDouble BigDouble::ln(const BigDouble& value) { return value.ln(); }

BigDouble BigDouble::log(const BigDouble& base) const {
    if (sign() <= 0 || base.sign() <= 0 || isExactlyOne(base)) {
        return dNaN;
    }
    if (layerBits() == 0 && base.layerBits() == 0) {
        return FC(sign(), 0, std::log(mag) / std::log(base.mag));
    }
    return log10().div(base.log10());
}

BigDouble BigDouble::log(const BigDouble& value, const BigDouble& base) { return value.log(base); }

BigDouble BigDouble::baseLog(const BigDouble& value, const BigDouble& other) {
    return log10(value).div(log10(other));
}

// ---------------------------------------------------------------------------
// Powers and roots
// ---------------------------------------------------------------------------

BigDouble BigDouble::Power(const BigDouble& value) const {
    // 1. 0^0 = 1, 0^v = 0 (negative v included).
    if (sign() == 0) {
        return value.eq(dZero) ? FC_NN(1, 0, 1) : *this;
    }
    // 2.
    if (isExactlyOne(*this)) {
        return *this;
    }
    // 3.
    if (value.sign() == 0) {
        return FC_NN(1, 0, 1);
    }
    // 4.
    if (isExactlyOne(value)) {
        return *this;
    }
    // 5.
    const BigDouble r = absLog10().Multiply(value).Power10();
    // 6. A negative base: odd whole exponents keep the sign, others have no
    // real result.
    if (sign() < 0) {
        const double t = std::fmod(std::abs(std::fmod(value.toDouble(), 2.0)), 2.0);
        if (t == 1) {
            return r.Negative();
        }
        if (t != 0) {
            return dNaN;
        }
        return r;
    }
    return r;
}

BigDouble BigDouble::pow(const BigDouble& value, const BigDouble& other) { return value.Power(other); }

BigDouble BigDouble::Power10() const {
    if (!std::isfinite(mag)) {
        return dNaN;
    }
    BigDouble a = *this;
    if (layerBits() == 0) {
        const double p = std::pow(10.0, sign() * mag);
        if (std::isfinite(p) && std::abs(p) >= 0.1) {
            return FC(1, 0, p);
        }
        if (sign() == 0) {
            return dOne;
        }
        a = FC_NN(sign(), 1, std::log10(mag));
    }
    const std::uint64_t up = layerPlusOne(a.layerBits());
    if (a.sign() > 0 && a.mag >= 0) {
        return componentsNN(a.sign(), up, a.mag).Normalize();
    }
    if (a.sign() < 0 && a.mag >= 0) {
        return componentsNN(1, up, -a.mag).Normalize();
    }
    return dOne;
}

BigDouble BigDouble::expGeneral() const {
    if (mag < 0) {
        return dOne;
    }
    const std::uint64_t lay = layerBits();
    if (lay == 0 && mag <= 709.7) {
        return BigDouble(std::exp(sign() * mag));
    }
    if (lay == 0) {
        return FC(1, 1, sign() * 0.4342944819032518 * mag);
    }
    if (lay == 1) {
        return FC(1, 2, sign() * (mag - 0.36221568869946325));
    }
    return componentsNN(1, layerPlusOne(lay), sign() * mag).Normalize();
}

BigDouble BigDouble::exp(const BigDouble& value) { return value.exp(); }

BigDouble BigDouble::sqr() const { return Power(dTwo); }

BigDouble BigDouble::sqrt() const {
    const std::uint64_t lay = layerBits();
    if (lay == 0) {
        // A negative value gives NaN here, which the conversion refuses.
        return BigDouble(std::sqrt(sign() * mag));
    }
    // Above layer 0 a negative value has no real root; the
    // plain rule would drop its sign.
    if (sign() < 0) {
        return dNaN;
    }
    if (lay == 1) {
        // Mended: a tiny value (mag < 0) has no log10 of its mag;
        // its root halves the exponent.
        if (mag < 0) {
            return FC(1, 1, mag / 2);
        }
        return FC(1, 2, std::log10(mag) - 0.3010299956639812);
    }
    BigDouble result = componentsNN(sign(), lay - 1, mag).div(FC_NN(1, 0, 2));
    result.layerStorage = (result.layerStorage & ~LAYER_MASK) | layerPlusOne(result.layerBits());
    return result.Normalize();
}

// ---------------------------------------------------------------------------
// Supporting functions
// ---------------------------------------------------------------------------

double BigDouble::decPlaces(double value, double places) {
    // Zero and non-finite values have no digit count (log10 is infinite);
    // they come back as they are rather than as garbage.
    if (value == 0 || !std::isfinite(value) || !std::isfinite(places)) {
        return value;
    }
    // 1.
    const double d = std::ceil(std::log10(std::abs(value)));
    const double k = places + 1 - d;
    // 2.
    const double x = roundHalfEven(value * std::pow(10.0, k));
    // 3.
    const double r = x * std::pow(10.0, d - places - 1);
    // 10^k overflows for very small values with many places: nothing to round.
    if (!std::isfinite(r)) {
        return value;
    }
    // 4.
    const double decimals = std::min(std::max(k, 0.0), 1074.0);
    return roundDecimalsAwayFromZero(r, static_cast<int>(decimals));
}

double BigDouble::f_magLog10(double n) { return signOf(n) * std::log10(std::abs(n)); }

double BigDouble::powerOf10(int power) {
    const auto list = buildPowerList(DOUBLE_EXP_MIN, DOUBLE_EXP_MAX);
    return elementOf(*list, power);
}

// ===========================================================================
// ++ and the operators
// ===========================================================================

BigDouble& BigDouble::operator++() {
    *this = Add(BigDouble(1.0));
    return *this;
}

BigDouble BigDouble::operator++(int) {
    const BigDouble old = *this;
    *this = Add(BigDouble(1.0));
    return old;
}

bool operator<(const BigDouble& left, const BigDouble& right) { return left.lessThan(right); }
bool operator>(const BigDouble& left, const BigDouble& right) { return left.greaterThan(right); }
bool operator<=(const BigDouble& left, const BigDouble& right) { return left.lessThanOrEqualTo(right); }
bool operator>=(const BigDouble& left, const BigDouble& right) { return left.greaterThanOrEqualTo(right); }
bool operator==(const BigDouble& left, const BigDouble& right) { return left.Equals(right); }
bool operator!=(const BigDouble& left, const BigDouble& right) { return !left.Equals(right); }

// ===========================================================================
// _BigDouble_Extensions: the powers-of-ten table
// ===========================================================================

double BigDouble_Extensions::GetPowerOf10(int number, int min, int max) {
    PowerTable& table = powerTable();
    // 1. An exponent served before answers from its list.
    if (const auto found = table.storedPowers.find(number); found != table.storedPowers.end()) {
        return elementOf(*found->second, number);
    }
    // 2. Otherwise the list for these bounds, built once, serves it.
    if (!table.cachedList || table.cachedMin != min || table.cachedMax != max) {
        table.cachedList = buildPowerList(min, max);
        table.cachedMin = min;
        table.cachedMax = max;
    }
    const double result = elementOf(*table.cachedList, number);
    table.storedPowers.emplace(number, table.cachedList);
    return result;
}

void BigDouble_Extensions::ResetForTests() {
    PowerTable& table = powerTable();
    table.storedPowers.clear();
    table.cachedList.reset();
    table.cachedMin = 0;
    table.cachedMax = 0;
}

} // namespace numbers
