#pragma once

// Times as the hosted backend writes them: UTC ISO 8601 to the second,
// "2016-09-30T15:00:00Z".

#include "backend/Storage.h"

#include <string>

namespace backend {

std::string IsoTime(UnixSeconds seconds);

} // namespace backend
