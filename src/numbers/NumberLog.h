#pragma once

// Where the number library reports errors it handles itself (a designer value
// that does not parse, for one). The engine layer routes these into its log at
// start; until then they go to standard error.

#include <functional>
#include <string_view>

namespace numbers {

using ErrorSink = std::function<void(std::string_view message)>;

// Replaces the sink; an empty function restores the standard-error default.
void SetErrorSink(ErrorSink sink);
void LogError(std::string_view message);

} // namespace numbers
