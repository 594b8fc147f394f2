// FireBaseManager's remote-configuration side: start-up, the fetch outcomes and requests for
// values before and after activation. The service answers on worker threads.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/core/World.h"
#include "platform/remote/native/LocalRemoteConfigService.h"
#include "tests/remote/FireBaseTest.h"

namespace {

using platform::ConfigInfo;
using platform::DependencyStatus;
using platform::FetchFailureReason;
using platform::LastFetchStatus;
using platform::TaskOutcome;

// Drives one remote-configuration manager step by step: a test lets the scripted service answer
// the dependency check, the fetch and the activation, moves engine time on by frames, then reads
// the log, the done count and the recorded answers. Activation is what releases values. A request
// made earlier looks again after each one-second wait and gives up with an error after 360 of
// them, while a later request is answered inside the call. The closing tests cover a destroyed
// manager, reads that return a value or block, and the local service, which publishes from a
// worker.
class RemoteValues : public gunsim::test::FireBaseTest {
  protected:
    // Requests `key` and notes the engine time of every answer.
    void Request(const std::string& key) {
        (void)manager->GetValueRemote(key, [this](const platform::ConfigValue& value) {
            // The time is taken inside the callback, so it tells when the answer came, not when
            // the request was made.
            answers.push_back({value.StringValue(), now()});
        });
    }
    struct Answer {
        std::string value;
        double time;
    };
    // Holds answers in order of arrival. A request that times out or names a missing key adds
    // nothing, so an empty list means no callback ran.
    std::vector<Answer> answers;

    // Waits end on frame boundaries.
    static constexpr double kFrame = 1.0 / 60;
    // The line carries the key, so tests that look for it must request ad_time_show.
    static constexpr const char* kTimeOut =
        "[Brasq3rdLib]==>Fetch data ad_time_show fail, becuz time out! Check your network please!<==";
};

TEST_F(RemoteValues, StartUpChecksDependenciesFetchesAndActivates) {
    manager->Init([this] { ++doneCalls; });
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Info,
                      "[Brasq3rdLib]==========><color=#00FF00>Firebase start Init!</color><=========="));
    // The fetch must not start until the dependency check has answered.
    EXPECT_FALSE(remote->fetchPending());

    remote->CompleteDependencyCheck(DependencyStatus::Available);
    EXPECT_EQ(doneCalls, 1) << "done is reported once the check answers, before the fetch ends";
    ASSERT_TRUE(remote->fetchPending());
    // An age of zero asks for fresh values instead of ones cached by an earlier fetch.
    EXPECT_EQ(remote->lastMinimumCacheAge(), std::chrono::seconds(0));

    remote->SetFetchedValues({{"ad_time_show", "45"}});
    // A finished fetch alone does not raise the flag; the values count as ready only after the
    // activation below.
    remote->CompleteFetch(TaskOutcome::Completed, Succeeded());
    EXPECT_FALSE(manager->isFetchDOne());
    remote->CompleteActivate();
    EXPECT_TRUE(manager->isFetchDOne());

    Frames(1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "Fetching data..."));
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]==> Fetch completed successfully! <=="));
    // The message ends with a time that differs from run to run, so only its start and its closing
    // characters are compared.
    const auto loaded = log().Find("[Brasq3rdLib]==> Remote data loaded and ready (last fetch time ");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->message.ends_with(").<==")) << loaded->message;
    EXPECT_EQ(remote->fetchCount(), 1);
    EXPECT_EQ(doneCalls, 1);
}

// No frame runs between the request and the checks, so a callback put off by even one frame would
// fail here.
TEST_F(RemoteValues, RequestAfterActivationIsAnsweredInsideTheCall) {
    Activate({{"ad_time_show", "45"}});
    Request("ad_time_show");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, "45");
}

TEST_F(RemoteValues, RequestBeforeActivationIsAnsweredAfterTheNextOneSecondWait) {
    Request("ad_time_show");
    // Two seconds let the request go through waits that find nothing, which shows that it keeps
    // looking and stays silent meanwhile.
    RunFor(2.0);
    EXPECT_TRUE(answers.empty());
    const double activatedAt = now();
    Activate({{"ad_time_show", "45"}});
    EXPECT_TRUE(answers.empty()) << "the answer waits for the request's own next check";
    // Covers one whole wait plus a few frames: the next check is at most a second away, wherever
    // in its wait the request stood at activation.
    RunFor(1.1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, "45");
    EXPECT_GT(answers[0].time, activatedAt);
    // The extra frame allows for a wait that ends on the first frame boundary after its second is
    // up, about 1.017 seconds at most.
    EXPECT_LE(answers[0].time, activatedAt + 1.0 + kFrame);
}

