// The local analytics and attribution services: one JSON object per line in the data directory.
#include <gtest/gtest.h>

#include <tuple>

#include <sys/resource.h>
#include "platform/analytics/JsonLinesFile.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/attribution/LocalAttributionService.h"
#include "tests/harness/Harness.h"

namespace {

using nlohmann::ordered_json;

// While it lives, no file of this process grows past `bytes`: a write crossing the limit stops
// part-way, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_before);
        // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the
        // write come back short or fail with an error that the code under test has to handle.
        _signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
        // process could not raise it again in the destructor.
        const rlimit limit{static_cast<rlim_t>(bytes), _before.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        // The limit is lifted while the signal is still ignored, and only then does the old
        // handler return.
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signal);
    }

  private:
    rlimit _before{};
    void (*_signal)(int) = nullptr;
};

class LocalRecords : public testing::Test {
  protected:
    // The sink is attached for the whole test, so the tests can count and search what the services
    // log.
    LocalRecords() { engine::Log::AddSink(log); }
    ~LocalRecords() override { engine::Log::RemoveSink(log); }

    // Reads a record file back, one JSON value per line. A torn line makes the parser throw and
    // fails the test, while a file that cannot be opened gives an empty list. The ordered JSON
    // type keeps the keys as written, so the dumps compared below also check key order.
    std::vector<ordered_json> Lines(const char* name) const {
        std::vector<ordered_json> lines;
        std::ifstream file(dir / name);
        for (std::string line; std::getline(file, line);)
            lines.push_back(ordered_json::parse(line));
        return lines;
    }
    // The record without its time stamp, after checking the stamp's form.
    static ordered_json Untimed(ordered_json line) {
        // The time stamp has to be the first key of the record, not merely present.
        EXPECT_EQ(line.begin().key(), "time");
        const std::string time = line["time"];
        // Each 'd' stands for one digit and the other characters for themselves. The sizes are
        // compared first, so the character comparison cannot run past the end of a shorter stamp.
        const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
        EXPECT_TRUE(time.size() == shape.size() &&
                    std::equal(shape.begin(), shape.end(), time.begin(),
                               [](char s, char c) {
                                   // The cast matters because isdigit is undefined for negative
                                   // values other than EOF, which a plain char can hold.
                                   return s == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                                                   : s == c;
                               }))
            << time;
        line.erase("time");
        return line;
    }

    // Has to stay above the reference below, which is bound to this member's path during
    // construction.
    gunsim::test::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
};

// Every time the clock can give: before 1970 the seconds are negative and the nanoseconds still
// count up from them; past 2262 a count of nanoseconds would have wrapped.
TEST(RecordTime, EveryClockValueIsWrittenAsItsCalendarTime) {
    // The nanoseconds are added to the seconds even before 1970: -1 s and 27000000 ns is 27 ms
    // past 23:59:59. Milliseconds are cut, not rounded, so 999999999 ns gives .999. The third case
    // goes back 36500 days; the century before 1970 has 24 leap days more than that, so it lands
    // on 25 January 1870. The fourth is the largest signed 64-bit count of nanoseconds, and the
    // fifth lies just past it.
    const std::tuple<std::int64_t, std::int32_t, const char*> cases[] = {
        {0, 0, "1970-01-01T00:00:00.000Z"},
        {-1, 27000000, "1969-12-31T23:59:59.027Z"},
        {-86400LL * 365 * 100, 999999999, "1870-01-25T00:00:00.999Z"},
        {9223372036, 854775807, "2262-04-11T23:47:16.854Z"},
        {9223372037, 0, "2262-04-11T23:47:17.000Z"},
        {253402300799, 500000000, "9999-12-31T23:59:59.500Z"},
    };
    for (const auto& [seconds, nanoseconds, text] : cases)
        EXPECT_EQ(platform::JsonLinesFile::IsoTime(seconds, nanoseconds), text) << seconds;
    EXPECT_EQ(platform::JsonLinesFile::IsoTimeNow().size(), 24u);
}

TEST_F(LocalRecords, AnalyticsEventsAreAppendedWithTheirParametersInOrder) {
    platform::LocalAnalyticsService analytics(dir);
    // The empty value checks that a parameter without content is still written rather than
    // dropped.
    analytics.LogEvent("ad_event", {{"ad_load_stats", "ad_inter_load_done"}, {"ad_source", ""}});
    analytics.LogEvent("btn_click", {{"id_click", "btn_taser"}});

    const auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Untimed(lines[0]).dump(),
              R"({"event":"ad_event","params":{"ad_load_stats":"ad_inter_load_done","ad_source":""}})");
    EXPECT_EQ(Untimed(lines[1]).dump(), R"({"event":"btn_click","params":{"id_click":"btn_taser"}})");
}

