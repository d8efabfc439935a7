#include "platform/backend/BackendTransport.h"

#include <httplib.h>

#include <cctype>
#include <stdexcept>

namespace platform {

std::string CheckBaseUrl(std::string_view baseUrl) {
    const auto fail = [&](const char* why) {
        throw std::invalid_argument("The backend address \"" + std::string(baseUrl) + "\" " + why);
    };
    std::string_view scheme;
    if (baseUrl.starts_with("http://")) {
        scheme = "http://";
    } else if (baseUrl.starts_with("https://")) {
        scheme = "https://";
    } else {
        fail("does not start with http:// or https://");
    }
    std::string_view rest = baseUrl.substr(scheme.size());
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.empty()) fail("has no host");
    std::string_view host = rest;
    const auto colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        const std::string_view port = rest.substr(colon + 1);
        if (port.empty() || port.size() > 5) fail("has no valid port");
        long value = 0;
        for (const char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) fail("has no valid port");
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) fail("has no valid port");
    }
    if (host.empty()) fail("has no host");
    for (const char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '-') fail("has a path or a character a host cannot hold");
    }
    // Without the trailing slashes: the operation paths bring their own.
    return std::string(scheme) + std::string(rest);
}

namespace {

class HttplibTransport final : public IBackendTransport {
public:
    HttplibTransport(const std::string& baseUrl, std::chrono::milliseconds timeout) : client_(baseUrl) {
        client_.set_keep_alive(true);
        // Small JSON calls one after another: waiting to fill a packet only adds delay.
        client_.set_tcp_nodelay(true);
        const auto seconds = static_cast<time_t>(timeout.count() / 1000);
        const auto micros = static_cast<time_t>((timeout.count() % 1000) * 1000);
        client_.set_connection_timeout(seconds, micros);
        client_.set_read_timeout(seconds, micros);
        client_.set_write_timeout(seconds, micros);
    }

    HttpAnswer Post(const HttpPost& post) override {
        httplib::Headers headers;
        for (const auto& [name, value] : post.headers) headers.emplace(name, value);
        HttpAnswer answer;
        auto result = client_.Post(post.path, headers, post.body, "application/json; charset=utf-8");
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
