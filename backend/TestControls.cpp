/*
 * Stands between the HTTP server and its handlers: ServeUnderControls asks Admit for a verdict,
 * then drops the connection, writes a scripted error or runs the handler, and sleeps out any delay
 * last. The test sets the levers and the workers read them, all under one mutex. One condition
 * variable serves both directions: a call entering a hold wakes WaitForHeld, and Release wakes the
 * held calls. Waiting in a hold gives up the mutex and the delay is slept outside it, so a held or
 * slow call does not block the others.
 */
#include "backend/TestControls.h"

#include "backend/Call.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace backend {

namespace {

// httplib hands a handler no socket, so the connection is found by its two
// ends; shutting it makes httplib's own write of the answer fail, and the
// client reads an end of stream where the answer should be.
void DropConnection(const httplib::Request& request)
{
    std::error_code ignored;
    // With the error_code overload, a directory that cannot be opened gives an empty loop instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t size = sizeof local;
        // Descriptors that are not sockets fail getsockname, and the family check leaves only IPv4
        // ones.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET) {
            continue;
        }
        // getsockname overwrote size with the length it used, so it is set again. A listening
        // socket has no peer and is skipped below.
        size = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
            continue;
        }
        // The order of the ports matters when the client lives in this same process: for server
        // port 8080 and client port 50000, the client's own socket has local 50000 and peer 8080,
        // and does not match.
        if (ntohs(local.sin_port) == request.local_port && ntohs(peer.sin_port) == request.remote_port) {
            // Shut down, not closed: httplib still owns the descriptor, and closing it here would
            // let its number be reused under httplib.
            shutdown(fd, SHUT_RDWR);
        }
    }
}

} // namespace

ScriptedError ScriptedError::From(const ApiError& error)
{
    return ScriptedError{error.httpStatus, ErrorName(error.code), static_cast<int>(error.code), error.what(),
                         std::nullopt};
}

void TestControls::FailNext(const std::string& operation, const ScriptedError& error)
{
    std::lock_guard lock(mutex_);
    failures_[operation].push_back(error);
}

void TestControls::FailNext(const std::string& operation, const ApiError& error)
{
    // Takes no lock here, because the overload it calls locks mutex_, which is not recursive.
    FailNext(operation, ScriptedError::From(error));
}

void TestControls::SetDelay(const std::string& operation, std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    if (delay.count() <= 0) {
        // Erasing makes the operation fall back to the kAllOperations delay, if one is set, not to
        // no delay at all.
        delays_.erase(operation);
    } else {
        delays_[operation] = delay;
    }
}

void TestControls::SetOffline(bool offline)
{
    std::lock_guard lock(mutex_);
    offline_ = offline;
}

bool TestControls::Offline() const
{
    std::lock_guard lock(mutex_);
    return offline_;
}

void TestControls::Hold(const std::string& operation)
{
    std::lock_guard lock(mutex_);
    held_.insert(operation);
}

void TestControls::Release()
{
    {
        std::lock_guard lock(mutex_);
        held_.clear();
        // Held calls wait for this counter to change, not for held_ to be empty. If one began
        // waiting at 4, it still sees 5 after a new Hold has refilled held_.
        ++releases_;
    }
    changed_.notify_all();
}

int TestControls::HeldCount(const std::string& operation) const
{
    std::lock_guard lock(mutex_);
    const auto it = waiting_.find(operation);
    return it == waiting_.end() ? 0 : it->second;
}

bool TestControls::WaitForHeld(const std::string& operation, int count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait, so calls already held count at once.
    return changed_.wait_for(lock, timeout, [&] {
        const auto it = waiting_.find(operation);
        return it != waiting_.end() && it->second >= count;
    });
}

int TestControls::CallCount(const std::string& operation) const
{
    std::lock_guard lock(mutex_);
    const auto it = calls_.find(operation);
    return it == calls_.end() ? 0 : it->second;
}

TestControls::Verdict TestControls::Admit(std::string_view operation)
{
    std::unique_lock lock(mutex_);
    ++calls_[std::string(operation)];
    Verdict verdict;
    if (offline_) {
        verdict.drop = true;
        return verdict;
    }
    // Holds and scripted errors match the exact operation name; kAllOperations is looked up for
    // delays only.
    if (held_.find(operation) != held_.end()) {
        // Released by the next Release, not merely by the end of this hold:
        // a test that holds again at once must not catch this call twice.
        const std::uint64_t release = releases_;
        int& waiting = waiting_[std::string(operation)];
        ++waiting;
        changed_.notify_all();
        // On timeout the call goes on as if released, but the operation stays in held_, so later
        // calls still wait.
        changed_.wait_for(lock, kHoldLimit, [&] { return releases_ != release; });
        --waiting_[std::string(operation)];
        // Going offline while held drops the call as well.
        if (offline_) {
            verdict.drop = true;
            return verdict;
        }
    }
    // Looked up after the hold, so an error scripted while the call waited still reaches it. A
    // dropped call has returned by now and uses up no error. The empty check is needed because
    // pop_front leaves the drained queue in the map.
    if (const auto it = failures_.find(operation); it != failures_.end() && !it->second.empty()) {
        verdict.fail = it->second.front();
        it->second.pop_front();
    }
    // The operation's own delay replaces the general one and is not added to it: 200 ms here and
    // 50 ms for all gives 200 ms.
    if (const auto it = delays_.find(operation); it != delays_.end()) {
        verdict.delay = it->second;
    } else if (const auto all = delays_.find(kAllOperations); all != delays_.end()) {
        verdict.delay = all->second;
    }
    return verdict;
}

void ServeUnderControls(TestControls* controls, std::string_view operation, const httplib::Request& request,
                        httplib::Response& response, const std::function<void()>& serve)
{
    if (controls == nullptr) {
        serve();
        return;
    }
    const TestControls::Verdict verdict = controls->Admit(operation);
    if (verdict.drop) {
        DropConnection(request);
        return;
    }
    if (verdict.fail) {
        const ScriptedError& error = *verdict.fail;
        nlohmann::ordered_json envelope;
        envelope["code"] = error.httpStatus;
        envelope["status"] = StatusText(error.httpStatus);
        envelope["error"] = error.error;
        envelope["errorCode"] = error.errorCode;
        envelope["errorMessage"] = error.errorMessage;
        if (error.retryAfterSeconds) {
            envelope["retryAfterSeconds"] = *error.retryAfterSeconds;
            response.set_header("Retry-After", std::to_string(*error.retryAfterSeconds));
        }
        Reply(response, error.httpStatus, envelope);
    } else {
        serve();
    }
    // httplib sends the response after the handler returns, so sleeping here holds back the
    // answer, while whatever serve changed is already in place.
    if (verdict.delay.count() > 0) {
        std::this_thread::sleep_for(verdict.delay);
    }
}

} // namespace backend
