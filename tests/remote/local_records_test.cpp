// The local analytics and attribution services: one JSON object per line in the data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

class LocalRecords : public testing::Test {
  protected:
    LocalRecords() { engine::Log::AddSink(log); }
    ~LocalRecords() override { engine::Log::RemoveSink(log); }

    std::vector<ordered_json> Lines(const char* name) const {
        std::vector<ordered_json> lines;
        std::ifstream file(dir / name);
        for (std::string line; std::getline(file, line);)
            lines.push_back(ordered_json::parse(line));
        return lines;
    }
    // The record without its time stamp, after checking the stamp's form.
    static ordered_json Untimed(ordered_json line) {
        EXPECT_EQ(line.begin().key(), "time");
        const std::string time = line["time"];
        const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
        EXPECT_TRUE(time.size() == shape.size() &&
                    std::equal(shape.begin(), shape.end(), time.begin(),
                               [](char s, char c) {
                                   return s == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                                                   : s == c;
                               }))
            << time;
        line.erase("time");
        return line;
    }

    gunsim::test::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
};

TEST_F(LocalRecords, AnalyticsEventsAreAppendedWithTheirParametersInOrder) {
    platform::LocalAnalyticsService analytics(dir);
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
    EXPECT_EQ(log->Count("secret9"), 0u);

    std::filesystem::create_directory(missing);
    lost.TrackEvent(secret);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    std::ifstream file(missing / "attribution.jsonl");
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
}

}  // namespace
