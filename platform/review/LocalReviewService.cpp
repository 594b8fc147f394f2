/*
 * Returns operations that are already done and logs each step to the file. Request records the id
 * it grants in _granted, and launch checks the given id against that set.
 */
#include "platform/review/LocalReviewService.h"

namespace platform {

LocalReviewService::LocalReviewService(const std::filesystem::path& dataDirectory)
    : _file(dataDirectory / "review.jsonl") {}

std::shared_ptr<ReviewOperation> LocalReviewService::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    // Ids are never removed, so the set's size plus one is always new: "review-1", then
    // "review-2".
    operation->info = ReviewInfo{"review-" + std::to_string(_granted.size() + 1)};
    _granted.insert(operation->info->id);
    operation->isDone = true;
    _file.Append({{"call", "request"}, {"info", operation->info->id}});
    return operation;
}

std::shared_ptr<ReviewOperation> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation>();
    // A launch does not use up its grant; the same info can be launched again.
    operation->Error =
        _granted.contains(info.id) ? ReviewErrorCode::NoError : ReviewErrorCode::InvalidRequest;
    operation->isDone = true;
    _file.Append(
        {{"call", "launch"}, {"info", info.id}, {"error", std::string(to_string(operation->Error))}});
    return operation;
}

}  // namespace platform
