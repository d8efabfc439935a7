/*
 * Keeps log records in one process-wide state and hands each message to the registered callbacks.
 * A write from another thread is posted to the dispatcher, so it is recorded only once the main
 * thread runs its queue. On the main thread the record is stored first and the callbacks run after
 * it; an exception thrown by one becomes a further record and the remaining callbacks still run.
 */
#include "engine/core/Log.h"

#include "engine/core/EngineCore.h"
#include "engine/core/MainThreadDispatcher.h"
#include "numbers/NumberLog.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Callback {
    int id;
    LogCallback fn;
};

struct LogState {
    std::deque<LogRecord> records;
    std::vector<Callback> callbacks;
    int nextId = 0;
    int depth = 0;
    bool echo = true;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: late writes stay safe
    return *state;
}

// Stores a record without notifying callbacks, so Write can report a failing callback without
// recursion. Plain Log records are not echoed. With 4096 records held, the next push makes 4097
// and the loop drops the oldest.
void Keep(LogState& s, LogType type, std::string message, std::string stackTrace) {
    if (s.echo && type != LogType::Log) {
        std::fprintf(stderr, "[%s] %s\n", ToString(type), message.c_str());
    }
    s.records.push_back({type, std::move(message), std::move(stackTrace)});
    while (s.records.size() > Log::kMaxRecords) s.records.pop_front();
}

} // namespace

const char* ToString(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    if (!MainThreadDispatcher::IsMainThread()) {
        // The job runs after this call has returned, when the viewed text may be gone, so it owns
        // copies.
        MainThreadDispatcher::Post(
            [type, m = std::string(message), t = std::string(stackTrace)] { Log::Write(type, m, t); });
        return;
    }
    LogState& s = State();
    Keep(s, type, std::string(message), std::string(stackTrace));
    // A callback that logs does not reach the callbacks again.
    if (s.depth > 0 || s.callbacks.empty()) return;
    ++s.depth;
    const std::string m(message);
    const std::string t(stackTrace);
    // A callback may add or remove callbacks; iterating over a copy keeps the loop valid. One
    // removed during the loop still gets this message.
    const auto snapshot = s.callbacks;
    for (const Callback& cb : snapshot) {
        try {
            cb.fn(m, t, type);
        } catch (const std::exception& e) {
            Keep(s, LogType::Exception, e.what(), {});
        } catch (...) {
            Keep(s, LogType::Exception, "Unknown exception", {});
        }
    }
    --s.depth;
}

int Log::AddCallback(LogCallback callback) {
    LogState& s = State();
    // The first id is 1. Reset leaves the counter alone, so an id from before it does not match a
    // later callback.
    const int id = ++s.nextId;
    s.callbacks.push_back({id, std::move(callback)});
    return id;
}

void Log::RemoveCallback(int id) { std::erase_if(State().callbacks, [id](const Callback& c) { return c.id == id; }); }

// The live container, not a copy: later writes and clears show through the reference.
const std::deque<LogRecord>& Log::Records() { return State().records; }
void Log::ClearRecords() { State().records.clear(); }

std::size_t Log::Count(LogType type) {
    std::size_t n = 0;
    for (const auto& r : State().records) n += r.type == type ? 1 : 0;
    return n;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::InstallNumberSink() {
    numbers::SetErrorSink([](std::string_view message) { Log::Error(message); });
}

void Log::Reset() {
    LogState& s = State();
    s.records.clear();
    s.callbacks.clear();
    s.depth = 0;
    s.echo = true;
}

void LogCurrentException(std::string_view where) { detail::LogException(std::current_exception(), where); }

} // namespace engine
