/*
 * Collects log records in one in-memory list and merges in the list stored with the player's data.
 * Both Save methods build a record with MakeRecord, which cuts the texts, and add it with Append,
 * which enforces the record limit. Loading bypasses Append and applies its own, lower limit
 * afterwards.
 */
#include "game/online/PlayFabLogging.h"

#include "engine/app/AppInfo.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/online/PlayFabPlayerData.h"

namespace game {

namespace {
struct LoggingState {
    std::vector<LogModel> listOfLogs = [] {
        std::vector<LogModel> list;
        list.reserve(5);
        return list;
    }();
    std::string alreadyRecordedString;
};
LoggingState& State() {
    static LoggingState state;
    return state;
}

// Cut on a character boundary, so the text stays valid UTF-8.
std::string Bounded(const std::string& text) {
    if (text.size() <= PlayFabLogging::kMaxTextLength) return text;
    // Lengths are in bytes. With a three-byte character at bytes 1999 to 2001, byte 2000 is a
    // continuation byte, so end steps back to 1999 and the whole character is dropped; the dots
    // then make 2002 bytes.
    std::size_t end = PlayFabLogging::kMaxTextLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

void Append(LogModel record) {
    auto& list = State().listOfLogs;
    if (list.size() >= PlayFabLogging::kMaxRecords) {
        // Makes room for the one record to come: at 100 records over is 1, at 103 it is 4, leaving
        // 99 before the push. GetLog hands out the list for changes, so it can be longer than the
        // limit.
        const auto over = static_cast<std::ptrdiff_t>(list.size() - PlayFabLogging::kMaxRecords + 1);
        list.erase(list.begin(), list.begin() + over);
    }
    list.push_back(std::move(record));
}

LogModel MakeRecord(const std::string& message, std::optional<std::string> stackTrace, engine::LogType type) {
    LogModel record;
    record.Message = Bounded(message);
    if (stackTrace) record.StackTrace = Bounded(*stackTrace);
    record.Type = static_cast<int>(type);
    record.LogTypeName = engine::ToString(type);
    record.AppVersion = std::string(engine::AppInfo::version());
    record.Date = DateTime::UtcNow();
    return record;
}
} // namespace

void PlayFabLogging::SaveToLocalLog(const std::string& logString, const std::string& stackTrace,
                                    engine::LogType type) {
    LoggingState& s = State();
    // The empty check matters, since find of an empty text matches every message and would drop
    // them all.
    if (!s.alreadyRecordedString.empty() && logString.find(s.alreadyRecordedString) != std::string::npos) return;
    if (type != engine::LogType::Error && type != engine::LogType::Warning && type != engine::LogType::Exception)
        return;
    Append(MakeRecord(logString, stackTrace, type));
}

void PlayFabLogging::SaveToLocalLogNoStack(const std::string& logString, engine::LogType type) {
    Append(MakeRecord(logString, std::nullopt, type));
}

std::vector<LogModel>& PlayFabLogging::GetLog() { return State().listOfLogs; }

engine::Task<bool> PlayFabLogging::LoadExistingLogFiles() {
    const std::string key(defaultLogFileName);
    std::vector<std::string> keys{key};
    const auto stored = co_await PlayFabPlayerData::GetPlayerTitleData(std::move(keys));
    auto& list = State().listOfLogs;
    const auto found = stored.find(key);
    if (found != stored.end()) {
        // Parsed whole before anything changes, so a bad text leaves the list.
        auto restored = JsonSerializationFunctions::Deserialize<std::vector<LogModel>>(found->second);
        list.insert(list.end(), std::make_move_iterator(restored.begin()), std::make_move_iterator(restored.end()));
    } else {
        // Records made earlier in this run go as well, not just the stored ones.
        list = std::vector<LogModel>();
        list.reserve(100);
    }
    // Counts both sources together: 10 records of this run and 16 stored make 26 and empty the
    // list, while 25 in total stay.
    if (list.size() > 25) list.clear();
    co_return true;
}

void PlayFabLogging::SetIgnoreText(std::string text) { State().alreadyRecordedString = std::move(text); }

void PlayFabLogging::ResetForTests() { State() = LoggingState{}; }

} // namespace game
