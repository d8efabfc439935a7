// BigDouble beyond powers: towers and their inverses, fractional layer
// shifts, pentation, Lambert W, the super square root, gamma, the
// trigonometric and hyperbolic family and the random test value.
//
// Every step runs in the order of the BreakEternity algorithm set, so results
// match the reference bit for bit; do not "simplify" the arithmetic order.
// Every loop is bounded: long towers collapse into the layer count instead of
// being walked, and refinement loops have fixed round counts.

#include "numbers/BigDouble.h"

#include "numbers/NumberErrors.h"
#include "numbers/format/NumberFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace numbers {

namespace {

// Computes repeated operations and their inverses on BigDouble values. tetrate walks a tower with
// Power and hands negative heights to iteratedlog, which hands negative counts back. Fractions of
// a height come from the two critical tables or from layeradd, which measures a value's height
// with slog, shifts it and rebuilds the tower with tetrate. slog in turn refines the estimate of
// slogTnternal by trial towers of payload 1; at heights of 0 or more these never need layeradd,
// which keeps the mutual calls from running in a circle. Pentation repeats tetrate, and the super
// square root and the infinite tower both rest on lambertw.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kE = 2.718281828459045;

// Below this an infinite tower has no finite limit (e^-e); above the upper
// bound it diverges (e^(1/e)). Between the two near-e bounds the limit is e.
constexpr double kInfiniteTowerLow = 0.06598803584531254;
constexpr double kInfiniteTowerHigh = 1.444667861009766;
constexpr double kInfiniteTowerNearE = 1.444667861009099;

// Just above -1/e, the lowest argument of the principal Lambert branch:
// right at the branch point the iteration cannot settle.
constexpr double kLambertLowest = -0.3678794411710499;

// Round bounds. A tower or logarithm loop stops after the round whose index
// passes its limit, so it runs at most 10002 rounds and pentation at most 12.
constexpr int kTowerRoundsLimit = 10000;
// Used as a cap on the height before the loop starts, not as an index test inside it, so the walk
// for small bases makes at most 10000 rounds.
constexpr int kConvergeRoundsLimit = 10000;
constexpr int kPentateRoundsLimit = 10;
constexpr int kLambertRounds = 100;
constexpr int kSlogInternalRounds = 100;

// The tower loops ask this after each step: once a payload is infinite or NaN, further steps would
// only carry it along, so they leave through Normalize.
bool IsFiniteLayerAndMag(const BigDouble& v) {
    return std::isfinite(v.layer()) && std::isfinite(v.mag);
}

// Puts the value in place of the first "{0}" of the message; a message without that mark comes
// back unchanged.
std::string IterationFailedText(const std::string& value) {
    std::string text(BigDouble::iterationFailedMsg);
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Critical-section tables: base^^h and slog at h = 0, 0.1, ..., 1 for the
// bases below. Published values of the BreakEternity library.
// ---------------------------------------------------------------------------

const double BigDouble::criticalHeaders[10] = {2, 2.718281828459045, 3, 4, 5, 6, 7, 8, 9, 10};

// Rows follow criticalHeaders and columns are heights in tenths, so base 10 at height 0.5 is row
// 9, column 5: 2.477. Each row runs from 1 to the base itself, which makes one fractional section
// join the next without a jump. Rows, columns and headers must keep their order together.
const double BigDouble::criticalTetrValues[10][11] = {
    {1, 1.0891180521811203, 1.1789767925673957, 1.2701455431742086, 1.3632090180450092, 1.4587818160364217,
     1.5575237916251419, 1.6601571006859253, 1.767485818836978, 1.8804192098842727, 2},
    {1, 1.1121114330934079, 1.231038924931609, 1.3583836963111375, 1.4960519303993531, 1.6463542337511945,
     1.8121385357018724, 1.996971324618307, 2.2053895545527546, 2.4432574483385254, 2.718281828459045},
    {1, 1.1187738849693603, 1.2464963939368214, 1.38527004705667, 1.5376664685821402, 1.7068895236551784,
     1.897001227148399, 2.1132403089001035, 2.362480153784171, 2.6539010333870774, 3},
    {1, 1.1367350847096405, 1.2889510672956703, 1.4606478703324786, 1.6570295196661111, 1.8850062585672889,
     2.1539465047453485, 2.476829779693097, 2.872061932789197, 3.3664204535587183, 4},
    {1, 1.1494592900767588, 1.319708228183931, 1.5166291280087583, 1.748171114438024, 2.0253263297298045,
     2.3636668498288547, 2.7858359149579424, 3.3257226212448145, 4.035730287722532, 5},
    {1, 1.159225940787673, 1.343712473580932, 1.5611293155111927, 1.8221199554561318, 2.14183924486326,
     2.542468319282638, 3.0574682501653316, 3.7390572020926873, 4.6719550537360774, 6},
    {1, 1.1670905356972596, 1.3632807444991446, 1.5979222279405536, 1.8842640123816674, 2.2416069644878687,
     2.69893426559423, 3.3012632110403577, 4.121250340630164, 5.281493033448316, 7},
    {1, 1.1736630594087796, 1.379783782386201, 1.6292821855668218, 1.9378971836180754, 2.3289975651071977,
     2.8384347394720835, 3.5232708454565906, 4.478242031114584, 5.868592169644505, 8},
    {1, 1.1793017514670474, 1.394054150657457, 1.65664127441059, 1.985170999970283, 2.4069682290577457,
     2.9647310119960752, 3.7278665320924946, 4.814462547283592, 6.436522247411611, 9},
    {1, 1.1840100246247336, 1.4061375836156955, 1.6802272208863964, 2.026757028388619, 2.4770056063449646,
     3.080525271755482, 3.9191964192627284, 5.135152840833187, 6.989961179534715, 10},
};

// Same rows, but here the column is the value whose height is wanted, from 0 to 1. Each row runs
// from -1 to 0, because base^^-1 is 0 and base^^0 is 1. For base 10 the value 0.5 gives -0.3886.
const double BigDouble::criticalSlogValues[10][11] = {
    {-1, -0.9194161097107025, -0.8335625019330468, -0.7425599821143978, -0.6466611521029437,
     -0.5462617907227869, -0.4419033816638769, -0.3342645487554494, -0.224140440909962, -0.11241087890006762, 0},
    {-1, -0.90603157029014, -0.80786507256596, -0.7064666939634, -0.60294836853664, -0.49849837513117,
     -0.39430303318768, -0.29147201034755, -0.19097820800866, -0.09361896280296, 0},
    {-1, -0.9021579584316141, -0.8005762598234203, -0.6964780623319391, -0.5911906810998454,
     -0.486050182576545, -0.3823089430815083, -0.28106046722897615, -0.1831906535795894, -0.08935809204418144, 0},
    {-1, -0.8917227442365535, -0.781258746326964, -0.6705130326902455, -0.5612813129406509,
     -0.4551067709033134, -0.35319256652135966, -0.2563741554088552, -0.1651412821106526, -0.0796919581982668, 0},
    {-1, -0.8843387974366064, -0.7678744063886243, -0.6529563724510552, -0.5415870994657841,
     -0.4352842206588936, -0.33504449124791424, -0.24138853420685147, -0.15445285440944467, -0.07409659641336663,
     0},
    {-1, -0.8786709358426346, -0.7577735191184886, -0.6399546189952064, -0.527284921869926, -0.4211627631006314,
     -0.3223479611761232, -0.23107655627789858, -0.1472057700818259, -0.07035171210706326, 0},
    {-1, -0.8740862815291583, -0.7497032990976209, -0.6297119746181752, -0.5161838335958787,
     -0.41036238255751956, -0.31277212146489963, -0.2233976621705518, -0.1418697367979619, -0.06762117662323441,
     0},
    {-1, -0.8702632331800649, -0.7430366914122081, -0.6213373075161548, -0.5072025698095242,
     -0.40171437727184167, -0.30517930701410456, -0.21736343968190863, -0.137710238299109, -0.06550774483471955,
     0},
    {-1, -0.8670016295947213, -0.7373984232432306, -0.6143173985094293, -0.49973884395492807,
     -0.394584953527678, -0.2989649949848695, -0.21245647317021688, -0.13434688362382652, -0.0638072667348083, 0},
    {-1, -0.8641642839543857, -0.732534623168535, -0.6083127477059322, -0.4934049257184696, -0.3885773075899922,
     -0.29376029055315767, -0.2083678561173622, -0.13155653399373268, -0.062401588652553186, 0},
};

// ---------------------------------------------------------------------------
// Fractional heights
// ---------------------------------------------------------------------------

double BigDouble::criticalSection(double base, double height, const double (&grid)[10][11]) {
    // From here on h counts table columns: a height of 0.37 becomes 3.7 and lies between columns 3
    // and 4. The clamps below keep both column indices within 0 to 10 and the base within the
    // header range, so one of the two row branches matches.
    double h = height * 10;
    if (h < 0) {
        h = 0;
    }
    if (h > 10) {
        h = 10;
    }
    if (base < 2) {
        base = 2;
    }
    if (base > 10) {
        base = 10;
    }
    // A NaN height or base would index the table by a NaN; the NaN result
    // is rejected by the caller's conversion instead.
    if (std::isnan(h) || std::isnan(base)) {
        return kNaN;
    }

    // On a whole h the floor and the ceiling are the same column, so h = 10 reads column 10 twice
    // and never column 11; frac is then 0.
    const double lowIndexValue = std::floor(h);
    const double highIndexValue = std::ceil(h);
    const int low = static_cast<int>(lowIndexValue);
    const int high = static_cast<int>(highIndexValue);
    double lower = 0;
    double upper = 0;
    for (int i = 0; i < 10; ++i) {
        if (criticalHeaders[i] == base) {
            lower = grid[i][low];
            upper = grid[i][high];
            break;
        }
        // A base between two headers mixes their rows by its distance. For 2.5, between 2 and e, f
        // is 0.5 / 0.718 = 0.696, so the row of e weighs 0.696 and the row of 2 weighs 0.304. The
        // test of i + 1 comes first to keep the header read in bounds.
        if (i + 1 < 10 && criticalHeaders[i] < base && criticalHeaders[i + 1] > base) {
            const double f = (base - criticalHeaders[i]) / (criticalHeaders[i + 1] - criticalHeaders[i]);
            lower = grid[i][low] * (1 - f) + grid[i + 1][low] * f;
            upper = grid[i][high] * (1 - f) + grid[i + 1][high] * f;
            break;
        }
    }

    const double frac = h - lowIndexValue;
    // A logarithm needs positive input, and the slog entries are all zero or negative, so they are
    // blended linearly. Base 10 at 0.25 takes half each of -0.7325 and -0.6083, giving -0.6704.
    if (lower <= 0 || upper <= 0) {
        return upper * frac + lower * (1 - frac);
    }
    // Tetration entries are blended by their logarithms, since the value grows exponentially with
    // height. Base 2 at height 0.05 lies midway between 1 and 1.0891 and gives their geometric
    // mean, 1.0436.
    return std::pow(base, frac * std::log(upper) / std::log(base) + (1 - frac) * std::log(lower) / std::log(base));
}

// Has no rule of its own for bases above 10: tetrate raises those to the fraction directly and
// does not come here with them.
double BigDouble::tetrateCritical(double base, double height) {
    return criticalSection(base, height, criticalTetrValues);
}

double BigDouble::slogCritical(double base, double height) {
    // Matches the way tetrate treats bases above 10, where the first section is base^fraction: a
    // value of 0.25 has height -0.75, and one power further up it has height 0.25.
    if (base > 10) {
        return height - 1;
    }
    return criticalSection(base, height, criticalSlogValues);
}

// ---------------------------------------------------------------------------
// Tetration and its inverses
// ---------------------------------------------------------------------------

BigDouble BigDouble::tetrate(double height, const BigDouble& payloadIn) const {
    BigDouble payload = payloadIn;
    // Heights 1 and 0 are answered before the base is looked at, so a height of 0 gives the
    // payload even for a base of 0 or 1.
    if (height == 1) {
        return pow(*this, payload);
    }
    if (height == 0) {
        return payload;
    }
    if (eq(dOne)) {
        return dOne;
    }
    if (eq(dNegOne)) {
        return pow(*this, payload);
    }

    // An infinite height must leave before the split into whole and fraction below, where infinity
    // minus infinity would be NaN. The payload plays no part in the limit.
    if (height == kInf) {
        const double t = toDouble();
        if (t <= kInfiniteTowerHigh && t >= kInfiniteTowerLow) {
            // Bases this close to the upper bound would put the Lambert argument next to its
            // branch point, so the limit is given directly.
            if (t > kInfiniteTowerNearE) {
                return BigDouble(kE);
            }
            // The limit y solves y = x^y, which gives y = W(-ln x) / (-ln x). For x = sqrt(2), w
            // is -0.3466, W(w) is -0.6931 and the quotient is 2. Base 1 has already returned, so w
            // is not 0.
            const BigDouble w = ln().Negative();
            return w.lambertw().div(w);
        }
        if (t > kInfiniteTowerHigh) {
            return BigDouble(kInf);
        }
        return dNaN;
    }

    // 0^^h alternates between 1 (odd tower length from the payload) and 0.
    if (eq(dZero)) {
        // A fractional height slides linearly between the two values: height 2 gives 1, height 3
        // gives 0, and 2.5 gives fmod(3.5, 2) = 1.5, folded back to 0.5.
        double r = std::fabs(std::fmod(height + 1, 2));
        if (r > 1) {
            r = 2 - r;
        }
        return BigDouble(r);
    }

    // A tower of negative height is a repeated logarithm of the payload: 10^^-1 is log10(1) = 0.
    // The count is passed on as a positive number, so iteratedlog does not send it straight back.
    if (height < 0) {
        return iteratedlog(payload, *this, -height);
    }

    double whole = std::trunc(height);
    const double frac = height - whole;

    // Small bases converge: walk the tower until it stops changing.
    if (gt(dZero) && lte(BigDouble(kInfiniteTowerHigh))) {
        // The cap has to come before the cast, because converting a double beyond the int range is
        // undefined. A NaN height fails the test for 1 below and gives no rounds.
        whole = std::min(whole, static_cast<double>(kConvergeRoundsLimit));
        const int rounds = whole >= 1 ? static_cast<int>(whole) : 0;
        for (int i = 0; i < rounds; ++i) {
            const BigDouble old = payload;
            payload = Power(payload);
            // At a fixed point one more power changes nothing, so the remaining rounds and the
            // fraction can be dropped.
            if (old.eq(payload)) {
                return payload;
            }
        }
        if (frac != 0) {
            const BigDouble next = Power(payload);
            // The tower has not settled yet, so the fraction is a straight line between this step
            // and the next: 0.25 takes three quarters of payload and one quarter of next.
            return payload.Multiply(BigDouble(1 - frac)).Add(next.Multiply(BigDouble(frac)));
        }
        return payload;
    }

    // The fraction goes in at the top of the tower, before the whole powers. 10^^2.5 starts with
    // the table value 2.477, becomes about 300 after one power and about 10^300 after the second.
    if (frac != 0) {
        if (payload.eq(dOne)) {
            if (gt(dTen)) {
                payload = Power(BigDouble(frac));
            } else {
                payload = BigDouble(tetrateCritical(toDouble(), frac));
                // The table treats a base under 2 as 2, so its rise above 1 is scaled by base - 1
                // to make height 1 land on the base. For 1.5 at 0.5 the entry 1.4588 becomes
                // 0.4588 * 0.5 + 1 = 1.2294.
                if (lt(dTwo)) {
                    payload = payload.Subtract(dOne).Multiply(Subtract(dOne)).Add(dOne);
                }
            }
        } else if (eq(dTen)) {
            payload = payload.layeradd10(BigDouble(frac));
        } else {
            // A payload other than 1 already has a height of its own, so the fraction is added to
            // that height instead of being read from the table.
            payload = payload.layeradd(frac, *this);
        }
    }

    for (int i = 0; i < whole; ++i) {
        payload = Power(payload);
        if (!IsFiniteLayerAndMag(payload)) {
            return payload.Normalize();
        }
        // Once the tower outgrows the base by more than three layers, every
        // further step only adds a layer: jump there (the setter saturates).
        if (payload.layer() - layer() > 3) {
            // Step i is already done, so whole - i - 1 steps remain: leaving at i = 4 of 100 adds
            // 95 layers.
            return FC_NN(payload.sign(), payload.layer() + whole - i - 1, payload.mag);
        }
        if (i > kTowerRoundsLimit) {
            return payload;
        }
    }
    return payload;
}

BigDouble BigDouble::tetrate(const BigDouble& value, double height, const BigDouble& payload) {
    return value.tetrate(height, payload);
}

BigDouble BigDouble::iteratedexp(double height, const BigDouble& payload) const {
    return tetrate(height, payload);
}

// The inverse walk of tetrate: whole logarithms first and the fraction last, the reverse of the
// order in which a tower is built.
BigDouble BigDouble::iteratedlog(const BigDouble& base, double times) const {
    if (times < 0) {
        return base.tetrate(-times, *this);
    }

    BigDouble result = *this;
    double whole = std::trunc(times);
    const double frac = times - whole;

    // The logarithms of a tall tower only peel layers off: skip them.
    if (result.layer() - base.layer() > 3) {
        // Stops three layers above the base, because from there on the base affects the result and
        // real logarithms are needed. A layer 10 value over a layer 0 base with 9 logarithms loses
        // min(9, 7) = 7 layers and walks the other 2.
        const double loss = std::min(whole, result.layer() - base.layer() - 3);
        whole -= loss;
        result.SetLayer(result.layer() - loss);
    }

    for (int i = 0; i < whole; ++i) {
        result = result.log(base);
        if (!IsFiniteLayerAndMag(result)) {
            return result.Normalize();
        }
        if (i > kTowerRoundsLimit) {
            return result;
        }
    }

    if (frac > 0 && frac < 1) {
        if (base.eq(dTen)) {
            // A fraction of a logarithm is a negative shift in height, so it uses the same layer
            // shift as tetrate with the sign turned.
            result = result.layeradd10(BigDouble(-frac));
        } else {
            result = result.layeradd(-frac, base);
        }
    }
    return result;
}

BigDouble BigDouble::iteratedlog(const BigDouble& value, const BigDouble& base, double times) {
    return value.iteratedlog(base, times);
}

// Gives the height estimate from which slog starts its search: it counts whole powers or
// logarithms until the value lies in 0 to 1, then adds the table's section.
BigDouble BigDouble::slogTnternal(const BigDouble& base) const {
    if (base.lte(dZero) || base.eq(dOne)) {
        return dNaN;
    }
    // For bases below 1 only the two exact heights are known, base^^0 = 1 and base^^-1 = 0; other
    // values have no answer here.
    if (base.lt(dOne)) {
        if (eq(dOne)) {
            return dZero;
        }
        if (eq(dZero)) {
            return dNegOne;
        }
        return dNaN;
    }
    // A negative mag stands for a value next to 0, so it is given the height of 0 itself.
    if (mag < 0 || eq(dZero)) {
        return dNegOne;
    }

    double result = 0;
    BigDouble copy = *this;
    if (copy.layer() - base.layer() > 3) {
        // Each layer peeled off is one logarithm and so counts as one unit of height; the three
        // layers left are measured by the loop.
        const double loss = copy.layer() - base.layer() - 3;
        result += loss;
        copy.SetLayer(copy.layer() - loss);
    }

    for (int i = 0; i < kSlogInternalRounds; ++i) {
        // For 1000 in base 10 the logarithms give 3 and then 0.477, so result is 2 and the table
        // adds -0.413: a height of about 1.587. A negative value goes the other way, one power up
        // into 0 to 1 for one unit less.
        if (copy.lt(dZero)) {
            copy = pow(base, copy);
            result -= 1;
        } else if (copy.lte(dOne)) {
            return BigDouble(result + slogCritical(base.toDouble(), copy.toDouble()));
        } else {
            result += 1;
            copy = copy.log(base);
        }
    }
    return BigDouble(result);
}

// Searches for the height h at which base^^h meets this value. The step doubles while the trial
// towers stay on one side and halves on each round after the first change of side. The count
// starts at 1, so 100 iterations make at most 99 trials.
BigDouble BigDouble::slog(const BigDouble& base, int iterations) const {
    double step = 0.001;
    bool turned = false;
    bool prevRose = false;
    double h = slogTnternal(base).toDouble();
    for (int i = 1; i < iterations; ++i) {
        const bool rose = base.tetrate(h, dOne).gt(*this);
        if (i > 1 && rose != prevRose) {
            // Stays set for good: from the first change of side the step may only shrink, or the
            // search would not close in.
            turned = true;
        }
        prevRose = rose;
        if (turned) {
            step /= 2;
        } else {
            step *= 2;
        }
        step = std::fabs(step);
        // A trial tower above the value means h is too large, so the step points down; fabs has
        // cleared the direction of the last round.
        if (rose) {
            step = -step;
        }
        h += step;
        if (step == 0) {
            break;
        }
    }
    return BigDouble(h);
}

BigDouble BigDouble::slog(const BigDouble& value, double base) {
    return value.slog(BigDouble(base), 100);
}

// Moves a value up or down by a possibly fractional number of powers of the base: measure its
// height, add diff, rebuild the tower.
BigDouble BigDouble::layeradd(double diff, const BigDouble& base) const {
    const double target = slog(base).toDouble() + diff;
    if (target >= 0) {
        return base.tetrate(target, dOne);
    }
    // An infinite target above 0 has already gone to tetrate, so this catches NaN and negative
    // infinity.
    if (!std::isfinite(target)) {
        return dNaN;
    }
    if (target >= -1) {
        // Builds the tower one level higher and takes one logarithm. A negative height given to
        // tetrate would go through iteratedlog, whose fraction step calls layeradd again. The last
        // return does the same with two levels.
        return log(base.tetrate(target + 1, dOne), base);
    }
    return log(log(base.tetrate(target + 2, dOne), base), base);
}

// The shift for base 10, where a whole step is one layer; only a remaining fraction needs the
// slower search of layeradd.
BigDouble BigDouble::layeradd10(const BigDouble& diffValue) const {
    double diff = diffValue.toDouble();
    BigDouble result = *this;

    // Whole steps go straight into the layer count; the setter keeps the
    // layer inside its range whatever the step.
    if (diff >= 1) {
        if (result.mag < 0 && result.layer() > 0) {
            // Ten to the power of a value this close to 0 is taken as 10^0, so the value becomes 0
            // first and the zero case below turns it into 1.
            result = FC_NN(0, 0, 0);
        } else if (result.sign() == -1 && result.layer() == 0) {
            // The minus sign moves into the magnitude, because 10^-5 is positive: -5 raised by one
            // layer becomes sign 1, layer 1, mag -5.
            result.SetSign(1);
            result.mag = -result.mag;
        }
        const double whole = std::trunc(diff);
        diff -= whole;
        result.SetLayer(result.layer() + whole);
    }
    if (diff <= -1) {
        const double whole = std::trunc(diff);
        diff -= whole;
        result.SetLayer(result.layer() + whole);
    }

    // Zero with a layer added means 10^0, so one layer is traded for a magnitude of 1: 0 shifted
    // by 1 gives exactly 1.
    if (result.sign() == 0) {
        result.SetSign(1);
        if (result.mag == 0 && result.layer() >= 1) {
            result.SetLayer(result.layer() - 1);
            result.mag = 1;
        }
    }

    // The fields were edited one by one above, so the value is brought back to its normal form
    // before slog or the caller compares it.
    result.Normalize();
    if (diff != 0) {
        return result.layeradd(diff, dTen);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Pentation
// ---------------------------------------------------------------------------

BigDouble BigDouble::pentate(double height, const BigDouble& payloadIn) const {
    BigDouble payload = payloadIn;
    double whole = std::trunc(height);
    const double frac = height - whole;

    if (frac != 0) {
        // With a payload of 1 the fraction becomes the first height, at the cost of one extra
        // round: 10^^^1.5 computes 10^^0.5 = 2.477 and then 10^^2.477.
        if (payload.eq(dOne)) {
            whole += 1;
            payload = BigDouble(frac);
        } else if (eq(dTen)) {
            payload = payload.layeradd10(BigDouble(frac));
        } else {
            payload = payload.layeradd(frac, *this);
        }
    }

    for (int i = 0; i < whole; ++i) {
        // The last result becomes the next tower's height, and tetrate takes its height as a
        // double, so the payload has to pass through one.
        payload = tetrate(payload.toDouble(), dOne);
        if (!IsFiniteLayerAndMag(payload)) {
            return payload.Normalize();
        }
        if (i > kPentateRoundsLimit) {
            return payload;
        }
    }
    return payload;
}

BigDouble BigDouble::pentate(const BigDouble& value, double height, const BigDouble& payload) {
    return value.pentate(height, payload);
}

// ---------------------------------------------------------------------------
// Lambert W (principal branch)
// ---------------------------------------------------------------------------

double BigDouble::f_lambertw(double z, double tol) {
    if (!std::isfinite(z)) {
        return z;
    }
    if (z == 0) {
        return z;
    }
    if (z == 1) {
        return OMEGA;
    }
    // log z once: the library's log sets errno, so the compiler may not
    // merge the two calls itself.
    double w = 0;
    // The starting guess: 0 for small z, and for z of 10 or more the leading terms ln z - ln ln z.
    // There ln z is above 1, so the second logarithm is defined and positive.
    if (!(z < 10)) {
        const double lz = std::log(z);
        w = lz - std::log(lz);
    }
    for (int i = 0; i < kLambertRounds; ++i) {
        // Newton's step for w * e^w = z.
        const double wn = (w * w + std::exp(-w) * z) / (w + 1);
        // The tolerance is relative to the new estimate, so large and small results settle to the
        // same number of digits.
        if (std::fabs(wn - w) < std::fabs(wn) * tol) {
            return wn;
        }
        w = wn;
    }
    // When no round meets the tolerance the call raises an error instead of returning an unsettled
    // estimate.
    throw ArithmeticError(IterationFailedText(format::General(z)));
}

// The same equation for arguments beyond a double; lambertw sends layers 1 and 2 here.
BigDouble BigDouble::d_lambertw(const BigDouble& z, double tol) {
    if (!std::isfinite(z.mag)) {
        return z;
    }
    if (z.eq(dZero)) {
        return z;
    }
    if (z.eq(dOne)) {
        return BigDouble(OMEGA);
    }
    BigDouble w = ln(z);
    const BigDouble tolerance(tol);
    for (int i = 0; i < kLambertRounds; ++i) {
        // Halley's step, in BigDouble arithmetic throughout.
        const BigDouble ew = w.Negative().exp();
        // The error is written with e^-w, so its terms are of the size of w and not of the huge z.
        const BigDouble wewz = w.Subtract(z.Multiply(ew));
        // The derivative term w + 1, less the second-order part (w + 2) * wewz / (2w + 2); without
        // that part this would be Newton's step.
        const BigDouble correction =
            w.Add(dOne).Subtract(w.Add(dTwo).Multiply(wewz).div(dTwo.Multiply(w).Add(dTwo)));
        const BigDouble wn = w.Subtract(wewz.div(correction));
        if (wn.Subtract(w).abs().lt(wn.abs().Multiply(tolerance))) {
            return wn;
        }
        w = wn;
    }
    throw ArithmeticError(IterationFailedText(z.ToString()));
}

BigDouble BigDouble::lambertw() const {
    // The limit as a stored constant: the check runs on every call.
    static constexpr BigDouble lowest = RawSLM(-1, 0, -kLambertLowest);
    if (lt(lowest)) {
        throw ArgumentError("lambertw is unimplemented for results less than -1, sorry!");
    }
    // A value next to 0 fits the double solver, whatever its layer, so this test must come before
    // the layer tests.
    if (mag < 0) {
        return BigDouble(f_lambertw(toDouble(), 1e-10));
    }
    if (layer() == 0) {
        return BigDouble(f_lambertw(sign() * mag, 1e-10));
    }
    if (layer() == 1 || layer() == 2) {
        return d_lambertw(*this, 1e-10);
    }
    // For towers this tall W(z) is ln z as far as the format can tell, and a logarithm here is one
    // layer less.
    return FC_NN(sign(), layer() - 1, mag);
}

// ---------------------------------------------------------------------------
// Super square root and gamma
// ---------------------------------------------------------------------------

BigDouble BigDouble::ssqrt() const {
    // The same shortcut as in lambertw: from layer 3 up the root differs from the logarithm by too
    // little to show.
    if (sign() == 1 && layer() >= 3) {
        return FC_NN(sign(), layer() - 1, mag);
    }
    const BigDouble l = ln();
    // x^x = z gives x = ln z / W(ln z). For z = 27, ln z is 3.2958 and W of it is 1.0986, so the
    // quotient is 3.
    return l.div(l.lambertw());
}

double BigDouble::f_gamma(double n) {
    if (!std::isfinite(n)) {
        return n;
    }
    // Far below zero the result is taken as 0, except at the whole numbers, where gamma has its
    // poles.
    if (n < -50) {
        if (n == std::trunc(n)) {
            return -kInf;
        }
        return 0;
    }

    // Shift n up to 10 or more, where the series is accurate, and divide the
    // shift back out at the end.
    double scale = 1;
    // Rests on gamma(n) = gamma(n + 1) / n. For n = 3, scale becomes 3 * 4 * ... * 9 = 181440 and
    // the result is close to 362880 / 181440 = 2. A whole n of 0 or less puts a factor 0 into
    // scale, which makes the final quotient infinite.
    while (n < 10) {
        scale = scale * n;
        n += 1;
    }
    // The terms below give the logarithm of n factorial, and gamma(n) is (n - 1) factorial.
    n -= 1;

    double l = 0.9189385332046727;
    l = l + (n + 0.5) * std::log(n);
    l = l - n;
    const double n2 = n * n;
    double np = n;
    l = l + 1 / (12 * np);
    np = np * n2;
    l = l + 1 / (360 * np);
    np = np * n2;
    l = l + 1 / (1260 * np);
    np = np * n2;
    l = l + 1 / (1680 * np);
    np = np * n2;
    l = l + 1 / (1188 * np);
    np = np * n2;
    l = l + 691 / (360360 * np);
    np = np * n2;
    l = l + 7 / (1092 * np);
    np = np * n2;
    l = l + 3617 / (122400 * np);
    return std::exp(l) / scale;
}

// ---------------------------------------------------------------------------
// Trigonometric and hyperbolic functions. Above layer 0 the argument has no
// fractional digits left, so the periodic ones give 0.
// ---------------------------------------------------------------------------

BigDouble BigDouble::sin() const {
    // For an argument this close to 0 the sine equals the argument, and returning it keeps digits
    // that a double could lose. tan, asin and atan do the same.
    if (mag < 0) {
        return *this;
    }
    if (layer() == 0) {
        return BigDouble(std::sin(sign() * mag));
    }
    return FC_NN(0, 0, 0);
}

BigDouble BigDouble::cos() const {
    if (mag < 0) {
        return dOne;
    }
    if (layer() == 0) {
        return BigDouble(std::cos(sign() * mag));
    }
    return FC_NN(0, 0, 0);
}

BigDouble BigDouble::tan() const {
    if (mag < 0) {
        return *this;
    }
    if (layer() == 0) {
        return BigDouble(std::tan(sign() * mag));
    }
    return FC_NN(0, 0, 0);
}

BigDouble BigDouble::asin() const {
    if (mag < 0) {
        return *this;
    }
    if (layer() == 0) {
        return BigDouble(std::asin(sign() * mag));
    }
    // Above layer 0 a value with a non-negative mag lies outside -1 to 1, where the arcsine is not
    // defined; acos ends the same way.
    return dNaN;
}

BigDouble BigDouble::acos() const {
    if (mag < 0) {
        // Near 0 the arccosine is close to pi/2 and not to its argument, so this goes through a
        // double instead of returning the value.
        return BigDouble(std::acos(toDouble()));
    }
    if (layer() == 0) {
        return BigDouble(std::acos(sign() * mag));
    }
    return dNaN;
}

BigDouble BigDouble::atan() const {
    if (mag < 0) {
        return *this;
    }
    if (layer() == 0) {
        return BigDouble(std::atan(sign() * mag));
    }
    // Beyond the double range the arctangent has reached its limit, so a near-maximal double with
    // the right sign gives plus or minus pi/2.
    return BigDouble(std::atan(sign() * 1.79e308));
}

BigDouble BigDouble::sinh() const {
    return exp().Subtract(Negative().exp()).div(dTwo);
}

BigDouble BigDouble::cosh() const {
    return exp().Add(Negative().exp()).div(dTwo);
}

BigDouble BigDouble::tanh() const {
    return sinh().div(cosh());
}

BigDouble BigDouble::asinh() const {
    return ln(Add(sqr().Add(dOne).sqrt()));
}

BigDouble BigDouble::acosh() const {
    return ln(Add(sqr().Subtract(dOne).sqrt()));
}

BigDouble BigDouble::atanh() const {
    // Outside -1 to 1 there is no real result, and at 1 itself the division below would be by
    // zero.
    if (abs().gte(dOne)) {
        return dNaN;
    }
    return ln(Add(dOne).div(dOne.Subtract(*this))).div(dTwo);
}

// ---------------------------------------------------------------------------
// Random test value
// ---------------------------------------------------------------------------

BigDouble BigDouble::randomBigDoubleForTesting(double maxLayers) {
    // A fresh generator per call, seeded from the clock and the device.
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // seed_seq works in 32-bit words, so the tick count goes in as two halves.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32), device()};
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    // One draw in twenty gives 0, and one in twenty of the rest gives 1 or -1, so tests often meet
    // these edge values.
    if (unit(generator) * 20 < 1) {
        return FC_NN(0, 0, 0);
    }
    const double randomSign = unit(generator) > 0.5 ? 1 : -1;
    if (unit(generator) * 20 < 1) {
        return FC_NN(randomSign, 0, 1);
    }
    // A maxLayers of 3 yields layers 0 to 3 with equal chance, since the draw stays below 1.
    const double randomLayer = std::floor(unit(generator) * (maxLayers + 1));
    // At layer 0 the exponent covers -308 to 308, about the range of a double; on higher layers
    // the magnitude runs from 1 to 10^16.
    double exponentValue = randomLayer == 0 ? unit(generator) * 616 - 308 : unit(generator) * 16;
    if (unit(generator) > 0.9) {
        // One time in ten the exponent is made whole, which gives a power of ten; the next step
        // likewise makes some magnitudes whole, and at layer 0 that turns one below 1 into 0.
        exponentValue = std::trunc(exponentValue);
    }
    double magnitude = std::pow(10, exponentValue);
    if (unit(generator) > 0.9) {
        magnitude = std::trunc(magnitude);
    }
    return FC(randomSign, randomLayer, magnitude);
}

} // namespace numbers
