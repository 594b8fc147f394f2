// LocalReviewService: an in-app review flow that grants every request and finishes every
// launch at once, without showing a card, keeping each step as one line of review.jsonl in
// the data directory:
//     {"time": "2026-12-23T01:00:46.120Z", "call": "launch", "info": "review-1"}
// A launch with an info this service never granted ends with InvalidRequest.
#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "platform/analytics/JsonLinesFile.h"
#include "platform/review/ReviewService.h"

namespace platform {

class LocalReviewService : public ReviewService {
  public:
    explicit LocalReviewService(const std::filesystem::path& dataDirectory);

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

  private:
    JsonLinesFile _file;
    std::set<std::string> _granted;
};

}  // namespace platform
