/*
 * Turns log messages into records and appends them to one in-memory list. SaveToLocalLog filters
 * by text and type, while SaveToLocalLogNoStack skips both tests. GetLog returns the list itself
 * and not a copy, so changes made through it change the log.
 */
#include "game/frame/services/PlayFabLogging.h"

#include "engine/app/AppInfo.h"

namespace game {

namespace {
struct LoggingState {
    std::vector<LogModel> listOfLogs = [] {
        std::vector<LogModel> list;
        // A starting capacity, not a limit; the list grows past five records.
        list.reserve(5);
        return list;
    }();
    std::string alreadyRecordedString;
};
LoggingState& State() {
    static LoggingState state;
    return state;
}

LogModel MakeRecord(const std::string& message, std::optional<std::string> stackTrace, engine::LogType type) {
    LogModel record;
    record.Message = message;
    record.StackTrace = std::move(stackTrace);
    record.Type = static_cast<int>(type);
    record.LogTypeName = engine::ToString(type);
    record.AppVersion = std::string(engine::AppInfo::version());
    // Stamped when the record is made, in UTC, so it tells when the message was logged and not
    // when it was sent.
    record.Date = DateTime::UtcNow();
    return record;
}
} // namespace

void PlayFabLogging::SaveToLocalLog(const std::string& logString, const std::string& stackTrace,
                                    engine::LogType type) {
    LoggingState& s = State();
    // The empty check is needed because an empty text is found in every string, which would drop
    // all messages. The match is a plain substring: with "abc" set, "xabcx" is ignored.
    if (!s.alreadyRecordedString.empty() && logString.find(s.alreadyRecordedString) != std::string::npos) return;
    if (type != engine::LogType::Error && type != engine::LogType::Warning && type != engine::LogType::Exception)
        return;
    s.listOfLogs.push_back(MakeRecord(logString, stackTrace, type));
}

void PlayFabLogging::SaveToLocalLogNoStack(const std::string& logString, engine::LogType type) {
    State().listOfLogs.push_back(MakeRecord(logString, std::nullopt, type));
}

std::vector<LogModel>& PlayFabLogging::GetLog() { return State().listOfLogs; }

void PlayFabLogging::SetIgnoreText(std::string text) { State().alreadyRecordedString = std::move(text); }

void PlayFabLogging::ResetForTests() { State() = LoggingState{}; }

} // namespace game
