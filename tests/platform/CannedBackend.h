#pragma once

// A stand-in backend for the client's tests: an httplib server on a free
// loopback port that answers every POST, PUT and GET from a canned reply per
// path, and keeps what it was sent. Not the real backend: it knows nothing
// but the replies it is given.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ticks::test {

class CannedBackend {
public:
    struct Seen {
        std::string method; // "POST", "PUT", "GET"
        std::string path;
        std::string target; // the path with its query, as sent
        std::string authorization; // X-Authorization, empty when not sent
        bool sentAuthorization = false;
        std::string entityToken; // X-EntityToken, empty when not sent
        bool sentEntityToken = false;
        std::string contentType;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json; charset=utf-8";
    };
    using Responder = std::function<Reply(const Seen&)>;

    CannedBackend() {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            Seen seen{request.method,
                      request.path,
                      request.target,
                      request.get_header_value("X-Authorization"),
                      request.has_header("X-Authorization"),
                      request.get_header_value("X-EntityToken"),
                      request.has_header("X-EntityToken"),
                      request.get_header_value("Content-Type"),
                      request.body};
            Responder responder;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(seen);
                const auto it = replies_.find(request.path);
                if (it != replies_.end()) responder = it->second;
            }
            const Reply reply = responder ? responder(seen) : Reply{404, R"({"code":404,"status":"Not Found"})"};
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType.c_str());
        };
        server_.Post(".*", serve);
        server_.Put(".*", serve);
        server_.Get(".*", serve);
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: a call made before the loop runs waits
        // in the backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // But a stop before the loop runs is lost, and the loop would then
        // never end: a test that sends nothing must not outrun it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CannedBackend() {
        Release();
        server_.stop();
        thread_.join();
    }
    CannedBackend(const CannedBackend&) = delete;
    CannedBackend& operator=(const CannedBackend&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // `operation` is a Client call ("GetTime") or a whole path
    // ("/CloudScript/ExecuteFunction", "/files/save.json").
    void Answer(const std::string& operation, Responder responder) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[operation.starts_with('/') ? operation : "/Client/" + operation] = std::move(responder);
    }
    void Answer(const std::string& operation, int status, std::string body) {
        Answer(operation, [reply = Reply{status, std::move(body)}](const Seen&) { return reply; });
    }
    // The call is held unanswered until Release.
    void Hold(const std::string& operation) {
        Answer(operation, [this](const Seen&) {
            std::unique_lock<std::mutex> lock(holdMutex_);
            released_.wait(lock, [this] { return isReleased_; });
            return Reply{200, R"({"code":200,"status":"OK","data":{}})"};
        });
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(holdMutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    std::vector<Seen> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Responder> replies_;
    std::vector<Seen> seen_;
    std::mutex holdMutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::thread thread_;
};

// Answers of the envelope's shape.
inline std::string Ok(const std::string& data) { return R"({"code":200,"status":"OK","data":)" + data + "}"; }

} // namespace ticks::test
