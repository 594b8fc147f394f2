// Work handed to the main thread from other threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/harness/Harness.h"

namespace {

class PostTest : public gunsim::test::EngineTest {};

TEST_F(PostTest, JobsFromAWorkerRunOnTheNextFrameInOrder) {
    std::vector<int> ran;  // touched only on the main thread
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            engine().Post([&ran, i] { ran.push_back(i); });
        engine().Post([] { throw std::runtime_error("job failed"); });
        engine().Post([&ran] { ran.push_back(100); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    ASSERT_EQ(ran.size(), 101u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_TRUE(log().Find("job failed").has_value());
}

}  // namespace
