/*
 * Both deletions run a named cloud function through one shared helper, which passes no parameter
 * and discards the function's result, so a caller learns of success only by the task completing
 * without an exception.
 */
#include "services/accounts/DeleteAccountFunctions.h"

#include "services/accounts/LoggedCloudFunction.h"

#include <string>

namespace game {

namespace {

engine::Task<void> Delete(std::string_view function, std::string logMessage) {
    // Named before it is awaited: no temporary lives across the wait.
    const auto call = LoggedCloudFunction<platform::ExecuteFunctionResult>(
        &PlayFabFunctions::ExcecuteAzureFunction, std::string(function), std::nullopt, std::move(logMessage));
    (void)co_await call;
}

} // namespace

engine::Task<void> DeleteAccountFunctions::DeletePlayerAccount() {
    return Delete(DeletePlayerAccountFunc, "DeletePlayerAccount Error");
}

engine::Task<void> DeleteAccountFunctions::DeleteMasterPlayerAccount() {
    return Delete(DeleteMasterPlayerAccountFunc, "DeleteMasterPlayerAccount Error");
}

} // namespace game
