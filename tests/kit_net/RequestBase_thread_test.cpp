// RequestBase sent from a worker thread while the main thread runs frames: the request goes
// out from the main thread and its callback runs there.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "kit/net/RequestBase.h"
#include "tests/harness/Harness.h"
#include "tests/kit_net/HttpTestServer.h"

namespace gunsim::test {
namespace {

using ZELK::RequestBase;

class RequestBaseThreadTest : public EngineTest {};

TEST_F(RequestBaseThreadTest, ARequestSentFromAWorkerIsHandedToTheMainThread) {
    HttpTestServer server(HttpTestServer::Answer("200 OK", R"({"ok":true})"));
    constexpr int kRequests = 8;
    std::vector<std::unique_ptr<RequestBase>> requests;
    for (int i = 0; i < kRequests; ++i)
        requests.push_back(std::make_unique<RequestBase>(server.url()));

    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<engine::Task<RequestBase*>> tasks;
    std::atomic<int> done = 0;
    std::atomic<int> doneElsewhere = 0;
    // The worker sends while the main thread keeps stepping frames (and its own timers).
    std::thread worker([&] {
        for (auto& request : requests) {
            auto task = request->Send(
                [&](RequestBase&) {
                    ++done;
                    if (std::this_thread::get_id() != mainThread) ++doneElsewhere;
                },
                nullptr);
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        }
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done < kRequests && std::chrono::steady_clock::now() < giveUp) {
        engine().Step(0.010);
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(done, kRequests);
    EXPECT_EQ(doneElsewhere, 0) << "callbacks run on the main thread";
    EXPECT_EQ(server.received().size(), static_cast<std::size_t>(kRequests));
    std::lock_guard lock(mutex);
    for (auto& task : tasks)
        EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
}  // namespace gunsim::test