TEST_F(LocalRecords, AttributionKeepsEventsAndAdRevenueRecords) {
    platform::LocalAttributionService attribution(dir);
    // An event without revenue must leave out both the revenue and the currency keys, as the first
    // expected line shows.
    attribution.TrackEvent(platform::AttributionEvent("lvl42x"));
    platform::AttributionEvent paid("adv7q1");
    paid.setRevenue(0.0025, "USD");
    attribution.TrackEvent(paid);
    attribution.TrackAdRevenue({.source = "applovin_max_sdk",
                                .revenue = 0.0031,
                                .currency = "USD",
                                .network = "HouseAds",
                                .unit = "0123456789abcdef",
                                .placement = "reload"});

    const auto lines = Lines("attribution.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Untimed(lines[0]).dump(), R"({"kind":"event","token":"lvl42x"})");
    EXPECT_EQ(Untimed(lines[1]).dump(),
              R"({"kind":"event","token":"adv7q1","revenue":0.0025,"currency":"USD"})");
    EXPECT_EQ(Untimed(lines[2]).dump(),
              R"({"kind":"ad_revenue","source":"applovin_max_sdk","revenue":0.0031,"currency":"USD",)"
              R"("network":"HouseAds","unit":"0123456789abcdef","placement":"reload"})");
}

TEST_F(LocalRecords, FailedWriteIsLoggedWithoutTheRecordAndLaterWritesStillLand) {
    // The directory does not exist yet, so both services fail when they try to append.
    const auto missing = dir / "gone";
    platform::LocalAttributionService lost(missing);
    platform::LocalAnalyticsService analytics(missing);
    platform::AttributionEvent secret("secret9");
    secret.setRevenue(1.0, "USD");
    lost.TrackEvent(secret);
    analytics.LogEvent("btn_click", {{"id_click", "x"}});

    ASSERT_EQ(log->Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log->Find("attribution.jsonl"));
    EXPECT_TRUE(log->Find("analytics.jsonl"));
    // The log may name the file but must not repeat the event token.
    EXPECT_EQ(log->Count("secret9"), 0u);

    // Once the directory exists, the same service object writes again, so an earlier failure must
    // not leave it disabled. The error count stays at 2 because this write succeeds.
    std::filesystem::create_directory(missing);
    lost.TrackEvent(secret);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    std::ifstream file(missing / "attribution.jsonl");
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
}

TEST_F(LocalRecords, ARecordThatDoesNotFitIsLeftOutWhole) {
    platform::LocalAnalyticsService analytics(dir);
    analytics.LogEvent("first", {});
    const auto size = std::filesystem::file_size(dir / "analytics.jsonl");
    {
        // Leaves room for 10 more bytes while the record carries 100 bytes of padding, so the
        // write stops inside the record. The limit is lifted at the end of this block, before the
        // third event is written.
        FileSizeLimit full(size + 10);
        analytics.LogEvent("second", {{"padding", std::string(100, 'x')}});
    }
    // The size is exactly what it was, so the bytes that did fit have been taken back. Otherwise
    // the third record would be joined to a fragment and its line would not parse.
    EXPECT_EQ(std::filesystem::file_size(dir / "analytics.jsonl"), size);
    EXPECT_TRUE(log->Find("could not append a record to " + (dir / "analytics.jsonl").string()));

    analytics.LogEvent("third", {});
    const auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["event"], "third");
}

TEST_F(LocalRecords, RecordsKeepOneOlderFileBesideThemAtAMebibyte) {
    platform::LocalAnalyticsService analytics(dir);
    // Each line is a little over 1000 bytes, so the records overflow a 1 MiB file more than once
    // and an older file has to be replaced on the way.
    const int count = 2500;  // about 2.5 MiB
    for (int i = 0; i < count; ++i)
        analytics.LogEvent("e", {{"n", std::to_string(i)}, {"padding", std::string(1000, 'x')}});

    const std::uintmax_t limit = std::uintmax_t{1} << 20;
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), limit);
    ASSERT_TRUE(std::filesystem::exists(dir / "analytics.jsonl.1"));
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), limit);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.2"));
    // The older file's lines run straight on into the current file's, up to the newest.
    std::vector<ordered_json> kept = Lines("analytics.jsonl.1");
    const std::vector<ordered_json> current = Lines("analytics.jsonl");
    kept.insert(kept.end(), current.begin(), current.end());
    // A line takes about 1080 bytes, so one file holds fewer than 1000 of them. More than 1000
    // kept lines therefore need both files to be well filled.
    ASSERT_GT(kept.size(), 1000u);
    // The kept lines must be the newest ones without a gap. With 1900 kept, for example, the first
    // is number 600 and the last is 2499.
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i]["params"]["n"], std::to_string(count - kept.size() + i));
}

}  // namespace
