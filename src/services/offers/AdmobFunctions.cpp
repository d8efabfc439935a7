/*
 * Starts the advertising client and turns its completion callback into a task. The client sits in
 * one slot, filled by SetClient or, at first use, with a local client; test mode adds two device
 * identifiers to the configuration before the start.
 */
#include "services/offers/AdmobFunctions.h"

#include "engine/core/MainThreadDispatcher.h"
#include "game/online/PlayFabConnection.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace game {

namespace {

std::shared_ptr<platform::IAdClient>& ClientSlot() {
    static std::shared_ptr<platform::IAdClient> client;
    return client;
}

std::string UpperCase(std::string text) {
    // Taken as unsigned char because toupper is undefined for negative values, which a plain char
    // can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void AdmobFunctions::SetClient(std::shared_ptr<platform::IAdClient> client) { ClientSlot() = std::move(client); }

platform::IAdClient& AdmobFunctions::Client() {
    std::shared_ptr<platform::IAdClient>& client = ClientSlot();
    if (!client) client = std::make_shared<platform::LocalAdClient>();
    return *client;
}

void AdmobFunctions::ResetForTests() { ClientSlot().reset(); }

engine::Task<bool> AdmobFunctions::InitializeAdmob(bool testMode) {
    platform::AdRequestConfiguration configuration;
    if (testMode) {
        configuration.testDeviceIds.emplace_back(kSimulatorDevice);
        configuration.testDeviceIds.push_back(UpperCase(PlayFabConnection::Device().deviceUniqueIdentifier()));
    }
    engine::TaskCompletionSource<bool> done;
    try {
        // The callback holds its own copy of the completion source, since it may run after this
        // function has returned.
        Client().Initialize(configuration, [done](platform::AdInitializationStatus) {
            // Whatever thread the client answers on, the task completes on
            // the main thread.
            engine::MainThreadDispatcher::Post([done]() mutable { done.TrySetResult(true); });
        });
    } catch (...) {
        // A client that throws while starting fails the task instead of throwing at the caller.
        done.TrySetException(std::current_exception());
    }
    return done.task();
}

}  // namespace game
