#include "services/accounts/TitleNameChangeFunctions.h"

#include "services/accounts/LoggedCloudFunction.h"

namespace game {

engine::Task<void> TitleNameChangeFunctions::SendNameChangeRequest(std::string name) {
    // The name goes as a JSON string, escaped by the JSON library.
    // Named before it is awaited: no temporary lives across the wait.
    const auto call = LoggedCloudFunction<platform::ExecuteFunctionResult>(
        &PlayFabFunctions::ExcecuteAzureFunction, std::string(SendDisplayNameChangeRequest),
        platform::Json(std::move(name)), "SendNameChangeRequest Error");
    (void)co_await call;
}

engine::Task<bool> TitleNameChangeFunctions::GetDisplayNamePending() {
    return LoggedCloudFunction<bool>(&PlayFabFunctions::ExcecuteAzureFunctionBool,
                                     std::string(GetDisplayNameChangeStatus), std::nullopt,
                                     "GetDisplayNameStatus Error");
}

} // namespace game
