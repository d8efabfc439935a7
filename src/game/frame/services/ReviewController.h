#pragma once

// ReviewController: asks the store for its review prompt. The review layer
// records each request; it shows nothing on the desktop.

namespace game {

class ReviewController {
public:
    // At every main-scene start.
    static void ShowPrestigeReview();
    static void RequestReview();

    static bool showReview();
    static int requestCount();
    static void ResetForTests();
};

} // namespace game
