#pragma once

// The wire under the backend client: one POST at a time, answered or failed.
//
// Does:
//   - send a JSON body to a path of the backend's base address, with headers;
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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpPost {
    std::string path; // "/Client/GetTime"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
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
    virtual HttpAnswer Post(const HttpPost& post) = 0;
};

inline constexpr std::chrono::milliseconds kClientTimeout{10000};

// "http://127.0.0.1:8080" or "https://host": a scheme, a host and an
// optional port, nothing after it. Throws std::invalid_argument otherwise,
// naming the fault: a typo in the setting should stop the start, not send
// every save into the void.
std::string CheckBaseUrl(std::string_view baseUrl);

// cpp-httplib's client: keep-alive, the same timeout for connecting,
// sending and reading.
std::unique_ptr<IBackendTransport> MakeHttplibTransport(std::string_view baseUrl,
                                                        std::chrono::milliseconds timeout = kClientTimeout);

} // namespace platform
