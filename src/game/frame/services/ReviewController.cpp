#include "game/frame/services/ReviewController.h"

namespace game {

namespace {
struct ReviewState {
    bool showReview = true;
    int requests = 0;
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

void ReviewController::RequestReview() { ++State().requests; }

bool ReviewController::showReview() { return State().showReview; }
int ReviewController::requestCount() { return State().requests; }
void ReviewController::ResetForTests() { State() = {}; }

} // namespace game
