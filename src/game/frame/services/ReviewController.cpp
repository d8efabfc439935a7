/*
 * Counts review requests and runs the store's two steps: ask for review info, then launch with
 * what came back. The static methods share one function-local state. Either kind of request clears
 * the flag that a purchase request tests, so after a prestige request a purchase no longer asks.
 */
#include "game/frame/services/ReviewController.h"

#include "platform/review/ReviewClient.h"

namespace game {

namespace {
struct ReviewState {
    bool showReview = true;
    int requests = 0;
    std::shared_ptr<platform::ReviewClient> reviewManager;
};
ReviewState& State() {
    static ReviewState state;
    return state;
}
} // namespace

void ReviewController::ShowPrestigeReview() {
    State().showReview = false;
    RequestReview();
}

void ReviewController::ShowPurchaseReview() {
    if (!State().showReview) return;
    State().showReview = false;
    RequestReview();
}

void ReviewController::RequestReview() {
    // Counted before the client is looked up, so the count also grows when none is set.
    ++State().requests;
    GetAndroidReview();
}

void ReviewController::GetAndroidReview() {
    std::shared_ptr<platform::ReviewClient> client = State().reviewManager;
    if (!client) return;
    // The answer holds its client weakly: a client replaced in the meantime
    // launches nothing.
    std::weak_ptr<platform::ReviewClient> weak = client;
    client->RequestReviewFlow([weak](const platform::ReviewFlowResult& result) {
        if (result.error) return;
        if (std::shared_ptr<platform::ReviewClient> live = weak.lock()) live->LaunchReviewFlow(result.info);
    });
}

void ReviewController::SetReviewClient(std::shared_ptr<platform::ReviewClient> client) {
    State().reviewManager = std::move(client);
}

bool ReviewController::showReview() { return State().showReview; }
int ReviewController::requestCount() { return State().requests; }
// Releases the client too, so a pending answer launches nothing unless another owner keeps it
// alive.
void ReviewController::ResetForTests() { State() = {}; }

} // namespace game
