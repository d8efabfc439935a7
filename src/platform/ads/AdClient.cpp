/*
 * Both clients store the request configuration first and then settle when the completion runs: the
 * local one calls it before Initialize returns, the scripted one goes by its mode. A held
 * completion stays in held_ until CompleteFromWorker takes it out, and mutex_ guards the call
 * count, the last configuration and that completion.
 */
#include "platform/ads/AdClient.h"

#include <stdexcept>
#include <thread>
#include <utility>

namespace platform {

void LocalAdClient::Initialize(const AdRequestConfiguration& configuration, Completion onComplete) {
    configuration_ = configuration;
    if (onComplete) onComplete(AdInitializationStatus{});
}

void ScriptedAdClient::Initialize(const AdRequestConfiguration& configuration, Completion onComplete) {
    {
        // The lock ends with this block, before a completion is called, so a completion that asks
        // this client for its state does not wait on a mutex its own thread holds.
        std::lock_guard lock(mutex_);
        ++calls_;
        last_ = configuration;
    }
    switch (mode_) {
        case Mode::CompleteAtOnce:
            if (onComplete) onComplete(AdInitializationStatus{});
            return;
        case Mode::CompleteFromWorker:
        case Mode::Never: {
            std::lock_guard lock(mutex_);
            held_ = std::move(onComplete);
            return;
        }
        case Mode::Throw:
            throw std::runtime_error("The advertising client could not start");
    }
}

bool ScriptedAdClient::CompleteFromWorker() {
    Completion completion;
    {
        std::lock_guard lock(mutex_);
        if (!held_) return false;
        completion = std::move(held_);
        // A moved-from std::function is left in an unspecified state, so it is cleared by hand; a
        // second call then finds nothing held and answers false.
        held_ = nullptr;
    }
    std::thread worker([completion = std::move(completion)] { completion(AdInitializationStatus{}); });
    worker.join();
    return true;
}

int ScriptedAdClient::initializeCalls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

AdRequestConfiguration ScriptedAdClient::lastConfiguration() const {
    std::lock_guard lock(mutex_);
    return last_;
}

bool ScriptedAdClient::holdsCompletion() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(held_);
}

}  // namespace platform
