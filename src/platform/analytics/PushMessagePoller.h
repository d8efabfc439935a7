#pragma once

// PushMessagePoller: brings the player's push messages from the game's
// backend to the analytics client's MessageReceived.
//
// Does:
//   - looks once a second of real time whether the backend client holds a
//     login and the client's MessageReceived has a handler; once both are
//     there it fetches (Client/GetPushMessages) at once, then every
//     `interval` seconds of real time (30 s unless told);
//   - hands each fetched message to AnalyticsClient::Deliver, in queue
//     order, on the main thread (the backend client's answers arrive there);
//   - takes a failed fetch (offline, refused) quietly and tries again at the
//     next interval.
// Does not: fetch while nobody listens (a fetched message is gone from the
// backend, so it must have somewhere to go); retry sooner than the interval.
//
// Lifetime: made and destroyed on the main thread; the backend client and
// the analytics client outlive it. A fetch still on its way when it goes is
// dropped when it answers.

#include "engine/async/Task.h"

#include <memory>

namespace platform {

class AnalyticsClient;
class BackendClient;

class PushMessagePoller {
public:
    static constexpr double kIntervalSeconds = 30.0;
    static constexpr double kLoginCheckSeconds = 1.0;

    PushMessagePoller(BackendClient& backend, AnalyticsClient& analytics, double intervalSeconds = kIntervalSeconds);
    ~PushMessagePoller();
    PushMessagePoller(const PushMessagePoller&) = delete;
    PushMessagePoller& operator=(const PushMessagePoller&) = delete;

    // Fetches sent so far.
    int fetchCount() const;

private:
    struct State;
    static engine::Task<void> Run(std::weak_ptr<State> state);
    std::shared_ptr<State> state_;
};

} // namespace platform
