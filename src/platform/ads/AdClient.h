#pragma once

// The advertising client: what the offers ask of an advert network.
//
// Does:
//   - Initialize: takes the request configuration (the test devices) and
//     starts the client; onComplete is called once the client is ready;
//   - a test device list of the configuration is kept as given.
// Does not:
//   - load or show any advert: every offer of this game pays out at once, so
//     nothing here holds an advert handle;
//   - promise the thread of onComplete: it may come inside Initialize, later
//     from a worker thread, or never. The caller moves it to the main thread
//     before it touches game state.
//
// Lifetime: made and called on the main thread; a client kept by the offers
// lives for the run.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct AdInitializationStatus {
    bool ready = true;
};

class IAdClient {
public:
    using Completion = std::function<void(AdInitializationStatus)>;
    virtual ~IAdClient() = default;
    // Applies the configuration and starts the client. May throw when the
    // client cannot start.
    virtual void Initialize(const AdRequestConfiguration& configuration, Completion onComplete) = 0;
};

// The desktop's client: there is no advert network to reach, so it is ready
// as soon as it is asked.
class LocalAdClient final : public IAdClient {
public:
    void Initialize(const AdRequestConfiguration& configuration, Completion onComplete) override;
    const AdRequestConfiguration& configuration() const { return configuration_; }

private:
    AdRequestConfiguration configuration_;
};

// A client whose answer a test picks.
class ScriptedAdClient final : public IAdClient {
public:
    enum class Mode {
        CompleteAtOnce,      // onComplete inside Initialize
        CompleteFromWorker,  // held until CompleteFromWorker(), then called on another thread
        Never,               // held for good
        Throw,               // Initialize throws
    };

    explicit ScriptedAdClient(Mode mode = Mode::CompleteAtOnce) : mode_(mode) {}

    void Initialize(const AdRequestConfiguration& configuration, Completion onComplete) override;

    // Calls the held completion on a thread of its own and waits for that
    // thread; false when nothing is held.
    bool CompleteFromWorker();

    Mode mode() const { return mode_; }
    int initializeCalls() const;
    // The configuration of the last Initialize.
    AdRequestConfiguration lastConfiguration() const;
    bool holdsCompletion() const;

private:
    const Mode mode_;
    mutable std::mutex mutex_;
    int calls_ = 0;
    AdRequestConfiguration last_;
    Completion held_;
};

}  // namespace platform
