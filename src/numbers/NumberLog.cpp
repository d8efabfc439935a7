/*
 * LogError hands each message to the one sink kept in a function-local static, built on first use,
 * or prints it if none is set.
 */
#include "numbers/NumberLog.h"

#include <cstdio>
#include <utility>

namespace numbers {

namespace {
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}
} // namespace

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

void LogError(std::string_view message) {
    if (const auto& sink = Sink()) {
        sink(message);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace numbers
