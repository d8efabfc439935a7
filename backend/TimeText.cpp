/*
 * Formats epoch seconds as UTC text; gmtime_r fills a local struct, so concurrent calls share no
 * buffer.
 */
#include "backend/TimeText.h"

#include <ctime>

namespace backend {

std::string IsoTime(UnixSeconds seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, size);
}

} // namespace backend
