/*
 * One coroutine, started by the constructor, alternates between a fetch and a delay for as long as
 * the poller exists. The poller owns the shared state and the loop holds a weak pointer to it,
 * locking it anew after each wait, so destroying the poller ends the loop at its next wake-up.
 * Neither the backend nor the analytics client is owned.
 */
#include "platform/analytics/PushMessagePoller.h"

#include "platform/analytics/AnalyticsClient.h"
#include "platform/backend/BackendClient.h"

#include <optional>
#include <utility>

namespace platform {

struct PushMessagePoller::State {
    BackendClient* backend = nullptr;
    AnalyticsClient* analytics = nullptr;
    double interval = kIntervalSeconds;
    int fetches = 0;
};

namespace {

using Fetched = std::optional<GetPushMessagesResult>;

// The answer of one fetch; none when it failed.
engine::Task<Fetched> Fetch(BackendClient& backend) {
    // Both callbacks hold a copy of the source, so whichever one the backend calls completes the
    // same task. A failure becomes an empty answer rather than an exception in the loop.
    engine::TaskCompletionSource<Fetched> source;
    engine::Task<Fetched> task = source.task();
    backend.GetPushMessages(
        GetPushMessagesRequest{},
        [source](const GetPushMessagesResult& result) mutable { source.TrySetResult(Fetched(result)); },
        [source](const BackendError&) mutable { source.TrySetResult(Fetched()); });
    return task;
}

} // namespace

PushMessagePoller::PushMessagePoller(BackendClient& backend, AnalyticsClient& analytics, double intervalSeconds)
    : state_(std::make_shared<State>()) {
    // The state is filled in before Run gets it, because the loop reads both pointers in its first
    // round.
    state_->backend = &backend;
    state_->analytics = &analytics;
    state_->interval = intervalSeconds;
    (void)Run(state_);
}

PushMessagePoller::~PushMessagePoller() = default;

int PushMessagePoller::fetchCount() const { return state_->fetches; }

engine::Task<void> PushMessagePoller::Run(std::weak_ptr<State> weak) {
    try {
        for (;;) {
            // The short wait holds for rounds without a fetch; a round that fetched replaces it
            // with the interval, whether the fetch worked or not.
            double wait = kLoginCheckSeconds;
            std::shared_ptr<State> state = weak.lock();
            if (!state) co_return;
            // Checked anew each round, so a logout or a removed handler stops the fetching and the
            // loop falls back to the one-second check.
            if (state->backend->IsClientLoggedIn() && state->analytics->MessageReceived.HasListeners()) {
                ++state->fetches;
                engine::Task<Fetched> fetch = Fetch(*state->backend);
                // Not held across the wait: the poller may go meanwhile.
                state.reset();
                const Fetched answer = co_await fetch;
                state = weak.lock();
                if (!state) co_return;
                if (answer) {
                    for (const PushMessageRecord& message : answer->Messages) {
                        state->analytics->Deliver(PushMessage{message.Id, message.Data});
                    }
                }
                wait = state->interval;
            }
            // Released before the delay; a strong pointer held across it would keep the state
            // alive after the poller has gone.
            state.reset();
            engine::Task<void> delay = engine::Delay(wait);
            co_await delay;
        }
    } catch (const engine::TaskAbandoned&) {
        // The engine stopped (its delays dropped) or the backend client went
        // with the fetch unsent: there is nothing left to poll.
    }
}

} // namespace platform
