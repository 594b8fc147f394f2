// ReviewService: the store's in-app review flow. A review is asked for in two steps, each an
// operation that finishes later: request the flow (success grants a ReviewInfo), then launch
// it with that info. The service alone decides whether a review card is actually shown; a
// launch that ends with NoError is a success either way. Main thread only.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ReviewErrorCode { NoError, StoreNotFound, NetworkUnavailable, InvalidRequest, InternalError };

// The member's name, for log lines ("NetworkUnavailable").
std::string_view to_string(ReviewErrorCode code);

// What a granted request hands to the launch.
struct ReviewInfo {
    std::string id;
};

// One step of the flow; the service fills it in when the step ends.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    // Set by a request that ends with NoError.
    std::optional<ReviewInfo> info;
};

class ReviewService {
  public:
    virtual ~ReviewService() = default;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace platform
