// LocalAttributionService: keeps every tracked event and ad-revenue record as one line of
// attribution.jsonl in the data directory:
//     {"time": ..., "kind": "event", "token": "abc123", "revenue": 0.002, "currency": "USD"}
//     {"time": ..., "kind": "ad_revenue", "source": ..., "revenue": ..., "currency": ...,
//      "network": ..., "unit": ..., "placement": ...}
// An event tracked without revenue has no "revenue" and "currency" members.
#pragma once
#include "platform/analytics/JsonLinesFile.h"
#include "platform/attribution/AttributionService.h"

namespace platform {

class LocalAttributionService : public AttributionService {
  public:
    explicit LocalAttributionService(const std::filesystem::path& dataDirectory);

    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

  private:
    JsonLinesFile _file;
};

}  // namespace platform
