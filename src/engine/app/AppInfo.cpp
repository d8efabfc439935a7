#include "engine/app/AppInfo.h"

// The build passes the CMake project version as a string literal; a build that
// does not says "0.1.0", the first version.
#ifndef TICKS_APP_VERSION
#define TICKS_APP_VERSION "0.1.0"
#endif

namespace engine {

std::string_view AppInfo::version()
{
    return TICKS_APP_VERSION;
}

} // namespace engine
