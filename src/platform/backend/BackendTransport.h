#pragma once

// The wire under the backend client: one request at a time, answered or failed.
//
// Does:
//   - send a JSON body by POST to a path of the backend's base address, with
//     headers; and the raw PUT and GET of the file URLs the backend hands out;
//   - keep one connection alive between calls (HttplibTransport);
//   - give up after the client's timeout (10 s unless set otherwise).
// Does not:
//   - retry, queue, or know any operation (BackendClient does that);
//   - read the answer (the envelope is the client's business).
//
// Lifetime: a transport is made on the main thread and then used only by the
// client's worker thread, one call at a time, until the client goes.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Post, Put, Get };

struct HttpRequest {
    HttpMethod method = HttpMethod::Post;
    std::string path; // "/Client/GetTime", or a file URL's path with its query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;        // not sent with Get
    std::string contentType = "application/json; charset=utf-8";
};

struct HttpAnswer {
    // False when no answer came back at all (refused, timed out, cut off).
    bool reached = false;
    int status = 0;
    std::string body;
    // What went wrong on the wire, for the error message; empty when reached.
    std::string failure;
};

class IBackendTransport {
public:
    virtual ~IBackendTransport() = default;
    virtual HttpAnswer Send(const HttpRequest& request) = 0;
};

inline constexpr std::chrono::milliseconds kClientTimeout{10000};

// "http://127.0.0.1:8080" or "https://host": a scheme, a host and an
// optional port, nothing after it. Throws std::invalid_argument otherwise,
// naming the fault: a typo in the setting should stop the start, not send
// every save into the void.
std::string CheckBaseUrl(std::string_view baseUrl);

// The path and query of url when its scheme, host and port are those of
// baseUrl (a checked base address; a port left out is the scheme's own), so
// it may be followed with the backend's credentials; absent for any other
// host, a URL with user information, or a character a request line cannot
// carry. The fragment is dropped: it never goes on the wire.
std::optional<std::string> PathOnBase(std::string_view baseUrl, std::string_view url);

// cpp-httplib's client: keep-alive, the same timeout for connecting,
// sending and reading.
std::unique_ptr<IBackendTransport> MakeHttplibTransport(std::string_view baseUrl,
                                                        std::chrono::milliseconds timeout = kClientTimeout);

} // namespace platform
