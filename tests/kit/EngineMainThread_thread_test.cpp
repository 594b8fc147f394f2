// The main-thread job queue filled from worker threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "kit/net/EngineMainThread.h"
#include "tests/harness/Harness.h"

namespace gunsim::test {
namespace {

using ZELK::EngineMainThread;

class EngineMainThreadTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        // A scene must be active before the queue's object is created, since new objects are
        // placed in one.
        engine::SceneManager::LoadScene(0);
        engine::GameObject::Create("MainThread")->AddComponent<EngineMainThread>();
    }
};

TEST_F(EngineMainThreadTest, JobsFromAWorkerRunInOrderInTheNextFrameAndAThrowingOneDoesNotStopTheNext) {
    ASSERT_NE(EngineMainThread::wkr(), nullptr);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMain = true;
    std::thread worker([&] {
        // This job records itself before it throws, so the 1 in the expected list shows that it
        // ran and that the failure came from inside it.
        EngineMainThread::wkr()->AddJob([&] {
            ran.push_back(1);
            throw std::runtime_error("job one failed");
        });
        // An empty job sits between two real ones to show that it does not stop the queue.
        EngineMainThread::wkr()->AddJob(nullptr);
        EngineMainThread::wkr()->AddJob([&] {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            ran.push_back(2);
            // Queued during the drain: runs in this same frame.
            EngineMainThread::wkr()->AddJob([&] { ran.push_back(3); });
        });
    });
    // Joining first makes the empty list meaningful: all the worker's jobs are queued by now, and
    // none may run before a frame does.
    worker.join();
    EXPECT_TRUE(ran.empty());

    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(log().HasLine(
        engine::LogLevel::Error,
        "==> Error on invoke some action on main thread!:std::runtime_error: job one failed <=="));
}

TEST_F(EngineMainThreadTest, JobsQueuedWhileFramesRunAllArriveInOrder) {
    constexpr int kJobs = 2000;
    std::vector<int> ran;
    std::atomic<bool> queued{false};
    EngineMainThread* queue = EngineMainThread::wkr();
    std::thread worker([&] {
        // Each job copies i, because the loop has moved on by the time the job runs. The list
        // itself is touched only by jobs on the main thread and so needs no lock.
        for (int i = 0; i < kJobs; ++i)
            queue->AddJob([&ran, i] { ran.push_back(i); });
        queued = true;
    });
    // Frames run while the worker is still adding, so queuing and draining overlap and the number
    // of jobs per frame varies from run to run.
    while (!queued)
        Frames(1);
    worker.join();
    // Picks up jobs that were added after the last frame in the loop had drained the queue.
    Frames(1);

    ASSERT_EQ(ran.size(), static_cast<size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i)
        ASSERT_EQ(ran[i], i);
}

}  // namespace
}  // namespace gunsim::test
