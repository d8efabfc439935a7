#include "app/SystemCulture.h"

#include <locale>
#include <stdexcept>
#include <utility>

namespace app {

numbers::format::Culture SystemCulture(std::string* why) {
    numbers::format::Culture culture;
    try {
        const std::locale locale("");
        const auto& punct = std::use_facet<std::numpunct<char>>(locale);
        std::string point(1, punct.decimal_point());
        // No grouping in the locale: keep the invariant separator.
        std::string group = punct.grouping().empty() ? culture.groupSeparator : std::string(1, punct.thousands_sep());
        if (group == point) group = std::string(1, ' ');
        // Swapped in: GCC 12 misreads a one-character assignment here (-Wrestrict).
        culture.decimalSeparator.swap(point);
        culture.groupSeparator.swap(group);
    } catch (const std::runtime_error& e) {
        if (why) *why = std::string("the system locale is not available: ") + e.what();
        return numbers::format::Culture{};
    }
    return culture;
}

} // namespace app