TEST_F(RemoteValues, MissingKeyLogsOneErrorAndDoesNotCallBack) {
    Activate({{"ad_time_show", "45"}});
    // Differs from the stored key only in letter case, so the lookup has to be case-sensitive for
    // this to miss.
    Request("Ad_Time_Show");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error, "[Brasq3rdLib]==>Remote dont have key Ad_Time_Show !<=="));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
}

// One way for start-up to end without values: what the service answers, and the log lines expected
// from it. The fetch fields play no part when the dependencies are unavailable, as no fetch is
// then completed.
struct FailedStartUp {
    // Also serves as the test's name suffix, so it must be unique among the rows and hold only
    // letters and digits.
    const char* what;
    DependencyStatus dependencies;
    TaskOutcome fetch;
    LastFetchStatus status;
    FetchFailureReason reason;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const FailedStartUp& c, std::ostream* out) {
    *out << c.what;
}

class FailedStartUps : public RemoteValues, public testing::WithParamInterface<FailedStartUp> {};

TEST_P(FailedStartUps, LogTheirLinesAndTimeEachRequestOutAfter360Waits) {
    const FailedStartUp& c = GetParam();
    // Requested before start-up, so that its 360 waits are counted from time zero.
    Request("ad_time_show");
    StartWith(c.dependencies);
    EXPECT_EQ(doneCalls, 1);
    if (c.dependencies == DependencyStatus::Available) {
        ConfigInfo info;
        info.lastFetchStatus = c.status;
        info.lastFetchFailureReason = c.reason;
        // Lies in the future as a real throttle would; the throttled row expects only the text
        // before this time.
        info.throttledEndTime = std::chrono::system_clock::now() + std::chrono::hours(1);
        remote->CompleteFetch(c.fetch, info);
    }
    EXPECT_FALSE(remote->fetchPending());
    // No row may reach activation, not even the one whose fetch task completes while its status
    // still says pending.
    EXPECT_FALSE(remote->activatePending());

    // Stops just short of 360 seconds, so the time-out must still be absent; the two frames
    // further down carry the clock past it.
    RunFor(359.9, 10);
    for (const auto& line : c.lines)
        EXPECT_EQ(log().Count(line), 1u) << line;
    const std::size_t linesBeforeTimeOut = log().entries().size();
    EXPECT_EQ(log().Count(kTimeOut), 0u);
    Frames(2, 10);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, kTimeOut));
    // One more entry than before means that the time-out is the only thing logged in those frames.
    EXPECT_EQ(log().entries().size(), linesBeforeTimeOut + 1);
    EXPECT_TRUE(answers.empty());
}

// The rows stop at different points: at the dependency check, at a faulted fetch with two
// different reasons, at a cancelled one, and at a completed task whose status is still pending.
// The two faulted rows share their first line and differ in the second, which comes from the
// failure reason.
INSTANTIATE_TEST_SUITE_P(
    RemoteValues, FailedStartUps,
    testing::Values(
        FailedStartUp{
            "DependenciesMissing",
            DependencyStatus::UnavailableMissing,
            TaskOutcome::Faulted,
            LastFetchStatus::Failure,
            FetchFailureReason::Error,
            {"[Brasq3rdLib]==> Could not resolve all Firebase dependencies: UnavailableMissing <=="}},
        FailedStartUp{"Offline",
                      DependencyStatus::Available,
                      TaskOutcome::Faulted,
                      LastFetchStatus::Failure,
                      FetchFailureReason::Error,
                      {"[Brasq3rdLib]==> Fetch encountered an error <==",
                       "[Brasq3rdLib]==> Fetch failed for unknown reason <=="}},
        FailedStartUp{
            "Throttled",
            DependencyStatus::Available,
            TaskOutcome::Faulted,
            LastFetchStatus::Failure,
            FetchFailureReason::Throttled,
            {"[Brasq3rdLib]==> Fetch encountered an error <==", "[Brasq3rdLib]==> Fetch throttled until "}},
        FailedStartUp{"CanceledBeforeAnyFetch",
                      DependencyStatus::Available,
                      TaskOutcome::Canceled,
                      LastFetchStatus::Failure,
                      FetchFailureReason::Invalid,
                      {"[Brasq3rdLib]==> Fetch canceled. <=="}},
        FailedStartUp{"StillPending",
                      DependencyStatus::Available,
                      TaskOutcome::Completed,
                      LastFetchStatus::Pending,
                      FetchFailureReason::Invalid,
                      {"[Brasq3rdLib]==> Fetch completed successfully! <==",
                       "[Brasq3rdLib]==> Latest Fetch call still pending. <=="}}),
    [](const testing::TestParamInfo<FailedStartUp>& info) { return std::string(info.param.what); });

// The last wait runs from about 359 to 360 seconds, so an activation at 359.5 falls inside it.
// When that wait ends the request gives up, although the value is there by then.
TEST_F(RemoteValues, TimeOutWinsOverAnActivationDuringTheLastWait) {
    Request("ad_time_show");
    RunFor(359.5, 10);
    Activate({{"ad_time_show", "45"}});
    RunFor(1.0, 10);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, kTimeOut));
    EXPECT_TRUE(answers.empty());
}

