#pragma once

// ReviewClient: the store's in-app review service as the desktop game has
// it. The desktop has no store, so no dialog is ever shown: the client
// answers a review-flow request as its setting says (a flow, or an error)
// and records each request and each launch.
//
// Answers reach their callbacks on the main thread through the engine's
// dispatcher, in a later frame; an answer of a client that is gone is
// dropped. Made, called and destroyed on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ReviewInfo {
    int flowId = 0;
};

struct ReviewFlowResult {
    std::optional<std::string> error;
    ReviewInfo info;
};

class ReviewClient : public std::enable_shared_from_this<ReviewClient> {
public:
    // failRequests: every review-flow request answers with an error.
    static std::shared_ptr<ReviewClient> Make(bool failRequests = false);

    void RequestReviewFlow(std::function<void(ReviewFlowResult)> onCompleted);
    // The outcome says nothing of a dialog: whether one shows is the store's
    // decision. The callback may be empty.
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onCompleted = {});

    void SetFailRequests(bool fail) { failRequests_ = fail; }
    int requests() const { return requests_; }
    const std::vector<ReviewInfo>& launches() const { return launches_; }

private:
    explicit ReviewClient(bool failRequests) : failRequests_(failRequests) {}

    bool failRequests_;
    int requests_ = 0;
    std::vector<ReviewInfo> launches_;
};

} // namespace platform
