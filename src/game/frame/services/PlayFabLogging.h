#pragma once

// PlayFabLogging: the remote error log, kept in memory. The loading scene
// hooks SaveToLocalLog into the engine log, so errors, warnings and
// exceptions (unhandled task errors among them) are recorded; the list rides
// along with every player-data write. Main thread only.

#include "engine/core/Log.h"
#include "game/frame/services/LogModel.h"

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

    // The ignore text is a setting; empty (the default) ignores nothing.
    static void SetIgnoreText(std::string text);

    static void ResetForTests();
};

} // namespace game
