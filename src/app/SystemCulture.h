#pragma once

// The display culture from the user's locale (LANG, LC_ALL, LC_NUMERIC):
// its decimal point and group separator. The C library's own locale is left
// alone, so no parser of saved or designer numbers changes its mind.

#include "numbers/format/Culture.h"

#include <string>

namespace app {

// The invariant culture when the locale is not known here; why says so.
numbers::format::Culture SystemCulture(std::string* why = nullptr);

} // namespace app
