#pragma once

// BackendError: a failed backend call as its error handler sees it, whether
// the backend refused it (its error envelope) or it never got an answer the
// client could read (the client's own errors below).

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// The error codes of the client's own making. The backend's codes (1000 and
// up) come in errorCode as the backend sent them.
enum class ClientErrorCode : int {
    ConnectionTimeout = 2, // no answer: refused, timed out or cut off (HTTP 408)
    JsonParseError = 3,    // an answer that is not the envelope it should be
    DownloadFailed = 4,    // a file download answered other than 2xx, without an error name
    UploadFailed = 5,      // the same for a file upload
};

inline constexpr const char* kFailedToContactServer = "Failed to contact server";
inline constexpr const char* kFailedToParseResponse = "Failed to parse backend response";

struct BackendError {
    int HttpCode = 0;
    std::string HttpStatus;
    std::string ErrorName;      // the envelope's "error", e.g. "InvalidParams"
    int ErrorCode = 0;          // the envelope's "errorCode", e.g. 1000
    std::string ErrorMessage;   // the envelope's "errorMessage"
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    std::optional<int> RetryAfterSeconds;
    std::string UrlPath;        // "/Client/GetTime"; a file URL's path without its query

    // One text for logs and failure messages: the path, the error's name and
    // HTTP code, its message, then one line per detail message:
    //   /Client/UpdateUserData: InvalidParams (400): Invalid input parameters
    //   Data: value too long
    // The name stays in the text because callers tell some failures apart by
    // it ("NotAcceptable", "Conflict"). Request bodies never go in.
    std::string GenerateErrorReport() const;
};

// Thrown at the call, before anything is sent, by an operation that needs a
// login while the client holds none.
class ClientNotLoggedIn : public std::logic_error {
public:
    ClientNotLoggedIn() : std::logic_error("Must be logged in to call this method") {}
};

} // namespace platform
