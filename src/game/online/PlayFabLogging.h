#pragma once

// PlayFabLogging: the remote error log, kept in memory. The loading scene
// hooks SaveToLocalLog into the engine log, so errors, warnings and
// exceptions (unhandled task errors among them) are recorded; the list rides
// along with every player-data write as "Log File", and the connect sequence
// reads the stored list back. Main thread only.
//
// The list is bounded: it travels inside the same write as the cloud copy of
// the save, so a run that logs without end must not grow that write past
// what the backend takes. The oldest records go first, and a record's texts
// are cut to a length that keeps the whole list well below the backend's
// limit for one value.

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/online/LogModel.h"

#include <cstddef>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayFabLogging {
public:
    static constexpr std::string_view defaultLogFileName = "Log File";

    // Records errors, warnings and exceptions whose message does not contain
    // the ignore text; drops the rest.
    static void SaveToLocalLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // Records any type, without a stack trace and without the filter.
    static void SaveToLocalLogNoStack(const std::string& logString, engine::LogType type);

    static std::vector<LogModel>& GetLog();

    // Appends the stored list after this run's records, or, when none is
    // stored, starts an empty list; a list of more than 25 is then emptied.
    // Fails (the list unchanged) when the stored text is not a list of
    // records, and with NotConnectedToPlayfab without a login.
    static engine::Task<bool> LoadExistingLogFiles();

    static constexpr std::size_t kMaxRecords = 100;
    static constexpr std::size_t kMaxTextLength = 2000;

    // The ignore text is a setting; empty (the default) ignores nothing.
    static void SetIgnoreText(std::string text);

    static void ResetForTests();
};

} // namespace game
