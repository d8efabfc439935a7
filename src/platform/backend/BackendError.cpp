/*
 * Builds a failed call's report as plain text, without changing the error itself.
 */
#include "platform/backend/BackendError.h"

namespace platform {

std::string BackendError::GenerateErrorReport() const {
    std::string report = UrlPath;
    report += ": ";
    // An empty name still fills its place, so the report keeps its shape: "/Client/GetTime:
    // UnknownError (500)".
    report += ErrorName.empty() ? std::string("UnknownError") : ErrorName;
    report += " (" + std::to_string(HttpCode) + ")";
    if (!ErrorMessage.empty()) report += ": " + ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails) {
        for (const auto& message : messages) report += "\n" + field + ": " + message;
    }
    return report;
}

} // namespace platform
