// LocalAnalyticsService: keeps every event as one line of analytics.jsonl in the data directory:
//     {"time": "2026-12-23T01:00:46.120Z", "event": "btn_click", "params": {"id_click": "btn_taser"}}
#pragma once
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/JsonLinesFile.h"

namespace platform {

class LocalAnalyticsService : public AnalyticsService {
  public:
    explicit LocalAnalyticsService(const std::filesystem::path& dataDirectory);

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  private:
    JsonLinesFile _file;
};

}  // namespace platform
