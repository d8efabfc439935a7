#pragma once

// PlayFabFunctions: the backend's cloud functions, called by name. They run
// on the backend for the calling player; the game knows them by the records
// it sends and reads. Every call needs a login.

#include "engine/async/Task.h"
#include "game/json/JsonSerializationFunctions.h"
#include "platform/backend/BackendModels.h"

#include <stdexcept>
#include <string>

namespace game {

// A cloud function that failed; the message names it and says why.
class CloudFunctionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayFabFunctions {
public:
    // A request for the entity the client holds for the current login; the
    // caller sets FunctionName and, where the function takes one,
    // FunctionParameter.
    static platform::ExecuteFunctionRequest GetExecuteFunctionRequest();

    // Fails with "<name> failed. Error: <report>" when the backend refuses
    // the call, "<name> failed. FunctionResultTooLarge is true" when the
    // answer was too large to send.
    static engine::Task<platform::ExecuteFunctionResult> ExcecuteAzureFunction(platform::ExecuteFunctionRequest request);
    // The function's result as a JSON boolean; fails when it has none.
    static engine::Task<bool> ExcecuteAzureFunctionBool(platform::ExecuteFunctionRequest request);
    // The function's result read as T with the cloud JSON conventions:
    // ExcecuteAzureFunction<T>(request).
    template <class T>
    static engine::Task<T> ExcecuteAzureFunction(platform::ExecuteFunctionRequest request) {
        const platform::ExecuteFunctionResult result = co_await ExcecuteAzureFunction(std::move(request));
        co_return JsonSerializationFunctions::Deserialize<T>(RequireResult(result).dump());
    }

    // The client's own logged-in state.
    static bool IsLoggedIn();

private:
    static const platform::Json& RequireResult(const platform::ExecuteFunctionResult& result);
};

} // namespace game
