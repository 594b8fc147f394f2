// Child-library start-up, with done reports from the main thread and from worker threads.
#include <gtest/gtest.h>

#include <thread>

#include "tests/kit/KitRootTest.h"

namespace gunsim::test {
namespace {

// Starts the libraries by hand and counts the done calls in allDone. Tests that must change a
// library before it starts, or want another callback, do the steps of StartLibraries themselves.
class MasterLibTest : public KitRootTest {
  protected:
    // The kit root built and run once, then the start-up asked for by hand.
    void StartLibraries(const Options& options) {
        BuildKitRoot(options);
        // Lets the kit root and the master library have their first frame before InitChildLib is
        // called.
        Frames(1);
        masterLib->InitChildLib([this] { ++allDone; });
    }
    void ReportFromWorker(const std::string& name) {
        // The worker runs its own copy of report. Joining at once means the report has fully
        // happened on the other thread when this returns, so the next check has no race.
        std::thread worker([report = Library(name)->report] { report(); });
        worker.join();
    }
    int allDone = 0;
};

TEST_F(MasterLibTest, ParallelStartCallsDoneOnceInTheFirstFrameAfterTheLastReport) {
    StartLibraries({.libraries = {"LibA", "LibB"}});
    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA", "LibB"}));

    // The second library reports first: the parallel start waits for the number of reports, not
    // for their order.
    ReportFromWorker("LibB");
    Frames(3);
    EXPECT_EQ(allDone, 0);
    // Even a last report from the main thread does not call done directly; the check in the next
    // frame does.
    Library("LibA")->report();
    EXPECT_EQ(allDone, 0);
    Frames(1);
    EXPECT_EQ(allDone, 1);
    Frames(5);
    EXPECT_EQ(allDone, 1);
}

TEST_F(MasterLibTest, ParallelStartWithNoLibrariesIsDoneInTheFirstFrameCheck) {
    StartLibraries({});
    EXPECT_EQ(allDone, 0);
    Frames(1);
    EXPECT_EQ(allDone, 1);
}

TEST_F(MasterLibTest, ParallelStartNeverEndsWhenAnInitThrowsButStartsTheOthers) {
    BuildKitRoot({.libraries = {"LibA", "LibB"}});
    // Set between building and starting, which is why StartLibraries cannot be used here.
    Library("LibA")->throwOnInit = true;
    Frames(1);
    masterLib->InitChildLib([this] { ++allDone; });

    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA", "LibB"}));
    // LibA never received its callback to report with, so one of two reports stays out, and five
    // seconds bring no done call.
    Library("LibB")->report();
    RunFor(5);
    EXPECT_EQ(allDone, 0);
    EXPECT_EQ(log().Count("==> Init child lib "), 1u);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "==> Init child lib LibA error: std::runtime_error: no SDK <=="));
}

TEST_F(MasterLibTest, ParallelStartNeverEndsWithAnEntryThatIsNoLibrary) {
    StartLibraries({.libraries = {"plainObject", "LibB"}});
    // The plain object counts as an entry but can never report, so the parallel start stays one
    // short.
    Library("LibB")->report();
    RunFor(5);
    EXPECT_EQ(allDone, 0);
}

TEST_F(MasterLibTest, OrderedStartWaitsForEachReportAndComesBackToTheMainThread) {
    BuildKitRoot({.libraries = {"LibA", "plainObject", "LibB"}, .byOrder = true});
    Frames(1);
    std::thread::id doneOn;
    // Ordered mode passes over the plain object and still ends, unlike the parallel start above.
    masterLib->InitChildLib([&] {
        ++allDone;
        doneOn = std::this_thread::get_id();
    });
    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA"}));
    Frames(3);
    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA"}));

    ReportFromWorker("LibA");
    // The report came on a worker, yet LibB is not started there; it waits for the next frame on
    // the main thread.
    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA"}));
    Frames(1);
    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA", "LibB"}));
    EXPECT_EQ(allDone, 0);

    ReportFromWorker("LibB");
    EXPECT_EQ(allDone, 0);
    Frames(1);
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(doneOn, std::this_thread::get_id());
}

TEST_F(MasterLibTest, TheKitRootStartsItsLibrariesWhenSetToAndLogsTheEnd) {
    BuildKitRoot({.libraries = {"LibA"}, .autoInit = true});
    // Being in the scene is not enough: the automatic start comes with the first frame.
    EXPECT_TRUE(Started().empty());
    Frames(1);
    EXPECT_EQ(Started(), (std::vector<std::string>{"LibA"}));
    ReportFromWorker("LibA");
    Frames(1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "=====> <color=#00FF00>Init done all!</color> <====="));
}

}  // namespace
}  // namespace gunsim::test
