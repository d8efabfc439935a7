#pragma once

// Starting the advertising client. The client's completion may arrive on
// any thread; it is moved to the main thread, where the task completes.

#include "engine/async/Task.h"
#include "platform/ads/AdClient.h"

#include <memory>
#include <string>

namespace game {

class AdmobFunctions {
public:
    static constexpr const char* kSimulatorDevice = "SIMULATOR";

    // Applies the request configuration (in test mode with the test devices
    // "SIMULATOR" and this device's identifier in upper case) and starts the
    // client. True once it is ready; the error of a client that cannot start.
    static engine::Task<bool> InitializeAdmob(bool testMode);

    // The client the offers start; the desktop's own until one is set.
    static void SetClient(std::shared_ptr<platform::IAdClient> client);
    static platform::IAdClient& Client();
    // Forgets a client set (tests).
    static void ResetForTests();
};

}  // namespace game
