// The number readers: the strict decimal reader of persisted and designer
// values, and the big-number text form with and without its parse cache.
//
// Checks beyond the sanitizers:
//   - the decimal reader agrees with the C library's strtod, bit for bit, on
//     every text it takes, and takes every plain decimal text strtod reads
//     whole;
//   - a text form either reads or raises FormatError, never another error;
//   - the cached parse gives the value the uncached one gives, hit or miss;
//   - what ToString writes for a finite value reads back. An infinite value
//     is written "Infinity", which the strict reader refuses; that is left
//     to the record targets, where it costs the player a value.

#include "FuzzSupport.h"

#include "numbers/BigDouble.h"
#include "numbers/LRUCache.h"
#include "numbers/NumberErrors.h"
#include "numbers/NumberLog.h"
#include "numbers/format/NumberReader.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using numbers::BigDouble;
using ticks::fuzz::Check;
using ticks::fuzz::Fail;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool SameValue(const BigDouble& a, const BigDouble& b) {
    return SameBits(a.mag, b.mag) && a.layerStorage == b.layerStorage;
}

// Only characters a plain decimal text is made of: leaves out the hex
// floats, "inf" and "nan" that strtod reads and the reader must refuse.
bool PlainDecimalCharacters(std::string_view text) {
    for (const char c : text) {
        const bool ok = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' ||
                        IsSpace(c);
        if (!ok) return false;
    }
    return true;
}

void CheckDecimalReader(std::string_view text) {
    const std::optional<double> read = numbers::format::ReadNumber(text);
    const std::optional<double> finite = numbers::format::ReadFiniteNumber(text);
    if (read && std::isfinite(*read)) {
        Check(finite && SameBits(*finite, *read), "ReadFiniteNumber drops a finite value ReadNumber reads");
    } else {
        Check(!finite, "ReadFiniteNumber reads what ReadNumber does not read as finite");
    }

    // strtod skips leading white space itself; trailing white space it leaves.
    std::string trimmed(text);
    while (!trimmed.empty() && IsSpace(trimmed.back())) trimmed.pop_back();
    if (trimmed.find('\0') != std::string::npos) {
        Check(!read, "a text with a NUL byte reads as a number");
        return;
    }
    char* end = nullptr;
    const double expected = std::strtod(trimmed.c_str(), &end);
    const bool strtodWhole = end != trimmed.c_str() && *end == '\0';
    if (read) {
        Check(strtodWhole, "ReadNumber reads a text strtod does not");
        Check(SameBits(*read, expected), "ReadNumber and strtod disagree on the value");
    } else if (strtodWhole && PlainDecimalCharacters(trimmed)) {
        Fail("ReadNumber refuses a plain decimal text strtod reads");
    }
}

std::optional<BigDouble> ParseText(const std::string& text, bool cached) {
    try {
        return cached ? BigDouble::fromString(text) : BigDouble::fromStringNoCache(text);
    } catch (const numbers::FormatError&) {
        return std::nullopt;
    }
}

void CheckTextForm(const std::string& text) {
    BigDouble::fromStringCache().Clear();
    const std::optional<BigDouble> plain = ParseText(text, false);
    const std::optional<BigDouble> miss = ParseText(text, true);
    const std::optional<BigDouble> hit = ParseText(text, true);
    Check(plain.has_value() == miss.has_value() && miss.has_value() == hit.has_value(),
          "the cached and uncached parses disagree on whether the text reads");
    if (!plain) return;
    Check(SameValue(*plain, *miss) && SameValue(*miss, *hit), "the cached parse gives another value");
    Check(!plain->IsNan(), "a text read as NaN");

    if (!plain->IsFinite()) return;
    const std::string written = plain->ToString();
    Check(ParseText(written, false).has_value(), "ToString wrote a text that does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Number errors the library handles itself would go to standard error.
    numbers::SetErrorSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(ticks::fuzz::AsText(data, size));
    CheckDecimalReader(text);
    CheckTextForm(text);
    return 0;
}
