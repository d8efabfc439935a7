/*
 * Posts each review callback to the main thread dispatcher together with a weak pointer to the
 * client, so a queued answer does not extend the client's life; requests and launches are recorded
 * during the call itself.
 */
#include "platform/review/ReviewClient.h"

#include "engine/core/MainThreadDispatcher.h"

namespace platform {

std::shared_ptr<ReviewClient> ReviewClient::Make(bool failRequests) {
    // The constructor is private, out of reach of std::make_shared; weak_from_this needs a
    // shared_ptr owner.
    return std::shared_ptr<ReviewClient>(new ReviewClient(failRequests));
}

void ReviewClient::RequestReviewFlow(std::function<void(ReviewFlowResult)> onCompleted) {
    ++requests_;
    ReviewFlowResult result;
    if (failRequests_) {
        result.error = "the review service is not available";
    } else {
        // Failed requests use up a number too: a failure followed by a success gives flowId 2.
        result.info.flowId = requests_;
    }
    std::weak_ptr<ReviewClient> weak = weak_from_this();
    engine::MainThreadDispatcher::Post([weak, result = std::move(result), onCompleted = std::move(onCompleted)] {
        if (weak.expired() || !onCompleted) return;
        onCompleted(result);
    });
}

void ReviewClient::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onCompleted) {
    launches_.push_back(info);
    std::weak_ptr<ReviewClient> weak = weak_from_this();
    engine::MainThreadDispatcher::Post([weak, onCompleted = std::move(onCompleted)] {
        if (weak.expired() || !onCompleted) return;
        onCompleted();
    });
}

} // namespace platform
