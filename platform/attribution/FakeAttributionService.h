// FakeAttributionService: remembers every event and ad-revenue record it was given, in order.
#pragma once
#include <mutex>
#include <vector>

#include "platform/attribution/AttributionService.h"

namespace platform {

class FakeAttributionService : public AttributionService {
  public:
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

    std::vector<AttributionEvent> events() const;
    std::vector<AdRevenueRecord> adRevenues() const;

  private:
    mutable std::mutex _mutex;
    std::vector<AttributionEvent> _events;
    std::vector<AdRevenueRecord> _adRevenues;
};

}  // namespace platform
