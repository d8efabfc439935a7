#pragma once

// ReviewController: asks the store for its review prompt. The store's review
// client is the program's, handed in with SetReviewClient; without one a
// request is only counted. Whether a dialog shows is the store's decision:
// a failed request ends the attempt silently, and a launch's outcome is not
// looked at.

#include <memory>

namespace platform {
class ReviewClient;
}

namespace game {

class ReviewController {
public:
    // At every main-scene start.
    static void ShowPrestigeReview();
    // Only the first request of a run asks (nothing calls it today).
    static void ShowPurchaseReview();
    static void RequestReview();

    static void SetReviewClient(std::shared_ptr<platform::ReviewClient> client);

    static bool showReview();
    static int requestCount();
    static void ResetForTests();

private:
    static void GetAndroidReview();
};

} // namespace game