TEST_F(RemoteValues, SixRequestsBeforeActivationWaitEachOnItsOwn) {
    const std::vector<std::string> keys = {"ad_inter_time_off",  "ad_time_show",      "special_gun_lock_list",
                                           "stun_gun_lock_list", "show_ad_on_reload", "ad_inter_on_pick_gun"};
    for (const auto& key : keys) {
        Request(key);
        // Spreads the starts over 0, 0.3, up to 1.5 seconds, so that the requests' one-second
        // waits end at different moments.
        RunFor(0.3);
    }
    RunFor(3.0);
    const double activatedAt = now();
    platform::ConfigValues values;
    for (const auto& key : keys)
        values[key] = key + "-value";
    // Happens at about 4.8 seconds. The first request next looks at about 5.0 and the fourth, made
    // at 0.9, already at about 4.9, so answers need not come in request order and only their times
    // are checked.
    Activate(values);
    RunFor(1.1);
    ASSERT_EQ(answers.size(), 6u);
    for (const auto& answer : answers) {
        EXPECT_GT(answer.time, activatedAt);
        EXPECT_LE(answer.time, activatedAt + 1.0 + kFrame);
    }
}

TEST_F(RemoteValues, SixRequestsAfterActivationAreAnsweredAtOnceInOrder) {
    platform::ConfigValues values;
    for (int i = 0; i < 6; ++i)
        values["k" + std::to_string(i)] = std::to_string(i);
    Activate(values);
    // Each answer arrives before the next request is made, which is why the order can be checked
    // here.
    for (int i = 0; i < 6; ++i)
        Request("k" + std::to_string(i));
    ASSERT_EQ(answers.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(answers[static_cast<std::size_t>(i)].value, std::to_string(i));
}

TEST_F(RemoteValues, DestroyedManagerEndsItsWaitsAndIgnoresLateServiceAnswers) {
    manager->Init([this] { ++doneCalls; });
    Request("ad_time_show");
    // Both the dependency check and the request's wait are still open when the manager goes.
    engine::Destroy(manager->gameObject());
    RunFor(2.0);
    remote->CompleteDependencyCheck(DependencyStatus::Available);
    // With the two seconds above this passes 360, when a surviving wait would have logged its
    // time-out.
    RunFor(360.0, 10);
    EXPECT_FALSE(remote->fetchPending());
    EXPECT_EQ(doneCalls, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(log().Count(kTimeOut), 0u);
}

TEST_F(RemoteValues, ConfigValueTaskGivesTheValueOrTheEmptyValue) {
    Activate({{"ad_time_show", "45"}});
    auto found = manager->GetConfigValueRemote("ad_time_show");
    auto missing = manager->GetConfigValueRemote("absent");
    // The results are read directly, without awaiting, which needs both tasks to be finished
    // already. A missing key gives a default value here, where the callback form stays silent.
    ASSERT_TRUE(found.IsCompleted());
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(found.await_resume().LongValue(), 45);
    EXPECT_EQ(missing.await_resume(), platform::ConfigValue());
}

TEST_F(RemoteValues, BlockingReadWorksFromAnotherThreadAndRefusesToDeadlockTheMainThread) {
    // Blocking the main thread before activation would stop the very frames the wait depends on,
    // so the call throws instead.
    EXPECT_THROW(manager->GetConfigValueRemoteAsync("ad_time_show"), std::logic_error);

    Activate({{"ad_time_show", "45"}});
    EXPECT_EQ(manager->GetConfigValueRemoteAsync("ad_time_show").LongValue(), 45);

    std::promise<std::int64_t> fromWorker;
    std::thread worker(
        [&] { fromWorker.set_value(manager->GetConfigValueRemoteAsync("ad_time_show").LongValue()); });
    auto answer = fromWorker.get_future();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A zero wait only polls, so this thread can go on stepping frames while the worker blocks.
    // The deadline uses real time, as engine time moves only with the frames.
    while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
        Frames(1);
    }
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(answer.get(), 45);
    worker.join();
}

TEST_F(RemoteValues, LocalServicePublishesTheShippedValuesToAWaitingRequest) {
    // Replaces the scripted service before Init, so that start-up runs against the local one.
    platform::Services::Provide<platform::RemoteConfigService>(
        std::make_shared<platform::LocalRemoteConfigService>());
    Request("ad_time_show");
    manager->Init([this] { ++doneCalls; });
    // The worker publishes while this thread keeps reading the flag.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs no frames, so the flag has to be raised without the main thread's help.
    while (!manager->isFetchDOne() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(manager->isFetchDOne());
    EXPECT_EQ(doneCalls, 1);
    // Engine time stood still during the loop, so the request's first one-second wait ends only
    // now.
    RunFor(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, "30");
}

}  // namespace
