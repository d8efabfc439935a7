#pragma once

// Facts about the build itself.

#include <string_view>

namespace engine {

struct AppInfo {
    // The project's version, as the build passes it in TICKS_APP_VERSION.
    static std::string_view version();
};

} // namespace engine
