#pragma once

// LoggedCloudFunction: a backend cloud function of the account screens, run
// for the logged-in player. A failure is written to the remote error log as
// an exception (the given message, the error's own text in the stack-trace
// field) and then fails the task with the same error.

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/online/PlayFabFunctions.h"
#include "game/online/PlayFabLogging.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace game {

template <class T>
engine::Task<T> LoggedCloudFunction(engine::Task<T> (*execute)(platform::ExecuteFunctionRequest), std::string name,
                                    std::optional<platform::Json> parameter, std::string logMessage) {
    try {
        platform::ExecuteFunctionRequest request = PlayFabFunctions::GetExecuteFunctionRequest();
        request.FunctionName = std::move(name);
        request.FunctionParameter = std::move(parameter);
        // Named before it is awaited: no temporary lives across the wait.
        const engine::Task<T> call = execute(std::move(request));
        co_return co_await call;
    } catch (const std::exception& e) {
        PlayFabLogging::SaveToLocalLog(logMessage, e.what(), engine::LogType::Exception);
        throw;
    }
}

} // namespace game
