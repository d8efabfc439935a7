#pragma once

// Log: the engine's message bus. Every record is kept in memory (the most
// recent ones, for tests and the debug tools) and handed to the callbacks in
// the order they were added. Writes from other threads are forwarded to the
// main thread through the dispatcher.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

struct LogRecord {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
};

using LogCallback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

class Log {
public:
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(std::string_view message, std::string_view stackTrace = {}) {
        Write(LogType::Exception, message, stackTrace);
    }

    // Main thread only. The id removes the callback again.
    static int AddCallback(LogCallback callback);
    static void RemoveCallback(int id);

    static const std::deque<LogRecord>& Records();
    static void ClearRecords();
    // Records of one type, counted (for tests).
    static std::size_t Count(LogType type);
    // Records kept at most; older ones are dropped first.
    static constexpr std::size_t kMaxRecords = 4096;

    // Copy of warnings, errors and exceptions on standard error.
    static void SetEcho(bool echo);

    // Routes the number library's errors here.
    static void InstallNumberSink();
    // Forgets records and callbacks; echo back on.
    static void Reset();
};

// Writes the running exception (call inside a catch block) as one Exception
// record, prefixed with where it was caught.
void LogCurrentException(std::string_view where);

} // namespace engine
