// The local social-network SDK and in-app review service: they complete their calls and keep a
// line for each in the data directory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/review/LocalReviewService.h"
#include "platform/social/LocalSocialService.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {
namespace {

// A file that does not exist yields an empty list, not an error, so a service that wrote nothing
// shows up as a wrong line count.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LocalServicesTest, TheSocialSdkStartsAtOnceAndRecordsItsCalls) {
    TempDir dir;
    platform::LocalSocialService social(dir.path());
    EXPECT_FALSE(social.IsInitialized());
    int completed = 0;
    // The callback runs before Init returns and calls back into the service, so Init must allow
    // that. The log then holds exactly two lines, with init ahead of the activation made inside
    // it.
    social.Init([&] {
        ++completed;
        social.ActivateApp();
    });
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completed, 1);
    const auto lines = Lines(dir.path() / "social.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("call":"init")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("call":"activate_app")"), std::string::npos);
}

TEST(LocalServicesTest, TheReviewFlowGrantsRequestsAndLaunchesOnlyWhatItGranted) {
    TempDir dir;
    platform::LocalReviewService review(dir.path());
    const auto request = review.RequestReviewFlow();
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->Error, platform::ReviewErrorCode::NoError);
    // Must stop the test here, because the info is dereferenced for the launch below.
    ASSERT_TRUE(request->info.has_value());

    const auto launch = review.LaunchReviewFlow(*request->info);
    EXPECT_TRUE(launch->isDone);
    EXPECT_EQ(launch->Error, platform::ReviewErrorCode::NoError);
    // An info the service did not hand out is turned down with InvalidRequest.
    EXPECT_EQ(review.LaunchReviewFlow(platform::ReviewInfo{"forged"})->Error,
              platform::ReviewErrorCode::InvalidRequest);
    // One request and two launches: the refused launch leaves a line as well.
    EXPECT_EQ(Lines(dir.path() / "review.jsonl").size(), 3u);
}

}  // namespace
}  // namespace gunsim::test
