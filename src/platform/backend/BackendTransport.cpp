/*
 * Checks backend addresses, decides whether a URL lies on the backend's own origin, and carries
 * requests over HTTP with cpp-httplib. CheckBaseUrl and PathOnBase both rest on Split, so the
 * setting and the file URLs obey the same host and port rules. MakeHttplibTransport passes the
 * address through CheckBaseUrl before it builds a client, and Send then turns a request into one
 * client call. A bad base address is thrown as an exception, while a wire failure comes back as
 * data in the HttpAnswer.
 */
#include "platform/backend/BackendTransport.h"

#include <httplib.h>

#include <cctype>
#include <stdexcept>

namespace platform {

namespace {

struct Origin {
    std::string_view scheme; // "http" or "https"
    std::string host;        // lower case
    long port = 0;           // the scheme's own when none is written
    bool operator==(const Origin&) const = default;
};

// "scheme://host[:port]" at the start of a URL and what follows it; or the
// fault that keeps it from being one.
struct SplitUrl {
    Origin origin;
    // Both views point into the text given to Split, so a SplitUrl must not outlive it.
    std::string_view authority; // "host:port" as written
    std::string_view rest;      // from the first '/', '?' or '#' on
    const char* fault = nullptr;
};

SplitUrl Split(std::string_view url) {
    SplitUrl split;
    if (url.starts_with("http://")) {
        split.origin = {"http", {}, 80};
    } else if (url.starts_with("https://")) {
        split.origin = {"https", {}, 443};
    } else {
        split.fault = "does not start with http:// or https://";
        return split;
    }
    const std::string_view afterScheme = url.substr(split.origin.scheme.size() + 3);
    const auto end = afterScheme.find_first_of("/?#");
    split.authority = afterScheme.substr(0, end);
    split.rest = end == std::string_view::npos ? std::string_view() : afterScheme.substr(end);
    std::string_view host = split.authority;
    // The last colon is taken, so an earlier one stays in the host and fails the character check
    // below.
    const auto colon = host.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        host = host.substr(0, colon);
        // With at most five digits value cannot pass 99999, so it cannot overflow before the range
        // check. An empty port, as in "host:", is a fault too.
        bool digits = !port.empty() && port.size() <= 5;
        long value = 0;
        for (const char c : port) {
            digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
            if (digits) value = value * 10 + (c - '0');
        }
        if (!digits || value < 1 || value > 65535) {
            split.fault = "has no valid port";
            return split;
        }
        split.origin.port = value;
    }
    if (host.empty()) {
        split.fault = "has no host";
        return split;
    }
    // Letters, digits, dots and dashes only: no user information ("a@b"),
    // no space, nothing a request line could be split by.
    for (const char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '-') {
            split.fault = "has a path or a character a host cannot hold";
            return split;
        }
        split.origin.host += static_cast<char>(std::tolower(u));
    }
    return split;
}

} // namespace

std::string CheckBaseUrl(std::string_view baseUrl) {
    const SplitUrl split = Split(baseUrl);
    const auto fail = [&](const char* why) {
        throw std::invalid_argument("The backend address \"" + std::string(baseUrl) + "\" " + why);
    };
    if (split.fault) fail(split.fault);
    if (split.rest.find_first_not_of('/') != std::string_view::npos) fail("has a path or a character a host cannot hold");
    // Without the trailing slashes: the operation paths bring their own.
    return std::string(split.origin.scheme) + "://" + std::string(split.authority);
}

std::optional<std::string> PathOnBase(std::string_view baseUrl, std::string_view url) {
    // Bytes of 128 and up fail one of the two comparisons whether char is signed or not.
    for (const char c : url) {
        if (c < '!' || c > '~') return std::nullopt;
    }
    const SplitUrl base = Split(baseUrl);
    const SplitUrl target = Split(url);
    if (base.fault || target.fault || !(base.origin == target.origin)) return std::nullopt;
    std::string path = target.rest.starts_with('/') ? "" : "/";
    path += target.rest.substr(0, target.rest.find('#'));
    return path;
}

namespace {

class HttplibTransport final : public IBackendTransport {
public:
    HttplibTransport(const std::string& baseUrl, std::chrono::milliseconds timeout) : client_(baseUrl) {
        client_.set_keep_alive(true);
        // Small JSON calls one after another: waiting to fill a packet only adds delay.
        client_.set_tcp_nodelay(true);
        const auto seconds = static_cast<time_t>(timeout.count() / 1000);
        // The remainder is passed as microseconds: 2500 ms becomes 2 s and 500000 microseconds.
        const auto micros = static_cast<time_t>((timeout.count() % 1000) * 1000);
        client_.set_connection_timeout(seconds, micros);
        client_.set_read_timeout(seconds, micros);
        client_.set_write_timeout(seconds, micros);
    }

    HttpAnswer Send(const HttpRequest& request) override {
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers) headers.emplace(name, value);
        HttpAnswer answer;
        auto result = request.method == HttpMethod::Get ? client_.Get(request.path, headers)
                      : request.method == HttpMethod::Put
                          ? client_.Put(request.path, headers, request.body, request.contentType.c_str())
                          : client_.Post(request.path, headers, request.body, request.contentType.c_str());
        // Only a missing response is a failure here; a 404 or 500 counts as reached, and the
        // caller judges its status.
        if (!result) {
            answer.failure = httplib::to_string(result.error());
            return answer;
        }
        answer.reached = true;
        answer.status = result->status;
        answer.body = std::move(result->body);
        return answer;
    }

private:
    httplib::Client client_;
};

} // namespace

std::unique_ptr<IBackendTransport> MakeHttplibTransport(std::string_view baseUrl, std::chrono::milliseconds timeout) {
    return std::make_unique<HttplibTransport>(CheckBaseUrl(baseUrl), timeout);
}

} // namespace platform
