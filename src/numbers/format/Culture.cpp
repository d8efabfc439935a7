/*
 * Holds one process-wide display culture, replaced in place, beside a constant invariant one.
 */
#include "numbers/format/Culture.h"

#include <utility>

namespace numbers::format {

namespace {
// Built on first call, so static initialisers elsewhere can use it too.
Culture& CurrentStorage() {
    static Culture current;
    return current;
}
} // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::Current() { return CurrentStorage(); }

void Culture::SetCurrent(Culture culture) { CurrentStorage() = std::move(culture); }

void Culture::ResetCurrent() { CurrentStorage() = Culture{}; }

const std::string& Culture::MonthName(int month) const {
    // Static, since the returned reference must outlive the call.
    static const std::string none;
    if (month < 1 || month > 12)
        return none;
    return monthNames[static_cast<std::size_t>(month - 1)];
}

} // namespace numbers::format
