// FakeReviewService: an in-app review flow whose steps a test ends, each with the error code it
// wants. Every operation handed out stays pending until the test completes it.
#pragma once
#include <vector>

#include "platform/review/ReviewService.h"

namespace platform {

class FakeReviewService : public ReviewService {
  public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    // End the oldest pending step of that kind; throw std::logic_error when none is pending.
    // A request ended with NoError grants a ReviewInfo.
    void CompleteRequest(ReviewErrorCode code = ReviewErrorCode::NoError);
    void CompleteLaunch(ReviewErrorCode code = ReviewErrorCode::NoError);

    int requests() const { return _requests; }
    // The infos launches were given, in order.
    const std::vector<ReviewInfo>& launched() const { return _launched; }

  private:
    std::vector<std::shared_ptr<ReviewOperation>> _pendingRequests;
    std::vector<std::shared_ptr<ReviewOperation>> _pendingLaunches;
    int _requests = 0;
    std::vector<ReviewInfo> _launched;
};

}  // namespace platform
