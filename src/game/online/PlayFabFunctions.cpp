/*
 * Runs named cloud functions and turns their failures into exceptions. A caller fills in the
 * request from GetExecuteFunctionRequest and passes it to ExcecuteAzureFunction; the typed
 * variants await that and then read the payload through RequireResult.
 */
#include "game/online/PlayFabFunctions.h"

#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogin.h"

namespace game {

platform::ExecuteFunctionRequest PlayFabFunctions::GetExecuteFunctionRequest() {
    platform::ExecuteFunctionRequest request;
    // Without a client Entity keeps its default, and no error is raised at this point.
    if (const platform::BackendClient* client = PlayFabConnection::Client()) request.Entity = client->CurrentEntity();
    return request;
}

engine::Task<platform::ExecuteFunctionResult> PlayFabFunctions::ExcecuteAzureFunction(
    platform::ExecuteFunctionRequest request) {
    PlayFabLogin::RequireConnection();
    const std::string name = request.FunctionName;
    auto answerCall = PlayFabConnection::Ask<platform::ExecuteFunctionResult>([&](auto& client, auto ok, auto error) {
            client.ExecuteFunction(request, std::move(ok), std::move(error));
        });
    const auto answer = co_await answerCall;
    if (!answer.ok()) throw CloudFunctionError(name + " failed. Error: " + answer.error->GenerateErrorReport());
    // An absent flag counts as false. The call itself succeeded here, so this needs its own check.
    if (answer.result->FunctionResultTooLarge.value_or(false))
        throw CloudFunctionError(name + " failed. FunctionResultTooLarge is true");
    co_return *answer.result;
}

// The reference points into result, so the caller must keep result alive while using it, as the
// bool and template variants do with a local.
const platform::Json& PlayFabFunctions::RequireResult(const platform::ExecuteFunctionResult& result) {
    // A function that returned nothing: a plain failure of no message of its own.
    if (!result.FunctionResult) throw std::runtime_error("");
    return *result.FunctionResult;
}

engine::Task<bool> PlayFabFunctions::ExcecuteAzureFunctionBool(platform::ExecuteFunctionRequest request) {
    const platform::ExecuteFunctionResult result = co_await ExcecuteAzureFunction(std::move(request));
    const platform::Json& value = RequireResult(result);
    // No conversion is tried: a number 1 or the text "true" fails here too.
    if (!value.is_boolean()) throw std::runtime_error("The function's result is not true or false");
    co_return value.get<bool>();
}

// Asks the client, not the facts PlayFabLogin stores, so the two answers can differ.
bool PlayFabFunctions::IsLoggedIn() {
    const platform::BackendClient* client = PlayFabConnection::Client();
    return client != nullptr && client->IsClientLoggedIn();
}

} // namespace game
