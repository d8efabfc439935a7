#pragma once

// Levers a test pulls on an in-process ticks-backend, to show how a client
// copes with a backend that fails, is slow, is gone, or answers two requests
// in an order the test picks. The server consults them on every call when
// ServerSettings::testControls is set; the program never sets it.
//
// Does: script errors for the next calls of an operation (without running
// them), delay answers, drop every connection without an answer (offline),
// hold calls until released, count calls per operation.
// Does not: touch the store; a scripted error or a dropped call runs nothing.
// Operations are named by path without the leading slash ("Client/GetTime");
// the file transfers are "File/Upload" and "File/Download".
// Threads: every method may be called from the test and the server's
// workers at once.
// Order for each call: counted, dropped when offline, held while its
// operation is held, then failed by a scripted error or run, then delayed.

#include "backend/ApiError.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace backend {

// An error as the envelope shows it; any name and number, so a test can
// script errors this server never gives itself.
struct ScriptedError {
    int httpStatus = 500;
    std::string error = "InternalServerError";
    int errorCode = static_cast<int>(ErrorCode::InternalServerError);
    std::string errorMessage = "Scripted failure";
    std::optional<int> retryAfterSeconds;

    static ScriptedError From(const ApiError& error);
};

class TestControls {
public:
    // SetDelay for every operation that has no delay of its own.
    static constexpr std::string_view kAllOperations = "*";
    // A held call goes on by itself after this, so a test that forgets to
    // release cannot hang the server's shutdown.
    static constexpr std::chrono::seconds kHoldLimit{30};

    // Queued: each call of the operation takes the oldest scripted error.
    void FailNext(const std::string& operation, const ScriptedError& error);
    void FailNext(const std::string& operation, const ApiError& error);
    // 0 clears it.
    void SetDelay(const std::string& operation, std::chrono::milliseconds delay);
    void SetOffline(bool offline);
    bool Offline() const;
    // Calls of the operation that arrive from now on wait until Release.
    void Hold(const std::string& operation);
    // Lets every held call go on and ends every hold.
    void Release();
    // How many calls of the operation wait in a hold right now.
    int HeldCount(const std::string& operation) const;
    // Waits until `count` calls of the operation are held; false on timeout.
    bool WaitForHeld(const std::string& operation, int count,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Every call that arrived, whatever became of it.
    int CallCount(const std::string& operation) const;

    // What the server does with a call that has just arrived (holds block
    // inside).
    struct Verdict {
        bool drop = false;
        std::optional<ScriptedError> fail;
        std::chrono::milliseconds delay{0};
    };
    Verdict Admit(std::string_view operation);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::deque<ScriptedError>, std::less<>> failures_;
    std::map<std::string, std::chrono::milliseconds, std::less<>> delays_;
    std::set<std::string, std::less<>> held_;
    std::map<std::string, int, std::less<>> waiting_; // calls in a hold now
    std::map<std::string, int, std::less<>> calls_;
    std::uint64_t releases_ = 0;
    bool offline_ = false;
};

// Runs `serve` for one HTTP request under the controls (null: just runs
// it). A scripted error answers the envelope; offline shuts the connection
// so the client reads nothing at all.
void ServeUnderControls(TestControls* controls, std::string_view operation, const httplib::Request& request,
                        httplib::Response& response, const std::function<void()>& serve);

} // namespace backend
