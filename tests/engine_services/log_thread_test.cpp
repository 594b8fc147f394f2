/*
 * Four threads log 200 lines each into one shared CaptureSink while the main thread searches it;
 * afterwards each worker's lines are counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(LogThreads, LinesFromWorkersArriveWhole) {
    auto capture = std::make_shared<CaptureSink>();
    Log::AddSink(capture);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w] {
            for (int i = 0; i < 200; ++i) {
                Log::Info("worker " + std::to_string(w) + " line");
            }
        });
    }
    // Reading while the workers write must be safe too.
    for (int i = 0; i < 20; ++i) {
        capture->Find("worker 3");
    }
    // Joined before the sink is removed: a worker still running would log lines the sink no longer
    // gets, leaving its count short.
    for (auto& worker : workers)
        worker.join();
    Log::RemoveSink(capture);
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(capture->Count("worker " + std::to_string(w) + " line"), 200u);
}

}  // namespace
}  // namespace engine
