/*
 * Queues an unfinished operation for each request or launch and shares it with the caller, so the
 * test's Complete calls change the very object the caller watches. Requests and launches wait in
 * separate queues, each ended in the order it was filled.
 */
#include "platform/review/FakeReviewService.h"

#include <stdexcept>

namespace platform {
namespace {

std::shared_ptr<ReviewOperation> TakeOldest(std::vector<std::shared_ptr<ReviewOperation>>& pending,
                                            const char* what) {
    if (pending.empty()) throw std::logic_error(std::string("FakeReviewService: no ") + what + " is pending");
    auto oldest = pending.front();
    pending.erase(pending.begin());
    return oldest;
}

}  // namespace

std::shared_ptr<ReviewOperation> FakeReviewService::RequestReviewFlow() {
    ++_requests;
    return _pendingRequests.emplace_back(std::make_shared<ReviewOperation>());
}

std::shared_ptr<ReviewOperation> FakeReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    _launched.push_back(info);
    return _pendingLaunches.emplace_back(std::make_shared<ReviewOperation>());
}

void FakeReviewService::CompleteRequest(ReviewErrorCode code) {
    auto operation = TakeOldest(_pendingRequests, "request");
    operation->Error = code;
    // On an error code info stays empty. The number is the count of requests made so far, so a
    // single request yields "fake-review-1".
    if (code == ReviewErrorCode::NoError)
        operation->info = ReviewInfo{"fake-review-" + std::to_string(_requests)};
    // Set last, after the code and info are in place.
    operation->isDone = true;
}

void FakeReviewService::CompleteLaunch(ReviewErrorCode code) {
    auto operation = TakeOldest(_pendingLaunches, "launch");
    operation->Error = code;
    operation->isDone = true;
}

}  // namespace platform
